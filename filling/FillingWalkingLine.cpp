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
#include "engine/actions/RepeatForever.h"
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
#include "game/NumberTickerLabel.h"
#include "levels/BlockColors.h"
#include "levels/LevelsLoader.h"

namespace {

// The fill-border picture is an atlas of 6 × 3 cells.
const int kBorderColumns = 6;
const int kBorderRows = 3;
const std::size_t kBorderBatchCapacity = 25;

const float kLineParticleRate = 50.0f;
const float kLineFadeSec = 0.5f;
const float kTintSec = 0.25f;
// From this age on a fragment blinks; past it, one met outside the fillings clears them all.
const int kBlinkAge = Filling::kFragmentBlinkAge;
// The float nearest 1/7: the tint step per age.
const float kAgeTintStep = 0.14285715f;
const int kBlinkActionTag = 7701;

} // namespace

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

    const float tileSize = mBoard ? mBoard->mTileSize : 0.0f;
    mWalkSpeed = tileSize * pace().lineSpeed;
    mWalkHalfSpeed = mWalkSpeed / 2;

    // A column of line sprites as tall as the window. A missing picture has been named by the
    // texture cache; the line is then simply not drawn.
    mLineSprites.clear();
    eng::Texture2D* lineTexture = eng::TextureCache::shared().addImage(resources->walkingLine);
    if (mLineNode && lineTexture) {
        const eng::Size& picture = lineTexture->contentSize();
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

    mLinePass = 0;
    mLastAgedColumn = -1;
    mLineX = mBoard ? mBoard->mLineStartX : 0.0f;

    // The particles cover the board's height where it is on screen, and the window below it.
    const float H = mWinSize.height;
    const float boardHeight = mBoard ? mBoard->mBoardHeight : 0.0f;
    const float minOffsetY = mBoard ? mBoard->mMinOffsetY : 0.0f;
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
    mLineParticles->setPosVar(eng::Point(0.0f, mParticleHalfHeight));
    mLineParticles->setPositionType(eng::ParticlePositionType::Relative);
    const float particleWidth = particle ? static_cast<float>(particle->pixelsWide()) : 0.0f;
    mLineParticles->setStartSize(particleWidth);
    mLineParticles->setStartSizeVar(particleWidth * 0.333333f);

    scheduleUpdate();
    mLineFading = false;
    return true;
}

void Filling::update(float dtSeconds)
{
    const bool paused = GameContainer::singleton()->isPaused;
    if (!paused) {
        updateWalkingLine(dtSeconds);
        updateFillings(dtSeconds);
        updateFragmentAge();
    }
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

void Filling::updateWalkingLine(float dtSeconds)
{
    if (!mBoard)
        return;
    mLineX += dtSeconds * mWalkSpeed;
    if (mLineX > mBoard->mLineEndX) {
        ++mLinePass;
        mLineX = mBoard->mLineStartX;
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
        mLineFading = false;
    } else if (!mLineFading && mBoard->mLineEndX - mLineX <= 2 * mWalkHalfSpeed) {
        // Less than a second of travel left: the line fades out and the sparkle stops.
        for (eng::Sprite* sprite : mLineSprites)
            sprite->runAction(eng::FadeOut::create(kLineFadeSec));
        mLineFading = true;
        if (mLineParticles)
            mLineParticles->setEmissionRate(0.0f);
    }
    // The line node does not scroll; the particles live in the scrolled layer.
    if (mLineNode)
        mLineNode->setPosition(mBoard->windowX(mLineX), 0.0f);
    if (mLineParticles)
        mLineParticles->setPosition(mLineX, mParticleY);
}

void Filling::updateFillings(float dtSeconds)
{
    const float tileSize = mBoard ? mBoard->mTileSize : 0.0f;
    bool changed = false;
    for (auto it = mFillings.begin(); it != mFillings.end();) {
        FillBlockBox& fill = *it;
        if (fill.growing) {
            fill.growElapsed += dtSeconds;
            if (fill.growElapsed < fill.growDuration) {
                fill.currentHeight = fill.growElapsed / fill.growDuration * fill.targetHeight;
            } else {
                fill.growing = false;
                fill.currentHeight = fill.targetHeight;
                fill.flashing = true;
            }
        } else if (fill.flashing) {
            // Ended here, not where it is drawn: the game must be the same whether or how often
            // a frame is drawn (a headless replay draws none).
            fill.flashElapsed += dtSeconds;
            if (fill.flashElapsed >= FillBlockBox::kFlashSeconds)
                fill.flashing = false;
        }

        if (fill.isTouchedByLine(tileSize / 2 + mLineX)) {
            // Noted in every frame of contact, so a filling still growing when the line first
            // reaches it survives the whole pass.
            const int previousPass = fill.lastLinePass;
            fill.lastLinePass = mLinePass;
            if (previousPass != mLinePass && !fill.growing) {
                // The labels leave the label layer: the callee may show them elsewhere (it adds
                // them to a node of its own, which then keeps them). Held here until it is done.
                const eng::RefPtr<eng::LabelBitmap> labels[] = {fill.pointsLabel, fill.multiplierLabel};
                for (const eng::RefPtr<eng::LabelBitmap>& label : labels)
                    if (label && mLabelLayer)
                        mLabelLayer->removeChild(label.get(), false);
                bool removedAll = false;
                if (mCallback)
                    mCallback->onFilledBlockRemoved(fill, removedAll);
                if (removedAll) {
                    // The callee has run restart: the list is gone, and with it `fill`.
                    updateFillingBoxes();
                    return;
                }
                if (mFillings.empty()) {
                    // Restarted without saying so: `it` is gone with the list.
                    updateFillingBoxes();
                    return;
                }
                it = mFillings.erase(it);
                changed = true;
                continue;
            }
        }
        ++it;
    }
    if (changed)
        updateFillingBoxes();
}

void Filling::updateFragmentAge()
{
    if (!mBoard)
        return;
    const float tileSize = mBoard->mTileSize;
    const int column = static_cast<int>((mLineX + tileSize - 5.0f * ResourcePath::get()->lineWidth) / tileSize);
    if (column == mLastAgedColumn || column <= 0 || column >= mBoard->mWidth)
        return;
    mLastAgedColumn = column;
    for (int y = 0; y < mBoard->mHeight; ++y) {
        if (mBoard->mTileStates[column][y] != TILE_BLOCK)
            continue;
        // A local copy: the callback below may clear the cell.
        const my_shared_ptr<TileBlock> block = mBoard->mBlocks[column][y];
        if (!block || !block->fragment())
            continue;
        block->walkingLinePasses(mLinePass);
        const int age = block->mAge;
        eng::Sprite* sprite = mBoard->mBlockSprites[column][y];
        if (age < kBlinkAge) {
            const float t = static_cast<float>(age) * kAgeTintStep;
            const eng::RgbColor target = colorMix(block->mPaleColor, t, block->mBaseColor, 1.0f - t);
            if (sprite)
                sprite->runAction(eng::TintTo::create(kTintSec, BlockColors::screenColor(target)));
            block->mColor = target;
        } else if (sprite) {
            sprite->setColor(BlockColors::screenColor(block->mBaseColor));
            blinkFragmentSprite(*sprite, block->mBaseColor);
        }
        if (age > kBlinkAge && !pointInsideFilling(column, y) && mCallback)
            mCallback->onRemoveAllFragments();
    }
}

void Filling::setPace(const GamePace* gamePace)
{
    mPace = gamePace;
}

GamePace Filling::pace() const
{
    if (mPace)
        return *mPace;
    // Without a level (tools, tests that set none) the line stands still and fillings are full at once.
    const LevelsLoader* level = GameContainer::singleton()->currentLevel;
    return level ? GamePace{level->mLineSpeed, level->mFillTime} : GamePace{};
}

void Filling::blinkFragmentSprite(eng::Sprite& sprite, const eng::RgbColor& baseColor)
{
    // One blink per sprite: the line crosses an old fragment again every pass.
    sprite.stopActionByTag(kBlinkActionTag);
    eng::Action* blink = eng::RepeatForever::create(
        eng::Sequence::create({eng::TintTo::create(kTintSec, eng::RgbColor::white()),
                               eng::TintTo::create(kTintSec, BlockColors::screenColor(baseColor))}));
    blink->setTag(kBlinkActionTag);
    sprite.runAction(blink);
}

void Filling::restart()
{
    mCandidates.clear();
    mFillings.clear();
    mLastAgedColumn = -1;
    mLineX = mBoard ? mBoard->mLineStartX : 0.0f;
    mLinePass = 0;
    if (mBorderBatch)
        mBorderBatch->removeAllChildren(true);
    if (mLabelLayer)
        mLabelLayer->removeAllChildren(true);
    if (mLineParticles) {
        mLineParticles->resetSystem();
        mLineParticles->setEmissionRate(kLineParticleRate);
    }
    mLineFading = false;
    // The game scene may have raised the level's pace.
    mWalkSpeed = (mBoard ? mBoard->mTileSize : 0.0f) * pace().lineSpeed;
    mWalkHalfSpeed = mWalkSpeed / 2;
    for (eng::Sprite* sprite : mLineSprites) {
        sprite->stopAllActions();
        sprite->setOpacity(255);
    }
}

void Filling::restoreParticlesCallback(eng::Node*)
{
    if (mLineParticles)
        mLineParticles->setEmissionRate(kLineParticleRate);
}
