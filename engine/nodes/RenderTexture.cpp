/*
 * Pairs an off-screen framebuffer with a child sprite that shows its texture. A successful init()
 * enters the node in a process-wide set, the destructor removes it, and restoreAll() walks that
 * set to rebuild the targets. Drawing runs between begin() and end(), with mDrawing telling
 * whether a pass really opened. clear() and drawNode() join an open pass, or open and close one of
 * their own, so several calls can share one pass.
 */
#include "engine/nodes/RenderTexture.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/gfx/FrameBuffer.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Texture2D.h"
#include "engine/nodes/Sprite.h"

#include <set>
#include <vector>

namespace eng {
namespace {

// Every initialised render texture, for restoreAll(); not owning.
std::set<RenderTexture*>& liveRenderTextures()
{
    static std::set<RenderTexture*> live;
    return live;
}

} // namespace

RenderTexture* RenderTexture::create(int pixelWidth, int pixelHeight)
{
    return eng::create<RenderTexture>(pixelWidth, pixelHeight);
}

RenderTexture::~RenderTexture()
{
    liveRenderTextures().erase(this);
    if (mDrawing)
        logWarning("a render texture was destroyed between begin() and end()");
}

bool RenderTexture::init(int pixelWidth, int pixelHeight)
{
    if (mTarget) {
        logError("a render texture is initialised once; create a new one for a new size");
        return false;
    }
    if (!Node::init())
        return false;
    const auto target = RefPtr<FrameBuffer>::adopt(new FrameBuffer());
    if (!target->init(pixelWidth, pixelHeight))
        return false;
    const float scale = Director::shared().contentScaleFactor();
    Sprite* sprite = Sprite::createWithTexture(target->texture(), Rect(0.0f, 0.0f, static_cast<float>(pixelWidth),
                                                                       static_cast<float>(pixelHeight)));
    if (!sprite)
        return false;
    // The framebuffer's rows start at the bottom; the sprite's texture rows at the top.
    sprite->setFlipY(true);
    // The sprite's rectangle is in pixels, the node tree in points: at a content scale of 2, a
    // 200x100 picture gets sprite scale 0.5 and content size 100x50.
    if (scale != 1.0f)
        sprite->setScale(1.0f / scale);
    mTarget = target;
    mSprite = sprite;
    addChild(sprite);
    setContentSize(Size(pixelWidth / scale, pixelHeight / scale));
    // Inserted last, so each entry has a target and restoreAll() can use mTarget without a null
    // check.
    liveRenderTextures().insert(this);
    return true;
}

int RenderTexture::restoreAll()
{
    int failed = 0;
    // Copied: a restorer may make or drop render textures.
    const std::vector<RenderTexture*> live(liveRenderTextures().begin(), liveRenderTextures().end());
    for (RenderTexture* texture : live) {
        // A restorer run earlier in this loop may have destroyed this one, so the set is asked
        // before the pointer is followed.
        if (!liveRenderTextures().count(texture))
            continue;
        if (!texture->mTarget->recreate()) {
            ++failed;
            continue;
        }
        // Set before the restorer runs, because a begin() in there clears it; without a restorer
        // it stays set.
        texture->mContentLost = true;
        texture->markChanged();
        if (texture->mRestorer)
            texture->mRestorer();
    }
    if (failed)
        logWarning("%d of %zu render textures could not be made again and draw empty", failed,
                   liveRenderTextures().size());
    return failed;
}

int RenderTexture::pixelWidth() const
{
    return mTarget ? mTarget->pixelWidth() : 0;
}

int RenderTexture::pixelHeight() const
{
    return mTarget ? mTarget->pixelHeight() : 0;
}

Renderer* RenderTexture::usableRenderer()
{
    Renderer* renderer = Director::shared().renderer();
    if (!renderer && !mWarned) {
        mWarned = true;
        logWarning("a render texture was drawn into without a renderer; it stays as it was");
    }
    return renderer;
}

void RenderTexture::begin()
{
    if (mDrawing) {
        logWarning("RenderTexture::begin() called twice; call end() first");
        return;
    }
    Renderer* renderer = usableRenderer();
    if (!renderer)
        return;
    renderer->beginRenderTarget(*mTarget);
    mDrawing = true;
    mContentLost = false;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a)
{
    // The clear must follow begin(), or it would hit the previous target. If a pass was already
    // open, begin() only warns and the clear wipes that pass's drawing.
    begin();
    if (mDrawing)
        Director::shared().renderer()->clear({r, g, b, a});
}

void RenderTexture::end()
{
    if (!mDrawing)
        return;
    // Reset even if the renderer has gone since begin(), so a later begin() is not refused.
    mDrawing = false;
    if (Renderer* renderer = Director::shared().renderer())
        renderer->endRenderTarget();
    // The picture the sprite shows is new.
    markChanged();
}

void RenderTexture::clear(float r, float g, float b, float a)
{
    const bool wasDrawing = mDrawing;
    if (!wasDrawing)
        begin();
    if (mDrawing)
        Director::shared().renderer()->clear({r, g, b, a});
    if (!wasDrawing)
        end();
}

void RenderTexture::drawNode(Node* node)
{
    if (!node)
        return;
    const bool wasDrawing = mDrawing;
    if (!wasDrawing)
        begin();
    // The identity stands in for the parent's transform: the node's own position, scale and
    // rotation count, its ancestors' do not.
    if (mDrawing)
        node->visit(*Director::shared().renderer(), AffineTransform::identity());
    if (!wasDrawing)
        end();
}

} // namespace eng
