#pragma once

// An accepted figure written into the board as the finger tracker writes it: one block shared by
// the cells, its colours (pale = 0.1 colour + 0.9 white), the cells turned into blocks.

#include <initializer_list>
#include <utility>

#include "board/Board.h"
#include "figures/FingerTracker.h"

namespace testsupport {

inline my_shared_ptr<TileBlock> placeFigure(Board& board, std::initializer_list<std::pair<int, int>> cells,
                                            eng::RgbColor color)
{
    my_shared_ptr<TileBlock> block(TileBlock::tile());
    block->mBaseColor = block->mColor = color;
    block->mPaleColor = colorMix(color, 0.1f, eng::RgbColor(255, 255, 255), 0.9f);
    for (const auto& cell : cells) {
        board.mBlocks[cell.first][cell.second] = block;
        board.mTileStates[cell.first][cell.second] = TILE_BLOCK;
    }
    block->setInitialBlockNumberx(static_cast<int>(cells.size()));
    return block;
}

} // namespace testsupport
