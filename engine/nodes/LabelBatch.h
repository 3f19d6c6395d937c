#pragma once

// LabelBatch: a plain node whose label children draw in as few calls as their pictures allow:
// runs of neighbouring labels on one font page and blend go out as one draw call (a panel of
// many small numbers in one font costs one call, not one per label). Children that are not
// labels, have children of their own, or use several pages are drawn the usual way, and the
// drawing order stays that of the children.

#include <vector>

#include "engine/gfx/BlendFunc.h"
#include "engine/gfx/Quad.h"
#include "engine/nodes/Node.h"

namespace eng {

class Texture2D;

class LabelBatch : public Node {
public:
    static LabelBatch* create();

    // Draws nothing of its own; z-order below 0 is not treated differently from the rest.
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

    LabelBatch() = default;

private:
    void flush(Renderer& renderer, const AffineTransform& nodeToWorld);

    std::vector<Quad> mQuads; // the run being gathered; kept to avoid reallocating
    const Texture2D* mTexture = nullptr;
    BlendFunc mBlend;
};

} // namespace eng
