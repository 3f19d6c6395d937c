#include "engine/particles/ParticleExplosion.h"

#include "engine/director/Director.h"

namespace eng {

ParticleExplosion* ParticleExplosion::create()
{
    return eng::create<ParticleExplosion>();
}

ParticleExplosion* ParticleExplosion::createWithTotalParticles(unsigned totalParticles)
{
    ParticleExplosion* system = new ParticleExplosion();
    if (!system->initWithTotalParticles(totalParticles)) {
        system->release();
        return nullptr;
    }
    system->autorelease();
    return system;
}

bool ParticleExplosion::init()
{
    return initWithTotalParticles(700);
}

bool ParticleExplosion::initWithTotalParticles(unsigned totalParticles)
{
    if (!ParticleSystem::init(ParticleConfig::explosion(totalParticles)))
        return false;
    const Size win = Director::shared().winSize();
    setPosition(win.width / 2.0f, win.height / 2.0f);
    return true;
}

} // namespace eng
