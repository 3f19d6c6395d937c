#include "engine/particles/ParticleFlower.h"

#include "engine/director/Director.h"

namespace eng {

ParticleFlower* ParticleFlower::create()
{
    return eng::create<ParticleFlower>();
}

ParticleFlower* ParticleFlower::createWithTotalParticles(unsigned totalParticles)
{
    ParticleFlower* system = new ParticleFlower();
    if (!system->initWithTotalParticles(totalParticles)) {
        system->release();
        return nullptr;
    }
    system->autorelease();
    return system;
}

bool ParticleFlower::init()
{
    return initWithTotalParticles(250);
}

bool ParticleFlower::initWithTotalParticles(unsigned totalParticles)
{
    if (!ParticleSystem::init(ParticleConfig::flower(totalParticles)))
        return false;
    const Size win = Director::shared().winSize();
    setPosition(win.width / 2.0f, win.height / 2.0f);
    return true;
}

} // namespace eng
