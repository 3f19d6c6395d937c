#include "filling/Filling.h"

#include <algorithm>
#include <cstdint>

#include "app/GameContainer.h"
#include "board/Board.h"
#include "engine/director/Director.h"
#include "filling/IOnFillingCallback.h"
#include "session/RulesTuning.h"

namespace {

struct Step {
    int dx;
    int dy;
};
const Step kRight{1, 0};
const Step kDown{0, 1};

// Consecutive blocks from cell (x, y) on, in the direction of `step`.
int runOfBlocks(const Filling::TileGrid& grid, int width, int height, int x, int y, Step step)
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

LineStack stackOfLines(const Filling::TileGrid& grid, int width, int height, int x, int y, Step across, Step along)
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
void addBoxesUpTo(Filling& filling, int x, int y, int maxWidth, int maxHeight)
{
    for (int w = maxWidth; w >= 3; --w)
        for (int h = maxHeight; h >= 3; --h)
            filling.addUniqueBoundingBox(BoundingBox::fromSize(x, y, w, h));
}

} // namespace

std::size_t Filling::BoxHash::operator()(const BoundingBox& box) const
{
    std::uint64_t h = static_cast<std::uint32_t>(box.left);
    h = h * 0x9E3779B97F4A7C15ull + static_cast<std::uint32_t>(box.top);
    h = h * 0x9E3779B97F4A7C15ull + static_cast<std::uint32_t>(box.right);
    h = h * 0x9E3779B97F4A7C15ull + static_cast<std::uint32_t>(box.bottom);
    return static_cast<std::size_t>(h ^ (h >> 29));
}

Filling* Filling::fillingNode()
{
    return eng::create<Filling>();
}

bool Filling::init()
{
    if (!eng::Node::init())
        return false;
    mWinSize = eng::Director::shared().winSize();
    mPaused = GameContainer::singleton()->isPaused;
    return true;
}

bool Filling::checkFilling()
{
    mFillingChanged = false;
    // The candidates keep their storage: the scan runs after every accepted figure.
    mCandidates.clear();
    mCandidateKeys.clear();
    if (!mBoard)
        return false;

    // Candidates smallest first, equal areas in the order found, so a block region grows to its
    // largest rectangle through replacements; then each is weighed as tryAddNewFilling does.
    mScan.collectCandidates(*mBoard, mCandidates);
    mScan.weighCandidates(*this, mCandidates);
    if (mFillingChanged)
        updateFillingBoxes();
    return mFillingChanged;
}

void Filling::findVertical(const TileGrid& grid, int x, int y)
{
    const LineStack columns = stackOfLines(grid, mBoard->mWidth, mBoard->mHeight, x, y, kRight, kDown);
    if (columns.lines >= 3)
        addBoxesUpTo(*this, x, y, columns.lines, columns.shortestRun);
}

void Filling::findHorizontal(const TileGrid& grid, int x, int y)
{
    const LineStack rows = stackOfLines(grid, mBoard->mWidth, mBoard->mHeight, x, y, kDown, kRight);
    if (rows.lines >= 3)
        addBoxesUpTo(*this, x, y, rows.shortestRun, rows.lines);
}

void Filling::addUniqueBoundingBox(BoundingBox const& box)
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

void Filling::tryAddNewFilling(BoundingBox const& box)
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

    onFilledBlockCreated(FillBlockBox(box, mBoard));
    mFillingChanged = true;
}

bool Filling::intersectWithDifferenFill(BoundingBox const& box, FillBlockBox const& fill) const
{
    for (const FillBlockBox& other : mFillings) {
        if (other.sameCorners(fill))
            continue;
        if (other.intersects(box) && !other.insideOf(box))
            return true;
    }
    return false;
}

void Filling::replaceFillBlocks(FillBlockBox const& old, BoundingBox const& box)
{
    FillBlockBox bigger(box, mBoard);
    bigger.replacement = true;
    fillBlockListRemove(old);
    onFilledBlockCreated(bigger);
    removeEvrythingInside(bigger);
}

void Filling::fillBlockListRemove(FillBlockBox const& fill)
{
    auto first = std::find_if(mFillings.begin(), mFillings.end(), [&](const FillBlockBox& f) { return f == fill; });
    if (first == mFillings.end())
        return;
    const BoundingBox corners = *first;
    mFillings.remove_if([&](const FillBlockBox& f) { return f.sameCorners(corners); });
}

void Filling::removeEvrythingInside(FillBlockBox const& fill)
{
    const BoundingBox outer = fill;
    mFillings.remove_if([&](const FillBlockBox& f) { return f.insideOf(outer) && !f.sameCorners(outer); });
}

void Filling::onFilledBlockCreated(FillBlockBox const& fill)
{
    FillBlockBox scored = fill;
    scored.points = scored.area * RulesTuning::kPointsPerTile;
    scored.multiplier = GameContainer::singleton()->multiplier;
    mFillings.push_back(scored);
    // The local copy, so a callee that changes the list cannot pull the record from under itself.
    if (mCallback)
        mCallback->onFilledBlockCreated(scored);
}

bool Filling::pointInsideFilling(int x, int y) const
{
    for (const FillBlockBox& fill : mFillings)
        if (fill.left <= x && x <= fill.right && fill.top <= y && y <= fill.bottom)
            return true;
    return false;
}
