#include "bot/PlacementPlanner.h"

#include "bot/StrokePlanner.h"
#include "figures/FiguresContainer.h"

#include <algorithm>

namespace bot {

namespace {

// Weights of what a placement does; closing a rectangle outweighs everything else together.
constexpr long kClosedAreaWeight = 1000;
constexpr long kWindowBlockWeight = 30;
constexpr long kContactWeight = 10;
// Per tile missing from a free pocket too small for the smaller figures (four tiles).
constexpr long kSmallPocketPenalty = 25;
constexpr int kUsefulPocket = 4;
constexpr long kUncoveredWeight = 3;

// The sides of the rectangles looked for around a placement: fillings larger than this are rare,
// and bounding the search keeps a move's planning to milliseconds on the largest boards.
constexpr int kMinSide = 3;
constexpr int kMaxSide = 8;

// Counts of a predicate over any rectangle of the board in constant time.
class PrefixCount {
public:
    template <typename Pred>
    PrefixCount(const BoardSnapshot& board, Pred pred) : mHeight(board.height + 1)
    {
        mSums.assign(static_cast<size_t>(board.width + 1) * mHeight, 0);
        for (int x = 0; x < board.width; ++x) {
            for (int y = 0; y < board.height; ++y) {
                mSums[(x + 1) * mHeight + y + 1] = (pred(x, y) ? 1 : 0) + sum(x, y + 1) + sum(x + 1, y) - sum(x, y);
            }
        }
    }
    // Cells [left, right] x [top, bottom], all inside the board.
    int count(int left, int top, int right, int bottom) const
    {
        return sum(right + 1, bottom + 1) - sum(left, bottom + 1) - sum(right + 1, top) + sum(left, top);
    }

private:
    int sum(int x, int y) const { return mSums[x * mHeight + y]; }
    int mHeight;
    std::vector<int> mSums;
};

struct Box {
    int left, top, right, bottom;
};

Box boxOf(const std::vector<Cell>& cells)
{
    Box box{cells[0].x, cells[0].y, cells[0].x, cells[0].y};
    for (const Cell& c : cells) {
        box.left = std::min(box.left, c.x);
        box.right = std::max(box.right, c.x);
        box.top = std::min(box.top, c.y);
        box.bottom = std::max(box.bottom, c.y);
    }
    return box;
}

bool contains(const std::vector<Cell>& cells, int x, int y)
{
    return std::any_of(cells.begin(), cells.end(), [&](const Cell& c) { return c.x == x && c.y == y; });
}

// The board as it would be with the placed cells as blocks, without copying it.
struct Placed {
    const BoardSnapshot& board;
    const std::vector<Cell>& cells;
    TILE_STATE at(int x, int y) const { return contains(cells, x, y) ? TILE_BLOCK : board.at(x, y); }
    int inside(int left, int top, int right, int bottom) const
    {
        return static_cast<int>(std::count_if(cells.begin(), cells.end(), [&](const Cell& c) {
            return c.x >= left && c.x <= right && c.y >= top && c.y <= bottom;
        }));
    }
};

bool touchesBlock(const BoardSnapshot& board, const std::vector<Cell>& cells)
{
    for (const Cell& c : cells) {
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                if (board.at(c.x + dx, c.y + dy) == TILE_BLOCK)
                    return true;
            }
        }
    }
    return false;
}

// The largest rectangle of blocks, at least 3 x 3, that the placed cells complete.
int largestClosedArea(const Placed& after, const PrefixCount& blocks, const Box& box)
{
    const BoardSnapshot& board = after.board;
    int best = 0;
    for (int width = kMinSide; width <= kMaxSide; ++width) {
        for (int left = std::max(0, box.left - width + 1); left <= box.right; ++left) {
            const int right = left + width - 1;
            if (right >= board.width)
                break;
            for (int height = kMinSide; height <= kMaxSide; ++height) {
                if (width * height <= best)
                    continue;
                for (int top = std::max(0, box.top - height + 1); top <= box.bottom; ++top) {
                    const int bottom = top + height - 1;
                    if (bottom >= board.height)
                        break;
                    // Placed cells were free, so a rectangle holding one is new when all blocks.
                    const int placed = after.inside(left, top, right, bottom);
                    if (placed > 0 && blocks.count(left, top, right, bottom) + placed == width * height)
                        best = width * height;
                }
            }
        }
    }
    return best;
}

bool intersectsFilling(const BoardSnapshot& board, int left, int top, int right, int bottom)
{
    return std::any_of(board.fillings.begin(), board.fillings.end(), [&](const BoundingBox& f) {
        return f.left <= right && left <= f.right && f.top <= bottom && top <= f.bottom;
    });
}

// Blocks in the fullest small window around the placement that could still become a filling:
// no missing tile inside, no existing filling overlapped.
int fullestWindow(const Placed& after, const PrefixCount& blocks, const PrefixCount& holes, const Box& box)
{
    const BoardSnapshot& board = after.board;
    int best = 0;
    for (int width = kMinSide; width <= kMinSide + 1; ++width) {
        for (int height = kMinSide; height <= kMinSide + 1; ++height) {
            for (int left = std::max(0, box.right - width + 1); left <= box.left; ++left) {
                const int right = left + width - 1;
                if (right >= board.width)
                    break;
                for (int top = std::max(0, box.bottom - height + 1); top <= box.top; ++top) {
                    const int bottom = top + height - 1;
                    if (bottom >= board.height)
                        break;
                    if (holes.count(left, top, right, bottom) != 0)
                        continue;
                    if (intersectsFilling(board, left, top, right, bottom))
                        continue;
                    best =
                        std::max(best, blocks.count(left, top, right, bottom) + after.inside(left, top, right, bottom));
                }
            }
        }
    }
    return best;
}

constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// The free tiles connected to `start`, searched no further than `limit` tiles.
std::vector<Cell> pocketAround(const Placed& board, const Cell& start, int limit)
{
    std::vector<Cell> pocket{start};
    for (size_t i = 0; i < pocket.size() && static_cast<int>(pocket.size()) < limit; ++i) {
        for (const auto& step : kSteps) {
            const Cell next{pocket[i].x + step[0], pocket[i].y + step[1]};
            if (board.at(next.x, next.y) == TILE_FREE && std::find(pocket.begin(), pocket.end(), next) == pocket.end())
                pocket.push_back(next);
        }
    }
    return pocket;
}

std::vector<Cell> cellsAt(const FigureMask& mask, int left, int top)
{
    std::vector<Cell> cells;
    for (int row = 0; row < mask.mRows; ++row) {
        for (int col = 0; col < mask.mCols; ++col) {
            if (mask.mGrid[row][col])
                cells.push_back({left + col, top + row});
        }
    }
    return cells;
}

bool allFree(const BoardSnapshot& board, const std::vector<Cell>& cells)
{
    return std::all_of(cells.begin(), cells.end(), [&](const Cell& c) { return board.at(c.x, c.y) == TILE_FREE; });
}

// The board's blocks and missing tiles, counted once per move: a placement only adds its own
// cells, which each rectangle test adds back.
struct BoardCounts {
    explicit BoardCounts(const BoardSnapshot& board)
        : blocks(board, [&](int x, int y) { return board.at(x, y) == TILE_BLOCK; }),
          holes(board, [&](int x, int y) { return board.at(x, y) == TILE_NONE; })
    {}
    PrefixCount blocks;
    PrefixCount holes;
};

long scoreWith(const BoardSnapshot& board, const BoardCounts& counts, const std::vector<Cell>& cells, int* closedArea)
{
    const Placed after{board, cells};
    const Box box = boxOf(cells);

    const int closed = touchesBlock(board, cells) ? largestClosedArea(after, counts.blocks, box) : 0;
    if (closedArea)
        *closedArea = closed;
    const int window = fullestWindow(after, counts.blocks, counts.holes, box);

    int contact = 0;
    int uncovered = 0;
    std::vector<Cell> freeNeighbours;
    for (const Cell& c : cells) {
        if (!board.isCovered(c.x, c.y))
            ++uncovered;
        for (const auto& step : kSteps) {
            const int nx = c.x + step[0];
            const int ny = c.y + step[1];
            if (contains(cells, nx, ny))
                continue;
            if (after.at(nx, ny) == TILE_FREE)
                freeNeighbours.push_back({nx, ny});
            else
                ++contact;
        }
    }
    // Free pockets the placement closes off that too few figures fit: a single tile fits none.
    long pocketPenalty = 0;
    std::vector<Cell> counted;
    for (const Cell& start : freeNeighbours) {
        if (std::find(counted.begin(), counted.end(), start) != counted.end())
            continue;
        const std::vector<Cell> pocket = pocketAround(after, start, kUsefulPocket);
        counted.insert(counted.end(), pocket.begin(), pocket.end());
        if (static_cast<int>(pocket.size()) < kUsefulPocket)
            pocketPenalty += kSmallPocketPenalty * (kUsefulPocket - static_cast<int>(pocket.size()));
    }
    return closed * kClosedAreaWeight + window * kWindowBlockWeight + contact * kContactWeight - pocketPenalty +
           uncovered * kUncoveredWeight;
}

} // namespace

long PlacementPlanner::score(const BoardSnapshot& board, const std::vector<Cell>& cells, int* closedArea)
{
    return scoreWith(board, BoardCounts(board), cells, closedArea);
}

std::optional<Placement> PlacementPlanner::best(const BoardSnapshot& board, const FiguresContainer& figure)
{
    std::optional<Placement> best;
    const BoardCounts counts(board);
    const std::vector<FigureMask>& rotations = figure.mRotations;
    for (auto rotation = rotations.begin(); rotation != rotations.end(); ++rotation) {
        if (rotation->mRows == 0 || rotation->mCols == 0)
            continue;
        // A square's four turns are one shape, a bar's two: each shape is tried once.
        if (std::any_of(rotations.begin(), rotation,
                        [&](const FigureMask& earlier) { return earlier.equals(*rotation); }))
            continue;
        for (int top = 0; top + rotation->mRows <= board.height; ++top) {
            for (int left = 0; left + rotation->mCols <= board.width; ++left) {
                std::vector<Cell> cells = cellsAt(*rotation, left, top);
                if (cells.empty() || !allFree(board, cells))
                    continue;
                int closed = 0;
                const long value = scoreWith(board, counts, cells, &closed);
                if (best && value <= best->score)
                    continue;
                std::vector<std::vector<Cell>> strokes = StrokePlanner::strokesFor(cells, figure);
                if (strokes.empty())
                    continue;
                best = Placement{std::move(cells), std::move(strokes), value, closed};
            }
        }
    }
    return best;
}

} // namespace bot
