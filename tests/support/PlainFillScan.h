#pragma once

// The fill scan exactly as the rule reads, with nothing made fast: the oracle the game's own
// scan (FillScan behind Filling::checkFilling) is checked against in tests and measured against
// in bench/. Candidates anchored at each block cell come from a horizontal and a vertical search,
// each duplicate found by a linear search over the candidates so far; they are sorted smallest
// area first (stable) and weighed one by one with the filling's own tryAddNewFilling.

#include <algorithm>
#include <utility>
#include <vector>

#include "board/Board.h"
#include "filling/Filling.h"
#include "model/BoundingBoxSorter.h"

namespace testsupport {

class PlainFillScan {
public:
    explicit PlainFillScan(Filling& filling) : mFilling(filling) {}

    // The whole scan: the result checkFilling must give.
    bool checkFilling()
    {
        mFilling.mFillingChanged = false;
        mFilling.mCandidates.clear();
        if (!mFilling.mBoard)
            return false;
        const Board& board = *mFilling.mBoard;
        for (int x = 0; x < board.mWidth; ++x)
            for (int y = 0; y < board.mHeight; ++y)
                if (board.mTileStates[x][y] == TILE_BLOCK) {
                    findHorizontal(x, y);
                    findVertical(x, y);
                }
        std::stable_sort(mFilling.mCandidates.begin(), mFilling.mCandidates.end(), BoundingBoxSorter());
        for (const BoundingBox& candidate : mFilling.mCandidates)
            mFilling.tryAddNewFilling(candidate);
        return mFilling.mFillingChanged;
    }

private:
    bool block(int x, int y) const { return mFilling.mBoard->mTileStates[x][y] == TILE_BLOCK; }

    // Lines of blocks from (x, y) on (columns rightwards or rows downwards), each run counted
    // along the line; stops at the first line that does not reach three blocks. Gives how many
    // lines there were and the shortest run among them (limit + 1 when none).
    std::pair<int, int> linesFrom(int x, int y, bool acrossColumns) const
    {
        const Board& board = *mFilling.mBoard;
        const int lineCount = acrossColumns ? board.mWidth : board.mHeight;
        const int lineLength = acrossColumns ? board.mHeight : board.mWidth;
        const int first = acrossColumns ? x : y;
        const int start = acrossColumns ? y : x;
        int minRun = lineLength + 1;
        int n = 0;
        for (int line = first; line < lineCount; ++line) {
            const auto cell = [&](int along) { return acrossColumns ? block(line, along) : block(along, line); };
            if (!cell(start))
                break;
            int run = 0;
            while (start + run < lineLength && cell(start + run))
                ++run;
            if (run <= 2)
                break;
            ++n;
            minRun = std::min(minRun, run);
        }
        return {n, minRun};
    }

    // Columns from (x, y) rightwards, each run counted downwards: n columns bound the width,
    // the shortest run the height.
    void findVertical(int x, int y)
    {
        if (y >= mFilling.mBoard->mHeight)
            return;
        const auto [n, minRun] = linesFrom(x, y, true);
        if (n <= 2 || minRun <= 2)
            return;
        for (int w = n; w >= 3; --w)
            for (int h = minRun; h >= 3; --h)
                addUnique(BoundingBox::fromSize(x, y, w, h));
    }

    // Rows from (x, y) downwards, each run counted rightwards: the roles swapped.
    void findHorizontal(int x, int y)
    {
        if (x >= mFilling.mBoard->mWidth)
            return;
        const auto [n, minRun] = linesFrom(x, y, false);
        if (n <= 2 || minRun <= 2)
            return;
        for (int w = minRun; w >= 3; --w)
            for (int h = n; h >= 3; --h)
                addUnique(BoundingBox::fromSize(x, y, w, h));
    }

    void addUnique(const BoundingBox& box)
    {
        std::vector<BoundingBox>& candidates = mFilling.mCandidates;
        if (std::find(candidates.begin(), candidates.end(), box) == candidates.end())
            candidates.push_back(box);
    }

    Filling& mFilling;
};

} // namespace testsupport
