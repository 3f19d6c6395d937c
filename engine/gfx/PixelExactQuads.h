#pragma once

// PixelExactQuads: where quads land on the pixel grid, so the renderer can draw the same picture
// for less. A texture drawn at exactly one texel per pixel (unscaled, unrotated, corners on whole
// pixels and whole texels) samples every pixel at a texel's centre, where linear and nearest
// filtering give the same colour and nearest costs a software rasteriser far less. An opaque
// quad over the whole target replaces every pixel, so clearing under it changes nothing.
// Implements: both tests on quads given with the transform to target pixels.
// Does not implement: quads turned by quarter turns (they count as not exact), GL state.
// Depends on: AffineTransform, Quad.

#include <cstddef>

#include "engine/base/AffineTransform.h"
#include "engine/gfx/Quad.h"

namespace eng {

// Every quad maps its texture rectangle of a `texelsWide` x `texelsHigh` texture onto pixels one
// to one (mirrored is fine): each side as long in pixels as in texels, all on whole units.
bool drawsTexelPerPixel(const AffineTransform& toPixels, const Quad* quads, std::size_t count, int texelsWide,
                        int texelsHigh);

// One of the quads is an axis-aligned rectangle covering the whole `width` x `height` target.
bool coversTarget(const AffineTransform& toPixels, const Quad* quads, std::size_t count, int width, int height);

} // namespace eng
