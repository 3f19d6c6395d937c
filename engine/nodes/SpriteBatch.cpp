/*
 * Gathers the quads of a tree of sprites and issues them in one draw call. visit starts from the
 * direct children, gather recurses through their descendants while carrying the transform to batch
 * space, and appendSprite writes each quad. The sprites' own visit and draw are bypassed, so
 * overrides of those, and the sprites' own blend functions, have no effect here.
 */
#include "engine/nodes/SpriteBatch.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Texture2D.h"
#include "engine/gfx/TextureCache.h"
#include "engine/nodes/Sprite.h"

namespace eng {

SpriteBatch* SpriteBatch::create(const std::string& relativePath, std::size_t capacity)
{
    return eng::create<SpriteBatch>(relativePath, capacity);
}

SpriteBatch* SpriteBatch::createWithTexture(Texture2D* texture, std::size_t capacity)
{
    return eng::create<SpriteBatch>(texture, capacity);
}

SpriteBatch::~SpriteBatch() = default;

bool SpriteBatch::init(const std::string& relativePath, std::size_t capacity)
{
    return init(TextureCache::shared().addImage(relativePath), capacity);
}

bool SpriteBatch::init(Texture2D* texture, std::size_t capacity)
{
    if (!texture || !Node::init())
        return false;
    mTexture = texture;
    mCapacity = std::max<std::size_t>(capacity, 1);
    mQuads.reserve(mCapacity);
    return true;
}

void SpriteBatch::addChild(Node* child, int zOrder, int tag)
{
    auto* sprite = dynamic_cast<Sprite*>(child);
    // A null child passes both checks and is left to Node::addChild.
    if (child && !sprite) {
        logError("a sprite batch takes only sprites; add other nodes to a layer instead");
        return;
    }
    if (sprite && sprite->texture() != mTexture.get()) {
        logError("a sprite batch takes only sprites of its own texture (%s)", mTexture->filePath().c_str());
        return;
    }
    Node::addChild(child, zOrder, tag);
    // With a capacity of 29, the 30th child raises it to 58. Only direct children count; quads of
    // deeper sprites can still make the vector grow during visit.
    if (childrenCount() > mCapacity) {
        mCapacity = std::max(mCapacity * 2, childrenCount());
        mQuads.reserve(mCapacity);
    }
}

void SpriteBatch::visit(Renderer& renderer, const AffineTransform& parentToWorld)
{
    if (!isVisible())
        return;
    mQuads.clear();
    // addChild lets only sprites in.
    for (const Node* child : children())
        gather(*static_cast<const Sprite*>(child), child->nodeToParentTransform());
    // The quads are in batch space, so the batch's own transform is applied once, here.
    if (!mQuads.empty())
        renderer.drawQuads(parentToWorld.concat(nodeToParentTransform()), mTexture.get(), mQuads.data(), mQuads.size(),
                           mBlend);
}

void SpriteBatch::gather(const Sprite& sprite, const AffineTransform& toBatch)
{
    // A hidden sprite hides its whole subtree.
    if (!sprite.isVisible())
        return;
    // Children of batch sprites follow the usual order: z < 0 under their parent, the rest over it.
    const std::vector<Node*>& below = sprite.children();
    // Relies on children being sorted by z-order: with -2, -1, 0 and 3, the first loop takes two,
    // then comes the sprite, then the rest.
    std::size_t i = 0;
    for (; i < below.size() && below[i]->zOrder() < 0; ++i)
        gatherNested(*below[i], toBatch);
    appendSprite(sprite, toBatch);
    for (; i < below.size(); ++i)
        gatherNested(*below[i], toBatch);
}

void SpriteBatch::gatherNested(const Node& node, const AffineTransform& parentToBatch)
{
    // addChild checks direct children only, so other node types can turn up here; they are skipped
    // with all that is under them.
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node))
        gather(*sprite, parentToBatch.concat(node.nodeToParentTransform()));
}

void SpriteBatch::appendSprite(const Sprite& sprite, const AffineTransform& toBatch)
{
    // Skips this sprite's quad only; gather still goes through its children.
    if (sprite.texture() != mTexture.get())
        return;
    mQuads.emplace_back();
    sprite.fillQuad(toBatch, mQuads.back());
}

} // namespace eng
