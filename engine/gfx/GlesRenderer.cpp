/*
 * Turns quads, fans and lines into GL calls while holding back two kinds of work: small quad draws
 * wait in a queue to be merged, and the frame's clear waits for the first drawing. Whatever draws
 * directly, switches target or reads pixels settles the queue first and then the clear, which
 * keeps the result in call order. Below that, mGl mirrors what GL holds so unchanged state is not
 * sent again; syncState rebuilds the mirror when GlContext's change count has moved. mTargets is a
 * stack of render targets, and an empty stack means the screen.
 */
#include "engine/gfx/GlesRenderer.h"

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/gfx/FrameBuffer.h"
#include "engine/gfx/GlContext.h"
#include "engine/gfx/GlExtensions.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/PixelExactQuads.h"
#include "engine/gfx/Quad.h"
#include "engine/gfx/Texture2D.h"

namespace eng {
namespace {

// 16-bit indices reach 65536 vertices: 16384 quads per draw call.
constexpr std::size_t kMaxQuadsPerCall = 16384;
// Draws up to this many quads are moved to world space on the CPU and merged with their
// neighbours of the same texture and blend; larger ones (sprite batches) keep their matrix.
constexpr std::size_t kMaxMergedQuads = 256;

} // namespace

GlesRenderer::GlesRenderer(int pixelWidth, int pixelHeight)
    : mScreenWidth(std::max(pixelWidth, 1)), mScreenHeight(std::max(pixelHeight, 1))
{}

void GlesRenderer::setViewportSize(int pixelWidth, int pixelHeight)
{
    // At least one pixel each way, because glOrthof rejects a projection of zero width or height.
    mScreenWidth = std::max(pixelWidth, 1);
    mScreenHeight = std::max(pixelHeight, 1);
}

void GlesRenderer::setContentScaleFactor(float factor)
{
    mContentScale = factor > 0.0f ? factor : 1.0f;
}

void GlesRenderer::resetState()
{
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(BlendFunc::premultiplied().src, BlendFunc::premultiplied().dst);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glLineWidth(1.0f);
    // Forgets the bound texture, matrix, arrays and target, so their next use is sent to GL
    // whatever its value. The defaults for texturing and blending are true, which matches the two
    // glEnable calls above.
    mGl = GlState();
    mGl.known = true;
    mGl.changesSeen = GlContext::stateChanges();
    mGl.blend = BlendFunc::premultiplied();
}

void GlesRenderer::syncState()
{
    // Cheap when nothing has changed, so it is called before each piece of drawing rather than
    // once a frame: a texture upload between two draws is noticed at the second.
    if (mGl.known && mGl.changesSeen == GlContext::stateChanges())
        return;
    // The screen's framebuffer is asked for only now: a query can stall a real GPU.
    if (mTargets.empty() && GlExtensions::shared().hasFramebuffers()) {
        GLint screen = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &screen);
        mScreenFramebuffer = static_cast<unsigned>(screen);
    }
    // The reset has to come first: it marks the target unknown, and without that applyTarget could
    // return early and leave a foreign framebuffer or viewport in place.
    resetState();
    applyTarget(mTargets.empty() ? Target{mScreenFramebuffer, mScreenWidth, mScreenHeight} : mTargets.back());
}

void GlesRenderer::finish()
{
    // Flushing may already settle the clear; clearIfPending then covers the case where the queue
    // was empty.
    flushQueued();
    clearIfPending();
    glFinish();
}

void GlesRenderer::applyTarget(const Target& target)
{
    // The content scale is compared too, since it alters the projection even when framebuffer and
    // size stay the same.
    if (mGl.targetKnown && mGl.target == target && mGl.targetScale == mContentScale)
        return;
    if (GlExtensions::shared().hasFramebuffers())
        GlExtensions::shared().bindFramebuffer(GL_FRAMEBUFFER_OES, target.framebuffer);
    glViewport(0, 0, target.pixelWidth, target.pixelHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // World space is in points with the origin at the bottom left: 960 pixels at a content scale
    // of 2 span 0 to 480.
    glOrthof(0.0f, target.pixelWidth / mContentScale, 0.0f, target.pixelHeight / mContentScale, -1024.0f, 1024.0f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    mGl.targetKnown = true;
    mGl.target = target;
    mGl.targetScale = mContentScale;
    mGl.modelViewKnown = true;
    // Records the identity just loaded, so a merged batch, which is drawn with the identity, need
    // not load it again.
    const float identity[6] = {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};
    std::copy(identity, identity + 6, mGl.modelView);
}

void GlesRenderer::beginFrame()
{
    mDrawCalls = 0;
    // Quads still queued from before the frame are dropped, not drawn.
    mQueued.clear();
    if (!mTargets.empty()) {
        logWarning("a frame began inside a render target; the target was ended");
        mTargets.clear();
    }
    syncState();
    // Does nothing if syncState has just applied the screen. It matters when the state was still
    // known but the viewport size or content scale changed since the last frame.
    applyTarget({mScreenFramebuffer, mScreenWidth, mScreenHeight});
    mClearPending = true;
}

void GlesRenderer::clearIfPending()
{
    if (!mClearPending)
        return;
    mClearPending = false;
    clearTarget(mClearColor);
}

void GlesRenderer::clearIfPendingForRead() const
{
    const_cast<GlesRenderer*>(this)->clearIfPending();
}

void GlesRenderer::endFrame()
{
    // Flushed while mTargets is still intact, so quads queued inside a target that was left open
    // land in that target. The clear that follows makes a frame without any drawing show the clear
    // colour.
    flushQueued();
    clearIfPending();
    if (!mTargets.empty()) {
        logWarning("a frame ended inside %zu render target(s); call end() on each RenderTexture", mTargets.size());
        mTargets.clear();
        applyTarget({mScreenFramebuffer, mScreenWidth, mScreenHeight});
    }
    mDrawCallsLastFrame = mDrawCalls;
    mDrawCalls = 0;
    // Hand the frame to the GPU now. Without a swap (headless runs, benchmarks) nothing else
    // would, and Mesa's rasteriser kept every frame's work queued: memory grew with each frame.
    // A flush rather than a finish: the rasteriser works while the next frame is built, and the
    // driver bounds how many frames are in flight; before a swap it costs next to nothing.
    glFlush();
}

void GlesRenderer::clear(const ColorF& color)
{
    // Quads queued earlier go out first; left in the queue they would appear on top of the clear.
    flushQueued();
    // A clear asked for now goes after the frame's own.
    clearIfPending();
    clearTarget(color);
}

void GlesRenderer::clearTarget(const ColorF& color)
{
    syncState();
    // Targets hold premultiplied colour, so straight (1, 0.5, 0, 0.5) is cleared as (0.5, 0.25, 0,
    // 0.5).
    const ColorF premultipliedColour{color.r * color.a, color.g * color.a, color.b * color.a, color.a};
    const ColorF& known = mGl.clear;
    if (!mGl.clearKnown || known.r != premultipliedColour.r || known.g != premultipliedColour.g ||
        known.b != premultipliedColour.b || known.a != premultipliedColour.a) {
        glClearColor(premultipliedColour.r, premultipliedColour.g, premultipliedColour.b, premultipliedColour.a);
        mGl.clear = premultipliedColour;
        mGl.clearKnown = true;
    }
    glClear(GL_COLOR_BUFFER_BIT);
}

void GlesRenderer::setModelView(const AffineTransform& t, float scale)
{
    // Only the linear part is scaled. The translation is already in points and must stay as it is.
    const float m6[6] = {t.a * scale, t.b * scale, t.c * scale, t.d * scale, t.tx, t.ty};
    if (mGl.modelViewKnown && std::equal(m6, m6 + 6, mGl.modelView))
        return;
    // Column-major 4x4 of the 2D affine transform, with `scale` applied to the vertices first.
    const GLfloat m[16] = {
        m6[0], m6[1], 0.0f, 0.0f, m6[2], m6[3], 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, m6[4], m6[5], 0.0f, 1.0f,
    };
    glLoadMatrixf(m);
    std::copy(m6, m6 + 6, mGl.modelView);
    mGl.modelViewKnown = true;
}

void GlesRenderer::setBlend(const BlendFunc& blend, bool opaque)
{
    // The two flags have opposite senses, so equality means a switch is due: opaque quads while
    // blending is on, or translucent ones while it is off.
    if (opaque == mGl.blending) {
        if (opaque)
            glDisable(GL_BLEND);
        else
            glEnable(GL_BLEND);
        mGl.blending = !opaque;
    }
    // The blend function has no effect while blending is off, so it is left alone for opaque draws
    // and compared again at the next blended one.
    if (!opaque && blend != mGl.blend) {
        mGl.blend = blend;
        glBlendFunc(blend.src, blend.dst);
    }
}

void GlesRenderer::setTexture(bool textured, unsigned name)
{
    if (textured != mGl.texturing) {
        if (textured)
            glEnable(GL_TEXTURE_2D);
        else
            glDisable(GL_TEXTURE_2D);
        mGl.texturing = textured;
    }
    // An untextured draw leaves the binding and its record untouched, so going back to the same
    // texture costs one glEnable and no bind.
    if (textured && (!mGl.textureKnown || mGl.texture != name)) {
        glBindTexture(GL_TEXTURE_2D, name);
        mGl.texture = name;
        mGl.textureKnown = true;
    }
}

// Grows the shared index list and keeps what is there, as the pattern depends only on a quad's
// position. Quad 1 gives 4, 5, 6 and 5, 7, 6. Callers ask for at most kMaxQuadsPerCall, whose last
// quad ends at vertex 16383 * 4 + 3 = 65535, the largest 16-bit index.
void GlesRenderer::ensureIndices(std::size_t quadCount)
{
    const std::size_t have = mIndices.size() / 6;
    if (have >= quadCount)
        return;
    mIndices.resize(quadCount * 6);
    for (std::size_t i = have; i < quadCount; ++i) {
        const auto base = static_cast<std::uint16_t>(i * 4);
        std::uint16_t* index = &mIndices[i * 6];
        index[0] = base;
        index[1] = static_cast<std::uint16_t>(base + 1);
        index[2] = static_cast<std::uint16_t>(base + 2);
        index[3] = static_cast<std::uint16_t>(base + 1);
        index[4] = static_cast<std::uint16_t>(base + 3);
        index[5] = static_cast<std::uint16_t>(base + 2);
    }
}

void GlesRenderer::drawQuads(const AffineTransform& nodeToWorld, const Texture2D* texture, const Quad* quads,
                             std::size_t count, const BlendFunc& blend)
{
    if (!quads || count == 0)
        return;
    // Premultiplied colour at full alpha over an opaque picture replaces what lies below exactly.
    bool opaque = blend == BlendFunc::premultiplied() && (!texture || texture->isOpaque());
    for (std::size_t i = 0; opaque && i < count; ++i)
        opaque = (quads[i].bl.a & quads[i].br.a & quads[i].tl.a & quads[i].tr.a) == 255;
    // 256 quads still merge, 257 go out alone. The queue is flushed before them so earlier small
    // draws stay underneath.
    if (count > kMaxMergedQuads) {
        flushQueued();
        drawArrays(nodeToWorld, texture, quads, count, blend, opaque);
        return;
    }
    if (!mQueued.empty() && (texture != mQueuedTexture || blend != mQueuedBlend))
        flushQueued();
    // One translucent draw makes the whole batch blended, since a batch is one call with one blend
    // state. An empty queue starts afresh from this draw's own value.
    mQueuedOpaque = (mQueued.empty() || mQueuedOpaque) && opaque;
    // Held as a plain pointer until the flush, so the texture has to stay alive that long.
    mQueuedTexture = texture;
    mQueuedBlend = blend;
    const AffineTransform& t = nodeToWorld;
    for (std::size_t i = 0; i < count; ++i) {
        Quad q = quads[i];
        for (Quad::Vertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
            // Both coordinates are copied first because v->x is overwritten before v->y is
            // computed from the old x.
            const float x = v->x, y = v->y;
            v->x = t.a * x + t.c * y + t.tx;
            v->y = t.b * x + t.d * y + t.ty;
        }
        mQueued.push_back(q);
    }
}

void GlesRenderer::flushQueued()
{
    if (mQueued.empty())
        return;
    // The queued vertices are already in world space, hence the identity transform.
    drawArrays(AffineTransform::identity(), mQueuedTexture, mQueued.data(), mQueued.size(), mQueuedBlend,
               mQueuedOpaque);
    mQueued.clear();
}

void GlesRenderer::flushQueuedForRead() const
{
    // Reading the frame sees every draw made so far; the queue is no part of what it shows.
    const_cast<GlesRenderer*>(this)->flushQueued();
    clearIfPendingForRead();
}

void GlesRenderer::drawArrays(const AffineTransform& nodeToWorld, const Texture2D* texture, const Quad* quads,
                              std::size_t count, const BlendFunc& blend, bool opaque)
{
    const bool onScreen = mTargets.empty();
    const AffineTransform toPixels = AffineTransform::scale(mContentScale, mContentScale).concat(nodeToWorld);
    // Decided by the first draw to get here after beginFrame: either it makes the clear needless
    // or the clear runs now, beneath it. Later draws find the flag down.
    if (mClearPending) {
        // An opaque picture over the whole screen replaces every pixel the clear would set.
        if (onScreen && opaque && coversTarget(toPixels, quads, count, mScreenWidth, mScreenHeight))
            mClearPending = false;
        else
            clearIfPending();
    }
    // Comes after the clear and before the setters below, which compare against mGl and would skip
    // needed calls if that record were out of date.
    syncState();
    setModelView(nodeToWorld, 1.0f);
    setBlend(blend, opaque);
    setTexture(texture != nullptr, texture ? texture->name() : 0);
    if (texture)
        texture->sampleNearestForExactDraw(
            drawsTexelPerPixel(toPixels, quads, count, texture->pixelsWide(), texture->pixelsHigh()));
    // One call's worth of indices is enough, because each chunk below moves the array pointers and
    // counts its vertices from 0 again.
    ensureIndices(std::min(count, kMaxQuadsPerCall));
    constexpr GLsizei stride = sizeof(Quad::Vertex);
    // 40000 quads go out as 16384, 16384 and 7232, which counts as three draw calls.
    for (std::size_t first = 0; first < count; first += kMaxQuadsPerCall) {
        const Quad* chunk = quads + first;
        const std::size_t n = std::min(count - first, kMaxQuadsPerCall);
        // GL reads client-side arrays when it draws, so new vertices at the same address, as in
        // the reused queue, need no new pointers.
        if (chunk != mGl.arrays) {
            glVertexPointer(2, GL_FLOAT, stride, &chunk->bl.x);
            glColorPointer(4, GL_UNSIGNED_BYTE, stride, &chunk->bl.r);
            glTexCoordPointer(2, GL_FLOAT, stride, &chunk->bl.u);
            mGl.arrays = chunk;
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n * 6), GL_UNSIGNED_SHORT, mIndices.data());
        ++mDrawCalls;
    }
}

void GlesRenderer::drawSolidRect(const AffineTransform& nodeToWorld, const Rect& rect, const RgbaColor& color)
{
    Quad quad;
    // Goes through drawQuads without a texture, so neighbouring rectangles merge into one call,
    // and one with alpha 255 is drawn without blending.
    quad.setColor(premultiplied(RgbColor(color.r, color.g, color.b), color.a));
    quad.bl.x = quad.tl.x = rect.minX();
    quad.br.x = quad.tr.x = rect.maxX();
    quad.bl.y = quad.br.y = rect.minY();
    quad.tl.y = quad.tr.y = rect.maxY();
    drawQuads(nodeToWorld, nullptr, &quad, 1, BlendFunc::premultiplied());
}

void GlesRenderer::drawTriangleFan(const AffineTransform& nodeToWorld, const Point* vertices, std::size_t count,
                                   const ColorF& color)
{
    if (!vertices || count < 3)
        return;
    drawUntextured(nodeToWorld, GL_TRIANGLE_FAN, vertices, count, color);
}

void GlesRenderer::drawLineStrip(const AffineTransform& nodeToWorld, const Point* vertices, std::size_t count,
                                 const ColorF& color, float widthPixels)
{
    if (!vertices || count < 2)
        return;
    flushQueued();
    clearIfPending();
    // GL rejects a width of zero or less, so such a value draws one pixel wide.
    glLineWidth(widthPixels > 0.0f ? widthPixels : 1.0f);
    drawUntextured(nodeToWorld, GL_LINE_STRIP, vertices, count, color);
    glLineWidth(1.0f);
}

void GlesRenderer::drawUntextured(const AffineTransform& nodeToWorld, unsigned mode, const Point* vertices,
                                  std::size_t count, const ColorF& color)
{
    flushQueued();
    clearIfPending();
    syncState();
    // Vertices are taken in pixels while the node's matrix works in points. At a content scale of
    // 2 a vertex at x = 100 becomes 50 points, which the projection spreads over 100 pixels again.
    setModelView(nodeToWorld, 1.0f / mContentScale);
    setBlend(BlendFunc::premultiplied(), false);
    setTexture(false, 0);
    // With the colour array off, GL takes the single colour set by glColor4f for every vertex.
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glColor4f(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    glVertexPointer(2, GL_FLOAT, sizeof(Point), &vertices->x);
    // The vertex pointer now refers to the caller's points, so the next quad draw must set its
    // three pointers again, even for an address used before.
    mGl.arrays = nullptr;
    glDrawArrays(static_cast<GLenum>(mode), 0, static_cast<GLsizei>(count));
    ++mDrawCalls;
    // The arrays return to what drawArrays expects. Texturing stays off, which mGl records, and
    // the next textured draw switches it on.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
}

void GlesRenderer::beginRenderTarget(FrameBuffer& target)
{
    if (!GlExtensions::shared().hasFramebuffers() || !target.name()) {
        if (!mWarnedNoTargets)
            logWarning("render targets are not available; drawing goes to the screen");
        mWarnedNoTargets = true;
        return;
    }
    // The queued quads belong to the target in use so far, and a pending clear is the screen's;
    // both must reach GL before the binding changes.
    flushQueued();
    clearIfPending();
    // Outside a frame (a picture prepared during an update) the state may not be set up yet.
    if (mTargets.empty())
        syncState();
    mTargets.push_back({target.name(), target.pixelWidth(), target.pixelHeight()});
    applyTarget(mTargets.back());
}

void GlesRenderer::endRenderTarget()
{
    if (mTargets.empty())
        return;
    // Flushed before the pop, while the target is still bound, so its last quads do not end up in
    // the enclosing one.
    flushQueued();
    mTargets.pop_back();
    applyTarget(mTargets.empty() ? Target{mScreenFramebuffer, mScreenWidth, mScreenHeight} : mTargets.back());
}

Image GlesRenderer::readPixels() const
{
    flushQueuedForRead();
    Image image(mScreenWidth, mScreenHeight);
    // Reads the screen even from inside a render target. The target is bound again afterwards
    // without touching mGl, whose record of the current target therefore stays true.
    if (GlExtensions::shared().hasFramebuffers() && !mTargets.empty())
        GlExtensions::shared().bindFramebuffer(GL_FRAMEBUFFER_OES, mScreenFramebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, mScreenWidth, mScreenHeight, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels());
    if (GlExtensions::shared().hasFramebuffers() && !mTargets.empty())
        GlExtensions::shared().bindFramebuffer(GL_FRAMEBUFFER_OES, mTargets.back().framebuffer);
    // GL delivers the bottom row first, while Image keeps row 0 at the top.
    image.flipVertically();
    return image;
}

bool GlesRenderer::saveScreenshot(const std::string& fullPath) const
{
    std::string error;
    if (!saveScreenshot(fullPath, error)) {
        logError("cannot write the screenshot %s: %s", fullPath.c_str(), error.c_str());
        return false;
    }
    return true;
}

bool GlesRenderer::saveScreenshot(const std::string& fullPath, std::string& error) const
{
    Image image = readPixels();
    // Blending can leave alpha below 255 on the screen, which would make parts of the PNG
    // see-through.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.pixel(x, y)[3] = 255;
    return image.savePng(fullPath, error);
}

RgbaColor GlesRenderer::probePixel(int x, int y) const
{
    // Unlike readPixels, this leaves the binding alone, so inside a render target it reads that
    // target.
    flushQueuedForRead();
    std::uint8_t p[4] = {0, 0, 0, 0};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2], p[3]};
}

} // namespace eng
