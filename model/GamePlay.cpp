/*
 * Plays tile-level inputs and time steps on one game and collects what they led to. A lift
 * compares the trace with the required figure; an accepted trace goes to the board, then the
 * filling scan, the rules and the next draw. A step advances the clocks and the line first and
 * then hands their events to the rules. The parts are held by reference and must be set up, with
 * the rules started, before newGame(). Operations call one another, and the outermost call empties
 * the shared event record that the nested ones add to.
 */
#include "model/GamePlay.h"

#include <cstdio>
#include <sstream>
#include <utility>

// The progress is declared before the rules because members are built in that order and the rules
// take a reference to it. The struct lives on the heap, so the addresses from parts() stay valid
// when its owning pointer moves.
struct GamePlay::OwnedParts {
    GameProgress progress;
    GameRules rules{progress};
    BoardGrid board;
    FillingModel filling;
    GameClock clock;
    FingerTracker tracker;

    Parts parts() { return Parts{&progress, &rules, &board, &filling, &clock, &tracker}; }
};

GamePlay::GamePlay(const GameLog::Setup& gameSetup) : GamePlay(gameSetup, std::make_unique<OwnedParts>())
{
    board.mTileSize = setup.tileSize;
    board.mBorderWidth = setup.borderWidth;
    board.mLineWidth = setup.lineWidth;
    const int width = setup.map.empty() ? 0 : static_cast<int>(setup.map.front().size());
    const int height = static_cast<int>(setup.map.size());
    board.resizeGrids(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (setup.map[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == 'X') {
                // The map is indexed by row and then column, the board by x and then y.
                board.mTileStates[x][y] = TILE_FREE;
                ++board.mPlayableCount;
            }
    board.mLineStartX = setup.lineStartX;
    board.mLineEndX = setup.lineEndX;

    progress.gameType = static_cast<GameProgress::GAME_TYPE>(setup.gameType);
    progress.gameTime = setup.gameTime;
    // The rules start before the filling gets their pace and before newGame() asks them for the
    // clock's start.
    rules.startRules(setup.facts);
    filling.setPace(&rules.pace);
    filling.attach(&board);
    tracker.initialize(&board, this);
    newGame();
}

// An rvalue reference moves nothing by itself: the pointer stays filled until mOwned is
// initialised, so owned->parts() works in whichever order the arguments are evaluated.
GamePlay::GamePlay(const GameLog::Setup& gameSetup, std::unique_ptr<OwnedParts>&& owned)
    : GamePlay(gameSetup, owned->parts(), std::move(owned))
{}

GamePlay::GamePlay(const GameLog::Setup& gameSetup, const Parts& parts) : GamePlay(gameSetup, parts, nullptr)
{
    tracker.initialize(&board, this);
}

GamePlay::GamePlay(const GameLog::Setup& gameSetup, const Parts& parts, std::unique_ptr<OwnedParts>&& owned)
    : mOwned(std::move(owned)), setup(gameSetup), progress(*parts.progress), rules(*parts.rules), board(*parts.board),
      filling(*parts.filling), clock(*parts.clock), tracker(*parts.tracker)
{
    random.setWords(setup.random);
}

GamePlay::~GamePlay() = default;

// The refused shape keeps its old value here, so it has a meaning only while shapeRefused is set.
void GamePlay::Events::clear()
{
    traced.clear();
    traceRefused = false;
    shapeRefused = false;
    figureAccepted = false;
    fillingsChanged = false;
    created.clear();
    step.clock = GameClock::Events();
    step.filling.clear();
    figureTimedOut = false;
    removed.clear();
    boardCleared = false;
    cleared = BoardClearedOutcome();
    fragmentsRemoved = false;
    clockSet = false;
    newFigure = false;
    restarted = false;
}

// Only the outermost call empties the events and can break the log. For a lift, input() enters at
// depth 0, while checkDrawnFigure() and what it calls enter deeper and return early, so their
// events add up.
GamePlay::Call::Call(GamePlay& game, bool logged) : mGame(game)
{
    if (mGame.mCallDepth++ != 0)
        return;
    mGame.mEvents.clear();
    if (!logged && mGame.mLog)
        mGame.mLog->broken = true;
}

GamePlay::Call::~Call()
{
    // Running in the destructor covers the early returns too. A missed decrement would make later
    // calls look nested, and their events would pile up on old ones.
    --mGame.mCallDepth;
}

const GamePlay::Events& GamePlay::newGame()
{
    // Marked as logged, so starting a game leaves an attached log unbroken although no line is
    // added for it.
    const Call call(*this, true);
    clock.startClock(progress.gameType, rules.clockStart());
    mEvents.clockSet = true;
    setupNewFigure();
    return mEvents;
}

const GamePlay::Events& GamePlay::input(const GameLog::Input& in)
{
    const Call call(*this, true);
    if (mLog) {
        GameLog::Input logged = in;
        // The caller's step number is replaced by the count of steps logged so far, which is the
        // index of the step this input precedes: after 10 steps it gets 10.
        logged.step = mLog->steps;
        mLog->inputs.push_back(logged);
    }
    switch (in.kind) {
    case GameLog::Kind::DOWN: tracker.mFingerDown = true; break;
    case GameLog::Kind::MOVE: tracker.draw(in.x, in.y); break;
    case GameLog::Kind::LIFT:
        // The stroke is counted before the check. With mMaxStrokes at 2, a partial match after
        // stroke 1 stays open (1 < 2), but after stroke 2 it is refused.
        ++tracker.mStrokes;
        checkDrawnFigure();
        break;
    case GameLog::Kind::DROP: tracker.clear(); break;
    case GameLog::Kind::RESTART: restart(); break;
    }
    return mEvents;
}

const GamePlay::Events& GamePlay::step(float dtSeconds)
{
    const Call call(*this, true);
    if (mLog) {
        // The log holds one step length: a host that changed it mid-game made a game it cannot say.
        if (mLog->steps == 0)
            mLog->setup.stepSeconds = dtSeconds;
        else if (dtSeconds != mLog->setup.stepSeconds)
            mLog->broken = true;
        ++mLog->steps;
    }
    GameStep::advance(clock, filling, progress.playTime, dtSeconds, mEvents.step);
    // This refers into mEvents itself. The operations below are nested and do not empty it, which
    // keeps the loop over the removals valid.
    const GameStep::Events& stepped = mEvents.step;
    // The rules, in the order the step met the events.
    if (stepped.clock.figureTimedOut)
        figureTimedOut();
    for (const FillingModel::Removal& removal : stepped.filling.removed) {
        fillingRemoved(removal.fill, removal.coveredCount);
        if (mEvents.boardCleared)
            return mEvents; // the step went no further
    }
    if (stepped.filling.fragmentsSwept)
        fragmentsRemoved();
    return mEvents;
}

void GamePlay::replay(const GameLog& log)
{
    replay(log, 0, log.steps);
}

void GamePlay::replay(const GameLog& log, int first, int end)
{
    // Inputs before the range are skipped as already played. With inputs at steps 3 and 7,
    // replay(log, 0, 5) plays the first and replay(log, 5, 10) the second.
    std::size_t next = 0;
    while (next < log.inputs.size() && log.inputs[next].step < first)
        ++next;
    for (int s = first; s < end; ++s) {
        for (; next < log.inputs.size() && log.inputs[next].step == s; ++next)
            input(log.inputs[next]);
        // The step length comes from this game's setup, not from the log passed in.
        step();
    }
    // Inputs numbered with the log's step count follow its last step. A range that ends earlier
    // leaves them, so a replay split in two plays them once.
    if (end < log.steps)
        return;
    for (; next < log.inputs.size(); ++next)
        input(log.inputs[next]);
}

void GamePlay::onNewTileDrawn(int x, int y, const FigureMask& mask)
{
    if (progress.currentFigure.isWhithinBoundingBox(mask))
        mEvents.traced.push_back(TracedTile{x, y});
    else
        refuseTrace();
}

// This is called by the tracker, and refuseTrace() clears that same tracker, so the trace is gone
// when the callback returns.
void GamePlay::onInvalidTile()
{
    refuseTrace();
}

const GamePlay::Events& GamePlay::refuseTrace()
{
    const Call call(*this);
    tracker.clear();
    mEvents.traceRefused = true;
    return mEvents;
}

const GamePlay::Events& GamePlay::checkDrawnFigure()
{
    const Call call(*this);
    const FiguresContainer& figure = progress.currentFigure;
    FigureMask traced = tracker.calculateFigure();
    const int result = figure.checkMath(traced);
    if (result == MATCH_FULL) {
        acceptedNewFigure();
    } else if (result == MATCH_PARTIAL && tracker.mStrokes < figure.mMaxStrokes) {
        return mEvents; // the trace may go on with another stroke
    } else {
        mEvents.shapeRefused = true;
        // The shape was calculated before refuseTrace() clears the tracker, and it is moved out
        // because nothing here needs it afterwards.
        mEvents.refusedShape = std::move(traced);
        refuseTrace();
    }
    return mEvents;
}

const GamePlay::Events& GamePlay::acceptedNewFigure()
{
    const Call call(*this);
    // The copy comes before the trace is cleared and before setupNewFigure() replaces the colour
    // it uses.
    tracker.copyNewFigureToBoard(progress.currentFigureColor);
    tracker.clear();
    // The scan reports into its own record, and each new filling then passes through
    // fillingCreated() for its outcome and bonus.
    FillingModel::Events scan;
    if (filling.detectFillings(progress.multiplier, scan))
        mEvents.fillingsChanged = true;
    for (const FillBlockBox& fill : scan.created)
        fillingCreated(fill);
    setupNewFigure();
    rules.figureAccepted();
    mEvents.figureAccepted = true;
    return mEvents;
}

const GamePlay::Events& GamePlay::fillingCreated(const FillBlockBox& fill)
{
    const Call call(*this);
    const FillingCreatedOutcome outcome = rules.fillingCreated(fill.replacement);
    mEvents.created.push_back(Created{fill, outcome});
    if (outcome.timeBonus != 0)
        applyTimeBonus(outcome.timeBonus);
    return mEvents;
}

const GamePlay::Events& GamePlay::setupNewFigure()
{
    const Call call(*this);
    // Figure first, then colour: the order the draws were always made in.
    if (!setup.figures.empty())
        progress.currentFigure =
            setup.figures[static_cast<std::size_t>(random.next() % static_cast<int>(setup.figures.size()))];
    // Both picks use the same sequence, and an empty list takes no draw, so emptying one shifts
    // the later draws. With 5 colours, a draw of 12 picks index 2.
    if (!setup.colors.empty())
        progress.currentFigureColor =
            setup.colors[static_cast<std::size_t>(random.next() % static_cast<int>(setup.colors.size()))];
    clock.restartFigureTime();
    mEvents.newFigure = true;
    return mEvents;
}

void GamePlay::applyTimeBonus(int seconds)
{
    // Besides setting the time, startClock() zeroes the figure's time and ends its blinking, so a
    // bonus also gives the current figure its full time again.
    clock.startClock(progress.gameType, GameRules::clockWithBonus(seconds, clock.mTimeLeft));
    mEvents.clockSet = true;
}

const GamePlay::Events& GamePlay::fillingRemoved(const FillBlockBox& fill, int coveredCount)
{
    const Call call(*this);
    const FillingRemovedOutcome outcome =
        rules.fillingRemoved(fill.points, fill.multiplier, fill.area, coveredCount, board.mPlayableCount);
    mEvents.removed.push_back(Removed{fill, outcome});
    // A removal that clears the board does not apply its own time bonus; boardClearedWithinTime()
    // applies the one from its own outcome.
    if (outcome.boardCleared)
        boardClearedWithinTime();
    else if (outcome.timeBonus != 0)
        applyTimeBonus(outcome.timeBonus);
    return mEvents;
}

const GamePlay::Events& GamePlay::boardClearedWithinTime()
{
    const Call call(*this);
    // The faster pace first: the line's restart reads it for the next board.
    const BoardClearedOutcome outcome = rules.boardCleared();
    // Seeing this flag, step() leaves out the remaining removals and the fragments, which belong
    // to the grid emptied below.
    mEvents.boardCleared = true;
    mEvents.cleared = outcome;
    board.clearGrid();
    tracker.clear();
    filling.restartLine();
    setupNewFigure();
    if (outcome.timeBonus != 0)
        applyTimeBonus(outcome.timeBonus);
    return mEvents;
}

const GamePlay::Events& GamePlay::figureTimedOut()
{
    const Call call(*this);
    rules.figureTimedOut();
    // The draw also zeroes the figure's time; otherwise the clock would report the timeout again
    // on the next step.
    setupNewFigure();
    mEvents.figureTimedOut = true;
    return mEvents;
}

const GamePlay::Events& GamePlay::fragmentsRemoved()
{
    const Call call(*this);
    rules.fragmentsRemoved();
    mEvents.fragmentsRemoved = true;
    return mEvents;
}

const GamePlay::Events& GamePlay::restart()
{
    // The draws are not set back, so a restarted game goes on with the next figures of the
    // sequence.
    const Call call(*this);
    rules.restartRules();
    board.clearGrid();
    tracker.clear();
    // The timer is set running again here, so a game that had ended no longer reports ended().
    clock.startClock(progress.gameType, rules.clockStart());
    mEvents.clockSet = true;
    filling.restartLine();
    setupNewFigure();
    mEvents.restarted = true;
    return mEvents;
}

std::string GamePlay::canonicalState() const
{
    const auto fixed = [](double value) {
        char text[64];
        std::snprintf(text, sizeof text, "%.3f", value);
        return std::string(text);
    };
    std::ostringstream text;
    const GameProgress& g = progress;
    const bool over = ended();
    text << "scene " << (over ? "GameSummary" : "GameScene") << "\n";
    // The values and the names below are paired by position, so a new field must go to the same
    // place in both arrays.
    const int fields[] = {g.score,         g.multiplier,   g.maxMultiplier, g.clearedCoverage,  g.boardCoverage,
                          g.blocksCreated, g.largestBlock, g.figuresDrawn,  g.highestMultiplier};
    const char* const names[] = {"score",         "multiplier",   "maxMultiplier", "clearedCoverage",  "boardCoverage",
                                 "blocksCreated", "largestBlock", "figuresDrawn",  "highestMultiplier"};
    for (std::size_t i = 0; i < sizeof fields / sizeof fields[0]; ++i)
        text << names[i] << " " << fields[i] << "\n";
    text << "nextLevelUnlocked " << g.nextLevelUnlocked << "\n";
    text << "playTime " << fixed(g.playTime) << "\n";
    if (over)
        return text.str(); // the summary shows no board
    text << "timeLeft " << fixed(clock.mTimeLeft) << "\n";
    text << "board " << board.mWidth << "x" << board.mHeight << " covered " << board.mCoveredCount << "\n";
    for (int y = 0; y < board.mHeight; ++y) {
        text << "tiles ";
        for (int x = 0; x < board.mWidth; ++x) {
            const TILE_STATE state = board.mTileStates[x][y];
            // Any state other than blocked or free is written as 'o', so the text does not tell
            // such states apart.
            text << (state == TILE_BLOCK ? 'X' : state == TILE_FREE ? '.' : 'o');
        }
        text << "\n";
    }
    for (int y = 0; y < board.mHeight; ++y) {
        text << "cover ";
        for (int x = 0; x < board.mWidth; ++x)
            text << (board.mCovered[x][y] ? '#' : '.');
        text << "\n";
    }
    for (const FillBlockBox& fill : filling.mFillings)
        text << "filling " << fill.left << "," << fill.top << " " << fill.width << "x" << fill.height << " x"
             << fill.multiplier << "\n";
    return text.str();
}

std::uint64_t GamePlay::hashOf(const std::string& text)
{
    std::uint64_t hash = 14695981039346656037ULL;
    // Reading the bytes as unsigned keeps those above 127 from being sign-extended into the upper
    // bits, where the hash would differ between platforms. The multiplication wraps modulo 2^64,
    // which unsigned arithmetic defines.
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    return hash;
}
