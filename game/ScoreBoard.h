#pragma once

#include <vector>

#include "app/GameContainer.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/nodes/Node.h"
#include "model/GameClock.h"

class Board;
class FigureTimeRing;
class FiguresContainer;
class IOnScoreBoardCallback;
class NumberTickerLabel;
namespace eng {
class LabelBitmap;
class LayerColor;
class RenderTexture;
} // namespace eng

// The panel at the top-left of the game screen: the required figure ("DRAW" and a small
// preview), the multiplier, score, coverage, game timer and the level's best score. It shows the
// two clocks of a game (GameClock, its model: the game timer, down in time attack and hunger and
// up in zen, and the figure timeout). Run on its own its update steps the clocks and reports
// both to its callback; in a game the game scene steps them with the rest of the game. Both
// stand still while the game is paused. The labels are children of this node; the pointers here
// do not own them and are null for a label the engine could not create.
class ScoreBoard : public eng::Node, public GameClock {
public:
    // Autoreleased; null only when the engine cannot make a node.
    static ScoreBoard* scoreNode();

    bool init() override;

    // Builds and lays out the panel and starts the per-frame update. `board` is not used. False
    // when a label or the preview could not be made (the rest is still shown).
    bool initialize(Board* board, IOnScoreBoardCallback* callback);

    // Lays `items` (row by row, null entries skipped) out as a grid in the window, left- and
    // top-aligned in their cells: each row as high and each column as wide as its largest item.
    void alignItems(const std::vector<eng::Node*>& items, int rows, int cols, float rowSpacing, float colSpacing,
                    float left, float top);

    // Starts the game timer at `seconds` for the mode (zen counts up from it); every call also
    // restarts the figure timeout, so a time bonus gives the current figure its full time again.
    void setuptGameTimer(GameContainer::GAME_TYPE type, float seconds);
    // Shows a game timer the model has just set: its text, the figure's time from 0.
    void showClockSet();
    // Shows mTimeLeft as minutes and seconds; the text changes only with the whole seconds.
    void updateTimerUI();
    void updateMultiplier(int multiplier);
    // Rolls the score and, never below the level's stored best, the best score.
    void updateScore(int score);
    // Rolls the coverage and keeps the label's left edge where the layout put it.
    void updateCoverage(int percent);
    void resetScore();
    void resetCoverage();
    // Draws the figure's first rotation into the preview in `color`. `rebuild` (after the pause
    // overlay closes) makes a new picture and keeps the figure's time; otherwise the figure is
    // new: it fades in and its time starts from 0.
    void updateNextFigure(const FiguresContainer& figure, const eng::RgbColor& color, bool rebuild);
    // The figure timeout: the preview blinks after 42 s, and after 45 s the scene is asked for a
    // new figure.
    void scoreBoardNextFigureAutoSwitch(float dtSeconds);
    // A short swell of the preview: the figure changed while the player was tracing the old one.
    void flashPreview();

    // How far down from the window's top edge the panel reaches, its backing included; the board
    // keeps its rows out from under this much.
    float panelHeight() const;

    // Game timer, figure timeout and the game's play time; nothing while paused.
    void update(float dtSeconds) override;
    // Shows a step of the clocks: the timer's text, the preview's blinking.
    void showClock(const GameClock::Events& events);

    eng::Size mWinSize;
    IOnScoreBoardCallback* mCallback = nullptr; // the game scene
    eng::LabelBitmap* mMultiplierLabel = nullptr;
    NumberTickerLabel* mScoreLabel = nullptr;
    NumberTickerLabel* mCoverageLabel = nullptr;
    eng::LabelBitmap* mTimerLabel = nullptr;
    NumberTickerLabel* mBestScoreLabel = nullptr;
    int mShownSeconds = -1;
    eng::RenderTexture* mPreview = nullptr;
    float mCellSize = 0.0f;
    float mPreviewSize = 0.0f;
    eng::Point mCoverageAnchor;
    eng::RgbColor mPreviewColor{255, 255, 255};
    FigureMask mPreviewShape; // what the preview shows, to draw it again after a lost context
    // A dark strip behind the panel, so its digits read over bright fillings scrolled under it.
    eng::LayerColor* mBacking = nullptr;
    // The figure's remaining time beside the preview; warns while the preview blinks.
    FigureTimeRing* mTimeRing = nullptr;
    // The preview is blinking or warning now (what it shows, not the clock's mBlinking).
    bool mPreviewBlinking = false;

private:
    // Puts the backing (and its rim line) under the laid-out items, the width of the window.
    void addBacking();
    // The stored best score of the current level in the current mode and time.
    static int storedBestScore();
    eng::RenderTexture* newPreview();
    // The preview's picture from mPreviewShape and mPreviewColor.
    void drawPreview();
    void startBlinking();
    void stopBlinking();
    // The ring right of the preview's widest figure, centred on its three rows, in the room left
    // before the next column.
    void addTimeRing(float firstColumnRight);
    void showFigureTime();
    // Tells the callback of the clocks' events.
    void reportClock(const GameClock::Events& events);
};
