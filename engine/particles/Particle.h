#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace eng {

// One living particle of a gravity emitter.
struct Particle {
    // Offset from the emitter's origin at birth, moved by the particle's own motion.
    Point position;
    // The emitter's reference point at birth (see ParticleEmitter::update).
    Point startPosition;
    Point velocity;
    float radialAccel = 0.0f;
    float tangentialAccel = 0.0f;
    ColorF color;
    ColorF deltaColor; // per second
    float size = 0.0f;
    float deltaSize = 0.0f; // per second
    float rotation = 0.0f; // degrees clockwise
    float deltaRotation = 0.0f; // per second
    float timeToLive = 0.0f;
};

} // namespace eng
