#pragma once

// Sprite: a rectangle of a texture drawn as one quad, tinted by the node's colour and opacity.
// Anchor (0.5, 0.5); its content size is the size of its texture rectangle. Outside a
// SpriteBatch it draws itself (one draw call); inside one, the batch draws it.

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/gfx/BlendFunc.h"
#include "engine/gfx/Quad.h"
#include "engine/nodes/Node.h"

namespace eng {

class Texture2D;

class Sprite : public Node {
public:
    // The whole picture, or a rectangle of it (in texture pixels, origin at the picture's top-left).
    // The picture comes from the TextureCache by its relative asset path. Null when it cannot
    // be loaded (the cache has said why on stderr).
    static Sprite* create(const std::string& relativePath);
    static Sprite* create(const std::string& relativePath, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);

    bool init(const std::string& relativePath);
    bool init(const std::string& relativePath, const Rect& rect);
    bool init(Texture2D* texture);
    bool init(Texture2D* texture, const Rect& rect);

    Texture2D* texture() const { return mTexture.get(); }
    // Keeps the rectangle; a sprite inside a batch must keep the batch's texture.
    void setTexture(Texture2D* texture);
    const Rect& textureRect() const { return mRect; }
    // Also sets the content size to the rectangle's size.
    void setTextureRect(const Rect& rect);

    bool isFlipX() const { return mFlipX; }
    bool isFlipY() const { return mFlipY; }
    void setFlipX(bool flip);
    void setFlipY(bool flip);

    const BlendFunc& blendFunc() const { return mBlend; }
    void setBlendFunc(const BlendFunc& blend);

    // The sprite's quad with its corners mapped through `toTarget` (node space to the space the
    // quad is drawn in), its texture coordinates and its premultiplied colour.
    void fillQuad(const AffineTransform& toTarget, Quad& quad) const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    Sprite();

protected:
    ~Sprite() override;

private:
    RefPtr<Texture2D> mTexture;
    Rect mRect;
    bool mFlipX = false;
    bool mFlipY = false;
    BlendFunc mBlend = BlendFunc::premultiplied();
};

} // namespace eng
