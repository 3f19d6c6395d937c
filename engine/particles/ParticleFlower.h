#pragma once

#include "engine/particles/ParticleSystem.h"

namespace eng {

// The flower preset: an endless, steady emitter at the window centre whose particles fly out,
// are pulled back and swirl round it (ParticleConfig::flower).
class ParticleFlower : public ParticleSystem {
public:
    static ParticleFlower* create();
    static ParticleFlower* createWithTotalParticles(unsigned totalParticles);

    // 250 particles.
    bool init() override;
    bool initWithTotalParticles(unsigned totalParticles) override;
    using ParticleSystem::init;
};

} // namespace eng
