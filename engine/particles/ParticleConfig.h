#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/particles/ParticlePositionType.h"

namespace eng {

// Every setting of a gravity emitter. Angles are in degrees (0 = right, 90 = up), spins in
// degrees clockwise, speeds in points per second, accelerations in points per second squared,
// times in seconds, sizes in points. Each `...Var` is the largest random deviation either way.
struct ParticleConfig {
    // An end size that keeps every particle at its start size.
    static constexpr float kEndSizeEqualToStartSize = -1.0f;
    // A duration that never ends.
    static constexpr float kDurationInfinity = -1.0f;

    unsigned totalParticles = 100;
    float durationSec = kDurationInfinity;
    // Particles per second; 0 emits nothing (the emitter stays active).
    float emissionRate = 0.0f;
    ParticlePositionType positionType = ParticlePositionType::Free;

    // Spawn point offset from the emitter's origin.
    Point positionVar;

    Point gravity;
    float angle = 90.0f;
    float angleVar = 0.0f;
    float speed = 0.0f;
    float speedVar = 0.0f;
    // Along the line from the emitter's origin to the particle (negative pulls inwards).
    float radialAccel = 0.0f;
    float radialAccelVar = 0.0f;
    // At right angles to that line, counter-clockwise for positive values: a swirl.
    float tangentialAccel = 0.0f;
    float tangentialAccelVar = 0.0f;

    float lifeSec = 1.0f;
    float lifeVarSec = 0.0f;

    float startSize = 16.0f;
    float startSizeVar = 0.0f;
    float endSize = kEndSizeEqualToStartSize;
    float endSizeVar = 0.0f;

    float startSpin = 0.0f;
    float startSpinVar = 0.0f;
    float endSpin = 0.0f;
    float endSpinVar = 0.0f;

    // Straight alpha; a drawn channel is clamped to [0, 1].
    ColorF startColor{1.0f, 1.0f, 1.0f, 1.0f};
    ColorF startColorVar{0.0f, 0.0f, 0.0f, 0.0f};
    ColorF endColor{1.0f, 1.0f, 1.0f, 1.0f};
    ColorF endColorVar{0.0f, 0.0f, 0.0f, 0.0f};

    // Adds light instead of covering what lies below.
    bool blendAdditive = false;

    // A steady swirl around the emitter: particles fly out, are pulled back and curl round.
    static ParticleConfig flower(unsigned totalParticles = 250);
    // A one-shot burst of 0.1 s in every direction that drifts and fades out.
    static ParticleConfig explosion(unsigned totalParticles = 700);
};

} // namespace eng
