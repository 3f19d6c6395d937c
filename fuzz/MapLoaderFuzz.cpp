// The level map loader on any rows: every character, any row lengths, up to 64 x 64 tiles.

#include "board/Board.h"
#include "levels/LevelsLoader.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> rows(1);
    // Stops once a 65th row is opened; the resize below drops that row. Characters past the 64th
    // in a row are skipped.
    for (std::size_t i = 0; i < size && rows.size() <= 64; ++i) {
        if (data[i] == '\n')
            rows.emplace_back();
        else if (rows.back().size() < 64)
            rows.back() += static_cast<char>(data[i]);
    }
    if (rows.size() > 64)
        rows.resize(64);

    auto* board = new Board();
    // No scene is there to set the tile size and window, so they are given here before the load.
    board->mTileSize = 60.0f;
    board->mWinSize = eng::Size(800.0f, 480.0f);
    LevelsLoader::loadMapFromAscii(board, rows.data(), static_cast<int>(rows.size()));
    int free = 0;
    for (int x = 0; x < board->mWidth; ++x)
        for (int y = 0; y < board->mHeight; ++y) {
            free += board->mTileStates[x][y] == TILE_FREE;
            // The result is ignored: the call only has to survive every cell.
            board->getCrossCheckValueAt(x, y);
        }
    // The first row sets the width. Empty input still gives one empty row, so a board 0 wide and 1
    // high.
    if (board->mWidth != static_cast<int>(rows[0].size()) || board->mHeight != static_cast<int>(rows.size()))
        std::abort();
    if (free > board->mWidth * board->mHeight)
        std::abort();
    board->release();
    return 0;
}
