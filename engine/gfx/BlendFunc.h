#pragma once

// Source and destination factors of the GL blend equation, as GL enum values, so callers may write
// {GL_ONE, GL_ONE_MINUS_SRC_ALPHA} without this header pulling in GL.

namespace eng {

struct BlendFunc {
    unsigned src = 0x0001; // GL_ONE
    unsigned dst = 0x0303; // GL_ONE_MINUS_SRC_ALPHA

    constexpr BlendFunc() = default;
    constexpr BlendFunc(unsigned source, unsigned destination) : src(source), dst(destination) {}

    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    // For textures whose colour is already multiplied by alpha (all of ours).
    static constexpr BlendFunc premultiplied() { return {0x0001, 0x0303}; }
    // For straight-alpha colours: GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA.
    static constexpr BlendFunc straightAlpha() { return {0x0302, 0x0303}; }
    // Adds light: GL_SRC_ALPHA, GL_ONE.
    static constexpr BlendFunc additive() { return {0x0302, 0x0001}; }
};

} // namespace eng
