#include "levels/LevelsLoader.h"

#include "board/Board.h"
#include "levels/BoardTileMapper.h"
#include "model/RandomSource.h"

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
    const int index = RandomSource::next() % mColorsCount;
    return &(*mColors)[static_cast<size_t>(index)];
}

void LevelsLoader::resetBoardTimes()
{
    mLineSpeed = mInitialLineSpeed;
    mFillTime = mInitialFillTime;
}

void LevelsLoader::loadMapFromAscii(Board* board, const std::string* map, int rows)
{
    if (!board || !map || rows <= 0)
        return;
    const int width = static_cast<int>(map[0].size());
    board->setBoardDimensions(width, rows);
    const BoardTileMapper* mapper = BoardTileMapper::singleton();
    for (int y = 0; y < rows; ++y) {
        const std::string& row = map[y];
        for (int x = 0; x < width; ++x) {
            // Built-in rows all have the first row's length; a short one ends in nothing.
            const char c = x < static_cast<int>(row.size()) ? row[static_cast<size_t>(x)] : 'o';
            board->mTileStates[x][y] = c == 'X' ? TILE_FREE : TILE_NONE;
            board->mFrameCells[x][y] = mapper->cellFor(c);
        }
    }
}

void LevelsLoader::load(Board* board)
{
    loadMapFromAscii(board, mMap, mMapRows);
}

void LevelsLoader::loadMap(Board* board)
{
    if (!board)
        return;
    load(board);
    int playable = 0;
    for (int x = 0; x < board->mWidth; ++x)
        for (int y = 0; y < board->mHeight; ++y)
            if (board->mTileStates[x][y] == TILE_FREE)
                ++playable;
    board->mPlayableCount = playable;
}
