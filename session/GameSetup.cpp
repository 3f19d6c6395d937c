/*
 * Turns a choice of level, mode, window and seed into the complete set-up of a new game. The
 * choice is checked first and the set-up is overwritten only after the last check passes, so a
 * refused choice leaves the caller's value untouched and fills in the error. A temporary board
 * laid out from the level's map then gives the walking line's range, and the level supplies the
 * pace, map, figures and colours.
 */
#include "session/GameSetup.h"

#include <memory>

#include "app/ResourcePath.h"
#include "levels/LevelsContainer.h"
#include "levels/LevelsLoader.h"
#include "model/BoardGrid.h"
#include "model/Random48.h"

bool GameSetup::make(const LevelsContainer& catalogue, const Choice& choice, GameLog::Setup& setup, std::string& error)
{
    const LevelsLoader* level = catalogue.level(choice.level - 1);
    if (!level) {
        error = "there is no level " + std::to_string(choice.level) + ": the catalogue has 1 to " +
                std::to_string(catalogue.mLevels.size());
        return false;
    }
    if (choice.mode != GameProgress::GAME_TYPE_HUNGER && choice.mode != GameProgress::GAME_TYPE_ZEN &&
        choice.mode != GameProgress::GAME_TYPE_TIME_ATTACK) {
        error = "the mode must be hunger, zen or time attack";
        return false;
    }
    // Written as negated comparisons so that NaN, which compares false with everything, is refused
    // along with 0 and negative values.
    if (!(choice.stepSeconds > 0.0f) || !(choice.window.width > 0.0f) || !(choice.window.height > 0.0f)) {
        error = "the step and the window must be longer than 0";
        return false;
    }
    setup = GameLog::Setup();
    Random48 draws;
    draws.seed(choice.seed);
    setup.random = draws.words();
    setup.gameType = choice.mode;
    setup.gameTime = choice.gameTime;
    setup.stepSeconds = choice.stepSeconds;

    const std::unique_ptr<ResourcePath> resources(ResourcePath::create(choice.window, choice.diagonalInches));
    BoardGrid board;
    board.mTileSize = static_cast<float>(resources->tileSize);
    LevelsLoader::loadMapFromAscii(&board, level->mMap, level->mMapRows);
    board.setLineRange(board.scrollsSideways(choice.window.width, 1.0f));
    setup.tileSize = board.mTileSize;
    setup.lineStartX = board.mLineStartX;
    setup.lineEndX = board.mLineEndX;
    setup.borderWidth = static_cast<float>(resources->borderWidth);
    setup.lineWidth = resources->lineWidth;

    setup.facts.initialPace = GamePace{level->mInitialLineSpeed, level->mInitialFillTime};
    setup.facts.largeTimeBonus = level->mLargeTimeBonus;
    setup.facts.hasNextLevel = catalogue.nextLevel(level) != nullptr;
    // Without a next level this stays false whatever the choice says, so the catalogue's last
    // level never reports an open successor.
    setup.facts.nextLevelOpen = setup.facts.hasNextLevel && choice.nextLevelOpen;
    setup.map.assign(level->mMap, level->mMap + level->mMapRows);
    setup.figures = level->mFigures;
    setup.colors = level->mColors ? *level->mColors : std::vector<eng::RgbColor>();
    return true;
}
