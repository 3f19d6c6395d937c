/*
 * Tests the running game against its rules and returns the first broken one as text, or an empty
 * string when all held. check() compares the score and the coverage with the values kept from its
 * previous call, then passes the board on stage, if there is one, to checkBoard for its grids,
 * blocks, fillings and covered count. Because of those kept values, forget() has to be called
 * between two program starts.
 */
#include "SoakInvariants.h"

#include "app/GameContainer.h"
#include "board/Board.h"
#include "filling/Filling.h"
#include "game/GameScene.h"
#include "inspect/RunningGame.h"
#include "model/FillBlockBox.h"
#include "model/TileBlock.h"

#include <algorithm>
#include <iterator>
#include <map>

namespace soak {
namespace {

std::string at(int x, int y)
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

std::string box(const BoundingBox& b)
{
    return "[" + std::to_string(b.left) + "," + std::to_string(b.top) + " to " + std::to_string(b.right) + "," +
           std::to_string(b.bottom) + "]";
}

// A value that may only rise, or go back to 0 on a restart.
std::string risesOrResets(const char* what, int before, int now)
{
    // After 40, both 45 and 0 pass, while 30 is reported.
    if (now >= before || now == 0)
        return {};
    return std::string(what) + " fell from " + std::to_string(before) + " to " + std::to_string(now) +
           " without a restart";
}

} // namespace

void SoakInvariants::forget()
{
    // The best score and the number of fillings are left alone, as they are totals over all
    // program starts.
    mBoard = nullptr;
    mCovered = 0;
    mScore = 0;
    mCoverage = 0;
}

std::string SoakInvariants::checkBoard(const Board& board)
{
    const int width = board.mWidth;
    const int height = board.mHeight;
    // Sizes are tested before any cell is read, since a short column would be read past its end.
    if (static_cast<int>(board.mTileStates.size()) != width || static_cast<int>(board.mBlocks.size()) != width)
        return "the board's grids are not " + std::to_string(width) + " columns wide";
    // Keyed by address, so two blocks with the same id are not merged.
    std::map<const TileBlock*, int> cells;
    for (int x = 0; x < width; ++x) {
        if (static_cast<int>(board.mTileStates[x].size()) != height ||
            static_cast<int>(board.mBlocks[x].size()) != height)
            return "column " + std::to_string(x) + " of the board is not " + std::to_string(height) + " rows high";
        for (int y = 0; y < height; ++y) {
            const bool blockState = board.mTileStates[x][y] == TILE_BLOCK;
            const TileBlock* block = board.mBlocks[x][y].get();
            if (blockState != (block != nullptr))
                return "tile " + at(x, y) +
                       (blockState ? " is TILE_BLOCK without a block" : " holds a block but is not TILE_BLOCK");
            if (block)
                ++cells[block];
        }
    }
    for (const auto& [block, count] : cells) {
        // A block that counts 4 tiles but was met in 3 cells is reported.
        if (block->mBlocksCount != count)
            return "block " + std::to_string(block->mId) + " counts " + std::to_string(block->mBlocksCount) +
                   " tiles but holds " + std::to_string(count);
    }
    if (board.mCoveredCount < 0 || board.mCoveredCount > board.mPlayableCount)
        return "covered " + std::to_string(board.mCoveredCount) + " of " + std::to_string(board.mPlayableCount) +
               " playable tiles";

    if (board.mFilling) {
        const std::list<FillBlockBox>& fillings = board.mFilling->mFillings;
        for (auto a = fillings.begin(); a != fillings.end(); ++a) {
            // Edges are inclusive: on a board 10 wide, right is at most 9, and left equal to right
            // is one tile wide.
            if (a->left < 0 || a->top < 0 || a->right >= width || a->bottom >= height || a->left > a->right ||
                a->top > a->bottom)
                return "filling " + box(*a) + " lies outside the " + std::to_string(width) + "x" +
                       std::to_string(height) + " board";
            // Starting after a tests each pair once.
            for (auto b = std::next(a); b != fillings.end(); ++b) {
                if (a->intersects(*b))
                    return "fillings " + box(*a) + " and " + box(*b) + " overlap";
            }
            // A filling that stays last in the list over many frames is counted once.
            if (a->id != mLastFillingId && a == std::prev(fillings.end())) {
                mLastFillingId = a->id;
                ++mFillingsSeen;
            }
        }
    }

    // A board at another address starts from its own covered count, so the comparison below cannot
    // fail for it.
    if (&board != mBoard) {
        mBoard = &board;
        mCovered = board.mCoveredCount;
    }
    std::string fault = risesOrResets("the board's covered count", mCovered, board.mCoveredCount);
    mCovered = board.mCoveredCount;
    return fault;
}

std::string SoakInvariants::check()
{
    const GameContainer& container = *GameContainer::singleton();
    std::string fault = risesOrResets("the score", mScore, container.score);
    // The sum is compared, so 80 + 20 turning into 100 + 0 is no fall.
    if (fault.empty())
        fault = risesOrResets("the coverage", mCoverage, container.clearedCoverage + container.boardCoverage);
    // Stored before a fault is returned, so the next call measures from the current values.
    mScore = container.score;
    mCoverage = container.clearedCoverage + container.boardCoverage;
    mBestScore = std::max(mBestScore, mScore);
    if (!fault.empty())
        return fault;

    GameScene* game = inspect::RunningGame::layer();
    if (!game || !game->mBoard)
        return {};
    return checkBoard(*game->mBoard);
}

} // namespace soak
