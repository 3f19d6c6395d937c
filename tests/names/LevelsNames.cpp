/*
 * Ties down the types of the level classes and their singletons at compile time, then checks a few
 * catalogue values in one test at run time. The static checks cover how a level is built, hands
 * out figures and colours, and loads onto a Board. The test needs no game running: it constructs
 * its own catalogue and reads the time options through their singleton.
 */
#include "Names.h"

#include "board/Board.h"
#include "levels/BlockColors.h"
#include "levels/BoardTileMapper.h"
#include "levels/LevelsContainer.h"
#include "levels/LevelsLoader.h"
#include "levels/TTimeDefinition.h"
#include "levels/TimeContainer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using CellsByChar = std::map<char, int>;
using CellSet = std::map<int, int>;
NAMED_STATIC(BoardTileMapper, sBoardTileMapper, BoardTileMapper*);
// The map type goes in through an alias because the preprocessor would split std::map<char, int>
// at its comma into two macro arguments.
NAMED_FIELD(BoardTileMapper, mCharToCell, CellsByChar);
NAMED_FIELD(BoardTileMapper, mCells, CellSet);
NAMED_CALL(obj<BoardTileMapper>().setPair('a', 1), void);

NAMED_FIELD(LevelsLoader, mId, unsigned int);
NAMED_FIELD(LevelsLoader, mKeyIndex, unsigned int);
// A pointer to a colour list, whereas mFigures below is a vector held by the level itself.
NAMED_FIELD(LevelsLoader, mColors, std::vector<eng::RgbColor>*);
NAMED_FIELD(LevelsLoader, mColorsCount, int);
NAMED_FIELD(LevelsLoader, mFigures, std::vector<FiguresContainer>);
NAMED_FIELD(LevelsLoader, mFiguresCount, int);
NAMED_FIELD(LevelsLoader, mName, std::string);
NAMED_FIELD(LevelsLoader, mMap, const std::string*);
NAMED_FIELD(LevelsLoader, mMapRows, int);
NAMED_FIELD(LevelsLoader, mInitialLineSpeed, float);
NAMED_FIELD(LevelsLoader, mInitialFillTime, float);
NAMED_FIELD(LevelsLoader, mLargeTimeBonus, bool);
NAMED_FIELD(LevelsLoader, mLineSpeed, float);
NAMED_FIELD(LevelsLoader, mFillTime, float);
// Construction in field order: id, key index, name, map, rows, figures, colours, pace, bonus.
static_assert(std::is_constructible_v<LevelsLoader, unsigned int, unsigned int, std::string, const std::string*, int,
                                      std::vector<FiguresContainer>&, std::vector<eng::RgbColor>&, float, float, bool>);
NAMED_CALL(obj<LevelsLoader>().getNextFiguresContainer(), FiguresContainer*);
NAMED_CALL(obj<LevelsLoader>().getNextFiguresColor(), eng::RgbColor*);
NAMED_CALL(obj<LevelsLoader>().resetBoardTimes(), void);
NAMED_CALL(obj<LevelsLoader>().loadMapFromAscii(obj<Board*>(), obj<const std::string*>(), 8), void);
NAMED_CALL(obj<LevelsLoader>().load(obj<Board*>()), void);
NAMED_CALL(obj<LevelsLoader>().loadMap(obj<Board*>()), void);

NAMED_STATIC(LevelsContainer, pLevelsContainerSingleton, LevelsContainer*);
// The constructor must stay public, although a singleton pointer exists, since the test below
// creates a catalogue of its own.
static_assert(std::is_default_constructible_v<LevelsContainer>);
NAMED_CALL(BlockColors::singleton()->mPalette, std::vector<eng::RgbColor>);
NAMED_CALL(TimeContainer::singleton()->mDefinitions, std::vector<TTimeDefinition*>);
NAMED_FIELD(TTimeDefinition, mSeconds, int);
NAMED_FIELD(TTimeDefinition, mLabel, const char*);

TEST(LevelsNames, catalogue_and_options_through_their_singletons)
{
    LevelsContainer catalogue;
    // ASSERT leaves the test on failure, which keeps front() from being called on an empty vector,
    // where it is undefined.
    ASSERT_FALSE(catalogue.mLevels.empty());
    const LevelsLoader* first = catalogue.mLevels.front();
    EXPECT_EQ("APPETIZER", first->mName);
    EXPECT_EQ(100u, first->mKeyIndex);
    EXPECT_EQ(0u, first->mId);
    // Also guards the indexing below, which does no bounds check.
    ASSERT_EQ(3u, TimeContainer::singleton()->mDefinitions.size());
    EXPECT_EQ(240, TimeContainer::singleton()->mDefinitions[0]->mSeconds);
    // Compares characters; EXPECT_EQ on two const char* would compare addresses. The label agrees
    // with the seconds: 240 / 60 = 4.
    EXPECT_STREQ("4 MINUTES", TimeContainer::singleton()->mDefinitions[0]->mLabel);
}
