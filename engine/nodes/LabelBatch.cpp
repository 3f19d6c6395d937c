/*
 * Merges runs of neighbouring label children into shared draw calls. visit gathers their quads in
 * mQuads, already moved into this node's space, and flush sends the run to the renderer when the
 * page or blend changes, when a child that cannot be merged comes up, and after the last child.
 */
#include "engine/nodes/LabelBatch.h"

#include "engine/gfx/Renderer.h"
#include "engine/nodes/LabelBitmap.h"

namespace eng {

LabelBatch* LabelBatch::create()
{
    return eng::create<LabelBatch>();
}

void LabelBatch::visit(Renderer& renderer, const AffineTransform& parentToWorld)
{
    if (!isVisible())
        return;
    const AffineTransform nodeToWorld = parentToWorld.concat(nodeToParentTransform());
    mQuads.clear();
    mTexture = nullptr;
    for (Node* child : children()) {
        if (!child->isVisible())
            continue;
        auto* label = dynamic_cast<LabelBitmap*>(child);
        if (!label || label->pageCount() != 1 || !label->children().empty()) {
            // The pending run is drawn first, or this child would end up beneath labels that come
            // before it.
            flush(renderer, nodeToWorld);
            child->visit(renderer, nodeToWorld);
            continue;
        }
        const Texture2D* page = label->pageTexture(0);
        // An empty run takes on whatever page and blend the next label has, so it needs no flush.
        if (!mQuads.empty() && (page != mTexture || !(label->blendFunc() == mBlend)))
            flush(renderer, nodeToWorld);
        mTexture = page;
        mBlend = label->blendFunc();
        label->appendQuads(0, label->nodeToParentTransform(), mQuads);
    }
    flush(renderer, nodeToWorld);
}

void LabelBatch::flush(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    if (!mQuads.empty())
        renderer.drawQuads(nodeToWorld, mTexture, mQuads.data(), mQuads.size(), mBlend);
    mQuads.clear();
}

} // namespace eng
