#pragma once

namespace eng {

// Where living particles stay when the emitter or its parents move.
enum class ParticlePositionType {
    // Fixed in world space: neither the emitter nor any parent drags them along.
    Free,
    // Fixed in the parent's space: they follow the parent (a scrolling layer) but not the
    // emitter's own moves, so a moving emitter leaves a trail.
    Relative,
    // Fixed to the emitter: they move with it.
    Grouped,
};

} // namespace eng
