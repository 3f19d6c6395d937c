/*
 * Gives out a level's random figures and colours and turns its text map into board cells. Both
 * draws advance the shared RandomSource sequence, so the order in which callers ask for figures
 * and colours decides what a seeded game gets. Map loading runs in a fixed order: the grid is
 * resized, each character is written as a tile state and a frame cell, and loadMap then counts the
 * free tiles.
 */
#include "levels/LevelsLoader.h"

#include "levels/BoardTileMapper.h"
#include "model/BoardGrid.h"
#include "model/RandomSource.h"

// Both counts are taken once here. Since mColors points at the live palette, shrinking it later
// would let getNextFiguresColor index past its end.
LevelsLoader::LevelsLoader(unsigned int id, unsigned int keyIndex, const std::string& name, const std::string* map,
                           int mapRows, const std::vector<FiguresContainer>& figures,
                           std::vector<eng::RgbColor>& colors, float lineSpeed, float fillTime, bool largeTimeBonus)
    : mId(id), mKeyIndex(keyIndex), mColors(&colors), mColorsCount(static_cast<int>(colors.size())), mFigures(figures),
      mFiguresCount(static_cast<int>(figures.size())), mName(name), mMap(map), mMapRows(mapRows),
      mInitialLineSpeed(lineSpeed), mInitialFillTime(fillTime), mLargeTimeBonus(largeTimeBonus), mLineSpeed(lineSpeed),
      mFillTime(fillTime)
{}

FiguresContainer* LevelsLoader::getNextFiguresContainer()
{
    if (mFiguresCount <= 0 || mFigures.empty())
        return nullptr;
    // A draw is never negative, so the index stays inside the set.
    const int index = RandomSource::next() % mFiguresCount;
    return &mFigures[static_cast<size_t>(index)];
}

eng::RgbColor* LevelsLoader::getNextFiguresColor()
{
    if (mColorsCount <= 0 || !mColors || mColors->empty())
        return nullptr;
    // The remainder picks the entry: with 5 colours, a draw of 17 gives index 2.
    const int index = RandomSource::next() % mColorsCount;
    return &(*mColors)[static_cast<size_t>(index)];
}

void LevelsLoader::resetBoardTimes()
{
    mLineSpeed = mInitialLineSpeed;
    mFillTime = mInitialFillTime;
}

void LevelsLoader::loadMapFromAscii(BoardGrid* grid, const std::string* map, int rows)
{
    if (!grid || !map || rows <= 0)
        return;
    // The first row sets the width, so rows "XoX" and "oXo" make a grid 3 wide and 2 high.
    // Resizing must come first, because writeMap loops up to mWidth and indexes the arrays
    // unchecked.
    grid->resizeGrids(static_cast<int>(map[0].size()), rows);
    writeMap(*grid, map, rows);
}

void LevelsLoader::writeMap(BoardGrid& grid, const std::string* map, int rows)
{
    const BoardTileMapper* mapper = BoardTileMapper::singleton();
    for (int y = 0; y < rows; ++y) {
        const std::string& row = map[y];
        for (int x = 0; x < grid.mWidth; ++x) {
            // Built-in rows all have the first row's length; a short one ends in nothing.
            const char c = x < static_cast<int>(row.size()) ? row[static_cast<size_t>(x)] : 'o';
            grid.mTileStates[x][y] = c == 'X' ? TILE_FREE : TILE_NONE;
            grid.mFrameCells[x][y] = mapper->cellFor(c);
        }
    }
}

void LevelsLoader::load(Board* board)
{
    loadMapFromAscii(board, mMap, mMapRows);
}

void LevelsLoader::load(BoardGrid* grid)
{
    loadMapFromAscii(grid, mMap, mMapRows);
}

void LevelsLoader::loadMap(BoardGrid* grid)
{
    // load accepts null by itself, but countPlayable takes a reference.
    if (!grid)
        return;
    load(grid);
    countPlayable(*grid);
}

void LevelsLoader::countPlayable(BoardGrid& grid)
{
    // Counts from zero over the whole grid, so loading again replaces the old total.
    int playable = 0;
    for (int x = 0; x < grid.mWidth; ++x)
        for (int y = 0; y < grid.mHeight; ++y)
            if (grid.mTileStates[x][y] == TILE_FREE)
                ++playable;
    grid.mPlayableCount = playable;
}
