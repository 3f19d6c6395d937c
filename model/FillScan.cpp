#include "model/FillScan.h"

#include <algorithm>
#include <iterator>

#include "model/BoardGrid.h"
#include "model/FillBlockBox.h"
#include "model/FillingModel.h"

namespace {

constexpr int kReject = -1;
constexpr int kCreate = -2;

template <class A, class B>
bool inside(const A& inner, const B& outer)
{
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

template <class A, class B>
bool overlap(const A& a, const B& b)
{
    return b.right >= a.left && a.right >= b.left && a.top <= b.bottom && a.bottom >= b.top;
}

template <class A, class B>
bool sameCorners(const A& a, const B& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace

void FillScan::collectCandidates(const BoardGrid& board, std::vector<BoundingBox>& candidates)
{
    candidates.clear();
    mFound.clear();
    countRuns(board);
    for (int x = 0; x < mWidth; ++x)
        for (int y = 0; y < mHeight; ++y)
            if (mRunRight[x * mHeight + y] > 0)
                addAnchoredBoxes(x, y);

    // Stable counting sort by area: equal areas keep the order they were found in.
    const int maxArea = mWidth * mHeight;
    mAreaStart.assign(static_cast<std::size_t>(maxArea) + 2, 0);
    for (const BoundingBox& box : mFound)
        ++mAreaStart[box.area + 1];
    for (int area = 1; area <= maxArea + 1; ++area)
        mAreaStart[area] += mAreaStart[area - 1];
    candidates.resize(mFound.size());
    for (const BoundingBox& box : mFound)
        candidates[mAreaStart[box.area]++] = box;
}

void FillScan::countRuns(const BoardGrid& board)
{
    mWidth = board.mWidth;
    mHeight = board.mHeight;
    const std::size_t cells = static_cast<std::size_t>(mWidth) * mHeight;
    mRunRight.assign(cells, 0);
    mRunDown.assign(cells, 0);
    const auto& grid = board.mTileStates;
    for (int x = mWidth - 1; x >= 0; --x) {
        for (int y = mHeight - 1; y >= 0; --y) {
            if (grid[x][y] != TILE_BLOCK)
                continue;
            const int cell = x * mHeight + y;
            mRunRight[cell] = 1 + (x + 1 < mWidth ? mRunRight[cell + mHeight] : 0);
            mRunDown[cell] = 1 + (y + 1 < mHeight ? mRunDown[cell + 1] : 0);
        }
    }
}

void FillScan::addAnchoredBoxes(int x, int y)
{
    // Rows from (x, y) down that each hold three blocks or more to the right: the horizontal
    // search's boxes span up to that many rows and the shortest of those runs across.
    int rows = 0;
    int shortestRow = 0;
    for (int r = y; r < mHeight && mRunRight[x * mHeight + r] >= 3; ++r, ++rows)
        shortestRow = rows == 0 ? mRunRight[x * mHeight + r] : std::min(shortestRow, mRunRight[x * mHeight + r]);
    // Columns from (x, y) right, each three blocks or more deep: the vertical search's boxes.
    int columns = 0;
    int shortestColumn = 0;
    for (int c = x; c < mWidth && mRunDown[c * mHeight + y] >= 3; ++c, ++columns)
        shortestColumn = columns == 0 ? mRunDown[c * mHeight + y] : std::min(shortestColumn, mRunDown[c * mHeight + y]);

    // The horizontal search runs first and finds every box of at most shortestRow × rows.
    int firstMaxWidth = 0;
    int firstMaxHeight = 0;
    if (rows >= 3) {
        for (int w = shortestRow; w >= 3; --w)
            for (int h = rows; h >= 3; --h)
                mFound.push_back(BoundingBox::fromSize(x, y, w, h));
        firstMaxWidth = shortestRow;
        firstMaxHeight = rows;
    }
    // The vertical search adds only the boxes the horizontal one did not find.
    if (columns >= 3) {
        for (int w = columns; w >= 3; --w)
            for (int h = shortestColumn; h >= 3; --h)
                if (w > firstMaxWidth || h > firstMaxHeight)
                    mFound.push_back(BoundingBox::fromSize(x, y, w, h));
    }
}

void FillScan::mirrorFillings(const FillingModel& filling)
{
    mFillings.clear();
    for (const FillBlockBox& fill : filling.mFillings)
        mFillings.push_back(
            {fill.left, fill.top, fill.right, fill.bottom, fill.area, fill.growing, fill.currentHeight != 0.0f});
}

int FillScan::decide(const BoundingBox& box) const
{
    for (const Corners& fill : mFillings)
        if (inside(box, fill) || (!fill.growing && overlap(fill, box)))
            return kReject;
    if (mFillings.empty())
        return kCreate;

    // The fillings that overlap the box without lying inside it: one of them other than the
    // filling being weighed rejects the box. Found once, not once per filling.
    int partial = -1;
    bool partialsDiffer = false;
    for (std::size_t i = 0; i < mFillings.size(); ++i) {
        const Corners& fill = mFillings[i];
        if (!overlap(fill, box) || inside(fill, box))
            continue;
        if (partial < 0)
            partial = static_cast<int>(i);
        else if (!sameCorners(fill, mFillings[partial]))
            partialsDiffer = true;
    }

    for (std::size_t i = 0; i < mFillings.size(); ++i) {
        const Corners& fill = mFillings[i];
        if (partial >= 0 && (partialsDiffer || !sameCorners(fill, mFillings[partial])))
            return kReject;
        if (inside(fill, box))
            return static_cast<int>(i);
        if (overlap(fill, box))
            return fill.begun || box.area <= fill.area ? kReject : static_cast<int>(i);
    }
    return kCreate;
}

bool FillScan::weighCandidates(FillingModel& filling, const std::vector<BoundingBox>& candidates)
{
    bool changed = false;
    mirrorFillings(filling);
    for (const BoundingBox& candidate : candidates) {
        const int verdict = decide(candidate);
        if (verdict == kReject)
            continue;
        if (verdict == kCreate) {
            filling.onFilledBlockCreated(filling.newFilling(candidate));
        } else {
            // replaceFillBlocks erases the old filling from the list: hand it a copy.
            const FillBlockBox old = *std::next(filling.mFillings.begin(), verdict);
            filling.replaceFillBlocks(old, candidate);
        }
        filling.mFillingChanged = true;
        changed = true;
        // The list changed.
        mirrorFillings(filling);
    }
    return changed;
}
