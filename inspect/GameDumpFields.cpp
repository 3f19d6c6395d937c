/*
 * Turns the game's live state into three JSON sections for the dump: the container's values, the
 * score board and the game scene. The first needs only the GameContainer singleton, while the
 * other two start from RunningGame::layer() and give null when there is no game. Each section is a
 * function that runs at read time, so nothing is cached between reads. Small helpers write
 * figures, colours, labels and levels in one shape wherever they occur.
 */
#include "inspect/GameDumpFields.h"

#include "app/GameContainer.h"
#include "engine/nodes/LabelBitmap.h"
#include "engine/nodes/SpriteBatch.h"
#include "engine/particles/ParticleSystem.h"
#include "game/GameScene.h"
#include "game/ScoreBoard.h"
#include "inspect/RunningGame.h"
#include "levels/LevelsLoader.h"
#include "views/NumberTickerLabel.h"

#include <nlohmann/json.hpp>

namespace inspect {
namespace {

// Writes one string per grid row of the first rotation, so a row {true, false, true} becomes
// "X.X". A figure without rotations gives an empty array, which also keeps front() from being
// called on an empty vector.
nlohmann::json figureRows(const FiguresContainer& figure)
{
    nlohmann::json rows = nlohmann::json::array();
    if (figure.mRotations.empty())
        return rows;
    for (const std::vector<bool>& row : figure.mRotations.front().mGrid) {
        std::string text;
        for (bool cell : row)
            text += cell ? 'X' : '.';
        rows.push_back(text);
    }
    return rows;
}

nlohmann::json colorOf(const eng::RgbColor& color)
{
    return nlohmann::json::array({color.r, color.g, color.b});
}

// Null stands for a label that does not exist, so a reader can tell it from a label whose text is
// empty.
nlohmann::json textOf(const eng::LabelBitmap* label)
{
    return label ? nlohmann::json(label->string()) : nlohmann::json(nullptr);
}

nlohmann::json levelOf(const LevelsLoader* level)
{
    if (!level)
        return nullptr;
    // Each inner pair starts with a string, which is what makes the JSON library build an object
    // from these braces and not an array of arrays.
    return {{"id", level->mId},
            {"keyIndex", level->mKeyIndex},
            {"name", level->mName},
            {"lineSpeed", level->mLineSpeed},
            {"fillTime", level->mFillTime},
            {"largeTimeBonus", level->mLargeTimeBonus}};
}

// Works without a game on stage, since it never asks for the layer. The game type goes out as its
// integer value, so renumbering GAME_TYPE would change what readers of the dump see.
nlohmann::json container()
{
    const GameContainer& game = *GameContainer::singleton();
    return {{"isPaused", game.isPaused},
            {"currentFigure",
             {{"rows", figureRows(game.currentFigure)}, {"maxStrokes", game.currentFigure.mMaxStrokes}}},
            {"currentFigureColor", colorOf(game.currentFigureColor)},
            {"multiplier", game.multiplier},
            {"maxMultiplier", game.maxMultiplier},
            {"score", game.score},
            {"clearedCoverage", game.clearedCoverage},
            {"boardCoverage", game.boardCoverage},
            {"nextLevelUnlocked", game.nextLevelUnlocked},
            {"newHighScore", game.newHighScore},
            {"currentLevel", levelOf(game.currentLevel)},
            {"gameType", static_cast<int>(game.gameType)},
            {"gameTime", game.gameTime},
            {"playTime", game.playTime},
            {"blocksCreated", game.blocksCreated},
            {"largestBlock", game.largestBlock},
            {"figuresDrawn", game.figuresDrawn},
            {"highestMultiplier", game.highestMultiplier},
            {"overallTime", game.overallTime},
            {"overallScore", game.overallScore},
            {"overallCover", game.overallCover},
            {"musicOn", game.musicOn},
            {"effectsOn", game.effectsOn}};
}

// Gives null both without a game and while the game has no score board yet. The labels are tested
// one by one in textOf(), so a missing label makes only its own entry null.
nlohmann::json scoreBoard()
{
    const GameScene* game = RunningGame::layer();
    if (!game || !game->mScoreBoard)
        return nullptr;
    const ScoreBoard& board = *game->mScoreBoard;
    // The figure rows come from the container's current figure, not from the board, so they match
    // the rows in the container section.
    return {{"multiplier", textOf(board.mMultiplierLabel)},
            {"score", textOf(board.mScoreLabel)},
            {"coverage", textOf(board.mCoverageLabel)},
            {"timer", textOf(board.mTimerLabel)},
            {"bestScore", textOf(board.mBestScoreLabel)},
            {"timeLeft", board.mTimeLeft},
            {"timerRunning", board.mTimerRunning},
            {"gameType", static_cast<int>(board.mGameType)},
            {"figureTime", board.mFigureTime},
            {"blinking", board.mBlinking},
            {"previewColor", colorOf(board.mPreviewColor)},
            {"figureRows", figureRows(GameContainer::singleton()->currentFigure)}};
}

// The drawn-tile batch and the finger particles may be absent and then count as 0. The scroll node
// and the explosion layer are read without a test, so a running layer must already have both.
nlohmann::json gameScene()
{
    const GameScene* game = RunningGame::layer();
    if (!game)
        return nullptr;
    // The two bare numbers for scrollNode become the array [x, y], because neither is a string
    // that could serve as a key.
    return {{"fingerDown", game->mTracker.mFingerDown},
            {"strokes", game->mTracker.mStrokes},
            {"tracedTiles", game->mDrawnTilesBatch ? game->mDrawnTilesBatch->childrenCount() : 0},
            {"panning", game->mIsPanning},
            {"tipShowing", game->mTipShowing},
            {"pauseOverlay", game->childByTag(GameScene::PAUSE_MENU_TAG) != nullptr},
            {"lowTimeWarned", game->mLowTimeWarned},
            {"progressSaved", game->mProgressSaved},
            {"scrollTip", game->mScrollTip != nullptr},
            {"scrollNode", {game->mScrollNode->position().x, game->mScrollNode->position().y}},
            {"explosions", game->mExplosionLayer->childrenCount()},
            {"fingerEmission", game->mFingerParticles ? game->mFingerParticles->emissionRate() : 0.0f},
            {"session",
             {{"lineSpeed", game->mSession.pace.lineSpeed},
              {"fillTime", game->mSession.pace.fillTime},
              {"restartedScore", game->mSession.restartedScore},
              {"restartedCover", game->mSession.restartedCover}}}};
}

} // namespace

DumpFields GameDumpFields::fields()
{
    // Stores the functions themselves without calling them; the names here are the keys that
    // readers of the dump look up.
    return {{"container", container}, {"scoreBoard", scoreBoard}, {"gameScene", gameScene}};
}

} // namespace inspect
