#pragma once

// One hidden GLES 1.1 window for the whole test program (SDL's offscreen driver under ctest),
// plus small helpers for pixel probes. GL objects need a current context, so every drawing test
// starts with `ASSERT_NE(testgl::surface(), nullptr)`.

#include <string>

#include "engine/base/Color.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Quad.h"
#include "support/HiddenGl.h"
#include "support/ScratchDir.h"

namespace testgl {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

inline sdl::GlSurface* surface()
{
    return testsupport::hiddenGlSurface(kWidth, kHeight);
}

// A scratch folder for files a test writes (pictures, fonts), emptied per test program.
inline std::string scratchDir(const std::string& name)
{
    return testsupport::scratchDir(name);
}

// An axis-aligned quad from (x0, y0) to (x1, y1) showing the texture's [0, s] x [0, t] part,
// white (draws the texture as it is).
inline eng::Quad quad(float x0, float y0, float x1, float y1, float s = 1.0f, float t = 1.0f)
{
    eng::Quad q;
    q.bl.x = q.tl.x = x0;
    q.br.x = q.tr.x = x1;
    q.bl.y = q.br.y = y0;
    q.tl.y = q.tr.y = y1;
    // Picture row 0 (its top) is texture row 0.
    q.tl.u = q.bl.u = 0.0f;
    q.tr.u = q.br.u = s;
    q.tl.v = q.tr.v = 0.0f;
    q.bl.v = q.br.v = t;
    return q;
}

// Channels within `tolerance` of each other (software GL rounds blends slightly differently).
inline bool near(const eng::RgbaColor& got, const eng::RgbaColor& want, int tolerance = 3)
{
    auto close = [&](int a, int b) { return a - b <= tolerance && b - a <= tolerance; };
    return close(got.r, want.r) && close(got.g, want.g) && close(got.b, want.b) && close(got.a, want.a);
}

inline std::string describe(const eng::RgbaColor& c)
{
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

} // namespace testgl
