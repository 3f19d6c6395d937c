/*
 * Turns the swirl settings into a node at the window centre; init() supplies a fixed pool size and
 * leaves the rest to the virtual initWithTotalParticles().
 */
#include "engine/particles/ParticleFlower.h"

namespace eng {

ParticleFlower* ParticleFlower::create()
{
    return eng::create<ParticleFlower>();
}

ParticleFlower* ParticleFlower::createWithTotalParticles(unsigned totalParticles)
{
    return eng::createWith<ParticleFlower>(&ParticleFlower::initWithTotalParticles, totalParticles);
}

bool ParticleFlower::init()
{
    return initWithTotalParticles(250);
}

bool ParticleFlower::initWithTotalParticles(unsigned totalParticles)
{
    return initAtWindowCentre(ParticleConfig::flower(totalParticles));
}

} // namespace eng
