/*
 * Drives a director frame by frame and checks when update calls and timers fire: in what order,
 * with what elapsed time, and when they have to stop. The tests share a scene that SetUp makes the
 * running one, since nodes off stage get no updates. Tickers write their names into the fixture's
 * log, which takeLog returns as one space-separated string, while the timer tests count calls in
 * locals captured by reference.
 */
#include "DirectorFixture.h"

#include "engine/nodes/Node.h"

#include <string>

namespace {

// Logs its name on every update and adds up the time the updates were given.
class Ticker : public eng::Node {
public:
    static Ticker* create(const std::string& name, HookLog* log)
    {
        Ticker* t = eng::create<Ticker>();
        t->mName = name;
        t->mLog = log;
        return t;
    }
    void update(float dt) override
    {
        mLog->lines.push_back(mName);
        total += dt;
    }
    float total = 0.0f;

private:
    std::string mName;
    HookLog* mLog = nullptr;
};

} // namespace

class SchedulerTest : public DirectorFixture {
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        scene = eng::Scene::create();
        director.runWithScene(scene);
    }
    Ticker* ticker(const std::string& name)
    {
        Ticker* t = Ticker::create(name, &log);
        scene->addChild(t);
        return t;
    }
    eng::Scene* scene = nullptr;
};

TEST_F(SchedulerTest, updates_run_by_priority_then_in_the_order_scheduled)
{
    // Scheduled as 5, -3, default, default but run as -3, default, default, 5: lower numbers go
    // first, and the tie between a and b falls back to the order of the calls.
    ticker("late")->scheduleUpdate(5);
    ticker("first")->scheduleUpdate(-3);
    ticker("a")->scheduleUpdate();
    ticker("b")->scheduleUpdate();
    frames(1);
    EXPECT_EQ(takeLog(), "first a b late");
}

TEST_F(SchedulerTest, updates_stand_still_off_stage_and_stop_when_unscheduled)
{
    Ticker* t = ticker("t");
    t->scheduleUpdate();
    frames(3);
    // This reference keeps t alive while no scene holds it; the release at the end pairs with it.
    t->retain();
    // Passing false removes the node without clean-up, so its update stays scheduled and resumes
    // when it is added again.
    scene->removeChild(t, false);
    frames(3);
    EXPECT_NEAR(t->total, 3 * kFrame, 1e-6f);
    scene->addChild(t);
    frames(1);
    EXPECT_NEAR(t->total, 4 * kFrame, 1e-6f);
    t->unscheduleUpdate();
    frames(1);
    EXPECT_NEAR(t->total, 4 * kFrame, 1e-6f);
    t->release();
}

TEST_F(SchedulerTest, clean_up_and_destruction_unschedule)
{
    Ticker* t = ticker("t");
    t->scheduleUpdate();
    // An interval of 0 fires every frame, so a surviving timer would show in the log within the
    // two frames below.
    t->schedule([this](float) { log.lines.push_back("timer"); }, 0.0f, "tick");
    scene->removeChild(t, true); // frees it: nothing may call it any more
    frames(2);
    EXPECT_EQ(takeLog(), "");
}

TEST_F(SchedulerTest, timers_fire_on_their_interval_with_the_time_since_the_last_call)
{
    eng::Node* n = ticker("n");
    std::vector<float> calls;
    n->schedule([&calls](float since) { calls.push_back(since); }, 0.1f, "every tenth");
    frames(30); // half a second: 0.1 s is six frames
    ASSERT_EQ(calls.size(), 5u);
    for (float since : calls)
        EXPECT_NEAR(since, 0.1f, 1e-4f);
}

TEST_F(SchedulerTest, once_fires_a_single_time_after_its_delay)
{
    eng::Node* n = ticker("n");
    int calls = 0;
    n->scheduleOnce([&calls](float) { ++calls; }, 0.5f, "later");
    // 0.5 s is 30 frames, so frame 29 is the last one without a call.
    frames(29);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    frames(60);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(n->isScheduled("later"));
}

TEST_F(SchedulerTest, a_timer_may_unschedule_or_replace_itself)
{
    eng::Node* n = ticker("n");
    int first = 0, second = 0;
    n->schedule(
        [&, n](float) {
            ++first;
            // Reusing the key replaces the timer whose callback is running. The new one waits for
            // the next frame, so after 1 + 3 frames first is 1 and second is 3.
            n->schedule([&second](float) { ++second; }, 0.0f, "key");
        },
        0.0f, "key");
    frames(1);
    frames(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 3);
    n->unschedule("key");
    frames(1);
    EXPECT_EQ(second, 3);
}

TEST_F(SchedulerTest, a_paused_node_keeps_its_timers_still)
{
    eng::Node* n = ticker("n");
    int calls = 0;
    n->schedule([&calls](float) { ++calls; }, 0.0f, "tick");
    n->pauseSchedulerAndActions();
    frames(5);
    EXPECT_EQ(calls, 0);
    n->resumeSchedulerAndActions();
    // Two calls, not seven: the five paused frames are not made up for.
    frames(2);
    EXPECT_EQ(calls, 2);
}

TEST_F(SchedulerTest, a_node_may_remove_itself_in_its_own_update)
{
    class Quitter : public eng::Node {
    public:
        bool done = false;
        std::string* trace = nullptr;
        void update(float) override
        {
            removeFromParent(); // the parent held the last reference
            *trace += done ? "again" : "gone";
            done = true;
        }
    };
    std::string trace;
    Quitter* q = eng::create<Quitter>();
    q->trace = &trace;
    scene->addChild(q);
    q->scheduleUpdate();
    // Without this the pool would still hold a reference, and the removal in update() would not
    // drop the last one.
    eng::AutoreleasePool::shared().drain(); // the scene alone holds it now
    frames(3);
    // The update goes on using its members after the removal, so the node has to live until the
    // call returns. A second update would append "again".
    EXPECT_EQ(trace, "gone");
    EXPECT_EQ(scene->childrenCount(), 0u);
}
