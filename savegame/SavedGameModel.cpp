#include "savegame/SavedGameModel.h"

#include <algorithm>
#include <cmath>

#include "app/GameContainer.h"
#include "figures/FingerTracker.h"
#include "levels/LevelsContainer.h"
#include "levels/LevelsLoader.h"
#include "model/BoardGrid.h"
#include "model/FillingModel.h"
#include "model/GameClock.h"
#include "model/RandomSource.h"
#include "model/TileBlock.h"
#include "session/GameSession.h"

namespace {

bool sameFigure(const FiguresContainer& a, const FiguresContainer& b)
{
    return a.mMaxStrokes == b.mMaxStrokes && a.mRotations.size() == b.mRotations.size() &&
           (a.mRotations.empty() || (a.mRotations.front().mGrid == b.mRotations.front().mGrid));
}

} // namespace

void SavedGameModel::capture(const GameSession& session, const BoardGrid& board, const FillingModel& filling,
                             const GameClock& clock, const FingerTracker& tracker, SavedGame& r)
{
    const GameContainer& game = *session.game;
    const LevelsLoader* level = game.currentLevel;
    r.levelIndex = level ? static_cast<std::int32_t>(level->mId) : -1;
    r.gameType = game.gameType;
    r.gameTime = game.gameTime;
    r.tileSize = board.mTileSize;

    r.multiplier = game.multiplier;
    r.maxMultiplier = game.maxMultiplier;
    r.score = game.score;
    r.clearedCoverage = game.clearedCoverage;
    r.boardCoverage = game.boardCoverage;
    r.nextLevelUnlocked = game.nextLevelUnlocked;
    r.newHighScore = game.newHighScore;
    r.playTime = game.playTime;
    r.blocksCreated = game.blocksCreated;
    r.largestBlock = game.largestBlock;
    r.figuresDrawn = game.figuresDrawn;
    r.highestMultiplier = game.highestMultiplier;
    r.lineSpeed = session.pace.lineSpeed;
    r.fillTime = session.pace.fillTime;
    r.restartedScore = session.restartedScore;
    r.restartedCover = session.restartedCover;

    r.figureIndex = -1;
    if (level)
        for (std::size_t i = 0; i < level->mFigures.size(); ++i)
            if (sameFigure(level->mFigures[i], game.currentFigure)) {
                r.figureIndex = static_cast<std::int32_t>(i);
                break;
            }
    r.figureColor = game.currentFigureColor;
    r.random = RandomSource::state();

    r.width = board.mWidth;
    r.height = board.mHeight;
    r.nextBlockId = TileBlock::sTileBlockIdCounter;
    r.cells.assign(static_cast<std::size_t>(board.mWidth * board.mHeight), SavedGame::Cell());
    r.blocks.clear();
    // Blocks in the order their first cell is met, each once.
    std::vector<const TileBlock*> seen;
    for (int x = 0; x < board.mWidth; ++x)
        for (int y = 0; y < board.mHeight; ++y) {
            SavedGame::Cell& cell = r.cells[static_cast<std::size_t>(x * board.mHeight + y)];
            cell.state = static_cast<std::uint8_t>(board.mTileStates[x][y]);
            cell.covered = board.mCovered[x][y];
            const TileBlock* block = board.mBlocks[x][y].get();
            if (!block)
                continue;
            std::size_t index = 0;
            while (index < seen.size() && seen[index] != block)
                ++index;
            if (index == seen.size()) {
                seen.push_back(block);
                SavedGame::Block saved;
                saved.id = block->mId;
                saved.initialBlocks = block->mInitialBlocks;
                saved.blocksCount = block->mBlocksCount;
                saved.lastLinePass = block->mLastLinePass;
                saved.age = block->mAge;
                saved.appearing = block->mAppearing;
                saved.appearedTiles = block->mAppearedTiles;
                saved.baseColor = block->mBaseColor;
                saved.color = block->mColor;
                saved.paleColor = block->mPaleColor;
                r.blocks.push_back(saved);
            }
            cell.block = static_cast<std::int32_t>(index);
        }
    r.tracedCells.clear();
    for (int x = 0; x < static_cast<int>(tracker.mTraced.size()); ++x)
        for (int y = 0; y < static_cast<int>(tracker.mTraced[static_cast<std::size_t>(x)].size()); ++y)
            if (tracker.mTraced[x][y])
                r.tracedCells.push_back(x * board.mHeight + y);
    r.strokes = tracker.mStrokes;

    r.fillings.clear();
    for (const FillBlockBox& f : filling.mFillings) {
        SavedGame::Fill saved;
        saved.left = f.left;
        saved.top = f.top;
        saved.width = f.width;
        saved.height = f.height;
        saved.targetHeight = f.targetHeight;
        saved.currentHeight = f.currentHeight;
        saved.growDuration = f.growDuration;
        saved.growElapsed = f.growElapsed;
        saved.growing = f.growing;
        saved.lastLinePass = f.lastLinePass;
        saved.flashing = f.flashing;
        saved.flashElapsed = f.flashElapsed;
        saved.replacement = f.replacement;
        saved.points = f.points;
        saved.multiplier = f.multiplier;
        r.fillings.push_back(saved);
    }
    r.lineX = filling.mLineX;
    r.linePass = filling.mLinePass;
    r.lineFading = filling.mLineFading;
    r.lastAgedColumn = filling.mLastAgedColumn;
    r.walkSpeed = filling.mWalkSpeed;
    r.timeLeft = clock.mTimeLeft;
    r.timerRunning = clock.mTimerRunning;
    r.figureTime = clock.mFigureTime;
    r.blinking = clock.mBlinking;
}

LevelsLoader* SavedGameModel::levelOf(const SavedGame& r)
{
    const LevelsContainer* catalogue = LevelsContainer::singleton();
    if (r.levelIndex < 0 || r.levelIndex >= static_cast<int>(catalogue->mLevels.size()))
        return nullptr;
    return catalogue->mLevels[static_cast<std::size_t>(r.levelIndex)];
}

void SavedGameModel::chooseGame(const SavedGame& r, GameContainer& game)
{
    game.currentLevel = levelOf(r);
    game.gameType = static_cast<GameContainer::GAME_TYPE>(r.gameType);
    game.gameTime = r.gameTime;
    game.isPaused = false;
}

void SavedGameModel::restore(const SavedGame& r, GameSession& session, BoardGrid& board, FillingModel& filling,
                             FingerTracker& tracker, const eng::Size& window)
{
    GameContainer& game = *session.game;
    LevelsLoader* level = levelOf(r);
    session.pace.lineSpeed = r.lineSpeed;
    session.pace.fillTime = r.fillTime;
    session.restartedScore = r.restartedScore;
    session.restartedCover = r.restartedCover;

    game.multiplier = r.multiplier;
    game.maxMultiplier = r.maxMultiplier;
    game.score = r.score;
    game.clearedCoverage = r.clearedCoverage;
    game.boardCoverage = r.boardCoverage;
    game.nextLevelUnlocked = r.nextLevelUnlocked;
    game.newHighScore = r.newHighScore;
    game.playTime = r.playTime;
    game.blocksCreated = r.blocksCreated;
    game.largestBlock = r.largestBlock;
    game.figuresDrawn = r.figuresDrawn;
    game.highestMultiplier = r.highestMultiplier;
    game.currentFigure = level->mFigures[static_cast<std::size_t>(r.figureIndex)];
    game.currentFigureColor = r.figureColor;
    RandomSource::restoreState(r.random);

    // Positions and speeds in points hold for the window they were measured in; on another one
    // (another resource set) they are carried over in tiles.
    const bool sameGeometry = SavedGameModel::sameGeometry(r, board, window);
    const float scale = board.mTileSize / r.tileSize;

    board.clearGrid();
    std::vector<my_shared_ptr<TileBlock>> blocks;
    blocks.reserve(r.blocks.size());
    for (const SavedGame::Block& saved : r.blocks) {
        my_shared_ptr<TileBlock> block(TileBlock::tile());
        block->mId = saved.id;
        block->mInitialBlocks = saved.initialBlocks;
        block->mBlocksCount = saved.blocksCount;
        block->mLastLinePass = saved.lastLinePass;
        block->mAge = saved.age;
        block->mAppearing = saved.appearing;
        block->mAppearedTiles = saved.appearedTiles;
        block->mBaseColor = saved.baseColor;
        block->mColor = saved.color;
        block->mPaleColor = saved.paleColor;
        blocks.push_back(block);
    }
    TileBlock::sTileBlockIdCounter = r.nextBlockId;
    for (int x = 0; x < board.mWidth; ++x)
        for (int y = 0; y < board.mHeight; ++y) {
            const SavedGame::Cell& cell = r.cells[static_cast<std::size_t>(x * board.mHeight + y)];
            board.mTileStates[x][y] = static_cast<TILE_STATE>(cell.state);
            board.mCovered[x][y] = cell.covered;
            if (cell.block >= 0)
                board.mBlocks[x][y] = blocks[static_cast<std::size_t>(cell.block)];
        }
    tracker.clear();
    for (std::int32_t traced : r.tracedCells) {
        const int x = traced / board.mHeight;
        const int y = traced % board.mHeight;
        tracker.mTraced[x][y] = true;
        tracker.mMinX = std::min(tracker.mMinX, x);
        tracker.mMaxX = std::max(tracker.mMaxX, x);
        tracker.mMinY = std::min(tracker.mMinY, y);
        tracker.mMaxY = std::max(tracker.mMaxY, y);
    }
    tracker.mStrokes = r.strokes;
    tracker.mFingerDown = false;

    filling.restartLine();
    for (const SavedGame::Fill& saved : r.fillings) {
        FillBlockBox fill(BoundingBox::fromSize(saved.left, saved.top, saved.width, saved.height), &board);
        if (sameGeometry) {
            fill.targetHeight = saved.targetHeight;
            fill.currentHeight = saved.currentHeight;
        } else {
            fill.currentHeight = std::min(saved.currentHeight * scale, fill.targetHeight);
        }
        fill.growDuration = saved.growDuration;
        fill.growElapsed = saved.growElapsed;
        fill.growing = saved.growing;
        fill.lastLinePass = saved.lastLinePass;
        fill.flashing = saved.flashing;
        fill.flashElapsed = saved.flashElapsed;
        fill.replacement = saved.replacement;
        fill.points = saved.points;
        fill.multiplier = saved.multiplier;
        filling.mFillings.push_back(fill);
    }
    filling.mLineX = sameGeometry ? r.lineX : r.lineX * scale;
    filling.mLinePass = r.linePass;
    filling.mLineFading = r.lineFading;
    filling.mLastAgedColumn = r.lastAgedColumn;
    // Elsewhere the line's speed comes from the pace the record brought, not the level's first.
    filling.mWalkSpeed = sameGeometry ? r.walkSpeed : board.mTileSize * r.lineSpeed;
    filling.mWalkHalfSpeed = filling.mWalkSpeed / 2;
}

bool SavedGameModel::sameGeometry(const SavedGame& r, const BoardGrid& board, const eng::Size& window)
{
    return r.tileSize == board.mTileSize && r.windowWidth == window.width && r.windowHeight == window.height;
}
