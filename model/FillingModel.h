#pragma once

#include <cstddef>
#include <list>
#include <unordered_set>
#include <vector>

#include "engine/base/Color.h"
#include "model/BoardGrid.h"
#include "model/BoundingBox.h"
#include "model/FillBlockBox.h"
#include "model/FillScan.h"
#include "model/GamePace.h"

// The fillings of one board as the rules see them: finding solid rectangles of blocks (at least
// 3 × 3) after each accepted figure and weighing them against the fillings that exist; and the
// walking line that sweeps the board, grows the fillings, removes the grown ones it reaches and
// ages the fragments. What happened comes back as Events once an operation has finished, never
// as calls into the middle of its loops. The filling node (Filling) derives from it and draws.
class FillingModel {
public:
    using TileGrid = std::vector<std::vector<TILE_STATE>>;

    // A fragment tile the line aged: its block's age now and the colour its sprite goes to (the
    // block's base colour from the blinking age on).
    struct AgedTile {
        int x;
        int y;
        int age;
        eng::RgbColor color;
    };
    // A filling the line removed, with the covered tiles of the board right after it.
    struct Removal {
        FillBlockBox fill;
        int coveredCount;
    };
    // What one operation did, in the order it happened.
    struct Events {
        std::vector<FillBlockBox> created; // scored, in the order they were added
        bool lineWrapped = false; // a new pass began at the start of the board
        bool lineFadingStarted = false; // less than a second of travel left
        std::vector<Removal> removed; // their tiles are covered already
        // The last removal covered the last tile: nothing else of the step ran, and the board
        // waits to be cleared and the line restarted.
        bool boardCleared = false;
        std::vector<AgedTile> aged;
        // An over-aged fragment outside every filling swept every such fragment away.
        bool fragmentsSwept = false;
        std::vector<BoardGrid::RemovedTile> sweptTiles;

        // Empty again, the lists keeping their room.
        void clear();
    };

    // From this age on a fragment blinks; past it, one met outside the fillings clears them all.
    static constexpr int kFragmentBlinkAge = 7;

    // The grid it works on (not owned), the line at its start, nothing found yet.
    void attach(BoardGrid* grid);

    // --- the step ---
    // Moves the line, wraps it round at the end of a pass (one more pass) and notes the start of
    // its fade in the last second of travel.
    void advanceLine(float dtSeconds, Events& events);
    // Grows the fillings and removes the grown ones the line reaches in a new pass, covering
    // their tiles; stops at a removal that covers the board's last tile.
    void advanceFillings(float dtSeconds, Events& events);
    // Ages the fragments in the column the line has just entered, once per pass; an over-aged
    // one outside the fillings sweeps all of them away.
    void ageFragments(Events& events);
    // The three in that order; the fragments are not aged once the board is all covered. The
    // second form adds to `events`.
    Events advance(float dtSeconds);
    void advance(float dtSeconds, Events& events);

    // Forgets every filling and starts the line again from its first pass, at the game's pace.
    void restartLine();
    // The running game's pace, read at attach, restart and by every new filling; not owned.
    // Without one, fallbackPace(): none (the line stands, fillings are full at once) unless a
    // view knows better.
    void setPace(const GamePace* pace);
    GamePace pace() const;
    virtual GamePace fallbackPace() const { return GamePace{}; }
    virtual ~FillingModel() = default;

    // --- detection ---
    // Scans the grid for candidates and turns the ones that survive into fillings scored at
    // `multiplier`; they come back in events.created. True when a filling was created or replaced.
    bool detectFillings(int multiplier, Events& events);
    // Add the candidates whose top-left cell is (x, y): findVertical bounds the width by the
    // adjacent columns that reach three blocks down and the height by the shortest of them,
    // findHorizontal the same with rows and columns exchanged.
    void findHorizontal(const TileGrid& grid, int x, int y);
    void findVertical(const TileGrid& grid, int x, int y);
    // Appends the box unless an equal one is already a candidate, in constant time.
    void addUniqueBoundingBox(BoundingBox const& box);
    // Weighs one candidate against the fillings; may create a filling or replace one.
    void tryAddNewFilling(BoundingBox const& box);
    // Some filling other than `fill` (by corners) overlaps `box` without lying inside it.
    bool intersectWithDifferenFill(BoundingBox const& box, FillBlockBox const& fill) const;
    // A filling built from `box` replaces `old` and swallows every filling inside it.
    void replaceFillBlocks(FillBlockBox const& old, BoundingBox const& box);
    // Removes the fillings with the corners of the first one equal to `fill`; none if no match.
    void fillBlockListRemove(FillBlockBox const& fill);
    // Removes every filling inside `fill`, except those with exactly its corners.
    void removeEvrythingInside(FillBlockBox const& fill);
    // Scores a copy of the filling at the scan's multiplier and appends it; it is reported in
    // the scan's events.
    void onFilledBlockCreated(FillBlockBox const& fill);
    // Cell (x, y) lies in some filling, its border cells included.
    bool pointInsideFilling(int x, int y) const;
    // A filling of `box` at the current pace.
    FillBlockBox newFilling(BoundingBox const& box) const;

    BoardGrid* mGrid = nullptr;
    std::vector<BoundingBox> mCandidates; // scratch space of one scan
    std::list<FillBlockBox> mFillings; // oldest first
    bool mFillingChanged = false;
    float mLineX = 0.0f;
    int mLinePass = 0;
    bool mLineFading = false;
    int mLastAgedColumn = -1;
    float mWalkSpeed = 0.0f; // points per second
    float mWalkHalfSpeed = 0.0f;
    // The multiplier the current scan scores new fillings at, and what it created.
    int mScanMultiplier = 0;
    std::vector<FillBlockBox> mScanCreated;

private:
    struct BoxHash {
        std::size_t operator()(const BoundingBox& box) const;
    };
    // The boxes of mCandidates, beside the vector that keeps their order.
    std::unordered_set<BoundingBox, BoxHash> mCandidateKeys;
    FillScan mScan; // the scan's buffers, kept between scans
    const GamePace* mPace = nullptr;
};
