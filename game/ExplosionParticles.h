#pragma once

#include "engine/particles/ParticleExplosion.h"

// The burst of a filling that is created or removed, and of a cleared board: the engine's
// explosion preset as it is. The game scene builds it with the particle count of the occasion
// and sets its life, colours, texture and place.
class ExplosionParticles : public eng::ParticleExplosion {};
