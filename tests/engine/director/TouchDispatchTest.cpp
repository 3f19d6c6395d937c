/*
 * Feeds touches and keys through the director and checks which layers receive them, in what order,
 * and when none may. SetLayer gets the touches of a phase as a set, while MenuLike gets them one
 * at a time and decides at the start whether to claim each. Both write a line per handled call
 * into the fixture's log, so one expected string pins the receivers and their order together. The
 * scene is made the running one first, because layers off stage are not called.
 */
#include "DirectorFixture.h"

#include "engine/director/TouchDispatcher.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Touch.h"

#include <string>

namespace {

using eng::Point;
using eng::Touch;
using eng::TouchInput;
using eng::TouchPhase;

// Joins the ids with no separator, so touches 1 and 2 give "12"; single-digit ids keep the log
// unambiguous.
std::string ids(const std::vector<Touch*>& touches)
{
    std::string s;
    for (const Touch* t : touches)
        s += std::to_string(t->id());
    return s;
}

// Standard handler: logs "<name>.<phase>:<ids>".
class SetLayer : public eng::Layer {
public:
    // The layer borrows the log, which has to outlive it. Touches are on from the start, but a
    // test that wants keys has to enable the keypad itself.
    static SetLayer* create(const std::string& name, HookLog* log)
    {
        SetLayer* l = eng::create<SetLayer>();
        l->mName = name, l->mLog = log;
        l->setTouchEnabled(true);
        return l;
    }
    void onTouchesBegan(const std::vector<Touch*>& t) override { note("began", t); }
    void onTouchesMoved(const std::vector<Touch*>& t) override { note("moved", t); }
    void onTouchesEnded(const std::vector<Touch*>& t) override { note("ended", t); }
    void onKeyBack() override { mLog->lines.push_back(mName + ".back"); }
    void onKeyMenu() override { mLog->lines.push_back(mName + ".menu"); }

private:
    void note(const char* phase, const std::vector<Touch*>& t)
    {
        mLog->lines.push_back(mName + "." + phase + ":" + ids(t));
    }
    std::string mName;
    HookLog* mLog = nullptr;
};

// Menu-like targeted handler: claims touches that begin left of x = 100.
class MenuLike : public eng::Layer {
public:
    // With swallow left true a claimed touch is withheld from the standard handlers; false lets
    // both kinds see it.
    static MenuLike* create(HookLog* log, bool swallow = true)
    {
        MenuLike* l = eng::create<MenuLike>();
        l->mLog = log;
        l->setTargetedTouch(swallow, eng::TouchDispatcher::kMenuPriority);
        l->setTouchEnabled(true);
        return l;
    }
    // The result is the claim: moved and ended follow only for a touch that got true here. A
    // declined touch leaves no log line. The limit is exclusive, so x = 99 is claimed and x = 100
    // is not.
    bool onTouchBegan(Touch* t) override
    {
        const bool claim = t->location().x < 100.0f;
        if (claim)
            mLog->lines.push_back("menu.claim:" + std::to_string(t->id()));
        return claim;
    }
    void onTouchMoved(Touch* t) override { mLog->lines.push_back("menu.moved:" + std::to_string(t->id())); }
    void onTouchEnded(Touch* t) override { mLog->lines.push_back("menu.ended:" + std::to_string(t->id())); }

private:
    HookLog* mLog = nullptr;
};

} // namespace

class TouchDispatchTest : public DirectorFixture {
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        scene = eng::Scene::create();
        director.runWithScene(scene);
    }
    void touch(TouchPhase phase, std::vector<TouchInput> touches) { director.handleTouches(phase, touches); }
    eng::Scene* scene = nullptr;
};

TEST_F(TouchDispatchTest, a_claimed_touch_leaves_the_set_the_standard_handlers_see)
{
    scene->addChild(SetLayer::create("board", &log));
    // Added after the board, yet the menu's line comes first in each phase: targeted handlers are
    // asked before the standard ones.
    scene->addChild(MenuLike::create(&log));
    // Touch 1 at x = 50 is claimed and touch 2 at x = 300 is not, so from here on each phase
    // splits into one touch for the menu and one for the board.
    touch(TouchPhase::Began, {{1, Point(50, 10)}, {2, Point(300, 10)}});
    touch(TouchPhase::Moved, {{1, Point(60, 10)}, {2, Point(310, 10)}});
    touch(TouchPhase::Ended, {{1, Point(60, 10)}, {2, Point(310, 10)}});
    EXPECT_EQ(takeLog(), "menu.claim:1 board.began:2 menu.moved:1 board.moved:2 menu.ended:1 board.ended:2");
}

TEST_F(TouchDispatchTest, a_claim_without_swallowing_shares_the_touch)
{
    scene->addChild(SetLayer::create("board", &log));
    scene->addChild(MenuLike::create(&log, false));
    touch(TouchPhase::Began, {{1, Point(50, 10)}});
    EXPECT_EQ(takeLog(), "menu.claim:1 board.began:1");
}

TEST_F(TouchDispatchTest, touches_arrive_in_gl_space)
{
    scene->addChild(MenuLike::create(&log));
    // View y = 310 is GL y = 10; the x decides the claim.
    touch(TouchPhase::Began, {{3, Point(99, 310)}, {4, Point(101, 310)}});
    // 99 is below the limit of 100 and 101 is not, so touch 3 alone is claimed.
    EXPECT_EQ(takeLog(), "menu.claim:3");
}

TEST_F(TouchDispatchTest, only_layers_on_stage_receive_touches_and_keys)
{
    SetLayer* on = SetLayer::create("on", &log);
    on->setKeypadEnabled(true);
    scene->addChild(on);
    SetLayer* off = SetLayer::create("off", &log);
    off->setKeypadEnabled(true);
    // Held by this reference and never added to the scene, so its silence comes from being off
    // stage and not from having been freed.
    off->retain();
    SetLayer* deaf = SetLayer::create("deaf", &log);
    // Undoes what create() turned on. This layer is on stage but has neither touches nor keys
    // enabled, so it stays out of the log.
    deaf->setTouchEnabled(false);
    scene->addChild(deaf);

    touch(TouchPhase::Began, {{1, Point(300, 10)}});
    director.handleKey(eng::Key::Back);
    director.handleKey(eng::Key::Menu);
    EXPECT_EQ(takeLog(), "on.began:1 on.back on.menu");

    scene->removeChild(on);
    // The same touch that "on" saw begin: having received the start gives a removed layer no right
    // to the rest.
    touch(TouchPhase::Moved, {{1, Point(310, 10)}});
    director.handleKey(eng::Key::Back);
    EXPECT_EQ(takeLog(), "");
    off->release();
}

TEST_F(TouchDispatchTest, nothing_reaches_the_scenes_during_a_fade)
{
    scene->addChild(SetLayer::create("old", &log));
    eng::Scene* next = eng::Scene::create();
    next->addChild(MenuLike::create(&log));
    SetLayer* keys = SetLayer::create("next", &log);
    keys->setKeypadEnabled(true);
    next->addChild(keys);
    // 0.25 s is 15 frames. The first touch and key come after frame 1, with the old scene still
    // showing, the next touch after frame 11, and the last pair after frame 21, when the fade is
    // over.
    director.replaceSceneWithFade(next, 0.25f, eng::RgbColor::white());
    frames(1);
    touch(TouchPhase::Began, {{1, Point(50, 10)}});
    director.handleKey(eng::Key::Back);
    frames(10); // past the middle, still fading in
    touch(TouchPhase::Ended, {{1, Point(50, 10)}});
    EXPECT_EQ(takeLog(), "");
    frames(10);
    touch(TouchPhase::Began, {{2, Point(50, 10)}});
    director.handleKey(eng::Key::Back);
    // The "next" layer has touches enabled too, but the menu swallows touch 2, so only the key
    // reaches it.
    EXPECT_EQ(takeLog(), "menu.claim:2 next.back");
}

TEST_F(TouchDispatchTest, a_handler_may_take_another_off_stage_mid_dispatch)
{
    // The first standard handler removes the second; the second must not be called (nor freed
    // under the dispatcher's feet), and the third still is.
    class Remover : public eng::Layer {
    public:
        HookLog* log = nullptr;
        eng::Node* victim = nullptr;
        void onTouchesBegan(const std::vector<Touch*>& t) override
        {
            log->lines.push_back("remover.began:" + ids(t));
            if (victim)
                victim->removeFromParent();
            // The removal may have freed the node, so the pointer is dropped and a later touch
            // cannot use it again.
            victim = nullptr;
        }
    };
    Remover* first = eng::create<Remover>();
    first->log = &log;
    first->setTouchEnabled(true);
    scene->addChild(first);
    SetLayer* second = SetLayer::create("second", &log);
    scene->addChild(second);
    scene->addChild(SetLayer::create("third", &log));
    // Set only once both layers are on stage. The remover was added first and is called first, so
    // the second layer is already gone when its turn would come.
    first->victim = second;
    touch(TouchPhase::Began, {{1, Point(300, 10)}});
    EXPECT_EQ(takeLog(), "remover.began:1 third.began:1");
}
