#include "model/GamePlay.h"

#include <cstdio>
#include <sstream>

GamePlay::GamePlay(const GameLog::Setup& gameSetup) : setup(gameSetup), rules(progress)
{
    random.setWords(setup.random);
    board.mTileSize = setup.tileSize;
    board.mBorderWidth = setup.borderWidth;
    board.mLineWidth = setup.lineWidth;
    const int width = setup.map.empty() ? 0 : static_cast<int>(setup.map.front().size());
    const int height = static_cast<int>(setup.map.size());
    board.resizeGrids(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (setup.map[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == 'X') {
                board.mTileStates[x][y] = TILE_FREE;
                ++board.mPlayableCount;
            }
    board.mLineStartX = setup.lineStartX;
    board.mLineEndX = setup.lineEndX;

    progress.gameType = static_cast<GameProgress::GAME_TYPE>(setup.gameType);
    progress.gameTime = setup.gameTime;
    rules.startRules(setup.facts);
    filling.setPace(&rules.pace);
    filling.attach(&board);
    tracker.initialize(&board, this);
    clock.startClock(progress.gameType, rules.clockStart());
    setupNewFigure();
}

void GamePlay::input(const GameLog::Input& in)
{
    switch (in.kind) {
    case GameLog::Kind::DOWN: tracker.mFingerDown = true; break;
    case GameLog::Kind::MOVE: tracker.draw(in.x, in.y); break;
    case GameLog::Kind::LIFT:
        ++tracker.mStrokes;
        checkDrawnFigure();
        break;
    case GameLog::Kind::DROP: tracker.clear(); break;
    case GameLog::Kind::RESTART: restart(); break;
    }
}

GameStep::Events GamePlay::step()
{
    GameStep::Events events = GameStep::advance(clock, filling, progress.playTime, setup.stepSeconds);
    if (events.clock.figureTimedOut) {
        rules.figureTimedOut();
        setupNewFigure();
    }
    for (const FillingModel::Removal& removal : events.filling.removed) {
        const FillBlockBox& fill = removal.fill;
        const FillingRemovedOutcome outcome =
            rules.fillingRemoved(fill.points, fill.multiplier, fill.area, removal.coveredCount, board.mPlayableCount);
        if (outcome.boardCleared) {
            boardClearedWithinTime();
            return events;
        }
        if (outcome.timeBonus != 0)
            applyTimeBonus(outcome.timeBonus);
    }
    if (events.filling.fragmentsSwept)
        rules.fragmentsRemoved();
    return events;
}

void GamePlay::replay(const GameLog& log)
{
    replay(log, 0, log.steps);
}

void GamePlay::replay(const GameLog& log, int first, int end)
{
    std::size_t next = 0;
    while (next < log.inputs.size() && log.inputs[next].step < first)
        ++next;
    for (int s = first; s < end; ++s) {
        for (; next < log.inputs.size() && log.inputs[next].step == s; ++next)
            input(log.inputs[next]);
        step();
    }
    if (end < log.steps)
        return;
    for (; next < log.inputs.size(); ++next)
        input(log.inputs[next]);
}

void GamePlay::onNewTileDrawn(int, int, const FigureMask& mask)
{
    if (!progress.currentFigure.isWhithinBoundingBox(mask))
        onInvalidTile();
}

void GamePlay::onInvalidTile()
{
    tracker.clear();
}

void GamePlay::checkDrawnFigure()
{
    const FiguresContainer& figure = progress.currentFigure;
    const int result = figure.checkMath(tracker.calculateFigure());
    if (result == MATCH_FULL)
        acceptedNewFigure();
    else if (result == MATCH_PARTIAL && tracker.mStrokes < figure.mMaxStrokes)
        return; // the trace may go on with another stroke
    else
        onInvalidTile();
}

void GamePlay::acceptedNewFigure()
{
    tracker.copyNewFigureToBoard(progress.currentFigureColor);
    tracker.clear();
    FillingModel::Events events;
    filling.detectFillings(progress.multiplier, events);
    for (const FillBlockBox& fill : events.created) {
        const FillingCreatedOutcome outcome = rules.fillingCreated(fill.replacement);
        if (outcome.timeBonus != 0)
            applyTimeBonus(outcome.timeBonus);
    }
    setupNewFigure();
    rules.figureAccepted();
}

void GamePlay::setupNewFigure()
{
    // Figure first, then colour: the order the draws were always made in.
    if (!setup.figures.empty())
        progress.currentFigure =
            setup.figures[static_cast<std::size_t>(random.next() % static_cast<int>(setup.figures.size()))];
    if (!setup.colors.empty())
        progress.currentFigureColor =
            setup.colors[static_cast<std::size_t>(random.next() % static_cast<int>(setup.colors.size()))];
    clock.restartFigureTime();
}

void GamePlay::applyTimeBonus(int seconds)
{
    clock.startClock(progress.gameType, GameRules::clockWithBonus(seconds, clock.mTimeLeft));
}

void GamePlay::boardClearedWithinTime()
{
    const BoardClearedOutcome outcome = rules.boardCleared();
    board.clearGrid();
    tracker.clear();
    filling.restartLine();
    setupNewFigure();
    if (outcome.timeBonus != 0)
        applyTimeBonus(outcome.timeBonus);
}

void GamePlay::restart()
{
    rules.restartRules();
    board.clearGrid();
    tracker.clear();
    clock.startClock(progress.gameType, rules.clockStart());
    filling.restartLine();
    setupNewFigure();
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
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    return hash;
}
