#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/GameContainer.h"
#include "app/IOnWindowResizedCallback.h"
#include "engine/base/Geometry.h"
#include "engine/nodes/Layer.h"
#include "figures/FingerTracker.h"
#include "figures/IOnFingerTrackerCallback.h"
#include "filling/IOnFillingCallback.h"
#include "game/IOnScoreBoardCallback.h"
#include "model/GameLog.h"
#include "model/GamePlay.h"
#include "session/GameSession.h"

class Board;
class ExplosionParticles;
class Filling;
class LevelsLoader;
class MessageStack;
class ScoreBoard;
class ScreenPanDirs;
struct FillBlockBox;
struct SavedGame;
namespace eng {
class LabelBitmap;
class MenuItem;
class MenuItemImage;
class MenuItemLabel;
class Node;
class ParticleSystem;
class Scene;
class SpriteBatch;
class Touch;
} // namespace eng

// The layer on which one game of one level is played. It builds the board of the container's
// current level with its layers, the filling, the score board and the pan arrows, and takes the
// touches that trace figures and pan the board. The game itself is the model's (GamePlay, over
// the model parts of the board, the filling, the score board, the container, the session and
// the tracker): the scene hands it the tile-level input and the steps, then presents what comes
// back, and writes what it asks the store to keep through the session. Lives inside its own
// engine scene. The pointers below do not own: the node tree does.
class GameScene : public eng::Layer,
                  public IOnFingerTrackerCallback,
                  public IOnFillingCallback,
                  public IOnScoreBoardCallback,
                  public IOnWindowResizedCallback {
public:
    // Start-up finds a running game by these.
    static constexpr int GAME_SCENE_TAG = 19760906;
    static constexpr int GAME_LAYER_TAG = 19760907;
    // The pause overlay's dimming layer (and the game tip's layer), and its menu.
    static constexpr int PAUSE_DIM_TAG = 1000;
    static constexpr int PAUSE_MENU_TAG = 1001;
    // The words over the overlay that ask for the device to be turned.
    static constexpr int TURN_DEVICE_TAG = 1002;
    // Those words: to turn the device under touch, to widen the window under a mouse.
    static const char* turnWords();

    // A new engine scene holding a new game layer; empty when the layer could not be built.
    static eng::Scene* scene();
    // A new, autoreleased game layer of the container's current level, or null.
    static GameScene* layer();
    // The game layer of the running scene when a game is on show, else null.
    static GameScene* running();

    GameScene();

    bool init() override;

    // --- pause overlay and its items (the sender is never used and may be null) ---
    virtual void menuPauseCallback(eng::MenuItem* sender);
    virtual void menuRestartCallback(eng::MenuItem* sender);
    virtual void menuTutorialCallback(eng::MenuItem* sender);
    virtual void menuMusicCallback(eng::MenuItem* sender);
    virtual void menuEffectsCallback(eng::MenuItem* sender);
    virtual void menuMainMenuCallback(eng::MenuItem* sender);
    // Back opens the pause overlay (never closes it); menu toggles it.
    void onKeyBack() override;
    void onKeyMenu() override;
    // Escape also closes the pause overlay it opened; the arrows pan the board by a tile.
    void onKeyEscape() override;
    bool onKeyArrow(eng::Key key) override;
    // Return closes a tip as a tap does (its caption says to click or tap anywhere).
    bool onKeySelect() override;

    // --- IOnFingerTrackerCallback (the tracker reports to the game; these show its verdicts) ---
    // A tile joined the trace: its sprite; outside the figure's box the trace is refused instead.
    void onNewTileDrawn(int x, int y, const FigureMask& mask) override;
    // The trace is refused: it flashes red and goes, with a sound.
    void onInvalidTile() override;
    // --- IOnFillingCallback and IOnScoreBoardCallback: each plays its event in the game, then
    // shows it ---
    void onFilledBlockCreated(FillBlockBox const& box) override;
    void onFilledBlockRemoved(FillBlockBox& box, bool& removedAll) override;
    void onRemoveAllFragments() override;
    void onGameTimeElapsed() override;
    void onNextFigureTimeout() override;

    // --- touches ---
    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<eng::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches) override;
    void onTouchesCancelled(const std::vector<eng::Touch*>& touches) override;
    // Offers the tile under a point of the scroll node's space to the tracker.
    void touchesBeganAndMoved(const std::vector<eng::Touch*>& touches, const eng::Point& point);
    // One pan step to a new finger midpoint (GL space).
    void onScreenPanMoved(const eng::Point& point);

    // --- figures: each plays in the game, then shows what it did ---
    void checkDrawnFigure();
    void acceptedNewFigure();
    void setupNewFigure();

    // --- rules ---
    void onBoardClearedWithinTime();
    // Saves the level result and, once per game, adds the game's totals to the overall
    // statistics. Runs when the game is left.
    void saveGameProgress();

    // --- overlays and effects ---
    void showGameTip(const std::string& picture);
    void showNewGameSplash();
    void showScrollTip();
    void showSplashTimeBonus(float seconds, const eng::Point& point, const std::string& font);
    void showSplashStringAndFadeToBottom(const std::string& text, const std::string& font);
    void initializeFingerParticles();
    void createParticleFillExplosion(FillBlockBox const& box);
    // A new autoreleased explosion of `count` particles with the game's colours and life; null
    // when the engine cannot build it.
    ExplosionParticles* createExplosionParticles(int count);

    // End-of-animation call-back: removes `sender` (with clean-up) from the node passed as data.
    void removeSenderFromNode(eng::Node* sender, void* parent);

    // --- the saved game (GameSceneSaving.cpp) ---
    // The whole game as it stands between two frames.
    SavedGame savedGame();
    // Writes savedGame() to the store, unless the game has ended or been left.
    void saveRunningGame();
    // The game has ended or is left: no more records, and the one kept is removed.
    void stopSavingAndForget();
    // Puts a checked record into this freshly built game of its level and mode, then pauses it
    // under its overlay (or under the tip it was showing). With `pause` false it goes on as it
    // was: paused only when the record was (a game built again for a new resource set).
    void restoreSavedGame(const SavedGame& record, bool pause = true);
    // A new scene of the game kept in the store, resumed and paused; null when none is kept or
    // when the record cannot be used (then it is removed, with one log line).
    static eng::Scene* resumedScene();
    // Seconds of play between two records.
    static constexpr float kSaveEverySec = 5.0f;

    // --- a new window size (GameSceneLayout.cpp) ---
    // Lays the game out again for the window as it is now; with another resource set (other
    // tiles) a new game layer takes this one's place, the same game carried over whole.
    void onWindowResized() override;

    // Pause follow-up, one step of the game (stepGame), the low-time warning and the clock of the
    // saved game.
    void update(float dtSeconds) override;
    // One step of the game (GamePlay::step: the clocks, the walking line, the fillings, the
    // fragments and the rules for their events), then what it did shown in the order it
    // happened. Not while paused.
    void stepGame(float dtSeconds);
    // Leaving the stage saves the game's progress, unless the tutorial only went over it or the
    // program is going away (the game is kept for the next start).
    void onExit() override;
    // Coming on stage writes the game's record; back from the tutorial, still paused, the music
    // pauses again.
    void onEnter() override;

    eng::Size mWinSize;
    eng::MenuItemImage* mPauseButton = nullptr;
    eng::Node* mScrollNode = nullptr;
    eng::Node* mBackgroundLayer = nullptr;
    eng::Node* mBoardLayer = nullptr;
    eng::SpriteBatch* mDrawnTilesBatch = nullptr;
    eng::SpriteBatch* mBlockBatch = nullptr;
    eng::SpriteBatch* mMarkBatch = nullptr;
    eng::Node* mLineLayer = nullptr;
    eng::Node* mFingerParticlesLayer = nullptr;
    eng::Node* mExplosionLayer = nullptr;
    eng::Node* mOverlayLayer = nullptr;
    eng::ParticleSystem* mFingerParticles = nullptr;
    LevelsLoader* mLevel = nullptr; // owned by the level catalogue
    Board* mBoard = nullptr;
    FingerTracker mTracker;
    Filling* mFilling = nullptr;
    ScoreBoard* mScoreBoard = nullptr;
    ScreenPanDirs* mPanDirs = nullptr;
    bool mIsPanning = false;
    eng::Point mLastPanPoint;
    eng::MenuItemLabel* mMusicItem = nullptr;
    eng::MenuItemLabel* mEffectsItem = nullptr;
    bool mWasPaused = false;
    bool mLowTimeWarned = false;
    bool mTipShowing = false;
    bool mProgressSaved = false;
    eng::LabelBitmap* mScrollTip = nullptr;
    // Where the floating messages may go without printing over each other.
    MessageStack* mMessages = nullptr;
    // Tiles of a refused trace, flashing red before they go.
    eng::SpriteBatch* mRefusedTilesBatch = nullptr;
    // The rules of this game and what belongs to it alone (its pace), and the store's part.
    GameSession mSession;
    // The game, on the model parts above (the board's grid, the filling's model, the score
    // board's clocks, the container's progress, mSession, mTracker) and its own draws.
    std::unique_ptr<GamePlay> mPlay;
    // The game as the model can replay it: its set-up and the tile-level input of every step,
    // written by mPlay as it takes them; broken once the game was put back from a saved record.
    GameLog mInputLog;

protected:
    ~GameScene() override = default;

private:
    // The game container, which every part of the scene reads and writes.
    static GameContainer& container() { return *GameContainer::singleton(); }
    // "+N seconds" at the screen centre.
    void showTimeBonus(int seconds);
    void advanceSaveClock(float dtSeconds);
    // The set-up of the log of this game, once it is built.
    void startInputLog();
    // One tile-level input played in the game and shown.
    void playInput(GameLog::Kind kind, int x = 0, int y = 0);
    // --- what the game reports, shown (GameSceneRules.cpp, GameSceneInput.cpp) ---
    void presentInput(const GamePlay::Events& events);
    // A step: the clocks and the filling as they stand, then presentRules.
    void presentStep(const GamePlay::Events& events, bool traceOpen);
    // What the rules did, in the order they did it. `traceOpen`: a trace was open before (a new
    // figure under it is announced).
    void presentRules(const GamePlay::Events& events, bool traceOpen);
    void presentCreated(const GamePlay::Created& created);
    // Score, multiplier, coverage, unlocks and bonus, the labels and explosion; the store keeps
    // what the removal asks for. A removal that cleared the board shows the cleared board.
    void presentRemoval(const GamePlay::Removed& removed, const GamePlay::Events& events);
    void presentBoardCleared(const BoardClearedOutcome& outcome);
    void presentFragmentsRemoved();
    void presentFigureTimedOut(bool traceOpen);
    void presentTracedTile(int x, int y);
    void presentNewFigure();
    // A trace is open: a finger is tracing or traced tiles are on show.
    bool traceOpen() const;
    float mPlaySinceSave = 0.0f;
    bool mSavingStopped = false;
    // Adds this game's totals to the overall statistics unless that was done already.
    void addTotalsOnce();
    // The game ends or is left: no more records, and its level result, totals and the removal of
    // its record written in one transaction.
    void writeGameEnd();
    // The game was over or left (writeGameEnd): its steps have stopped.
    bool mGameEnded = false;
    // The message stack and the batch of refused tiles; false when the engine cannot make them.
    bool addFeedbackLayers();
    // The traced tiles flash red where they were.
    void flashRefusedTrace();
    // A "MIRRORED" message when a refused shape is the required figure turned over.
    void sayIfMirrored(const FigureMask& shape);
    // The preview swells and "NEW SHAPE" shows: the figure changed from the shape `before` while
    // a trace was open. Nothing is said when the draw gave the same shape again.
    void sayFigureChangedUnderTrace(const FigureMask& before);
    // How high messages may rest at the bottom: below where a time bonus rises.
    float bottomCeiling() const;
    // One of the board-cleared pair: it holds the middle, then rests at the bottom at `restingY`.
    void holdBoardClearedMessage(eng::LabelBitmap* label, float restingY);
    // Fingers on this layer now. A finger that comes down while another is down is the start of
    // a pan, not a tile of the trace.
    int mFingersDown = 0;
    // The tutorial was pushed over the paused game, which is not left.
    bool mVisitingTutorial = false;
    // A new layer goes on with this game (another window size): leaving saves nothing.
    bool mHandedOver = false;
    // A new game layer in this one's place, built for the window as it is now, goes on with this
    // game as it stands: the record of the game, the fingers down, the board's middle.
    void handOverToNewLayer();
    // The point of the board at the window's middle, in tiles (column, row).
    eng::Point middleInTiles() const;
    // Pans (within the limits) so that the board's point `tiles` is at the window's middle.
    void bringToMiddle(const eng::Point& tiles);
    // In a window taller than wide the game waits, paused under its overlay, and says to turn
    // the device; RESUME is greyed until it is turned back, then the words go and it waits for
    // RESUME.
    void followOrientation();
    bool isUpright() const;
    // The pause overlay (or a tip) closes and the game plays on, the music with it.
    void closePauseOverlay();
    void playEffect(const char* relativePath) const;
    void setPauseButtonShown(bool shown);
    // A label on mOverlayLayer, scaled down to 0.85 of the window width when wider.
    eng::LabelBitmap* overlayLabel(const std::string& text, const std::string& font);
};

// The same tags by their plain names, for code that looks for a running game or its overlay
// without going through the class.
constexpr int GAME_SCENE_TAG = GameScene::GAME_SCENE_TAG;
constexpr int GAME_LAYER_TAG = GameScene::GAME_LAYER_TAG;
constexpr int PAUSE_DIM_TAG = GameScene::PAUSE_DIM_TAG;
constexpr int PAUSE_MENU_TAG = GameScene::PAUSE_MENU_TAG;
