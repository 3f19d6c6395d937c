#pragma once

#include "engine/particles/ParticleSystem.h"

namespace eng {

// The explosion preset: the whole pool bursts out within 0.1 s from the window centre in every
// direction and fades out (ParticleConfig::explosion).
class ParticleExplosion : public ParticleSystem {
public:
    static ParticleExplosion* create();
    static ParticleExplosion* createWithTotalParticles(unsigned totalParticles);

    // 700 particles.
    bool init() override;
    bool initWithTotalParticles(unsigned totalParticles) override;
    using ParticleSystem::init;
};

} // namespace eng
