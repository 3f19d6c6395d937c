/*
 * Pins the names, types and call shapes of the application's globals, its game container and its
 * resource paths. Nearly everything here is a declaration at namespace scope: the NAMED_ macros
 * from Names.h are given a member or a call together with the type it should have, and obj<T>()
 * supplies the operands, so renaming a member stops the build. The one test that runs builds the
 * 40-pixel set and reads three of its fields.
 */
#include "Names.h"

#include "app/DisplayGlobals.h"
#include "app/GameApp.h"
#include "app/GameContainer.h"
#include "app/ResourcePath.h"
#include "app/ResourcePath40px.h"
#include "app/ResourcePath60px.h"
#include "app/ResourcePath90px.h"
#include "levels/LevelsLoader.h"

#include <gtest/gtest.h>

#include <cstring>

// The comparison is exact: a double would fail, although it converts to float without complaint.
static_assert(std::is_same_v<decltype(TESSARI_GLOBAL_DISPLAY_DIAGONAL), float>);
// Only the size is pinned here, so any one-byte type passes.
static_assert(sizeof(TESSARI_GLOBAL_ISADSENABLED) == 1);
static_assert(std::is_base_of_v<eng::Application, GameApp>);

// The game type numbers are part of the saved keys.
using GT = GameContainer::GAME_TYPE;
// A new mode needs a fresh number. Shifting these, for example by giving zen 1 and time attack 2,
// would make each read the keys saved for the other.
static_assert(GameContainer::GAME_TYPE_NONE == 0 && GameContainer::GAME_TYPE_TIME_ATTACK == 1 &&
              GameContainer::GAME_TYPE_ZEN == 2 && GameContainer::GAME_TYPE_HUNGER == 3);
// An unscoped enum without a fixed underlying type may be given another size, so the four bytes
// are pinned as well as the values.
static_assert(std::is_enum_v<GT> && sizeof(GT) == 4);

NAMED_FIELD(GameContainer, isPaused, bool);
NAMED_FIELD(GameContainer, currentFigure, FiguresContainer);
NAMED_FIELD(GameContainer, currentFigureColor, eng::RgbColor);
NAMED_FIELD(GameContainer, multiplier, int);
NAMED_FIELD(GameContainer, maxMultiplier, int);
NAMED_FIELD(GameContainer, score, int);
NAMED_FIELD(GameContainer, clearedCoverage, int);
NAMED_FIELD(GameContainer, boardCoverage, int);
NAMED_FIELD(GameContainer, nextLevelUnlocked, bool);
NAMED_FIELD(GameContainer, newHighScore, bool);
NAMED_FIELD(GameContainer, currentLevel, LevelsLoader*);
NAMED_FIELD(GameContainer, gameType, GT);
NAMED_FIELD(GameContainer, gameTime, float);
NAMED_FIELD(GameContainer, playTime, float);
NAMED_FIELD(GameContainer, blocksCreated, int);
NAMED_FIELD(GameContainer, largestBlock, int);
NAMED_FIELD(GameContainer, figuresDrawn, int);
NAMED_FIELD(GameContainer, highestMultiplier, int);
// The totals are widened to 64 bits so a long-time player's sums cannot wrap.
NAMED_FIELD(GameContainer, overallTime, double);
// A 32-bit int ends at 2,147,483,647. The running game's score keeps that width; only the sums
// over many games are wider.
NAMED_FIELD(GameContainer, overallScore, std::int64_t);
NAMED_FIELD(GameContainer, overallCover, std::int64_t);
NAMED_FIELD(GameContainer, musicOn, bool);
NAMED_FIELD(GameContainer, effectsOn, bool);

NAMED_CALL(GameContainer::singleton(), GameContainer*);
NAMED_CALL(obj<GameContainer>().resetCurrentGameProgress(), void);
NAMED_CALL(obj<GameContainer>().loadFromDisk(), void);
NAMED_CALL(obj<GameContainer>().saveToDisk(), void);
// The result is void, so a caller cannot take a score from the return value.
NAMED_CALL(obj<GameContainer>().getLevelScore(obj<LevelsLoader*>(), 30, GameContainer::GAME_TYPE_HUNGER, obj<int>(),
                                              obj<int>()),
           void);
NAMED_CALL(obj<GameContainer>().saveLevelScore(false), void);
NAMED_CALL(obj<GameContainer>().unlockLevel(obj<LevelsLoader*>(), GameContainer::GAME_TYPE_ZEN), void);
NAMED_CALL(obj<GameContainer>().isLevelUnlocked(obj<LevelsLoader*>(), GameContainer::GAME_TYPE_ZEN), bool);
NAMED_CALL(obj<GameContainer>().getNextLevel(), LevelsLoader*);
NAMED_CALL(obj<GameContainer>().switchMusic(), void);
NAMED_CALL(obj<GameContainer>().switchEffects(), void);
NAMED_CALL(obj<GameContainer>().playMenuClickEffect(), void);

static_assert(std::is_base_of_v<ResourcePath, ResourcePath90px> && std::is_base_of_v<ResourcePath, ResourcePath60px> &&
              std::is_base_of_v<ResourcePath, ResourcePath40px>);
// A field added to just one set would make it larger than the base and fail here. New fields
// belong in ResourcePath, where code that holds only a base pointer can read them whichever set is
// current.
static_assert(sizeof(ResourcePath90px) == sizeof(ResourcePath) && sizeof(ResourcePath60px) == sizeof(ResourcePath) &&
                  sizeof(ResourcePath40px) == sizeof(ResourcePath),
              "the three sets only fill the base's fields");
// The current set is held through a pointer to the base, so readers need not know which of the
// three sizes was chosen.
NAMED_STATIC(ResourcePath, mCurrentResourcePath, ResourcePath*);
NAMED_CALL(ResourcePath::get()->tileSize, int);
NAMED_CALL(ResourcePath::init(), void);
// The operand is const, so the three preload methods must stay const: they can read the paths and
// sizes but not change them.
NAMED_CALL(obj<const ResourcePath>().preload(), void);
NAMED_CALL(obj<const ResourcePath>().preloadTexturesAndFonts(), void);
NAMED_CALL(obj<const ResourcePath>().preloadSounds(), void);

using Path = const char*;
NAMED_FIELD(ResourcePath, tileSize, int);
NAMED_FIELD(ResourcePath, borderWidth, int);
NAMED_FIELD(ResourcePath, lineWidth, float);
NAMED_FIELD(ResourcePath, fillExplosionParticles, int);
NAMED_FIELD(ResourcePath, boardClearedParticles, int);
// Saves repeating the class and type for the long list of paths, and is undefined after the last
// one so the short name does not leak further. A const char* owns nothing: the characters it
// points to must outlive the set.
#define PATH_FIELD(field) NAMED_FIELD(ResourcePath, field, Path)
PATH_FIELD(background);
PATH_FIELD(blockElement);
PATH_FIELD(blockEmpty);
PATH_FIELD(boardFrame);
PATH_FIELD(bullet);
PATH_FIELD(fillBorder);
PATH_FIELD(markBorder);
PATH_FIELD(nextSmall);
PATH_FIELD(padlockClose);
PATH_FIELD(padlockOpen);
PATH_FIELD(particleFillingEnd);
PATH_FIELD(particleFinger);
PATH_FIELD(particleSmall);
PATH_FIELD(particleWhite);
PATH_FIELD(pauseDefault);
PATH_FIELD(pauseSelected);
PATH_FIELD(triangleUp);
PATH_FIELD(tutorial1);
PATH_FIELD(tutorial2a);
PATH_FIELD(tutorial2b);
PATH_FIELD(tutorial3);
PATH_FIELD(tutorial4);
PATH_FIELD(tutorial5);
PATH_FIELD(tutorial6);
PATH_FIELD(tutorial7);
PATH_FIELD(tutorialT);
PATH_FIELD(tutorialZ);
PATH_FIELD(tutorialH);
PATH_FIELD(walkingLine);
PATH_FIELD(fontSmall);
PATH_FIELD(fontMedium);
PATH_FIELD(fontLarge);
PATH_FIELD(splash);
PATH_FIELD(logo);
PATH_FIELD(music);
PATH_FIELD(soundFigureAccepted);
PATH_FIELD(soundInvalidTile);
PATH_FIELD(soundFillingCreated);
PATH_FIELD(soundFillingRemoved);
PATH_FIELD(soundMenuClick);
PATH_FIELD(soundBoardCleared);
PATH_FIELD(soundSoftLose);
PATH_FIELD(soundSuccess);
PATH_FIELD(soundStinger);
#undef PATH_FIELD

// The three sets can be built on their own, the way the chooser builds them.
TEST(AppNames, each_set_is_built_by_its_own_constructor)
{
    // Built as a local object without ResourcePath::init(), so the values below come from the
    // constructor alone.
    ResourcePath40px small;
    EXPECT_EQ(40, small.tileSize);
    // EXPECT_STREQ compares the characters; EXPECT_EQ on two const char* would compare addresses.
    // The image path starts with the folder of its size, while the sound path below has no size in
    // it.
    EXPECT_STREQ("40px/background1.png", small.background);
    EXPECT_STREQ("sounds/smooth_button_click11.wav", small.soundMenuClick);
}
