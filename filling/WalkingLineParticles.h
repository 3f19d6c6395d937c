#pragma once

#include "engine/particles/ParticleFlower.h"

// The sparkle that travels with the walking line: the engine's flower preset with a pool of 50
// particles. The filling sets its texture, band and size.
class WalkingLineParticles : public eng::ParticleFlower {
public:
    static constexpr unsigned kTotalParticles = 50;

    // A new, autoreleased system; null when the engine cannot make one.
    static WalkingLineParticles* create();
};
