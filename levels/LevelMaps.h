#pragma once

#include <string>

// The built-in level maps, one string per board row from the top. "X" is a free tile, "o" is
// nothing at all, every other character is a piece of the board frame (BoardTileMapper).
// The arrays live for the whole run; levels keep pointers to their first rows.
class LevelMaps {
public:
    static const std::string sAppetizerSmall[8];
    static const std::string sAppetizerLarge[11];
    static const std::string sTwistSmall[8];
    static const std::string sTwistLarge[11];
    static const std::string sCross[9];
    static const std::string sSquare[15];
    static const std::string sDoubleL[15];
    static const std::string sCake[12];
    static const std::string sCPlusPlus[21];
    static const std::string sRects[17];
    static const std::string sPuzzle[20];
    static const std::string sStairs[16];
    static const std::string sT[15];
    static const std::string sLayers[17];
    static const std::string sSunflower[24];

    LevelMaps() = delete;
};
