#pragma once

// SpriteBatch: draws all its sprites, which share its texture, in one draw call.
// Its children must be Sprites of the batch's texture (others are refused with a log line);
// sprites under them draw in the same call when they use that texture too. The capacity is a
// hint: it grows (doubling) as sprites are added.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/gfx/BlendFunc.h"
#include "engine/gfx/Quad.h"
#include "engine/nodes/Node.h"

namespace eng {

class Sprite;
class Texture2D;

class SpriteBatch : public Node {
public:
    static constexpr std::size_t kDefaultCapacity = 29;

    // Null when the picture cannot be loaded (the texture cache has said why).
    static SpriteBatch* create(const std::string& relativePath, std::size_t capacity = kDefaultCapacity);
    static SpriteBatch* createWithTexture(Texture2D* texture, std::size_t capacity = kDefaultCapacity);

    bool init(const std::string& relativePath, std::size_t capacity);
    bool init(Texture2D* texture, std::size_t capacity);

    Texture2D* texture() const { return mTexture.get(); }
    std::size_t capacity() const { return mCapacity; }
    const BlendFunc& blendFunc() const { return mBlend; }
    void setBlendFunc(const BlendFunc& blend) { mBlend = blend; }

    using Node::addChild;
    void addChild(Node* child, int zOrder, int tag) override;

    // Gathers the visible sprites' quads in drawing order and issues them as one draw.
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

    SpriteBatch() = default;

protected:
    ~SpriteBatch() override;

private:
    void gather(const Sprite& sprite, const AffineTransform& toBatch);
    void gatherNested(const Node& node, const AffineTransform& parentToBatch);
    void appendSprite(const Sprite& sprite, const AffineTransform& toBatch);

    RefPtr<Texture2D> mTexture;
    std::size_t mCapacity = 0;
    BlendFunc mBlend = BlendFunc::premultiplied();
    std::vector<Quad> mQuads; // rebuilt each frame, kept to avoid reallocating
};

} // namespace eng
