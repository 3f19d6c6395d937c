#pragma once

#include <cstddef>
#include <list>
#include <unordered_set>
#include <vector>

#include "board/TILE_STATE.h"
#include "engine/base/Geometry.h"
#include "engine/nodes/Node.h"
#include "filling/BoundingBox.h"
#include "filling/FillBlockBox.h"
#include "filling/FillScan.h"
#include "session/GamePace.h"

class Board;
class IOnFillingCallback;
namespace eng {
class ParticleSystem;
class Sprite;
class SpriteBatch;
} // namespace eng

// The fillings of one board: finds solid rectangles of blocks (at least 3 × 3) after each
// accepted figure, weighs them against the fillings that exist, and keeps the survivors; draws
// them (a frame, two labels and an inside that fills up, flashes and stays); and runs the
// walking line that sweeps the board, removes grown fillings and ages the fragments.
// The game scene adds it to the scrolling board layer and calls initialize before the first scan.
class Filling : public eng::Node {
public:
    using TileGrid = std::vector<std::vector<TILE_STATE>>;

    // A new, autoreleased filling with no fillings yet.
    static Filling* fillingNode();

    bool init() override;

    // Wires the filling to its board, the (non-scrolling) node that holds the walking line and
    // the game scene; builds the frame batch, the label layer, the line and its particles, and
    // schedules the per-frame update. False when the engine cannot create one of them.
    bool initialize(Board* board, eng::Node* lineNode, IOnFillingCallback* callback);

    // --- per frame (nothing moves while the game container says the game is paused) ---
    void update(float dtSeconds) override;
    // Moves the line, wraps it round at the end of a pass (one more pass) and fades it out in
    // the last second of travel.
    void updateWalkingLine(float dtSeconds);
    // Grows the fillings and removes the grown ones the line reaches in a new pass.
    void updateFillings(float dtSeconds);
    // Ages the fragments in the column the line has just entered, once per pass.
    void updateFragmentAge();

    // From this age on a fragment's sprites blink between white and the fragment's colour.
    static constexpr int kFragmentBlinkAge = 7;
    static void blinkFragmentSprite(eng::Sprite& sprite, const eng::RgbColor& baseColor);

    // Forgets every filling and starts the line again from its first pass, at the game's pace.
    void restart();
    // The running game's pace, read by the line at initialize and restart and by every new
    // filling; not owned. Without one (tools, tests) the current level's pace as loaded.
    void setPace(const GamePace* pace);
    GamePace pace() const;
    // Call-back target 0.5 s after the line wrapped round: the particles emit again.
    void restoreParticlesCallback(eng::Node* node);

    // --- drawing ---
    // Rebuilds the frames and labels of every filling.
    void updateFillingBoxes();
    // The frame pieces and the two labels of one filling; stores the label centre and labels in it.
    void createFillBlockFrame(FillBlockBox& fill);
    // The node's own drawing: the insides, under the frames, labels and particles (children).
    void draw(eng::Renderer& renderer, const eng::AffineTransform& nodeToWorld) override;
    // Paints every filling's inside: growing, flashing, grown. Leaves the drawing state as it
    // found it. The form without arguments draws through the director's renderer.
    void drawFillingBoxesInside(eng::Renderer& renderer, const eng::AffineTransform& nodeToWorld);
    void drawFillingBoxesInside();

    // Colours of the inside: behind the part grown so far, and the grown part (straight alpha).
    static const eng::ColorF sGrowingColor;
    static const eng::ColorF sFilledColor;

    // Scans the board for candidates and turns the ones that survive into fillings, reporting
    // each through the callback. True when a filling was created or replaced.
    bool checkFilling();

    // Add the candidates whose top-left cell is (x, y): findVertical bounds the width by the
    // adjacent columns that reach three blocks down and the height by the shortest of them,
    // findHorizontal the same with rows and columns exchanged.
    void findHorizontal(const TileGrid& grid, int x, int y);
    void findVertical(const TileGrid& grid, int x, int y);

    // Appends the box unless an equal one is already a candidate, in constant time. checkFilling
    // itself finds its candidates without it (FillScan), with the same result.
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
    // Scores a copy of the filling, appends it and reports it.
    void onFilledBlockCreated(FillBlockBox const& fill);
    // Cell (x, y) lies in some filling, its border cells included.
    bool pointInsideFilling(int x, int y) const;

    eng::Size mWinSize;
    eng::Node* mLineNode = nullptr; // the game scene's line layer
    Board* mBoard = nullptr;
    IOnFillingCallback* mCallback = nullptr; // the game scene
    std::vector<eng::Rect> mBorderRects;
    std::vector<BoundingBox> mCandidates; // scratch space of one scan
    std::list<FillBlockBox> mFillings; // oldest first
    bool mFillingChanged = false;
    float mLineX = 0.0f;
    int mLinePass = 0;
    float mParticleY = 0.0f;
    float mParticleHalfHeight = 0.0f;
    bool mLineFading = false;
    int mLastAgedColumn = -1;
    bool mPaused = false;
    float mWalkSpeed = 0.0f;
    float mWalkHalfSpeed = 0.0f;
    eng::Node* mLabelLayer = nullptr; // a child of this node
    eng::SpriteBatch* mBorderBatch = nullptr; // owned by the node tree
    eng::ParticleSystem* mLineParticles = nullptr; // a child of this node

    // The sprites of the walking line, bottom to top; children of mLineNode.
    std::vector<eng::Sprite*> mLineSprites;

protected:
    ~Filling() override = default;

private:
    struct BoxHash {
        std::size_t operator()(const BoundingBox& box) const;
    };
    // The boxes of mCandidates, beside the vector that keeps their order.
    std::unordered_set<BoundingBox, BoxHash> mCandidateKeys;
    FillScan mScan; // the scan's buffers, kept between scans
    const GamePace* mPace = nullptr;
};
