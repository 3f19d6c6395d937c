#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"
#include "model/FillingModel.h"

class Board;
class IOnFillingCallback;
namespace eng {
class ParticleSystem;
class Sprite;
class SpriteBatch;
} // namespace eng

// The fillings of one board on screen, over their model (FillingModel: detection, the walking
// line, growth, removal and fragment ageing): a frame, two labels and an inside that fills up,
// flashes and stays for each filling, the line's sprites and its particles. Run on its own
// (tools, tests) its update steps the model and reports to the callback; in a game the game
// scene steps the model with the rest of the game and has the filling show each step.
// The game scene adds it to the scrolling board layer and calls initialize before the first scan.
class Filling : public eng::Node, public FillingModel {
public:
    // A new, autoreleased filling with no fillings yet.
    static Filling* fillingNode();

    bool init() override;

    // Wires the filling to its board, the (non-scrolling) node that holds the walking line and
    // the game scene; builds the frame batch, the label layer, the line and its particles, and
    // schedules the per-frame update. False when the engine cannot create one of them.
    bool initialize(Board* board, eng::Node* lineNode, IOnFillingCallback* callback);

    // --- per frame on its own (nothing moves while the game container says the game is paused) ---
    void update(float dtSeconds) override;
    // Each steps its part of the model, shows it and reports it to the callback: the line (one
    // more pass at the end, the fade in the last second of travel), the fillings (growth and
    // removal), the fragments in the column the line has just entered.
    void updateWalkingLine(float dtSeconds);
    void updateFillings(float dtSeconds);
    void updateFragmentAge();

    // --- showing a step of the model (no rules here) ---
    // The line where it is now, its fade and wrap; the labels of removed fillings taken out of
    // the label layer (held until the next step, for the game scene to show); aged fragments
    // tinted or blinking, swept ones vanishing; the frames rebuilt when the list changed.
    void showStep(const Events& events);
    // The labels a removed filling had, taken out of the label layer; each stays alive until the
    // next step unless a caller adds it to a node.
    void detachLabels(const FillBlockBox& fill);

    // Forgets every filling and starts the line again from its first pass, at the game's pace.
    void restart();
    // Shows a line the model has just restarted: no frames or labels, the line whole again.
    void showRestartedLine();
    // The frames and labels of fillings put back from a saved game, and the line where it stood,
    // faded out when it was in its last second.
    void showRestoredLine();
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

    // Scans the board for candidates and turns the ones that survive into fillings scored at the
    // game's multiplier, reporting each through the callback. True when a filling was created or
    // replaced.
    bool checkFilling();
    // Scores a copy of the filling at the game's multiplier, appends it and reports it.
    void onFilledBlockCreated(FillBlockBox const& fill);
    // The model's, reporting what they created to the callback when they are done.
    void tryAddNewFilling(BoundingBox const& box);
    void replaceFillBlocks(FillBlockBox const& old, BoundingBox const& box);
    // Without a game's pace, the current level's as loaded (read when asked).
    GamePace fallbackPace() const override;

    eng::Size mWinSize;
    eng::Node* mLineNode = nullptr; // the game scene's line layer
    Board* mBoard = nullptr;
    IOnFillingCallback* mCallback = nullptr; // the game scene
    std::vector<eng::Rect> mBorderRects;
    float mParticleY = 0.0f;
    float mParticleHalfHeight = 0.0f;
    bool mPaused = false;
    eng::Node* mLabelLayer = nullptr; // a child of this node
    eng::SpriteBatch* mBorderBatch = nullptr; // owned by the node tree
    eng::ParticleSystem* mLineParticles = nullptr; // a child of this node

    // The sprites of the walking line, bottom to top; children of mLineNode.
    std::vector<eng::Sprite*> mLineSprites;

protected:
    ~Filling() override = default;

private:
    // Reports the fillings the last scan operation created, and forgets them.
    void reportCreated();
    // Reports a step's removals and sweep to the callback, in order.
    void reportStep(const Events& events);
    // Labels of removed fillings, kept alive until the next step.
    std::vector<eng::RefPtr<eng::Node>> mDetachedLabels;
};
