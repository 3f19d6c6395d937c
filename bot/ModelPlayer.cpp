/*
 * Turns a planned placement into tile-level inputs and feeds them to the game, one batch per step.
 * A step drains the queue first, then counts down the wait, and plans again only when both are
 * used up. Planning records the figure count that the check after the last batch compares against.
 */
#include "bot/ModelPlayer.h"

#include "bot/BoardSnapshot.h"
#include "bot/PlacementPlanner.h"
#include "model/GamePlay.h"

#include <algorithm>
#include <optional>

namespace bot {

ModelPlayer::ModelPlayer(GamePlay& game, int thinkSteps) : mGame(game), mThinkSteps(std::max(0, thinkSteps)) {}

void ModelPlayer::step()
{
    if (!mQueue.empty()) {
        for (const GameLog::Input& input : mQueue.front())
            mGame.input(input);
        mQueue.pop_front();
        if (mQueue.empty())
            checkLastTrace();
        return;
    }
    if (mWait > 0) {
        --mWait;
        return;
    }
    planNextMove();
}

void ModelPlayer::planNextMove()
{
    const BoardSnapshot board = BoardSnapshot::of(mGame.board, &mGame.filling);
    const std::optional<Placement> placement = PlacementPlanner::best(board, mGame.progress.currentFigure);
    if (!placement) {
        mWait = PlayerPace::kNoRoomFrames;
        mStats.idleSteps += PlayerPace::kNoRoomFrames;
        return;
    }
    queueTrace(*placement);
    // Counts down only once the queue is empty, so the thinking comes after the last lift.
    mWait = mThinkSteps;
}

void ModelPlayer::queueTrace(const Placement& placement)
{
    const auto tile = [](GameLog::Kind kind, const Cell& cell) {
        GameLog::Input input;
        input.kind = kind;
        input.x = cell.x;
        input.y = cell.y;
        return input;
    };
    for (const std::vector<Cell>& stroke : placement.strokes) {
        // A stroke of four cells takes five batches: down with its first move, three more moves, a
        // lift.
        mQueue.push_back({tile(GameLog::Kind::DOWN, stroke.front()), tile(GameLog::Kind::MOVE, stroke.front())});
        for (std::size_t i = 1; i < stroke.size(); ++i)
            mQueue.push_back({tile(GameLog::Kind::MOVE, stroke[i])});
        mQueue.push_back({tile(GameLog::Kind::LIFT, Cell{})});
    }
    mFiguresBeforeTrace = mGame.progress.figuresDrawn;
}

void ModelPlayer::checkLastTrace()
{
    if (mFiguresBeforeTrace < 0)
        return;
    // Runs once per placement, after the final lift, so two strokes count as one trace.
    if (mGame.progress.figuresDrawn > mFiguresBeforeTrace)
        ++mStats.figuresTraced;
    else
        ++mStats.tracesRejected;
    mFiguresBeforeTrace = -1;
}

} // namespace bot
