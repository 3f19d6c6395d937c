/*
 * Plays the game through the touch sink, one small step per call. step sends one queued touch
 * event; once the queue is empty, no fade runs and the wait is over, it plans the next gesture
 * from the board, the pause overlay or the menu on show. A gesture is queued whole, from Began to
 * Ended, and nothing new is planned until it has gone out. A trace is judged after its last event
 * by whether the game's count of drawn figures has grown, and the outcome goes into mStats.
 */
#include "bot/Autoplayer.h"

#include "app/GameContainer.h"
#include "board/Board.h"
#include "bot/BoardSnapshot.h"
#include "bot/PlacementPlanner.h"
#include "bot/TouchSink.h"
#include "engine/director/Director.h"
#include "engine/host/InputRecorder.h"
#include "engine/menus/MenuItemImage.h"
#include "engine/nodes/Scene.h"
#include "filling/Filling.h"
#include "game/GameScene.h"
#include "inspect/RunningGame.h"
#include "inspect/StageInspector.h"
#include "levels/LevelsContainer.h"
#include "levels/LevelsLoader.h"
#include "levels/TimeContainer.h"

#include <algorithm>
#include <cmath>

namespace bot {

namespace {

// The bot's fingers, among the ids kept from scripts, so a script's finger is never taken for one.
constexpr int kTraceFinger = eng::InputRecorder::kScriptIdLimit + 100;
// The pan needs two ids of its own, next to the trace finger's, because both fingers are down at
// once.
constexpr int kPanFingers[2] = {kTraceFinger + 1, kTraceFinger + 2};
// Distance of each finger from the window's middle, so the two start 100 pixels apart.
constexpr float kPanSpread = 50.0f;
constexpr float kPanStepPixels = 20.0f;
// Frames between two menu taps: a screen change fades for a quarter of a second.
constexpr int kMenuFrames = 30;

// A point in a node's space as window pixels, origin top-left.
eng::Point viewOf(const eng::Node& node, const eng::Point& local)
{
    return eng::Director::shared().convertToUI(node.convertToWorldSpace(local));
}

} // namespace

Autoplayer::Autoplayer(TouchSink& sink, int thinkFrames) : mSink(sink), mThinkFrames(std::max(0, thinkFrames)) {}

// Starts with the counts of an earlier player, so totals go on across several runs; the queue and
// the wait are not carried over.
Autoplayer::Autoplayer(TouchSink& sink, const Stats& carried, int thinkFrames) : Autoplayer(sink, thinkFrames)
{
    mStats = carried;
}

// Callers pop the event before passing it in: an empty queue here means this was the gesture's
// last event. The figure count is read as soon as the sink's call returns.
void Autoplayer::send(const Event& event)
{
    mSink.touch(event.phase, event.touches);
    if (mQueue.empty())
        checkLastTrace();
}

// Sends the whole rest of the gesture within this call, moves included, so each finger that went
// down gets its Ended event and a pending trace is still counted.
void Autoplayer::liftFingers()
{
    while (!mQueue.empty()) {
        Event event = std::move(mQueue.front());
        mQueue.pop_front();
        send(event);
    }
}

// The order of the checks matters: a gesture under way goes on even during a fade, and mWait runs
// down only when neither holds. With a wait of 10 set while a trace is queued, the countdown
// starts after the trace's last event; ten calls use it up and the eleventh plans.
void Autoplayer::step()
{
    GameScene* scene = inspect::RunningGame::layer();
    const bool fading = eng::Director::shared().isInTransition();
    if (!mQueue.empty()) {
        if (!scene && !fading) {
            // The game ended under a gesture: finish it at once, the screen on show ignores it.
            liftFingers();
            return;
        }
        Event event = std::move(mQueue.front());
        mQueue.pop_front();
        send(event);
        return;
    }
    if (fading) {
        ++mStats.idleFrames;
        return;
    }
    if (mWait > 0) {
        --mWait;
        return;
    }
    if (scene)
        planNextMove(*scene);
    else if (mNavigatesMenus)
        navigateMenus();
    else
        ++mStats.idleFrames;
}

// A negative mFiguresBeforeTrace means that no trace is pending, so taps and pans end here without
// being counted as traces. A placement of several strokes counts once, after its last stroke.
void Autoplayer::checkLastTrace()
{
    if (mFiguresBeforeTrace < 0)
        return;
    if (GameContainer::singleton()->figuresDrawn > mFiguresBeforeTrace)
        ++mStats.figuresTraced;
    else
        ++mStats.tracesRejected;
    mFiguresBeforeTrace = -1;
}

// Tip and pause overlay come first, since the board can't be traced under them. After that one
// call queues either a pan or a trace, or sets a wait when the figure fits nowhere.
void Autoplayer::planNextMove(GameScene& scene)
{
    GameContainer& container = *GameContainer::singleton();
    const eng::Size window = eng::Director::shared().winSize();
    if (scene.mTipShowing) {
        // Any touch closes a tip.
        queueTap(eng::Point(window.width / 2, window.height / 2));
        return;
    }
    if (container.isPaused) {
        // The pause overlay: its first item goes on playing.
        eng::Node* menu = scene.childByTag(GameScene::PAUSE_MENU_TAG);
        if (menu && !menu->children().empty()) {
            queueTap(viewOf(*menu, menu->children().front()->position()));
            return;
        }
        ++mStats.idleFrames;
        return;
    }

    BoardSnapshot board = BoardSnapshot::of(*scene.mBoard, scene.mFilling);
    // Set after a pan. The scroll limits may have cut that pan short, and planning on the whole
    // board again could choose the same hidden place and pan towards it without end.
    if (mVisibleOnly) {
        // Plan only on what is on screen: tiles out of sight count as taken.
        for (int x = 0; x < board.width; ++x) {
            for (int y = 0; y < board.height; ++y) {
                if (board.at(x, y) == TILE_FREE && !visible(scene, {{x, y}}))
                    board.set(x, y, TILE_NONE);
            }
        }
    }
    const std::optional<Placement> placement = PlacementPlanner::best(board, container.currentFigure);
    if (!placement) {
        // Dropping the restriction lets the next plan look at the whole board again. The idle
        // frames are added in advance because step doesn't count them while mWait runs down.
        mVisibleOnly = false;
        mWait = PlayerPace::kNoRoomFrames;
        mStats.idleFrames += PlayerPace::kNoRoomFrames;
        return;
    }
    if (!visible(scene, placement->cells)) {
        // Bring the placement's middle to the middle of the window.
        eng::Point middle(0, 0);
        for (const Cell& cell : placement->cells) {
            const eng::Point p = tileInWindow(scene, cell);
            // Each cell adds its share of the average: two cells at x 100 and 200 give 50 + 100 =
            // 150.
            middle = eng::Point(middle.x + p.x / placement->cells.size(), middle.y + p.y / placement->cells.size());
        }
        const eng::Point delta(window.width / 2 - middle.x, window.height / 2 - middle.y);
        queuePan(delta);
        mVisibleOnly = true;
        return;
    }
    mVisibleOnly = false;
    queueTrace(*placement, scene);
    mWait = mThinkFrames;
}

// Picks one item by the screen's name and the item's exact text, then taps it. A screen or text
// that matches nothing costs one idle frame and is looked at again on the next call.
void Autoplayer::navigateMenus()
{
    eng::Director& director = eng::Director::shared();
    const inspect::StageInspector stage(director.runningScene());
    const std::string screen = stage.screenName();
    const std::vector<inspect::StageInspector::ItemView> items = stage.menuItems();
    const auto find = [&](const std::string& text) -> const inspect::StageInspector::ItemView* {
        for (const auto& item : items) {
            if (item.enabled && item.text == text)
                return &item;
        }
        return nullptr;
    };
    const inspect::StageInspector::ItemView* choice = nullptr;
    if (screen == "MenuMain") {
        choice = find("TIME ATTACK MODE");
    } else if (screen == "MenuTimeAttack") {
        choice = find(TimeContainer::singleton()->mDefinitions.front()->mLabel);
    } else if (screen == "MenuSelectLevels") {
        // The furthest level open, among those on screen.
        const eng::Size window = director.winSize();
        // The loop runs on after a hit, so the last match in mLevels order wins.
        for (LevelsLoader* level : LevelsContainer::singleton()->mLevels) {
            const auto* item = find(level->mName);
            if (item && item->position.y > 0 && item->position.y < window.height)
                choice = item;
        }
    } else if (screen == "GameSummary") {
        choice = find("NEXT BOARD");
        if (!choice)
            choice = find("PLAY AGAIN");
    } else if (screen == "MenuTutorial") {
        choice = find("BACK");
    }
    if (!choice) {
        ++mStats.idleFrames;
        return;
    }
    queueTap(director.convertToUI(choice->position));
    // Let the fade to the next screen begin before looking again.
    mWait = kMenuFrames;
}

eng::Point Autoplayer::tileInWindow(const GameScene& scene, const Cell& cell) const
{
    return eng::Director::shared().convertToUI(inspect::RunningGame::tileCentre(scene, cell.x, cell.y));
}

bool Autoplayer::visible(const GameScene& scene, const std::vector<Cell>& cells) const
{
    const eng::Size window = eng::Director::shared().winSize();
    // Half a tile around the centre keeps the whole tile on the window. mTileSize is the unscaled
    // size and the board's scale is at most 1, so the margin is no smaller than half a drawn tile.
    const float margin = scene.mBoard->mTileSize * 0.5f;
    // The pause button takes any touch that begins on it; keep the finger clear of it.
    const eng::Rect button = scene.mPauseButton->boundingBox();
    // Node space grows upwards, so the button's top is origin.y plus its height. The test below
    // blocks everything right of and below this corner, out to the window's edges.
    const eng::Point buttonTopLeft =
        viewOf(*scene.mPauseButton->parent(), eng::Point(button.origin.x, button.origin.y + button.size.height));
    for (const Cell& cell : cells) {
        const eng::Point p = tileInWindow(scene, cell);
        if (p.x < margin || p.y < margin || p.x > window.width - margin || p.y > window.height - margin)
            return false;
        if (p.x > buttonTopLeft.x - margin && p.y > buttonTopLeft.y - margin)
            return false;
    }
    return true;
}

void Autoplayer::queueTap(const eng::Point& viewPoint)
{
    const std::vector<eng::TouchInput> finger{{kTraceFinger, viewPoint}};
    mQueue.push_back({eng::TouchPhase::Began, finger});
    mQueue.push_back({eng::TouchPhase::Ended, finger});
    ++mStats.taps;
}

void Autoplayer::queuePan(const eng::Point& delta)
{
    const eng::Size window = eng::Director::shared().winSize();
    // Fingers start either side of the middle and must stay on the window, however narrow (the
    // spread shrinks with it, and a window too small to move in gets no move).
    const float spread = std::min(kPanSpread, window.width / 4);
    // In a window 600 wide the spread is 50 and the reach 300 - 50 - 2 = 248, which leaves the
    // outer finger 2 pixels inside the edge. A wanted move of -600 becomes -248.
    const float reachX = std::max(0.0f, window.width / 2 - spread - 2);
    const float reachY = std::max(0.0f, window.height / 2 - 2);
    const eng::Point move(std::clamp(delta.x, -reachX, reachX), std::clamp(delta.y, -reachY, reachY));
    const eng::Point centre(window.width / 2, window.height / 2);
    std::vector<eng::TouchInput> fingers{{kPanFingers[0], eng::Point(centre.x - spread, centre.y)},
                                         {kPanFingers[1], eng::Point(centre.x + spread, centre.y)}};
    // Each step is worked out from these start points rather than from the previous step, so
    // rounding doesn't add up and the last step, with t = 1, makes the full move.
    const std::vector<eng::TouchInput> start = fingers;
    mQueue.push_back({eng::TouchPhase::Began, fingers});
    // The first move of both fingers starts the pan where they are.
    mQueue.push_back({eng::TouchPhase::Moved, fingers});
    // The longer axis sets the number of steps: 248 pixels at 20 a step give 13. At least one step
    // is made, even for a zero move, which also keeps the division below valid.
    const int steps =
        std::max(1, static_cast<int>(std::ceil(std::max(std::fabs(move.x), std::fabs(move.y)) / kPanStepPixels)));
    for (int step = 1; step <= steps; ++step) {
        const float t = static_cast<float>(step) / steps;
        for (size_t i = 0; i < fingers.size(); ++i)
            fingers[i].viewLocation =
                eng::Point(start[i].viewLocation.x + move.x * t, start[i].viewLocation.y + move.y * t);
        mQueue.push_back({eng::TouchPhase::Moved, fingers});
    }
    mQueue.push_back({eng::TouchPhase::Ended, fingers});
    ++mStats.pans;
}

// Every stroke must hold at least one cell. Window positions are fixed here, so they hold only
// while the board stays where it is until the queue has run out.
void Autoplayer::queueTrace(const Placement& placement, const GameScene& scene)
{
    for (const std::vector<Cell>& stroke : placement.strokes) {
        std::vector<eng::TouchInput> finger{{kTraceFinger, tileInWindow(scene, stroke.front())}};
        mQueue.push_back({eng::TouchPhase::Began, finger});
        for (size_t i = 1; i < stroke.size(); ++i) {
            finger[0].viewLocation = tileInWindow(scene, stroke[i]);
            mQueue.push_back({eng::TouchPhase::Moved, finger});
        }
        mQueue.push_back({eng::TouchPhase::Ended, finger});
    }
    // Read before any of the strokes is sent, so that checkLastTrace can tell whether this trace
    // added a figure.
    mFiguresBeforeTrace = GameContainer::singleton()->figuresDrawn;
}

} // namespace bot
