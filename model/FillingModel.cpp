#include "model/FillingModel.h"

#include <algorithm>
#include <cstdint>

#include "figures/FingerTracker.h"
#include "model/RulesTuning.h"

namespace {

struct Step {
    int dx;
    int dy;
};
const Step kRight{1, 0};
const Step kDown{0, 1};

// Consecutive blocks from cell (x, y) on, in the direction of `step`.
int runOfBlocks(const FillingModel::TileGrid& grid, int width, int height, int x, int y, Step step)
{
    int run = 0;
    for (; x >= 0 && x < width && y >= 0 && y < height && grid[x][y] == TILE_BLOCK; x += step.dx, y += step.dy)
        ++run;
    return run;
}

// Neighbouring lines of blocks: the first starts at the box's top-left cell, each next one a
// step `across` further, and each runs `along` for at least three blocks. A solid box with that
// top-left cell spans at most `lines` of them and at most `shortestRun` cells along them.
struct LineStack {
    int lines = 0;
    int shortestRun = 0;
};

LineStack stackOfLines(const FillingModel::TileGrid& grid, int width, int height, int x, int y, Step across, Step along)
{
    LineStack stack;
    for (;; x += across.dx, y += across.dy) {
        const int run = runOfBlocks(grid, width, height, x, y, along);
        if (run < 3)
            break;
        stack.shortestRun = stack.lines == 0 ? run : std::min(stack.shortestRun, run);
        ++stack.lines;
    }
    return stack;
}

// Every box of at least 3 × 3 with top-left cell (x, y) up to the given size, widest and then
// tallest first.
void addBoxesUpTo(FillingModel& filling, int x, int y, int maxWidth, int maxHeight)
{
    for (int w = maxWidth; w >= 3; --w)
        for (int h = maxHeight; h >= 3; --h)
            filling.addUniqueBoundingBox(BoundingBox::fromSize(x, y, w, h));
}

} // namespace

std::size_t FillingModel::BoxHash::operator()(const BoundingBox& box) const
{
    std::uint64_t h = static_cast<std::uint32_t>(box.left);
    h = h * 0x9E3779B97F4A7C15ull + static_cast<std::uint32_t>(box.top);
    h = h * 0x9E3779B97F4A7C15ull + static_cast<std::uint32_t>(box.right);
    h = h * 0x9E3779B97F4A7C15ull + static_cast<std::uint32_t>(box.bottom);
    return static_cast<std::size_t>(h ^ (h >> 29));
}

void FillingModel::attach(BoardGrid* grid)
{
    mGrid = grid;
    if (mGrid)
        mGrid->mFillingModel = this;
    const float tileSize = mGrid ? mGrid->mTileSize : 0.0f;
    mWalkSpeed = tileSize * pace().lineSpeed;
    mWalkHalfSpeed = mWalkSpeed / 2;
    mLinePass = 0;
    mLastAgedColumn = -1;
    mLineX = mGrid ? mGrid->mLineStartX : 0.0f;
    mLineFading = false;
}

void FillingModel::setPace(const GamePace* gamePace)
{
    mPace = gamePace;
}

GamePace FillingModel::pace() const
{
    return mPace ? *mPace : fallbackPace();
}

FillBlockBox FillingModel::newFilling(BoundingBox const& box) const
{
    return FillBlockBox(box, mGrid, pace().fillTime);
}

// --- the step --------------------------------------------------------------------------------

void FillingModel::Events::clear()
{
    created.clear();
    lineWrapped = false;
    lineFadingStarted = false;
    removed.clear();
    boardCleared = false;
    aged.clear();
    fragmentsSwept = false;
    sweptTiles.clear();
}

FillingModel::Events FillingModel::advance(float dtSeconds)
{
    Events events;
    advance(dtSeconds, events);
    return events;
}

void FillingModel::advance(float dtSeconds, Events& events)
{
    advanceLine(dtSeconds, events);
    advanceFillings(dtSeconds, events);
    if (!events.boardCleared)
        ageFragments(events);
}

void FillingModel::advanceLine(float dtSeconds, Events& events)
{
    if (!mGrid)
        return;
    mLineX += dtSeconds * mWalkSpeed;
    if (mLineX > mGrid->mLineEndX) {
        ++mLinePass;
        mLineX = mGrid->mLineStartX;
        mLineFading = false;
        events.lineWrapped = true;
    } else if (!mLineFading && mGrid->mLineEndX - mLineX <= 2 * mWalkHalfSpeed) {
        mLineFading = true;
        events.lineFadingStarted = true;
    }
}

void FillingModel::advanceFillings(float dtSeconds, Events& events)
{
    const float tileSize = mGrid ? mGrid->mTileSize : 0.0f;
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
                int covered = 0;
                if (mGrid) {
                    mGrid->coverFilling(fill);
                    covered = mGrid->mCoveredCount;
                }
                events.removed.push_back(Removal{fill, covered});
                it = mFillings.erase(it);
                if (mGrid && mGrid->allCovered()) {
                    events.boardCleared = true;
                    return;
                }
                continue;
            }
        }
        ++it;
    }
}

void FillingModel::ageFragments(Events& events)
{
    if (!mGrid)
        return;
    BoardGrid& grid = *mGrid;
    const float tileSize = grid.mTileSize;
    const int column = static_cast<int>((mLineX + tileSize - 5.0f * grid.mLineWidth) / tileSize);
    if (column == mLastAgedColumn || column <= 0 || column >= grid.mWidth)
        return;
    mLastAgedColumn = column;
    // The float nearest 1/7: the tint step per age.
    const float ageTintStep = 0.14285715f;
    for (int y = 0; y < grid.mHeight; ++y) {
        if (grid.mTileStates[column][y] != TILE_BLOCK)
            continue;
        // A local copy: the sweep below may clear the cell.
        const my_shared_ptr<TileBlock> block = grid.mBlocks[column][y];
        if (!block || !block->fragment())
            continue;
        block->walkingLinePasses(mLinePass);
        const int age = block->mAge;
        if (age < kFragmentBlinkAge) {
            const float t = static_cast<float>(age) * ageTintStep;
            block->mColor = colorMix(block->mPaleColor, t, block->mBaseColor, 1.0f - t);
            events.aged.push_back(AgedTile{column, y, age, block->mColor});
        } else {
            events.aged.push_back(AgedTile{column, y, age, block->mBaseColor});
        }
        if (age > kFragmentBlinkAge && !pointInsideFilling(column, y)) {
            grid.removeFragmentsOutside(this, events.sweptTiles);
            events.fragmentsSwept = true;
        }
    }
}

void FillingModel::restartLine()
{
    mCandidates.clear();
    mFillings.clear();
    mLastAgedColumn = -1;
    mLineX = mGrid ? mGrid->mLineStartX : 0.0f;
    mLinePass = 0;
    mLineFading = false;
    // The rules may have raised the pace.
    mWalkSpeed = (mGrid ? mGrid->mTileSize : 0.0f) * pace().lineSpeed;
    mWalkHalfSpeed = mWalkSpeed / 2;
}

// --- detection -------------------------------------------------------------------------------

bool FillingModel::detectFillings(int multiplier, Events& events)
{
    mFillingChanged = false;
    mScanMultiplier = multiplier;
    mScanCreated.clear();
    // The candidates keep their storage: the scan runs after every accepted figure.
    mCandidates.clear();
    mCandidateKeys.clear();
    if (!mGrid)
        return false;

    // Candidates smallest first, equal areas in the order found, so a block region grows to its
    // largest rectangle through replacements; then each is weighed as tryAddNewFilling does.
    mScan.collectCandidates(*mGrid, mCandidates);
    mScan.weighCandidates(*this, mCandidates);
    events.created.insert(events.created.end(), mScanCreated.begin(), mScanCreated.end());
    mScanCreated.clear();
    return mFillingChanged;
}

void FillingModel::findVertical(const TileGrid& grid, int x, int y)
{
    const LineStack columns = stackOfLines(grid, mGrid->mWidth, mGrid->mHeight, x, y, kRight, kDown);
    if (columns.lines >= 3)
        addBoxesUpTo(*this, x, y, columns.lines, columns.shortestRun);
}

void FillingModel::findHorizontal(const TileGrid& grid, int x, int y)
{
    const LineStack rows = stackOfLines(grid, mGrid->mWidth, mGrid->mHeight, x, y, kDown, kRight);
    if (rows.lines >= 3)
        addBoxesUpTo(*this, x, y, rows.shortestRun, rows.lines);
}

void FillingModel::addUniqueBoundingBox(BoundingBox const& box)
{
    // Both hold unique boxes, so equal sizes and a known last box mean the keys still describe
    // the vector; anything else means mCandidates was changed directly, and the keys are taken
    // from it again.
    if (mCandidateKeys.size() != mCandidates.size() ||
        (!mCandidates.empty() && mCandidateKeys.count(mCandidates.back()) == 0))
        mCandidateKeys = std::unordered_set<BoundingBox, BoxHash>(mCandidates.begin(), mCandidates.end());
    if (mCandidateKeys.insert(box).second)
        mCandidates.push_back(box);
}

void FillingModel::tryAddNewFilling(BoundingBox const& box)
{
    for (const FillBlockBox& fill : mFillings) {
        if (box.insideOf(fill))
            return;
        // A filling that has finished growing may not be touched any more.
        if (!fill.growing && fill.intersects(box))
            return;
    }

    for (const FillBlockBox& fill : mFillings) {
        if (intersectWithDifferenFill(box, fill))
            return;
        if (!fill.insideOf(box)) {
            if (!fill.intersects(box))
                continue;
            // Only a filling whose growth has not begun yields to a larger overlapping one.
            if (fill.currentHeight != 0.0f || box.area <= fill.area)
                return;
        }
        // The box takes the filling's place. replaceFillBlocks erases `fill` from the list: work
        // on a copy.
        const FillBlockBox old = fill;
        replaceFillBlocks(old, box);
        mFillingChanged = true;
        return;
    }

    onFilledBlockCreated(newFilling(box));
    mFillingChanged = true;
}

bool FillingModel::intersectWithDifferenFill(BoundingBox const& box, FillBlockBox const& fill) const
{
    for (const FillBlockBox& other : mFillings) {
        if (other.sameCorners(fill))
            continue;
        if (other.intersects(box) && !other.insideOf(box))
            return true;
    }
    return false;
}

void FillingModel::replaceFillBlocks(FillBlockBox const& old, BoundingBox const& box)
{
    FillBlockBox bigger = newFilling(box);
    bigger.replacement = true;
    fillBlockListRemove(old);
    onFilledBlockCreated(bigger);
    removeEvrythingInside(bigger);
}

void FillingModel::fillBlockListRemove(FillBlockBox const& fill)
{
    auto first = std::find_if(mFillings.begin(), mFillings.end(), [&](const FillBlockBox& f) { return f == fill; });
    if (first == mFillings.end())
        return;
    const BoundingBox corners = *first;
    mFillings.remove_if([&](const FillBlockBox& f) { return f.sameCorners(corners); });
}

void FillingModel::removeEvrythingInside(FillBlockBox const& fill)
{
    const BoundingBox outer = fill;
    mFillings.remove_if([&](const FillBlockBox& f) { return f.insideOf(outer) && !f.sameCorners(outer); });
}

void FillingModel::onFilledBlockCreated(FillBlockBox const& fill)
{
    FillBlockBox scored = fill;
    scored.points = scored.area * RulesTuning::kPointsPerTile;
    scored.multiplier = mScanMultiplier;
    mFillings.push_back(scored);
    mScanCreated.push_back(scored);
}

bool FillingModel::pointInsideFilling(int x, int y) const
{
    for (const FillBlockBox& fill : mFillings)
        if (fill.left <= x && x <= fill.right && fill.top <= y && y <= fill.bottom)
            return true;
    return false;
}
