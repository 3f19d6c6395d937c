/*
 * Builds two ready-made settings bundles, an endless swirl and a brief burst, as plain values.
 * Each one starts from the struct's defaults and overwrites only what gives the effect its look.
 * The emission rate is derived from the pool size, so a caller picks nothing but the number of
 * particles.
 */
#include "engine/particles/ParticleConfig.h"

namespace eng {

ParticleConfig ParticleConfig::flower(unsigned totalParticles)
{
    ParticleConfig c;
    c.totalParticles = totalParticles;
    c.durationSec = kDurationInfinity;
    c.positionType = ParticlePositionType::Free;
    c.gravity = Point(0.0f, 0.0f);
    c.speed = 80.0f;
    c.speedVar = 10.0f;
    // Inward pull against an outward speed of 80: leaving the swirl aside, a particle turns back
    // after about 80 / 60 = 1.3 s, well within its 4 s life.
    c.radialAccel = -60.0f;
    c.tangentialAccel = 15.0f;
    c.angle = 90.0f;
    c.angleVar = 360.0f;
    c.lifeSec = 4.0f;
    c.lifeVarSec = 1.0f;
    c.startSize = 30.0f;
    c.startSizeVar = 10.0f;
    c.endSize = kEndSizeEqualToStartSize;
    c.startColor = {0.5f, 0.5f, 0.5f, 1.0f};
    c.startColorVar = {0.5f, 0.5f, 0.5f, 0.5f};
    c.endColor = {0.0f, 0.0f, 0.0f, 1.0f};
    c.endColorVar = {0.0f, 0.0f, 0.0f, 0.0f};
    // Keeps the pool full: one particle born for every one that dies.
    c.emissionRate = static_cast<float>(totalParticles) / c.lifeSec;
    c.blendAdditive = true;
    return c;
}

ParticleConfig ParticleConfig::explosion(unsigned totalParticles)
{
    ParticleConfig c;
    c.totalParticles = totalParticles;
    // Also sets the rate below: 700 particles give 700 / 0.1 = 7000 per second.
    c.durationSec = 0.1f;
    c.positionType = ParticlePositionType::Free;
    c.gravity = Point(0.0f, 0.0f);
    c.speed = 70.0f;
    c.speedVar = 40.0f;
    c.angle = 90.0f;
    c.angleVar = 360.0f;
    c.lifeSec = 5.0f;
    c.lifeVarSec = 2.0f;
    c.startSize = 15.0f;
    c.startSizeVar = 10.0f;
    c.endSize = kEndSizeEqualToStartSize;
    c.startColor = {0.7f, 0.1f, 0.2f, 1.0f};
    c.startColorVar = {0.5f, 0.5f, 0.5f, 0.0f};
    c.endColor = {0.5f, 0.5f, 0.5f, 0.0f};
    c.endColorVar = {0.5f, 0.5f, 0.5f, 0.0f};
    // The whole pool within the burst.
    c.emissionRate = static_cast<float>(totalParticles) / c.durationSec;
    c.blendAdditive = false;
    return c;
}

} // namespace eng
