/*
 * Simulates a pool of particles held in one unordered vector. Each update turns banked time into
 * births through emit, then runs the emission clock, and finally ages the pool, with advance
 * moving the survivors. Births take their random values from mRandom, so adding or reordering
 * draws changes what a given seed replays. Gravity is read from the settings on every step, while
 * the other motion values are fixed in the particle at birth.
 */
#include "engine/particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

float clamp01(float v)
{
    return std::min(1.0f, std::max(0.0f, v));
}

} // namespace

ParticleEmitter::ParticleEmitter(const ParticleConfig& config, std::uint64_t seed) : mConfig(config), mRandom(seed)
{
    mParticles.reserve(mConfig.totalParticles);
}

void ParticleEmitter::setTotalParticles(unsigned total)
{
    mConfig.totalParticles = total;
    // Cuts from the back, which need not hold the newest particles, since deaths reorder the
    // vector.
    if (mParticles.size() > total)
        mParticles.resize(total);
    mParticles.reserve(total);
}

void ParticleEmitter::reset()
{
    mActive = true;
    mElapsed = 0.0f;
    mEmitCounter = 0.0f;
    mParticles.clear();
}

void ParticleEmitter::stop()
{
    mActive = false;
    mElapsed = mConfig.durationSec;
    mEmitCounter = 0.0f;
}

void ParticleEmitter::update(float dtSeconds, const Point& reference)
{
    if (mActive && mConfig.emissionRate > 0.0f) {
        const float interval = 1.0f / mConfig.emissionRate;
        // A full pool banks no births, so a freed slot does not release a backlog at once.
        if (!isFull())
            mEmitCounter += dtSeconds;
        // At 10 per second the interval is 0.1 s, so a banked 0.25 s gives two births and carries
        // 0.05 s into the next frame.
        while (!isFull() && mEmitCounter > interval) {
            emit(reference);
            mEmitCounter -= interval;
        }
    }
    if (mActive) {
        mElapsed += dtSeconds;
        // Tested after the births, so the frame that crosses the duration still emits for its
        // whole time step.
        if (mConfig.durationSec != ParticleConfig::kDurationInfinity && mConfig.durationSec < mElapsed)
            stop();
    }

    // Newborns move in their first frame too. Dead particles are replaced by the last one.
    for (std::size_t i = 0; i < mParticles.size();) {
        Particle& p = mParticles[i];
        p.timeToLive -= dtSeconds;
        if (p.timeToLive > 0.0f) {
            advance(p, dtSeconds);
            ++i;
        } else {
            // The index stays put so that the particle moved in here is aged in this same pass.
            p = mParticles.back();
            mParticles.pop_back();
        }
    }
}

void ParticleEmitter::emit(const Point& reference)
{
    const ParticleConfig& c = mConfig;
    auto spread = [this](float base, float var) { return base + var * mRandom.minusOneToOne(); };

    Particle p;
    p.timeToLive = std::max(0.0f, spread(c.lifeSec, c.lifeVarSec));
    p.position = Point(c.positionVar.x * mRandom.minusOneToOne(), c.positionVar.y * mRandom.minusOneToOne());
    p.startPosition = reference;

    const ColorF start{clamp01(spread(c.startColor.r, c.startColorVar.r)),
                       clamp01(spread(c.startColor.g, c.startColorVar.g)),
                       clamp01(spread(c.startColor.b, c.startColorVar.b)),
                       clamp01(spread(c.startColor.a, c.startColorVar.a))};
    const ColorF end{clamp01(spread(c.endColor.r, c.endColorVar.r)), clamp01(spread(c.endColor.g, c.endColorVar.g)),
                     clamp01(spread(c.endColor.b, c.endColorVar.b)), clamp01(spread(c.endColor.a, c.endColorVar.a))};
    p.color = start;
    // A particle that dies at birth needs no ramps (and must not divide by zero).
    const float life = p.timeToLive > 0.0f ? p.timeToLive : 1.0f;
    // Alpha going from 1 to 0 over a 2 s life gives -0.5 per second.
    p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                    (end.a - start.a) / life};

    p.size = std::max(0.0f, spread(c.startSize, c.startSizeVar));
    // The sentinel must be tested before clamping, which would turn -1 into 0 and shrink the
    // particle to nothing.
    if (c.endSize != ParticleConfig::kEndSizeEqualToStartSize)
        p.deltaSize = (std::max(0.0f, spread(c.endSize, c.endSizeVar)) - p.size) / life;

    p.rotation = spread(c.startSpin, c.startSpinVar);
    p.deltaRotation = (spread(c.endSpin, c.endSpinVar) - p.rotation) / life;

    const float angle = spread(c.angle, c.angleVar) * kDegToRad;
    const float speed = spread(c.speed, c.speedVar);
    p.velocity = Point(std::cos(angle), std::sin(angle)) * speed;
    p.radialAccel = spread(c.radialAccel, c.radialAccelVar);
    p.tangentialAccel = spread(c.tangentialAccel, c.tangentialAccelVar);

    mParticles.push_back(p);
}

void ParticleEmitter::advance(Particle& p, float dtSeconds) const
{
    // Radial and tangential pulls act along and across the line from the emitter's origin; a
    // particle exactly on the origin has no such line and feels gravity only.
    Point radial;
    const float distance = p.position.length();
    // Dividing by the distance leaves a unit vector, so the pull does not grow with distance.
    if (distance > 0.0f)
        radial = p.position / distance;
    // A quarter turn counter-clockwise: (1, 0) becomes (0, 1).
    const Point tangential = Point(-radial.y, radial.x) * p.tangentialAccel;
    const Point accel = radial * p.radialAccel + tangential + mConfig.gravity;

    // Velocity changes first and the new value moves the particle: from rest, an acceleration of
    // 10 over 0.1 s gives speed 1 and a move of 0.1.
    p.velocity += accel * dtSeconds;
    p.position += p.velocity * dtSeconds;
    p.color.r += p.deltaColor.r * dtSeconds;
    p.color.g += p.deltaColor.g * dtSeconds;
    p.color.b += p.deltaColor.b * dtSeconds;
    p.color.a += p.deltaColor.a * dtSeconds;
    p.size = std::max(0.0f, p.size + p.deltaSize * dtSeconds);
    p.rotation += p.deltaRotation * dtSeconds;
}

} // namespace eng
