/*
 * Turns the burst settings into a node at the window centre; init() only picks a pool size and
 * goes through the virtual initWithTotalParticles(), so an override there affects both.
 */
#include "engine/particles/ParticleExplosion.h"

namespace eng {

ParticleExplosion* ParticleExplosion::create()
{
    return eng::create<ParticleExplosion>();
}

ParticleExplosion* ParticleExplosion::createWithTotalParticles(unsigned totalParticles)
{
    return eng::createWith<ParticleExplosion>(&ParticleExplosion::initWithTotalParticles, totalParticles);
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
