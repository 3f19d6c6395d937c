#pragma once

#include "engine/base/Color.h"
#include "figures/FiguresContainer.h"

#include <string>
#include <vector>

class Board;
class BoardGrid;

// One level: its identity, its map, the figures and colours it asks for, and the pace of its
// filling mechanics. Created and owned by LevelsContainer; lives for the whole run.
class LevelsLoader {
public:
    // `figures` is copied; `colors` must outlive the level (it is the shared palette); `map`
    // points at the first of `mapRows` equal-length rows that live for the whole run.
    LevelsLoader(unsigned int id, unsigned int keyIndex, const std::string& name, const std::string* map, int mapRows,
                 const std::vector<FiguresContainer>& figures, std::vector<eng::RgbColor>& colors, float lineSpeed,
                 float fillTime, bool largeTimeBonus);

    LevelsLoader(const LevelsLoader&) = delete;
    LevelsLoader& operator=(const LevelsLoader&) = delete;

    // A random figure of the level, each equally likely; the caller copies it. Null only for a
    // level without figures.
    FiguresContainer* getNextFiguresContainer();
    // A random palette colour, each equally likely; the caller copies it. Null only for an empty
    // palette.
    eng::RgbColor* getNextFiguresColor();

    // Puts the initial walking-line speed and fill time back. The game no longer changes them: a
    // running game keeps its own pace (GameSession), so the catalogue stays as loaded.
    void resetBoardTimes();

    // Sizes the board to the map and writes its tile states and frame cells: "X" becomes a free
    // tile, every other character no tile, with the frame cell the tile mapper gives it.
    // The grid's forms do the work; the board node's (defined in board/, which knows the node)
    // also lay the node out for the window, so the level catalogue needs no view.
    static void loadMapFromAscii(Board* board, const std::string* map, int rows);
    static void loadMapFromAscii(BoardGrid* grid, const std::string* map, int rows);
    // loadMapFromAscii with this level's map.
    void load(Board* board);
    void load(BoardGrid* grid);
    // load, then counts the free tiles into the board's mPlayableCount. What a new game calls.
    void loadMap(Board* board);
    void loadMap(BoardGrid* grid);

    unsigned int mId;
    unsigned int mKeyIndex;
    std::vector<eng::RgbColor>* mColors; // not owned: the shared palette
    int mColorsCount;
    std::vector<FiguresContainer> mFigures;
    int mFiguresCount;
    std::string mName;
    const std::string* mMap; // not owned: a built-in map
    int mMapRows;
    float mInitialLineSpeed; // tiles per second
    float mInitialFillTime; // seconds per tile of a filling's height
    bool mLargeTimeBonus;
    // The pace as loaded; a new game starts from it.
    float mLineSpeed;
    float mFillTime;

private:
    // The map's tiles and frame cells written into a grid already sized to it.
    static void writeMap(BoardGrid& grid, const std::string* map, int rows);
    static void countPlayable(BoardGrid& grid);
};
