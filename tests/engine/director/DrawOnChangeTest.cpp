// A frame draws only when the stage can look different from the last picture.

#include "DirectorFixture.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/RepeatForever.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Node.h"

#include <functional>

using eng::Point;

// Puts a scene with one node on the director, with a recording renderer and skipping switched on,
// and draws the first frame. Tests then change something, run frames and ask drawnSince() how many
// were really drawn.
class DrawOnChangeTest : public DirectorFixture {
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        director.setRenderer(&renderer);
        director.setSkipsUnchangedFrames(true);
        scene = eng::Scene::create();
        node = eng::Node::create();
        scene->addChild(node);
        director.runWithScene(scene);
        frames(1);
        drawnBefore = renderer.frames;
    }
    // Frames drawn since the last call.
    int drawnSince()
    {
        // Moves the mark forward on each call, so a test can also call this just to discard frames
        // it does not want to count.
        const int drawn = renderer.frames - drawnBefore;
        drawnBefore = renderer.frames;
        return drawn;
    }

    RecordingRenderer renderer;
    eng::Scene* scene = nullptr;
    eng::Node* node = nullptr;
    int drawnBefore = 0;
};

// The setup frame is the one drawn, and the 30 after it all count as unchanged.
TEST_F(DrawOnChangeTest, a_settled_stage_draws_once_and_then_nothing)
{
    EXPECT_EQ(drawnBefore, 1) << "the first frame draws";
    frames(30);
    EXPECT_EQ(drawnSince(), 0);
    EXPECT_FALSE(director.drewLastFrame());
    EXPECT_FALSE(director.needsRedraw());
    EXPECT_FALSE(director.hasPendingWork()) << "nothing left that could change the stage: the host may sleep";
    EXPECT_EQ(director.drawnFrameCount(), 1u);
    EXPECT_EQ(director.unchangedFrameCount(), 30u);
}

// Every case works on the same node and leaves its change behind, so the rows after "visibility"
// run on a hidden node and must ask for a drawing all the same.
TEST_F(DrawOnChangeTest, each_change_to_what_a_node_shows_draws_one_frame)
{
    struct Case {
        const char* name;
        std::function<void(eng::Node*)> change;
        bool repeatIsSame = true; // done again, it sets what is already there
    } const cases[] = {
        {"position", [](eng::Node* n) { n->setPosition(3, 4); }},
        {"scale", [](eng::Node* n) { n->setScale(2.0f); }},
        {"rotation", [](eng::Node* n) { n->setRotation(45.0f); }},
        {"anchor", [](eng::Node* n) { n->setAnchorPoint(Point(0.5f, 0.5f)); }},
        {"size", [](eng::Node* n) { n->setContentSize(eng::Size(10, 10)); }},
        {"colour", [](eng::Node* n) { n->setColor(eng::RgbColor(1, 2, 3)); }},
        {"opacity", [](eng::Node* n) { n->setOpacity(7); }},
        {"visibility", [](eng::Node* n) { n->setVisible(false); }},
        {"child added", [](eng::Node* n) { n->addChild(eng::Node::create()); }, false},
        {"child removed", [](eng::Node* n) { n->removeAllChildren(); }},
        {"z-order", [](eng::Node* n) { n->parent()->reorderChild(n, 5); }},
    };
    node->addChild(eng::Node::create());
    frames(1);
    // Throws away the frame drawn for the child just added, so the first case starts from zero.
    drawnSince();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change(node);
        EXPECT_TRUE(director.needsRedraw());
        // Three frames rather than one, to show that a change is drawn once and not again on the
        // frames after it.
        frames(3);
        EXPECT_EQ(drawnSince(), 1);
        // Adding a child twice gives two children, so a repeat is a real change there.
        if (!c.repeatIsSame)
            continue;
        c.change(node);
        frames(3);
        EXPECT_EQ(drawnSince(), 0) << "the same value again changes nothing";
    }
}

TEST_F(DrawOnChangeTest, nodes_off_stage_change_nothing_on_it)
{
    // The handle keeps the node alive across the frames, as no parent owns it until it is added
    // below.
    const eng::RefPtr<eng::Node> loose(eng::Node::create());
    loose->setPosition(5, 5);
    loose->addChild(eng::Node::create());
    frames(2);
    EXPECT_EQ(drawnSince(), 0);
    node->addChild(loose.get());
    frames(2);
    EXPECT_EQ(drawnSince(), 1) << "it shows once it is added";
}

TEST_F(DrawOnChangeTest, an_action_draws_while_it_moves_and_an_idle_timer_draws_nothing)
{
    // Ten frames' worth of movement within a run of twenty: the first ten draw and the rest find
    // the node at rest.
    node->runAction(eng::MoveBy::create(10.0f / 60.0f, Point(10, 0)));
    frames(20);
    EXPECT_EQ(drawnSince(), 10);

    // Running but changing nothing: frames still step the logic, but draw nothing.
    int ticks = 0;
    // An interval of 0 fires on each frame, which is why 30 frames give 30 ticks.
    node->schedule([&ticks](float) { ++ticks; }, 0.0f, "idle");
    node->runAction(eng::RepeatForever::create(eng::DelayTime::create(0.1f)));
    frames(30);
    EXPECT_EQ(ticks, 30);
    EXPECT_EQ(drawnSince(), 0);
    EXPECT_TRUE(director.hasPendingWork());

    // Sixty frames make one second, so a half-second timer moves the node twice and two frames are
    // drawn. The idle timer and the delay are still running and add none.
    node->schedule([this](float) { node->setPosition(node->position() + Point(1, 0)); }, 0.5f, "step");
    frames(60);
    EXPECT_EQ(drawnSince(), 2) << "a timer that moves a node draws the frames it moved it";
}

TEST_F(DrawOnChangeTest, input_a_new_window_size_and_a_new_scale_draw)
{
    director.handleTouches(eng::TouchPhase::Began, {{1, Point(10, 10)}});
    // Both touches arrive before the next frame, so they share a single drawing.
    director.handleTouches(eng::TouchPhase::Ended, {{1, Point(10, 10)}});
    frames(2);
    EXPECT_EQ(drawnSince(), 1);
    director.handleKey(eng::Key::Back);
    frames(2);
    EXPECT_EQ(drawnSince(), 1);
    director.setWinSize(eng::Size(640, 480));
    frames(2);
    EXPECT_EQ(drawnSince(), 1);
    director.setContentScaleFactor(2.0f);
    frames(2);
    EXPECT_EQ(drawnSince(), 1);
    director.markStageChanged(); // a host whose window was uncovered
    frames(2);
    EXPECT_EQ(drawnSince(), 1);
}

// At 60 frames a second, 0.25 s makes 15 frames, and each must draw because the fade colour
// changes throughout.
TEST_F(DrawOnChangeTest, a_fade_draws_through_to_its_end_and_leaves_no_colour_behind)
{
    eng::Scene* next = eng::Scene::create();
    next->addChild(eng::LayerColor::create(eng::RgbaColor(0, 0, 255, 255)));
    director.replaceSceneWithFade(next, 0.25f, eng::RgbColor::white());
    EXPECT_TRUE(director.needsRedraw());
    int fadeFrames = 0;
    // The second condition guarantees at least one pass, so the loop does not depend on the
    // transition being reported before the first frame.
    while (director.isInTransition() || fadeFrames == 0) {
        frames(1);
        EXPECT_TRUE(director.drewLastFrame()) << "frame " << fadeFrames << " of the fade";
        ++fadeFrames;
        // Ends the test if the fade never finishes, instead of looping forever.
        ASSERT_LT(fadeFrames, 100);
    }
    EXPECT_EQ(fadeFrames, 15);
    // The frame that ended the fade shows the new scene alone.
    ASSERT_EQ(renderer.rects.size(), 1u);
    EXPECT_EQ(renderer.rects[0].b, 255);
    drawnSince();
    frames(10);
    EXPECT_EQ(drawnSince(), 0);
}

// Pausing does not freeze the picture: a node changed by hand still gets its one frame.
TEST_F(DrawOnChangeTest, paused_it_draws_what_changed_and_nothing_else)
{
    director.pause();
    frames(5);
    EXPECT_EQ(drawnSince(), 0);
    node->setVisible(false);
    frames(5);
    EXPECT_EQ(drawnSince(), 1);
}

TEST_F(DrawOnChangeTest, a_host_that_always_swaps_gets_every_frame_drawn)
{
    // With skipping off, frames draw even though nothing on the stage has changed.
    director.setSkipsUnchangedFrames(false);
    frames(5);
    EXPECT_EQ(drawnSince(), 5);
}

TEST_F(DrawOnChangeTest, drawing_only_on_request_still_answers_each_request)
{
    // Frames no longer draw by themselves, so the change stays pending through all five until
    // drawNow() shows it and clears the request.
    director.setDrawsEveryFrame(false);
    node->setPosition(1, 1);
    frames(5);
    EXPECT_EQ(drawnSince(), 0);
    EXPECT_TRUE(director.needsRedraw()) << "what changed stays to be drawn";
    director.drawNow();
    EXPECT_EQ(drawnSince(), 1);
    EXPECT_FALSE(director.needsRedraw());
}
