#pragma once

// What must hold after every frame of any game, whatever the player does: the board's tile
// states agree with its blocks, every block counts the cells it holds, the covered tiles are
// playable ones, the fillings lie on the board and apart, and the score and the coverage only
// rise within one board (a restart or a new game sets them back to 0, which is allowed).

#include <string>

class Board;

namespace soak {

class SoakInvariants {
public:
    // "" when the game on stage (if any) is sound, else the first rule it breaks.
    std::string check();
    // A new program starts: nothing seen before counts.
    void forget();

    long fillingsSeen() const { return mFillingsSeen; }
    int bestScore() const { return mBestScore; }

private:
    std::string checkBoard(const Board& board);

    const Board* mBoard = nullptr;
    int mCovered = 0;
    int mScore = 0;
    int mCoverage = 0;
    int mBestScore = 0;
    long mFillingsSeen = 0;
    int mLastFillingId = 0;
};

} // namespace soak
