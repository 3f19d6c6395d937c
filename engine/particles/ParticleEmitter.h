#pragma once

#include "engine/particles/Particle.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleRandom.h"

#include <cstdint>
#include <vector>

namespace eng {

// The simulation of a gravity emitter, free of nodes and GL: births at the emission rate,
// motion under gravity, radial and tangential acceleration, and the colour, size and spin
// ramps over each particle's life. ParticleSystem draws what it computes.
class ParticleEmitter {
public:
    explicit ParticleEmitter(const ParticleConfig& config = ParticleConfig(), std::uint64_t seed = 1);

    // The settings; changes apply to particles born afterwards. Change the pool size through
    // setTotalParticles, which also resizes the storage.
    ParticleConfig& config() { return mConfig; }
    const ParticleConfig& config() const { return mConfig; }
    // Drops the living particles when the pool shrinks below their number.
    void setTotalParticles(unsigned total);

    // Advances by `dtSeconds`: emits while active, ends the emission once the duration has
    // passed, then moves every particle and drops the dead. `reference` is the emitter's origin
    // in the space living particles are pinned to: its parent's for relative particles, the
    // world for free ones, its own ((0, 0)) for grouped ones. A particle then stands at
    // pinnedPosition(p) in that space.
    void update(float dtSeconds, const Point& reference);

    static Point pinnedPosition(const Particle& particle) { return particle.startPosition + particle.position; }

    // Starts over: active again, the clock at zero, every particle gone.
    void reset();
    // Ends the emission; living particles play out.
    void stop();

    bool isActive() const { return mActive; }
    // Active, or particles still alive.
    bool isRunning() const { return mActive || !mParticles.empty(); }
    bool isFull() const { return mParticles.size() >= mConfig.totalParticles; }
    std::size_t particleCount() const { return mParticles.size(); }
    const std::vector<Particle>& particles() const { return mParticles; }
    float elapsedSec() const { return mElapsed; }

    void reseed(std::uint64_t seed) { mRandom.reseed(seed); }

private:
    void emit(const Point& reference);
    void advance(Particle& p, float dtSeconds) const;

    ParticleConfig mConfig;
    ParticleRandom mRandom;
    std::vector<Particle> mParticles;
    float mEmitCounter = 0.0f;
    float mElapsed = 0.0f;
    bool mActive = true;
};

} // namespace eng
