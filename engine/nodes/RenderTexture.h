#pragma once

// RenderTexture: a picture drawn at run time (GL_OES_framebuffer_object) and shown by its
// sprite. The node's position is the centre of the picture: the sprite sits at the node's
// origin with anchor (0.5, 0.5), so changing the content size (the layout may) moves nothing.
// Drawing into it goes through the director's renderer: clear, then begin, visit nodes with
// drawNode (positions in the picture's pixels, origin bottom-left), end. Outside a frame is fine.
// Without a renderer or framebuffer support nothing is drawn, and that is said once.
// A lost GL context takes the picture with it: restoreAll() makes every live render texture
// again, transparent, and has its owner draw it again (setContentRestorer); no copy of its pixels
// is kept. One without a restorer stays empty, and contentLost() says so until drawn into.

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"

#include <functional>
#include <utility>

namespace eng {

class FrameBuffer;
class Sprite;

class RenderTexture : public Node {
public:
    // Null (logged) when the GL context cannot render into a texture of that size.
    static RenderTexture* create(int pixelWidth, int pixelHeight);
    bool init(int pixelWidth, int pixelHeight);

    // Shows the picture; a child of this node. Fade and tint it like any sprite.
    Sprite* sprite() const { return mSprite; }
    int pixelWidth() const;
    int pixelHeight() const;

    // Redirects the renderer's drawing into the picture until end().
    void begin();
    // begin() after clearing to the colour (straight alpha).
    void beginWithClear(float r, float g, float b, float a);
    void end();
    // Fills the whole picture with the colour; works inside or outside begin/end.
    void clear(float r, float g, float b, float a);
    // Visits `node` (and its children) as the root of the picture's space.
    void drawNode(Node* node);

    bool isDrawing() const { return mDrawing; }

    // After the GL context was re-created (AppHost::glContextRecreated): every render texture
    // alive gets a new target of its size. Returns how many could not be made again (logged).
    static int restoreAll();
    // The picture is gone since a lost context and nothing was drawn into it yet.
    bool contentLost() const { return mContentLost; }
    // Draws the picture again into the new target after a lost context; set by the owner, whose
    // state it reads (the owner holds this node as its child, so it outlives neither).
    void setContentRestorer(std::function<void()> draw) { mRestorer = std::move(draw); }

    RenderTexture() = default;

protected:
    ~RenderTexture() override;

private:
    Renderer* usableRenderer();

    RefPtr<FrameBuffer> mTarget;
    Sprite* mSprite = nullptr; // owned as a child
    bool mDrawing = false;
    bool mWarned = false;
    bool mContentLost = false;
    std::function<void()> mRestorer;
};

} // namespace eng
