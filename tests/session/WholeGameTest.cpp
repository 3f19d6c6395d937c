// A whole game as a player meets it, from the level catalogue to the summary, with no scene and
// no GL context: the set-up a new game gets, the model playing it, tile-level touches tracing
// each required figure on free tiles.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "levels/LevelsContainer.h"
#include "model/GamePlay.h"
#include "model/RulesTuning.h"
#include "session/GameSetup.h"

namespace {

struct Tile {
    int x;
    int y;
};

bool isFree(const BoardGrid& board, int x, int y)
{
    return x >= 0 && y >= 0 && x < board.mWidth && y < board.mHeight && board.mTileStates[x][y] == TILE_FREE;
}

// Where a player who packs figures tightly puts the required figure: the rotation and place on
// free tiles with the most sides against blocks or the board's edge. Its tiles in an order where
// each joins one before it, so every trace on the way is part of the figure; empty when nothing
// fits.
std::vector<Tile> placementOf(const GamePlay& game)
{
    const BoardGrid& board = game.board;
    std::vector<Tile> best;
    int bestContact = -1;
    for (const FigureMask& mask : game.progress.currentFigure.mRotations) {
        for (int left = 0; left + mask.mCols <= board.mWidth; ++left) {
            for (int top = 0; top + mask.mRows <= board.mHeight; ++top) {
                std::vector<Tile> cells;
                bool fits = true;
                for (int r = 0; r < mask.mRows && fits; ++r)
                    for (int c = 0; c < mask.mCols && fits; ++c)
                        if (mask.mGrid[r][c]) {
                            fits = isFree(board, left + c, top + r);
                            cells.push_back({left + c, top + r});
                        }
                if (!fits || cells.empty())
                    continue;
                const auto inFigure = [&](int x, int y) {
                    for (const Tile& t : cells)
                        if (t.x == x && t.y == y)
                            return true;
                    return false;
                };
                int contact = 0;
                for (const Tile& t : cells)
                    for (const Tile& d : {Tile{1, 0}, Tile{-1, 0}, Tile{0, 1}, Tile{0, -1}})
                        if (!isFree(board, t.x + d.x, t.y + d.y) && !inFigure(t.x + d.x, t.y + d.y))
                            ++contact;
                if (contact > bestContact) {
                    bestContact = contact;
                    best = cells;
                }
            }
        }
    }
    if (best.empty())
        return best;
    std::vector<Tile> order{best.front()};
    std::vector<bool> taken(best.size(), false);
    taken[0] = true;
    while (order.size() < best.size()) {
        for (std::size_t i = 0; i < best.size(); ++i) {
            bool touches = false;
            for (const Tile& t : order)
                touches = touches || std::abs(t.x - best[i].x) + std::abs(t.y - best[i].y) == 1;
            if (!taken[i] && touches) {
                taken[i] = true;
                order.push_back(best[i]);
            }
        }
    }
    return order;
}

bool trace(GamePlay& game, const std::vector<Tile>& tiles)
{
    GameLog::Input input;
    input.kind = GameLog::Kind::DOWN;
    game.input(input);
    for (const Tile& tile : tiles) {
        input.kind = GameLog::Kind::MOVE;
        input.x = tile.x;
        input.y = tile.y;
        game.input(input);
    }
    input.kind = GameLog::Kind::LIFT;
    return game.input(input).figureAccepted;
}

TEST(WholeGame, a_hunger_game_from_the_catalogue_plays_to_its_summary)
{
    GameSetup::Choice choice;
    choice.level = 3; // CROSS: small enough to fill up and clear
    choice.mode = GameProgress::GAME_TYPE_HUNGER;
    choice.seed = 9;
    GameLog::Setup setup;
    std::string error;
    const LevelsContainer catalogue(false);
    ASSERT_TRUE(GameSetup::make(catalogue, choice, setup, error)) << error;
    GamePlay game(setup);
    ASSERT_TRUE(game.clock.countsDown());
    EXPECT_FLOAT_EQ(game.clock.mTimeLeft, choice.gameTime);

    int accepted = 0;
    int removals = 0;
    int removedPoints = 0;
    int shownCoverage = -1;
    int boardsCleared = 0;
    int steps = 0;
    const int kMaxSteps = 60 * 60 * 20; // twenty minutes of play
    for (; !game.ended() && steps < kMaxSteps; ++steps) {
        // A figure every half second, as long as it fits.
        if (steps % 30 == 0) {
            const std::vector<Tile> tiles = placementOf(game);
            if (!tiles.empty())
                accepted += trace(game, tiles) ? 1 : 0;
        }
        const GamePlay::Events& events = game.step();
        for (const GamePlay::Removed& removed : events.removed) {
            ++removals;
            removedPoints += removed.outcome.points;
            shownCoverage = removed.outcome.coverage;
        }
        if (events.boardCleared) {
            ++boardsCleared;
            shownCoverage = -1;
        }
    }
    ASSERT_TRUE(game.ended()) << "still " << game.clock.mTimeLeft << " s left after " << steps << " steps";
    EXPECT_EQ(game.clock.mTimeLeft, 0.0f);
    EXPECT_GT(accepted, 5);
    ASSERT_GT(removals, 0);
    // The score is what the line's removals scored and the cleared boards' bonus; the coverage
    // the last removal showed is the game's, unless the board was cleared after it.
    EXPECT_GT(boardsCleared, 0);
    EXPECT_EQ(game.progress.score, removedPoints + boardsCleared * RulesTuning::kBoardClearedScore);
    EXPECT_EQ(game.progress.clearedCoverage, boardsCleared * RulesTuning::kBoardClearedCoverage);
    if (shownCoverage >= 0) {
        EXPECT_EQ(game.progress.clearedCoverage + game.progress.boardCoverage, shownCoverage);
    }
    // The bonuses kept it going past its first seconds; it counted the time it played.
    EXPECT_GT(game.progress.playTime, choice.gameTime);
    const float played = static_cast<float>(steps) * setup.stepSeconds;
    EXPECT_NEAR(game.progress.playTime, played, played * 0.002f); // a float summed step by step

    // Over: touches and steps change nothing, and the state is the summary's.
    const int score = game.progress.score;
    const int drawn = game.progress.figuresDrawn;
    const float playTime = game.progress.playTime;
    const std::vector<Tile> tiles = placementOf(game);
    if (!tiles.empty())
        trace(game, tiles);
    for (int i = 0; i < 120; ++i)
        game.step();
    EXPECT_EQ(game.progress.score, score);
    EXPECT_EQ(game.progress.figuresDrawn, drawn);
    EXPECT_EQ(game.progress.playTime, playTime);
    const std::string state = game.canonicalState();
    EXPECT_EQ(state.find("scene GameSummary"), 0u) << state;
    EXPECT_EQ(state.find("tiles "), std::string::npos) << state;
}

} // namespace
