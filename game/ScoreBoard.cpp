#include "game/ScoreBoard.h"

#include <algorithm>
#include <cstdio>

#include "app/ResourcePath.h"
#include "engine/actions/Blink.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/gfx/Texture2D.h"
#include "engine/gfx/TextureCache.h"
#include "engine/nodes/LabelBitmap.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "figures/FiguresContainer.h"
#include "game/FigureTimeRing.h"
#include "game/IOnScoreBoardCallback.h"
#include "model/BlockColors.h"
#include "model/RulesTuning.h"
#include "model/SaturatingMath.h"
#include "views/NumberTickerLabel.h"

namespace {

// A short swell that draws the eye to a changed number.
eng::FiniteTimeAction* pulse()
{
    return eng::Sequence::create({eng::ScaleTo::create(0.1f, 1.2f), eng::ScaleTo::create(0.1f, 1.0f)});
}

// The panel's backing: dark and nearly opaque, with a thin light rim along its lower edge.
const eng::RgbaColor kBackingColor{6, 12, 30, 220};
const eng::RgbaColor kBackingRimColor{120, 200, 255, 140};
constexpr float kBackingPadding = 6.0f;
constexpr float kBackingRimHeight = 2.0f;
// Where the panel's grid starts: its left edge, and the gap between its columns.
constexpr float kPanelLeft = 10.0f;
constexpr float kColumnGap = 20.0f;
// No figure's first turn is more than three tiles tall or wide.
constexpr float kPreviewRowsAtMost = 3.0f;
constexpr float kPreviewColumnsAtMost = 3.0f;
// The time ring, in preview tiles: its radius, line and gap from the widest figure.
constexpr float kRingRadiusCells = 0.8f;
constexpr float kRingThicknessCells = 0.24f;
constexpr float kRingGapCells = 0.2f;

// A label that could not be created is left out, and the rest of the panel is still built.
void addLabel(eng::Node* board, eng::Node* label, int zOrder)
{
    if (label)
        board->addChild(label, zOrder);
}

} // namespace

ScoreBoard* ScoreBoard::scoreNode()
{
    return eng::create<ScoreBoard>();
}

bool ScoreBoard::init()
{
    if (!Node::init())
        return false;
    mWinSize = eng::Director::shared().winSize();
    startClock(GameContainer::GAME_TYPE_NONE, 0.0f);
    mShownSeconds = -1;
    const eng::Texture2D* cell = eng::TextureCache::shared().addImage(ResourcePath::get()->nextSmall);
    mCellSize = cell ? cell->contentSize().width : 0.0f;
    mPreviewSize = 3.5f * mCellSize;
    return true;
}

int ScoreBoard::storedBestScore()
{
    GameContainer* game = GameContainer::singleton();
    // Both start at 0, so a lookup that writes nothing gives a best score of 0. The coverage is
    // needed only for the call.
    int best = 0;
    int cover = 0;
    game->getLevelScore(game->currentLevel, static_cast<int>(game->gameTime), game->gameType, best, cover);
    return best;
}

eng::RenderTexture* ScoreBoard::newPreview()
{
    const int pixels = static_cast<int>(mPreviewSize);
    eng::RenderTexture* preview = pixels > 0 ? eng::RenderTexture::create(pixels, pixels) : nullptr;
    // A lost GL context takes the picture: it is drawn again from the shape it showed.
    if (preview)
        preview->setContentRestorer([this] { drawPreview(); });
    // No height for the layout: the picture hangs below the "DRAW" row instead of widening it.
    if (preview)
        preview->setContentSize(eng::Size(mPreviewSize, 0.0f));
    return preview;
}

bool ScoreBoard::initialize(Board* /*board*/, IOnScoreBoardCallback* callback)
{
    mCallback = callback;
    const std::string font = ResourcePath::get()->fontSmall;

    eng::LabelBitmap* drawCaption = eng::LabelBitmap::create("DRAW", font);
    addLabel(this, drawCaption, 1);
    mMultiplierLabel = eng::LabelBitmap::create("SCORE X1", font);
    addLabel(this, mMultiplierLabel, 2);
    mScoreLabel = NumberTickerLabel::labelWithValue(0, font, "%08d");
    addLabel(this, mScoreLabel, 3);
    updateMultiplier(1);
    eng::LabelBitmap* bestCaption = eng::LabelBitmap::create("HIGH SCORE", font);
    addLabel(this, bestCaption, 4);
    mBestScoreLabel = NumberTickerLabel::labelWithValue(storedBestScore(), font, "%07d");
    addLabel(this, mBestScoreLabel, 5);
    eng::LabelBitmap* timeCaption = eng::LabelBitmap::create("TIME", font);
    addLabel(this, timeCaption, 6);
    // As wide as the widest time shown, so the panel does not shift when minutes gain a digit.
    eng::LabelBitmap* widest = eng::LabelBitmap::create("000:00", font);
    const float timerWidth = widest ? widest->contentSize().width : 0.0f;
    mTimerLabel = eng::LabelBitmap::create("0:00", font, timerWidth, eng::LabelBitmap::Alignment::Left);
    addLabel(this, mTimerLabel, 7);
    eng::LabelBitmap* coverCaption = eng::LabelBitmap::create("COVER", font);
    addLabel(this, coverCaption, 8);
    mCoverageLabel = NumberTickerLabel::labelWithValue(0, font, "%d%%");
    addLabel(this, mCoverageLabel, 9);
    mPreview = newPreview();
    addLabel(this, mPreview, 10);

    alignItems({drawCaption, mMultiplierLabel, coverCaption, timeCaption, bestCaption, //
                mPreview, mScoreLabel, mCoverageLabel, mTimerLabel, mBestScoreLabel},
               2, 5, 5.0f, kColumnGap, kPanelLeft, 10.0f);
    if (mPreview)
        mPreview->setPosition(mPreview->position().x, mPreview->position().y - mPreviewSize / 2.0f);
    const float firstColumnRight = kPanelLeft + std::max(drawCaption ? drawCaption->contentSize().width : 0.0f,
                                                         mPreview ? mPreview->contentSize().width : 0.0f);
    addTimeRing(firstColumnRight);
    if (mCoverageLabel)
        mCoverageAnchor = eng::Point(mCoverageLabel->position().x - mCoverageLabel->contentSize().width / 2.0f,
                                     mCoverageLabel->position().y);
    addBacking();

    scheduleUpdate();
    return drawCaption && mMultiplierLabel && mScoreLabel && bestCaption && mBestScoreLabel && timeCaption &&
           mTimerLabel && coverCaption && mCoverageLabel && mPreview;
}

void ScoreBoard::addTimeRing(float firstColumnRight)
{
    if (!mPreview || mCellSize <= 0.0f)
        return;
    // Between the widest figure and the next column, the gap to that column included, with the
    // same space on each side; as large as that room allows, up to its full size.
    const float previewLeft = mPreview->position().x - mPreviewSize / 2.0f;
    const float from = previewLeft + (kPreviewColumnsAtMost + kRingGapCells) * mCellSize;
    const float to = firstColumnRight + kColumnGap - kRingGapCells * mCellSize;
    const float thickness = kRingThicknessCells * mCellSize;
    const float radius = std::min(kRingRadiusCells * mCellSize, (to - from) / 2.0f - thickness / 2.0f);
    if (radius < thickness)
        return; // no room for a ring worth the name
    mTimeRing = FigureTimeRing::create(radius, thickness);
    if (!mTimeRing)
        return;
    const float previewTop = mPreview->position().y + mPreviewSize / 2.0f;
    mTimeRing->setPosition(from + thickness / 2.0f + radius, previewTop - kPreviewRowsAtMost * mCellSize / 2.0f);
    addChild(mTimeRing, 11);
}

void ScoreBoard::showFigureTime()
{
    if (mTimeRing)
        mTimeRing->show(1.0f - mFigureTime / RulesTuning::kFigureTimeoutSeconds, mBlinking);
}

void ScoreBoard::flashPreview()
{
    if (mPreview)
        mPreview->sprite()->runAction(
            eng::Sequence::create({eng::ScaleTo::create(0.12f, 1.3f), eng::ScaleTo::create(0.12f, 1.0f),
                                   eng::ScaleTo::create(0.12f, 1.3f), eng::ScaleTo::create(0.12f, 1.0f)}));
}

void ScoreBoard::addBacking()
{
    // The lowest edge of anything laid out; the preview hangs below its row, as deep as the
    // tallest figure (three tiles) reaches into its square.
    float bottom = mWinSize.height;
    for (eng::Node* child : children()) {
        if (child == mPreview)
            bottom = std::min(bottom, child->position().y + mPreviewSize / 2.0f - kPreviewRowsAtMost * mCellSize);
        else
            bottom = std::min(bottom, child->position().y - child->contentSize().height / 2.0f);
    }
    bottom -= kBackingPadding;
    const float height = mWinSize.height - bottom;
    mBacking = eng::LayerColor::create(kBackingColor, mWinSize.width, height);
    if (!mBacking)
        return;
    mBacking->setPosition(0.0f, bottom);
    addChild(mBacking, 0);
    if (eng::LayerColor* rim = eng::LayerColor::create(kBackingRimColor, mWinSize.width, kBackingRimHeight))
        mBacking->addChild(rim);
}

float ScoreBoard::panelHeight() const
{
    return mBacking ? mWinSize.height - mBacking->position().y : 0.0f;
}

void ScoreBoard::alignItems(const std::vector<eng::Node*>& items, int rows, int cols, float rowSpacing,
                            float colSpacing, float left, float top)
{
    const auto item = [&](int row, int col) -> eng::Node* {
        // Items are stored row by row: with 5 columns, row 1 and column 2 is index 7. An index
        // past the end counts as an empty cell.
        const std::size_t index = static_cast<std::size_t>(row * cols + col);
        return index < items.size() ? items[index] : nullptr;
    };
    // Where each line (row or column) starts: the lines before it, each as large as its largest
    // item, plus the spacing after each. A negative size counts as none.
    const auto offsets = [&](int lines, int across, float spacing, auto extentOf) {
        // One entry more than there are lines; the last one holds the end of the grid.
        std::vector<float> starts(static_cast<std::size_t>(std::max(lines, 0)) + 1, 0.0f);
        for (int line = 0; line < lines; ++line) {
            float extent = 0.0f;
            for (int k = 0; k < across; ++k)
                extent = std::max(extent, extentOf(line, k));
            // Extents of 40 and 60 with a spacing of 20 give starts of 0, 60 and 140.
            starts[line + 1] = starts[line] + spacing + extent;
        }
        return starts;
    };
    const std::vector<float> rowOffsets = offsets(rows, cols, rowSpacing, [&](int i, int j) {
        const eng::Node* node = item(i, j);
        return node ? node->contentSize().height : 0.0f;
    });
    // The arguments are swapped here, column first, so that the same helper can measure widths
    // down a column.
    const std::vector<float> colOffsets = offsets(cols, rows, colSpacing, [&](int j, int i) {
        const eng::Node* node = item(i, j);
        return node ? node->contentSize().width : 0.0f;
    });
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            if (eng::Node* node = item(i, j)) {
                const eng::Size& size = node->contentSize();
                // The y axis points up, so rows are subtracted from the window height. In a window
                // 480 high, an item 20 high in the first row with a top margin of 10 has its
                // centre at 460.
                node->setPosition(left + size.width / 2.0f + colOffsets[j],
                                  mWinSize.height - size.height / 2.0f - top - rowOffsets[i]);
            }
}

void ScoreBoard::setuptGameTimer(GameContainer::GAME_TYPE type, float seconds)
{
    startClock(type, seconds);
    showClockSet();
}

void ScoreBoard::showClockSet()
{
    // A time bonus restarts the figure's time too: a preview that was warning stops blinking.
    if (mPreviewBlinking)
        stopBlinking();
    mShownSeconds = -1;
    updateTimerUI();
    showFigureTime();
}

void ScoreBoard::updateTimerUI()
{
    const int seconds = saturating::wholeSeconds(mTimeLeft);
    if (seconds == mShownSeconds)
        return;
    mShownSeconds = seconds;
    char text[16];
    std::snprintf(text, sizeof text, "%1d:%02d", seconds / 60, seconds % 60);
    if (mTimerLabel)
        mTimerLabel->setString(text);
}

void ScoreBoard::updateMultiplier(int multiplier)
{
    char text[16];
    // The buffer has room for eight digits after the text; snprintf would cut a longer number
    // instead of writing past the end.
    std::snprintf(text, sizeof text, "SCORE X%d", multiplier);
    if (mMultiplierLabel)
        mMultiplierLabel->setString(text);
}

void ScoreBoard::updateScore(int score)
{
    if (mScoreLabel) {
        mScoreLabel->rollToValue(score, 2.0f);
        mScoreLabel->runAction(pulse());
    }
    // The best score follows the score only once it is beaten: with 5000 stored, a score of 4200
    // leaves 5000 and a score of 5600 shows 5600.
    if (mBestScoreLabel)
        mBestScoreLabel->rollToValue(std::max(score, storedBestScore()), 2.0f);
}

void ScoreBoard::updateCoverage(int percent)
{
    if (!mCoverageLabel)
        return;
    mCoverageLabel->rollToValue(percent, 1.0f);
    // Where the final text's centre must sit for its left edge to stay on the anchor.
    NumberTickerLabel* finalText = NumberTickerLabel::labelWithValue(percent, ResourcePath::get()->fontSmall, "%d%%");
    const float width = finalText ? finalText->contentSize().width : mCoverageLabel->contentSize().width;
    const eng::Point target(mCoverageAnchor.x + width / 2.0f, mCoverageAnchor.y);
    mCoverageLabel->runAction(
        eng::Sequence::create({eng::MoveTo::create(0.1f, target), eng::DelayTime::create(0.1f),
                               eng::ScaleTo::create(0.1f, 1.2f), eng::ScaleTo::create(0.1f, 1.0f)}));
}

void ScoreBoard::resetScore()
{
    if (mScoreLabel)
        mScoreLabel->setValue(0);
}

void ScoreBoard::resetCoverage()
{
    if (mCoverageLabel)
        mCoverageLabel->setValue(0);
}

void ScoreBoard::startBlinking()
{
    mPreviewBlinking = true;
    if (mPreview)
        mPreview->sprite()->runAction(
            eng::RepeatForever::create(eng::Sequence::create({eng::FadeIn::create(0.5f), eng::FadeOut::create(0.5f)})));
}

void ScoreBoard::stopBlinking()
{
    mPreviewBlinking = false;
    if (!mPreview)
        return;
    mPreview->sprite()->stopAllActions();
    mPreview->sprite()->setOpacity(255);
}

void ScoreBoard::updateNextFigure(const FiguresContainer& figure, const eng::RgbColor& color, bool rebuild)
{
    mPreviewColor = color;
    if (rebuild && mPreview) {
        // The pause overlay may have lost the old picture's content; a fresh one is drawn.
        const eng::Point position = mPreview->position();
        const int zOrder = mPreview->zOrder();
        removeChild(mPreview, true);
        mPreview = newPreview();
        if (mPreview) {
            mPreview->setPosition(position);
            addChild(mPreview, zOrder);
        }
    }
    if (!mPreview)
        return;

    mPreviewShape = figure.mRotations.empty() ? FigureMask() : figure.mRotations.front();
    drawPreview();
    stopBlinking();

    if (!rebuild) {
        mPreview->sprite()->runAction(eng::FadeIn::create(0.5f));
        restartFigureTime();
    } else if (mBlinking) {
        mPreviewBlinking = true;
        mPreview->sprite()->runAction(eng::RepeatForever::create(eng::Blink::create(1.0f, 2)));
    }
    showFigureTime();
}

void ScoreBoard::drawPreview()
{
    if (!mPreview)
        return;
    eng::Sprite* cell = eng::Sprite::create(ResourcePath::get()->nextSmall);
    mPreview->clear(0, 0, 0, 0);
    if (!cell || mPreviewShape.mRows == 0)
        return;
    cell->setBlendFunc(eng::BlendFunc::premultiplied());
    cell->setAnchorPoint(eng::Point(0.0f, 1.0f));
    mPreview->begin();
    // Straight on the panel's dark backing: every palette colour stands out there, and the
    // small tile's own margin leaves a dark seam between the figure's cells.
    cell->setColor(BlockColors::screenColor(mPreviewColor));
    for (int i = 0; i < mPreviewShape.mRows; ++i)
        for (int j = 0; j < mPreviewShape.mCols; ++j)
            if (mPreviewShape.mGrid[i][j]) {
                cell->setPosition(j * mCellSize, mPreviewSize - i * mCellSize);
                mPreview->drawNode(cell);
            }
    mPreview->end();
}

void ScoreBoard::scoreBoardNextFigureAutoSwitch(float dtSeconds)
{
    GameClock::Events events;
    advanceFigureTime(dtSeconds, events);
    showClock(events);
    reportClock(events);
}

void ScoreBoard::showClock(const GameClock::Events& events)
{
    updateTimerUI();
    showFigureTime();
    if (events.startedBlinking)
        startBlinking();
    else if (events.figureTimedOut)
        stopBlinking();
}

void ScoreBoard::reportClock(const GameClock::Events& events)
{
    if (!mCallback)
        return;
    if (events.timeElapsed)
        mCallback->onGameTimeElapsed();
    if (events.figureTimedOut)
        mCallback->onNextFigureTimeout();
}

void ScoreBoard::update(float dtSeconds)
{
    GameContainer* game = GameContainer::singleton();
    if (game->isPaused)
        return;
    const GameClock::Events events = advanceClock(dtSeconds, game->playTime);
    showClock(events);
    reportClock(events);
}
