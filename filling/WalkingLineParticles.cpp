/*
 * Creates the walking line's particle system with its fixed pool size.
 */
#include "filling/WalkingLineParticles.h"

WalkingLineParticles* WalkingLineParticles::create()
{
    return eng::createWith<WalkingLineParticles>(&WalkingLineParticles::initWithTotalParticles, kTotalParticles);
}
