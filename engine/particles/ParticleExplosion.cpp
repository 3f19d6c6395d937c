#include "engine/particles/ParticleExplosion.h"

namespace eng {

ParticleExplosion* ParticleExplosion::create()
{
    return eng::create<ParticleExplosion>();
}

ParticleExplosion* ParticleExplosion::createWithTotalParticles(unsigned totalParticles)
{
    return createPreset<ParticleExplosion>(totalParticles);
}

bool ParticleExplosion::init()
{
    return initWithTotalParticles(700);
}

bool ParticleExplosion::initWithTotalParticles(unsigned totalParticles)
{
    return initAtWindowCentre(ParticleConfig::explosion(totalParticles));
}

} // namespace eng
