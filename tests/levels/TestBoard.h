#pragma once

#include "board/Board.h"

// A bare board for model tests: no textures, a 90-point tile and an 800 × 480 window.
class TestBoard {
public:
    TestBoard() : mBoard(new Board())
    {
        mBoard->mTileSize = 90.0f;
        mBoard->mWinSize = eng::Size(800.0f, 480.0f);
    }
    ~TestBoard() { mBoard->release(); }
    TestBoard(const TestBoard&) = delete;
    TestBoard& operator=(const TestBoard&) = delete;

    Board* get() const { return mBoard; }
    Board* operator->() const { return mBoard; }

private:
    Board* mBoard;
};
