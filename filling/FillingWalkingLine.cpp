// Filling: set-up, the per-frame update with the walking line, the removal of grown fillings
// and the ageing of fragments, and restart.

#include "filling/Filling.h"

#include <algorithm>
#include <cmath>

#include "app/GameContainer.h"
#include "app/ResourcePath.h"
#include "board/Board.h"
#include "board/TileCalculator.h"
#include "engine/actions/CallFuncActions.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TintTo.h"
#include "engine/base/RefPtr.h"
#include "engine/gfx/Texture2D.h"
#include "engine/gfx/TextureCache.h"
#include "engine/nodes/LabelBatch.h"
#include "engine/nodes/LabelBitmap.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatch.h"
#include "figures/FingerTracker.h"
#include "filling/IOnFillingCallback.h"
#include "filling/WalkingLineParticles.h"
#include "levels/LevelsLoader.h"
#include "model/BlockColors.h"
#include "views/FragmentBlink.h"
#include "views/NumberTickerLabel.h"

namespace {

// The fill-border picture is an atlas of 6 × 3 cells.
const int kBorderColumns = 6;
const int kBorderRows = 3;
const std::size_t kBorderBatchCapacity = 25;

const float kLineParticleRate = 50.0f;
const float kLineFadeSec = 0.5f;

} // namespace

// Returns false as soon as the border batch, the label layer or the particles cannot be created.
// What was added before that stays a child, so a failed call leaves the object half built. A
// missing line or particle picture does not fail the set-up.
bool Filling::initialize(Board* board, eng::Node* lineNode, IOnFillingCallback* callback)
{
    mBoard = board;
    mCallback = callback;
    mLineNode = lineNode;
    const ResourcePath* resources = ResourcePath::get();

    mBorderBatch = eng::SpriteBatch::create(resources->fillBorder, kBorderBatchCapacity);
    if (!mBorderBatch)
        return false;
    addChild(mBorderBatch);
    const eng::Size& borderSize = mBorderBatch->texture()->contentSize();
    mBorderRects = TileCalculator::calculate(static_cast<int>(borderSize.width), static_cast<int>(borderSize.height),
                                             kBorderColumns, kBorderRows);
    // The fillings' labels share one font: drawn together, they cost one call however many.
    mLabelLayer = eng::LabelBatch::create();
    if (!mLabelLayer)
        return false;
    addChild(mLabelLayer);

    attach(board);

    // A column of line sprites as tall as the window. A missing picture has been named by the
    // texture cache; the line is then simply not drawn.
    mLineSprites.clear();
    eng::Texture2D* lineTexture = eng::TextureCache::shared().addImage(resources->walkingLine);
    if (mLineNode && lineTexture) {
        const eng::Size& picture = lineTexture->contentSize();
        // Rounding up makes the column reach the window's top: a window 480 high and a picture 64
        // high give 7.5, so 8 sprites, centred at 32, 96 and so on up to 480. A picture with no
        // height gives no sprites instead of a division by zero.
        const int count = picture.height > 0 ? static_cast<int>(std::ceil(mWinSize.height / picture.height)) : 0;
        for (int i = 0; i < count; ++i) {
            eng::Sprite* sprite = eng::Sprite::createWithTexture(lineTexture);
            if (!sprite)
                break;
            sprite->setPosition(picture.width / 2, (static_cast<float>(i) + 0.5f) * picture.height);
            mLineNode->addChild(sprite);
            mLineSprites.push_back(sprite);
        }
    }

    // The particles cover the board's height where it is on screen, and the window below it.
    const float H = mWinSize.height;
    const float boardHeight = mBoard ? mBoard->mBoardHeight : 0.0f;
    const float minOffsetY = mBoard ? mBoard->mMinOffsetY : 0.0f;
    // With a window 480 high and a minimum offset of 40, a board 600 high gives bottom -160 and
    // top 440, so half height 300 and centre 140. A board 300 high would end at 140, above the
    // window's lower edge, so bottom becomes 0, and half height and centre are both 220.
    const float bottom = std::min(H - boardHeight - minOffsetY, 0.0f);
    const float top = H - minOffsetY;
    mParticleHalfHeight = (top - bottom) / 2;
    mParticleY = bottom + mParticleHalfHeight;

    mLineParticles = WalkingLineParticles::create();
    if (!mLineParticles)
        return false;
    addChild(mLineParticles);
    eng::Texture2D* particle = eng::TextureCache::shared().addImage(resources->particleSmall);
    mLineParticles->setTexture(particle);
    mLineParticles->setPosition(mLineX, mParticleY);
    // The variance counts both ways from the centre, so half the band's height spreads the
    // particles from bottom to top. Horizontally they all start on the line.
    mLineParticles->setPosVar(eng::Point(0.0f, mParticleHalfHeight));
    mLineParticles->setPositionType(eng::ParticlePositionType::Relative);
    const float particleWidth = particle ? static_cast<float>(particle->pixelsWide()) : 0.0f;
    mLineParticles->setStartSize(particleWidth);
    mLineParticles->setStartSizeVar(particleWidth * 0.333333f);

    // Comes last, so that update() is not scheduled for an object whose set-up failed.
    scheduleUpdate();
    return true;
}

// The state advances first, then the nodes follow, and the callback hears of it last, because its
// handler may restart the whole filling. While the game is paused none of the three runs.
void Filling::update(float dtSeconds)
{
    const bool paused = GameContainer::singleton()->isPaused;
    if (!paused) {
        const Events events = advance(dtSeconds);
        showStep(events);
        reportStep(events);
    }
    // Acts only when the pause state changes. The particles run on their own schedule, so skipping
    // the step above would not stop them.
    if (paused != mPaused) {
        mPaused = paused;
        if (mLineParticles) {
            if (paused)
                mLineParticles->pauseSchedulerAndActions();
            else
                mLineParticles->resumeSchedulerAndActions();
        }
    }
}

// Moves the line alone and shows the result, but reports nothing to the callback, unlike the two
// methods below.
void Filling::updateWalkingLine(float dtSeconds)
{
    Events events;
    advanceLine(dtSeconds, events);
    showStep(events);
}

void Filling::updateFillings(float dtSeconds)
{
    Events events;
    advanceFillings(dtSeconds, events);
    showStep(events);
    reportStep(events);
}

// Takes no time span: each call makes one ageing pass.
void Filling::updateFragmentAge()
{
    Events events;
    ageFragments(events);
    showStep(events);
    reportStep(events);
}

void Filling::detachLabels(const FillBlockBox& fill)
{
    eng::Node* const labels[] = {fill.pointsLabel, fill.multiplierLabel};
    for (eng::Node* label : labels)
        if (label && mLabelLayer && label->parent() == mLabelLayer) {
            // The label enters the list before the layer lets go of it, so it is still held when
            // reportStep() passes the fill on. The list is emptied by the next showStep() or by
            // showRestartedLine().
            mDetachedLabels.emplace_back(label);
            mLabelLayer->removeChild(label, false);
        }
}

void Filling::showStep(const Events& events)
{
    mDetachedLabels.clear();
    // A wrap takes precedence over a fade-out begun in the same step. Opacity drops to 0 first so
    // that the line appears from nothing at its new place. Only the first sprite carries the
    // callback, so the sparkle returns once, after the half-second fade.
    if (events.lineWrapped) {
        for (std::size_t i = 0; i < mLineSprites.size(); ++i) {
            eng::Sprite* sprite = mLineSprites[i];
            sprite->setOpacity(0);
            if (i == 0)
                sprite->runAction(eng::Sequence::create(
                    {eng::FadeIn::create(kLineFadeSec),
                     eng::CallFuncN::create([this](eng::Node* node) { restoreParticlesCallback(node); })}));
            else
                sprite->runAction(eng::FadeIn::create(kLineFadeSec));
        }
    } else if (events.lineFadingStarted) {
        // Less than a second of travel left: the line fades out and the sparkle stops.
        for (eng::Sprite* sprite : mLineSprites)
            sprite->runAction(eng::FadeOut::create(kLineFadeSec));
        if (mLineParticles)
            mLineParticles->setEmissionRate(0.0f);
    }
    // The line node does not scroll; the particles live in the scrolled layer.
    if (mLineNode && mBoard)
        mLineNode->setPosition(mBoard->windowX(mLineX), 0.0f);
    if (mLineParticles)
        mLineParticles->setPosition(mLineX, mParticleY);

    for (const Removal& removal : events.removed)
        detachLabels(removal.fill);

    if (mBoard) {
        for (const AgedTile& tile : events.aged) {
            eng::Sprite* sprite = mBoard->mBlockSprites[tile.x][tile.y];
            if (!sprite)
                continue;
            // Younger fragments glide to their new colour. From the blink age on, the colour is
            // set at once and the blinking starts from it.
            if (tile.age < kFragmentBlinkAge) {
                sprite->runAction(
                    eng::TintTo::create(FragmentBlink::kTintSeconds, BlockColors::screenColor(tile.color)));
            } else {
                sprite->setColor(BlockColors::screenColor(tile.color));
                FragmentBlink::start(*sprite, tile.color);
            }
        }
        mBoard->vanishTiles(events.sweptTiles);
    }
    if (!events.removed.empty())
        updateFillingBoxes();
}

void Filling::reportStep(const Events& events)
{
    if (!mCallback)
        return;
    for (const Removal& removal : events.removed) {
        // The callback needs a fill it may change, while the events are constant, so it gets a
        // copy; its changes to that copy are dropped afterwards.
        FillBlockBox fill = removal.fill;
        bool removedAll = false;
        mCallback->onFilledBlockRemoved(fill, removedAll);
        // Once everything was reset, the remaining removals describe fillings that are gone and
        // labels the list may no longer hold, so neither they nor a fragment sweep are reported.
        if (removedAll)
            return;
    }
    if (events.fragmentsSwept)
        mCallback->onRemoveAllFragments();
}

void Filling::restart()
{
    restartLine();
    showRestartedLine();
}

void Filling::showRestartedLine()
{
    mDetachedLabels.clear();
    if (mBorderBatch)
        mBorderBatch->removeAllChildren(true);
    if (mLabelLayer)
        mLabelLayer->removeAllChildren(true);
    if (mLineParticles) {
        mLineParticles->resetSystem();
        // The rate may still be 0 from a fade-out under way at the restart.
        mLineParticles->setEmissionRate(kLineParticleRate);
    }
    for (eng::Sprite* sprite : mLineSprites) {
        // Stop before setting the opacity: a running fade would overwrite the 255, and a waiting
        // sequence would still call back.
        sprite->stopAllActions();
        sprite->setOpacity(255);
    }
}

void Filling::showRestoredLine()
{
    updateFillingBoxes();
    // A line restored in mid-fade is shown at the fade's end state, dark and without sparkle,
    // instead of playing the fade again.
    if (mLineFading)
        for (eng::Sprite* sprite : mLineSprites)
            sprite->setOpacity(0);
    if (mLineNode && mBoard)
        mLineNode->setPosition(mBoard->windowX(mLineX), 0.0f);
    if (mLineParticles) {
        mLineParticles->setPosition(mLineX, mParticleY);
        if (mLineFading)
            mLineParticles->setEmissionRate(0.0f);
    }
}

void Filling::restoreParticlesCallback(eng::Node*)
{
    if (mLineParticles)
        mLineParticles->setEmissionRate(kLineParticleRate);
}
