#pragma once

// A textured, coloured rectangle as four vertices, the unit sprites, batches and labels hand to
// the renderer. The layout is what the GLES backend feeds to its vertex arrays unchanged.

#include "engine/base/Color.h"

#include <cstdint>
#include <initializer_list>

namespace eng {

struct Quad {
    struct Vertex {
        float x = 0.0f;
        float y = 0.0f;
        // Premultiplied colour: rgb already scaled by alpha.
        std::uint8_t r = 255;
        std::uint8_t g = 255;
        std::uint8_t b = 255;
        std::uint8_t a = 255;
        float u = 0.0f;
        float v = 0.0f;
    };

    // Corner order matters to the index pattern of the backend: two triangles bl-br-tl, br-tr-tl.
    Vertex bl;
    Vertex br;
    Vertex tl;
    Vertex tr;

    // The same premultiplied colour on all four corners.
    void setColor(const RgbaColor& color)
    {
        for (Vertex* v : {&bl, &br, &tl, &tr}) {
            v->r = color.r;
            v->g = color.g;
            v->b = color.b;
            v->a = color.a;
        }
    }
};

static_assert(sizeof(Quad::Vertex) == 20, "the GLES backend assumes a packed 20-byte vertex");

} // namespace eng
