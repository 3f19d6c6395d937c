#pragma once

#include <cstddef>
#include <vector>

#include "model/BoundingBox.h"

class BoardGrid;
class FillingModel;
struct FillBlockBox;

// The fast form of the fill scan, behind Filling::checkFilling. It reproduces the plain rule
// exactly: the same candidates in the same order, the same fillings, the same callbacks in the
// same order. What makes it fast:
// - Duplicates can only share their top-left cell, and the two searches at one cell each yield
//   a full range of widths × heights, so a box is a duplicate exactly when it lies in the range
//   the first search already gave. No search over the candidates is needed.
// - Runs of blocks to the right and downwards are counted once per scan, not once per anchor.
// - Candidates are sorted by area with a counting sort, which is stable and allocates nothing
//   once the buffers have grown.
// - Candidates are weighed against a compact copy of the fillings' corners, and the fillings a
//   candidate partly overlaps are found once per candidate instead of once per filling.
// The buffers keep their storage between scans; the scan runs after every accepted figure.
class FillScan {
public:
    // Empties `candidates` (keeping its storage) and fills it with the board's candidates in the
    // scan's order, smallest area first, equal areas in the order they were found.
    void collectCandidates(const BoardGrid& board, std::vector<BoundingBox>& candidates);

    // Weighs every candidate against filling.mFillings in order, creating and replacing fillings
    // through the filling's own operations. True when a filling was created or replaced.
    bool weighCandidates(FillingModel& filling, const std::vector<BoundingBox>& candidates);

private:
    struct Corners {
        int left, top, right, bottom;
        int area;
        bool growing;
        bool begun; // its inside has started to grow
    };

    void countRuns(const BoardGrid& board);
    void addAnchoredBoxes(int x, int y);
    // Reads the corners of the fillings again, after the list has changed.
    void mirrorFillings(const FillingModel& filling);
    // What the plain rule decides for one candidate: -1 reject, -2 create, otherwise the list
    // position of the filling it replaces.
    int decide(const BoundingBox& box) const;

    int mWidth = 0;
    int mHeight = 0;
    std::vector<int> mRunRight; // [x * mHeight + y]: blocks from (x, y) to the right
    std::vector<int> mRunDown; // [x * mHeight + y]: blocks from (x, y) downwards
    std::vector<BoundingBox> mFound; // candidates in the order the scan finds them
    std::vector<int> mAreaStart; // counting sort: first slot of each area
    std::vector<Corners> mFillings;
};
