#include "engine/particles/ParticleSystem.h"

#include "engine/director/Director.h"
#include "engine/gfx/Quad.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
// Vertex colours are premultiplied, so adding light is plain one-to-one.
constexpr BlendFunc kAdditive{0x0001, 0x0001}; // GL_ONE, GL_ONE

// Clamps before the cast, since converting an out-of-range float is undefined, and adds 0.5 to
// round: 0.5 gives 128, 1.0 gives 255.
std::uint8_t toByte(float v)
{
    return static_cast<std::uint8_t>(std::min(1.0f, std::max(0.0f, v)) * 255.0f + 0.5f);
}

} // namespace

ParticleSystem* ParticleSystem::create(const ParticleConfig& config)
{
    return eng::create<ParticleSystem>(config);
}

ParticleSystem::ParticleSystem() = default;

// Defaulted here because destroying mQuads needs the full Quad type, which the header only
// declares.
ParticleSystem::~ParticleSystem() = default;

bool ParticleSystem::init()
{
    return init(ParticleConfig());
}

bool ParticleSystem::initWithTotalParticles(unsigned totalParticles)
{
    ParticleConfig config;
    config.totalParticles = totalParticles;
    return init(config);
}

bool ParticleSystem::init(const ParticleConfig& config)
{
    if (!Node::init())
        return false;
    // Systems made in different frames look different, yet a headless run replays exactly.
    const std::uint64_t seed = 0x5EED0000ull ^ (Director::shared().frameCount() * 0x9E3779B97F4A7C15ull);
    // Replaces the whole emitter, so a pool size, seed or setting given before init is lost.
    // Systems made at the same frame count share a seed.
    mEmitter = ParticleEmitter(config, seed);
    mBlendFunc = config.blendAdditive ? kAdditive : BlendFunc::premultiplied();
    scheduleUpdate();
    return true;
}

bool ParticleSystem::initAtWindowCentre(const ParticleConfig& config)
{
    if (!init(config))
        return false;
    const Size win = Director::shared().winSize();
    setPosition(win.width / 2.0f, win.height / 2.0f);
    return true;
}

void ParticleSystem::resetSystem()
{
    mEmitter.reset();
}

void ParticleSystem::stopSystem()
{
    mEmitter.stop();
}

void ParticleSystem::setTexture(Texture2D* texture)
{
    mTexture = texture;
}

void ParticleSystem::setBlendAdditive(bool additive)
{
    // The flag and the blend function change together here; setBlendFunc() leaves the flag as it
    // was.
    cfg().blendAdditive = additive;
    mBlendFunc = additive ? kAdditive : BlendFunc::premultiplied();
}

Point ParticleSystem::referencePoint() const
{
    switch (cfg().positionType) {
    case ParticlePositionType::Free: return convertToWorldSpace(Point());
    case ParticlePositionType::Relative: return position();
    case ParticlePositionType::Grouped: break;
    }
    return Point();
}

AffineTransform ParticleSystem::pinnedToNode() const
{
    switch (cfg().positionType) {
    case ParticlePositionType::Free: return worldToNodeTransform();
    case ParticlePositionType::Relative: return parentToNodeTransform();
    case ParticlePositionType::Grouped: break;
    }
    return AffineTransform::identity();
}

Point ParticleSystem::particleOffset(std::size_t index) const
{
    // at() throws on an index past the living particles.
    return pinnedToNode().apply(ParticleEmitter::pinnedPosition(mEmitter.particles().at(index)));
}

void ParticleSystem::update(float dtSeconds)
{
    const bool hadParticles = mEmitter.particleCount() != 0;
    mEmitter.update(dtSeconds, referencePoint());
    // Living particles move, age and fade every step; the last one gone leaves a frame to clear.
    if (hadParticles || mEmitter.particleCount() != 0)
        markChanged();
    if (mAutoRemoveOnFinish && !mEmitter.isRunning() && parent()) {
        // The parent may hold the last reference; the pool keeps this node alive until the
        // frame ends, as the scheduler is still inside this call.
        retain();
        autorelease();
        removeFromParent(true);
    }
}

void ParticleSystem::fillQuads()
{
    const std::vector<Particle>& particles = mEmitter.particles();
    // Keeps its capacity between frames, and the loop rewrites every corner of each quad.
    mQuads.resize(particles.size());
    const AffineTransform toNode = pinnedToNode();
    const float maxS = mTexture ? mTexture->maxS() : 1.0f;
    const float maxT = mTexture ? mTexture->maxT() : 1.0f;
    const float nodeAlpha = static_cast<float>(opacity()) / 255.0f;

    for (std::size_t i = 0; i < particles.size(); ++i) {
        const Particle& p = particles[i];
        const Point centre = toNode.apply(ParticleEmitter::pinnedPosition(p));
        const float half = p.size * 0.5f;

        // One premultiplied colour for all four corners.
        const float alpha = std::min(1.0f, std::max(0.0f, p.color.a)) * nodeAlpha;
        Quad::Vertex vertex;
        // Red 1 at alpha 0.5 on a fully opaque node stores 128 in both r and a.
        vertex.r = toByte(p.color.r * alpha);
        vertex.g = toByte(p.color.g * alpha);
        vertex.b = toByte(p.color.b * alpha);
        vertex.a = toByte(alpha);

        // Corner offsets (±half, ±half) turned clockwise by the spin: by -rotation in y-up space.
        float cs = 1.0f;
        float sn = 0.0f;
        // Unturned particles skip the trigonometry and keep cs = 1, sn = 0.
        if (p.rotation != 0.0f) {
            const float a = -p.rotation * kDegToRad;
            cs = std::cos(a);
            sn = std::sin(a);
        }
        // With half = 8 and a spin of 90, cs = 0 and sn = -1: (8, 0) turns to (0, -8) and (0, 8)
        // to (8, 0), a clockwise quarter. The corners are sums and differences of these two
        // vectors.
        const float ax = half * cs; // the turned (half, 0)
        const float ay = half * sn;
        const float bx = -half * sn; // the turned (0, half)
        const float by = half * cs;

        // Texture rows run top-down: v = 0 is the picture's top edge.
        Quad& q = mQuads[i];
        q.bl = vertex;
        q.bl.x = centre.x - ax - bx;
        q.bl.y = centre.y - ay - by;
        q.bl.u = 0.0f;
        q.bl.v = maxT;
        q.br = vertex;
        q.br.x = centre.x + ax - bx;
        q.br.y = centre.y + ay - by;
        q.br.u = maxS;
        q.br.v = maxT;
        q.tl = vertex;
        q.tl.x = centre.x - ax + bx;
        q.tl.y = centre.y - ay + by;
        q.tl.u = 0.0f;
        q.tl.v = 0.0f;
        q.tr = vertex;
        q.tr.x = centre.x + ax + bx;
        q.tr.y = centre.y + ay + by;
        q.tr.u = maxS;
        q.tr.v = 0.0f;
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    if (mEmitter.particleCount() == 0)
        return;
    fillQuads();
    renderer.drawQuads(nodeToWorld, mTexture.get(), mQuads.data(), mQuads.size(), mBlendFunc);
}

} // namespace eng
