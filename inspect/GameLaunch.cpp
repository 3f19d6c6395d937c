/*
 * Takes a level, a mode and a length in minutes straight to a game on stage. start() lets check()
 * judge the choice before it changes anything, then fills the GameContainer, sees to the music,
 * builds the scene and hands it to the director. Problems come back as text, and an empty string
 * means success.
 */
#include "inspect/GameLaunch.h"

#include "app/ResourcePath.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Scene.h"
#include "game/GameScene.h"
#include "levels/LevelsContainer.h"
#include "model/RulesTuning.h"

namespace inspect {

// Matches the exact lower-case words, and leaves mode as the caller had it when it returns false.
bool GameLaunch::parseMode(const std::string& text, GameContainer::GAME_TYPE& mode)
{
    if (text == "hunger")
        mode = GameContainer::GAME_TYPE_HUNGER;
    else if (text == "zen")
        mode = GameContainer::GAME_TYPE_ZEN;
    else if (text == "time")
        mode = GameContainer::GAME_TYPE_TIME_ATTACK;
    else
        return false;
    return true;
}

int GameLaunch::levelCount()
{
    return static_cast<int>(LevelsContainer::singleton()->mLevels.size());
}

// Level 0, the default of a Choice, is refused here. Minutes count only for time attack, so zen
// with 5 minutes passes.
std::string GameLaunch::check(const Choice& choice)
{
    const int count = levelCount();
    if (choice.level < 1 || choice.level > count)
        return "the level must be 1 to " + std::to_string(count) + ", got " + std::to_string(choice.level);
    if (choice.mode == GameContainer::GAME_TYPE_TIME_ATTACK && choice.minutes != 4 && choice.minutes != 6 &&
        choice.minutes != 8)
        return "time attack lasts 4, 6 or 8 minutes, got " + std::to_string(choice.minutes);
    if (choice.mode != GameContainer::GAME_TYPE_TIME_ATTACK && choice.mode != GameContainer::GAME_TYPE_ZEN &&
        choice.mode != GameContainer::GAME_TYPE_HUNGER)
        return "the mode must be hunger, zen or time";
    return {};
}

// Time attack with 6 minutes gives 6 * 60 = 360 seconds; zen takes the default branch and gets 0.
float GameLaunch::gameTimeFor(const Choice& choice)
{
    switch (choice.mode) {
    case GameContainer::GAME_TYPE_TIME_ATTACK: return choice.minutes * 60.0f;
    case GameContainer::GAME_TYPE_HUNGER: return RulesTuning::kHungerStartSeconds;
    default: return 0.0f;
    }
}

// Any mode other than time attack and zen is written as hunger, so pass a choice that check()
// accepts.
std::string GameLaunch::scriptLine(const Choice& choice)
{
    std::string line = "game " + std::to_string(choice.level);
    switch (choice.mode) {
    case GameContainer::GAME_TYPE_TIME_ATTACK: return line + " time " + std::to_string(choice.minutes);
    case GameContainer::GAME_TYPE_ZEN: return line + " zen";
    default: return line + " hunger";
    }
}

std::string GameLaunch::start(const Choice& choice)
{
    std::string problem = check(choice);
    if (!problem.empty())
        return problem;
    GameContainer& game = *GameContainer::singleton();
    // Choices count levels from 1 and the container from 0, so level 3 is index 2. The check above
    // keeps the index in range, so the level is not null here.
    game.currentLevel = LevelsContainer::singleton()->level(choice.level - 1);
    game.gameType = choice.mode;
    game.gameTime = gameTimeFor(choice);
    game.isPaused = false;
    game.resetCurrentGameProgress();

    // The splash screen starts the music; a game started past it does the same.
    eng::AudioEngine& audio = eng::AudioEngine::shared();
    // Music that is already playing is left to run on instead of being started over.
    if (game.musicOn && !audio.isBackgroundMusicPlaying())
        audio.playBackgroundMusic(eng::FileUtils::shared().fullPathForFilename(ResourcePath::get()->music), true);

    eng::Scene* scene = GameScene::scene();
    // A scene without its tagged game layer counts as a failure. Returning here leaves the running
    // scene on stage, though the container already holds the new choice.
    if (!scene || !scene->childByTag(GameScene::GAME_LAYER_TAG))
        return "the game scene could not be built (the lines above name what is missing)";
    eng::Director& director = eng::Director::shared();
    // The director takes its very first scene through runWithScene; after that a scene is swapped
    // in for the running one.
    if (director.runningScene())
        director.replaceScene(scene);
    else
        director.runWithScene(scene);
    return {};
}

} // namespace inspect
