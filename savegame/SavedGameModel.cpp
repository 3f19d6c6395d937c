/*
 * Copies a running game's model into a flat record and writes such a record back over a game.
 * Capturing turns the shared block pointers of the grid into indices into a list; restoring builds
 * the blocks from that list and points the cells at them again. The check for a misfit belongs
 * between the two: restoring indexes the figures and the cells on the strength of what it has
 * established. Cells are numbered column by column throughout.
 */
#include "savegame/SavedGameModel.h"

#include <algorithm>

#include "figures/FiguresContainer.h"
#include "figures/FingerTracker.h"
#include "model/BoardGrid.h"
#include "model/FillingModel.h"
#include "model/GameClock.h"
#include "model/GamePlay.h"
#include "model/GameRules.h"
#include "model/Random48.h"
#include "model/TileBlock.h"

namespace {

// Compares the stroke limit, the number of rotations and the grid of the first rotation only. Two
// figures without rotations match on the limit alone; the empty test keeps front() from being
// called on an empty list.
bool sameFigure(const FiguresContainer& a, const FiguresContainer& b)
{
    return a.mMaxStrokes == b.mMaxStrokes && a.mRotations.size() == b.mRotations.size() &&
           (a.mRotations.empty() || (a.mRotations.front().mGrid == b.mRotations.front().mGrid));
}

// Column by column: on a board 8 tiles high, the cell at 3,5 is 3 * 8 + 5 = 29. Both factors are
// widened before multiplying, so the product is not computed in int.
std::size_t cellIndex(int x, int y, int height)
{
    return static_cast<std::size_t>(x) * static_cast<std::size_t>(height) + static_cast<std::size_t>(y);
}

} // namespace

// The pointers lead into `game` itself, so the parts must not outlive it. The window keeps its
// default.
SavedGameModel::Parts SavedGameModel::partsOf(GamePlay& game)
{
    Parts parts;
    parts.rules = &game.rules;
    parts.board = &game.board;
    parts.filling = &game.filling;
    parts.clock = &game.clock;
    parts.tracker = &game.tracker;
    parts.random = &game.random;
    parts.figures = &game.setup.figures;
    return parts;
}

// Reads the game without changing it. The record's lists are cleared or reassigned before they are
// filled, so a record that was used before can be passed again.
void SavedGameModel::capture(const Parts& game, SavedGame& r)
{
    const GameProgress& progress = *game.rules->progress;
    const BoardGrid& board = *game.board;
    const FillingModel& filling = *game.filling;
    const GameClock& clock = *game.clock;
    const FingerTracker& tracker = *game.tracker;

    r.gameType = progress.gameType;
    r.gameTime = progress.gameTime;
    r.windowWidth = game.window.width;
    r.windowHeight = game.window.height;
    r.tileSize = board.mTileSize;

    r.multiplier = progress.multiplier;
    r.maxMultiplier = progress.maxMultiplier;
    r.score = progress.score;
    r.clearedCoverage = progress.clearedCoverage;
    r.boardCoverage = progress.boardCoverage;
    r.nextLevelUnlocked = progress.nextLevelUnlocked;
    r.newHighScore = progress.newHighScore;
    r.playTime = progress.playTime;
    r.blocksCreated = progress.blocksCreated;
    r.largestBlock = progress.largestBlock;
    r.figuresDrawn = progress.figuresDrawn;
    r.highestMultiplier = progress.highestMultiplier;
    r.lineSpeed = game.rules->pace.lineSpeed;
    r.fillTime = game.rules->pace.fillTime;
    r.restartedScore = game.rules->restartedScore;
    r.restartedCover = game.rules->restartedCover;

    // The first equal figure wins. With no list or no match the index stays -1, a record that
    // misfit refuses.
    r.figureIndex = -1;
    if (game.figures)
        for (std::size_t i = 0; i < game.figures->size(); ++i)
            if (sameFigure((*game.figures)[i], progress.currentFigure)) {
                r.figureIndex = static_cast<std::int32_t>(i);
                break;
            }
    r.figureColor = progress.currentFigureColor;
    r.random = game.random->words();

    r.width = board.mWidth;
    r.height = board.mHeight;
    // The counter is static, shared by all blocks, so it is saved beside the grid and not with one
    // block.
    r.nextBlockId = TileBlock::sTileBlockIdCounter;
    // Resets each cell first: the loop below skips the block index of a cell that has no block,
    // which then keeps the default given here.
    r.cells.assign(static_cast<std::size_t>(board.mWidth) * static_cast<std::size_t>(board.mHeight), SavedGame::Cell());
    r.blocks.clear();
    // Blocks in the order their first cell is met, each once.
    std::vector<const TileBlock*> seen;
    for (int x = 0; x < board.mWidth; ++x)
        for (int y = 0; y < board.mHeight; ++y) {
            SavedGame::Cell& cell = r.cells[cellIndex(x, y, board.mHeight)];
            cell.state = static_cast<std::uint8_t>(board.mTileStates[x][y]);
            cell.covered = board.mCovered[x][y];
            const TileBlock* block = board.mBlocks[x][y].get();
            if (!block)
                continue;
            // Looks the block up by address, not by id. `seen` and `r.blocks` grow together, so a
            // place in one is the place in the other. If one block covers the first two cells and
            // another the third, the cells get 0, 0 and 1, and two blocks are stored.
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
    // Only the marked cells are stored, as x * height + y, the order cellIndex uses. The tracker's
    // bounds are left out because restore works them out again from these cells.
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

// Returns the first mismatch it meets, and the order matters: the board sizes must agree before
// the cells are walked, because the loop indexes the record's cells by the board's own width and
// height.
std::string SavedGameModel::misfit(const SavedGame& r, const Parts& game)
{
    const GameProgress& progress = *game.rules->progress;
    const BoardGrid& board = *game.board;
    if (r.gameType != progress.gameType || r.gameTime != progress.gameTime)
        return "it was saved in another mode or with another time";
    if (r.width != board.mWidth || r.height != board.mHeight)
        return "its board is " + std::to_string(r.width) + " x " + std::to_string(r.height) + " tiles, this one " +
               std::to_string(board.mWidth) + " x " + std::to_string(board.mHeight);
    // Only the presence of a tile has to agree. Any other difference in state passes, being part
    // of what restore writes.
    for (int x = 0; x < board.mWidth; ++x)
        for (int y = 0; y < board.mHeight; ++y)
            if ((r.cells[cellIndex(x, y, board.mHeight)].state == TILE_NONE) != (board.mTileStates[x][y] == TILE_NONE))
                return "its board has other tiles than this one at " + std::to_string(x) + "," + std::to_string(y);
    // Refusing a missing list and an index outside it here is what lets restore take the figure
    // without a test.
    if (!game.figures || r.figureIndex < 0 || r.figureIndex >= static_cast<int>(game.figures->size()))
        return "its figure is not one of this level's";
    // The right and bottom edges are exclusive: on a board 10 wide, a filling at left 7 may be 3
    // wide (7 + 3 = 10) but not 4.
    for (const SavedGame::Fill& f : r.fillings)
        if (f.left < 0 || f.top < 0 || f.width < 1 || f.height < 1 || f.left + f.width > board.mWidth ||
            f.top + f.height > board.mHeight)
            return "a filling lies off the board";
    return {};
}

// Call it only with a record for which misfit returned an empty string. The game type and time are
// not written, since misfit has already required them to be equal.
void SavedGameModel::restore(const SavedGame& r, const Parts& game)
{
    GameRules& rules = *game.rules;
    GameProgress& progress = *rules.progress;
    BoardGrid& board = *game.board;
    FillingModel& filling = *game.filling;
    FingerTracker& tracker = *game.tracker;

    rules.pace.lineSpeed = r.lineSpeed;
    rules.pace.fillTime = r.fillTime;
    rules.restartedScore = r.restartedScore;
    rules.restartedCover = r.restartedCover;

    progress.multiplier = r.multiplier;
    progress.maxMultiplier = r.maxMultiplier;
    progress.score = r.score;
    progress.clearedCoverage = r.clearedCoverage;
    progress.boardCoverage = r.boardCoverage;
    progress.nextLevelUnlocked = r.nextLevelUnlocked;
    progress.newHighScore = r.newHighScore;
    progress.playTime = r.playTime;
    progress.blocksCreated = r.blocksCreated;
    progress.largestBlock = r.largestBlock;
    progress.figuresDrawn = r.figuresDrawn;
    progress.highestMultiplier = r.highestMultiplier;
    progress.currentFigure = (*game.figures)[static_cast<std::size_t>(r.figureIndex)];
    progress.currentFigureColor = r.figureColor;
    game.random->setWords(r.random);

    // Positions and speeds in points hold for the window they were measured in; on another one
    // (another resource set) they are carried over in tiles.
    const bool same = sameGeometry(r, game);
    // Points now per point then: a record made with tiles of 40 on a board with tiles of 60 gives
    // 1.5, so a height of 80, two tiles, becomes 120, still two tiles.
    const float scale = board.mTileSize / r.tileSize;

    // Must come before the cells are written: the loop below sets a block only where the record
    // names one and would leave an old block in place elsewhere.
    board.clearGrid();
    std::vector<my_shared_ptr<TileBlock>> blocks;
    blocks.reserve(r.blocks.size());
    // One object per saved block, in the record's order, so that a cell's index finds its block
    // directly.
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
    // Set after the blocks are made, so the record's value stands whatever making them does to the
    // counter.
    TileBlock::sTileBlockIdCounter = r.nextBlockId;
    for (int x = 0; x < board.mWidth; ++x)
        for (int y = 0; y < board.mHeight; ++y) {
            const SavedGame::Cell& cell = r.cells[cellIndex(x, y, board.mHeight)];
            board.mTileStates[x][y] = static_cast<TILE_STATE>(cell.state);
            board.mCovered[x][y] = cell.covered;
            // Cells with the same index get the same object, which restores the sharing that
            // capture recognises by address.
            if (cell.block >= 0)
                board.mBlocks[x][y] = blocks[static_cast<std::size_t>(cell.block)];
        }
    // The count of covered tiles follows the cells (the removal that covers the last one clears
    // the board).
    board.recountCovered();
    // Clearing first lets the bounds grow from the traced cells alone. With a height of 10, cells
    // 23 and 31 are 2,3 and 3,1, giving x from 2 to 3 and y from 1 to 3.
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

    // Goes before the fillings and the line's fields, so that the record's values overwrite what
    // it resets.
    filling.restartLine();
    for (const SavedGame::Fill& saved : r.fillings) {
        FillBlockBox fill(BoundingBox::fromSize(saved.left, saved.top, saved.width, saved.height), &board);
        // In another geometry the target height set by the constructor is kept, and the current
        // height is scaled but capped at it: 80 at a scale of 1.5 is 120, cut to 110 if that is
        // the target. Where only the window differs the scale is 1, yet this branch is still
        // taken.
        if (same) {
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
    filling.mLineX = same ? r.lineX : r.lineX * scale;
    filling.mLinePass = r.linePass;
    filling.mLineFading = r.lineFading;
    filling.mLastAgedColumn = r.lastAgedColumn;
    // Elsewhere the line's speed comes from the pace the record brought, not the level's first.
    filling.mWalkSpeed = same ? r.walkSpeed : board.mTileSize * r.lineSpeed;
    // Derived from the speed just chosen, so it is not part of the record.
    filling.mWalkHalfSpeed = filling.mWalkSpeed / 2;

    GameClock& clock = *game.clock;
    // Starts the clock before the other fields are set, so that the record's running, figure time
    // and blinking values have the last word.
    clock.startClock(progress.gameType, r.timeLeft);
    clock.mTimerRunning = r.timerRunning;
    clock.mFigureTime = r.figureTime;
    clock.mBlinking = r.blinking;
}

// Exact comparison suits the tile size, as capture copies it unchanged. One differing value is
// enough to send restore down the scaling path.
bool SavedGameModel::sameGeometry(const SavedGame& r, const Parts& game)
{
    return r.tileSize == game.board->mTileSize && r.windowWidth == game.window.width &&
           r.windowHeight == game.window.height;
}
