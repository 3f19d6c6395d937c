/*
 * Turns a texture rectangle into one textured, tinted quad. The creation functions and init()
 * overloads all lead to init(texture, rect), which stores the texture and sets the rectangle, and
 * with it the content size. The setters record state and mark the node changed; fillQuad() reads
 * that state afresh at each draw, so no quad is cached here.
 */
#include "engine/nodes/Sprite.h"

#include <utility>

#include "engine/gfx/Renderer.h"
#include "engine/gfx/Texture2D.h"
#include "engine/gfx/TextureCache.h"

namespace eng {

Sprite* Sprite::create(const std::string& relativePath)
{
    return eng::create<Sprite>(relativePath);
}

Sprite* Sprite::create(const std::string& relativePath, const Rect& rect)
{
    return eng::create<Sprite>(relativePath, rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    return eng::create<Sprite>(texture);
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect)
{
    return eng::create<Sprite>(texture, rect);
}

Sprite::Sprite()
{
    setAnchorPoint(Point(0.5f, 0.5f));
}

Sprite::~Sprite() = default;

bool Sprite::init(const std::string& relativePath)
{
    return init(TextureCache::shared().addImage(relativePath));
}

bool Sprite::init(const std::string& relativePath, const Rect& rect)
{
    Texture2D* texture = TextureCache::shared().addImage(relativePath);
    return texture && init(texture, rect);
}

bool Sprite::init(Texture2D* texture)
{
    if (!texture)
        return false;
    const Size size = texture->contentSize();
    return init(texture, Rect(0.0f, 0.0f, size.width, size.height));
}

bool Sprite::init(Texture2D* texture, const Rect& rect)
{
    if (!texture || !Node::init())
        return false;
    setTexture(texture);
    setTextureRect(rect);
    return true;
}

void Sprite::setTexture(Texture2D* texture)
{
    if (mTexture.get() == texture)
        return;
    mTexture = texture;
    markChanged();
}

void Sprite::setTextureRect(const Rect& rect)
{
    // Compared before mRect is overwritten. Moving to a same-sized rectangle, say from (0, 0, 32,
    // 32) to (32, 0, 32, 32), leaves the content size alone, so the change must be marked here.
    if (rect != mRect)
        markChanged();
    mRect = rect;
    setContentSize(rect.size);
}

void Sprite::setFlipX(bool flip)
{
    if (flip == mFlipX)
        return;
    mFlipX = flip;
    markChanged();
}

void Sprite::setFlipY(bool flip)
{
    if (flip == mFlipY)
        return;
    mFlipY = flip;
    markChanged();
}

void Sprite::setBlendFunc(const BlendFunc& blend)
{
    // Not compared with the old value, so setting the same blend again also marks the node.
    mBlend = blend;
    markChanged();
}

void Sprite::fillQuad(const AffineTransform& toTarget, Quad& quad) const
{
    const Size& size = contentSize();
    const Point bl = toTarget.apply(Point(0.0f, 0.0f));
    const Point br = toTarget.apply(Point(size.width, 0.0f));
    const Point tl = toTarget.apply(Point(0.0f, size.height));
    const Point tr = toTarget.apply(Point(size.width, size.height));
    quad.bl.x = bl.x, quad.bl.y = bl.y;
    quad.br.x = br.x, quad.br.y = br.y;
    quad.tl.x = tl.x, quad.tl.y = tl.y;
    quad.tr.x = tr.x, quad.tr.y = tr.y;

    // Texture rows run from the picture's top, so the rectangle's top edge is its smaller t.
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
    // For a 256x128 texture and the rectangle (64, 32, 32, 16), left and right are 64/256 = 0.25
    // and 96/256 = 0.375, top and bottom 32/128 = 0.25 and 48/128 = 0.375.
    if (mTexture) {
        const float wide = static_cast<float>(mTexture->pixelsWide());
        const float high = static_cast<float>(mTexture->pixelsHigh());
        left = mRect.minX() / wide;
        right = mRect.maxX() / wide;
        top = mRect.minY() / high;
        bottom = mRect.maxY() / high;
    }
    // Flipping swaps texture coordinates only; the corners, and so the place on screen, stay put.
    if (mFlipX)
        std::swap(left, right);
    if (mFlipY)
        std::swap(top, bottom);
    quad.bl.u = quad.tl.u = left;
    quad.br.u = quad.tr.u = right;
    quad.tl.v = quad.tr.v = top;
    quad.bl.v = quad.br.v = bottom;

    // Textures hold premultiplied colour, so the tint is premultiplied by the opacity too.
    quad.setColor(premultiplied(color(), opacity()));
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    if (!mTexture)
        return;
    Quad quad;
    // Corners stay in node space, since the renderer gets nodeToWorld separately; passing it here
    // too would apply it twice.
    fillQuad(AffineTransform::identity(), quad);
    renderer.drawQuads(nodeToWorld, mTexture.get(), &quad, 1, mBlend);
}

} // namespace eng
