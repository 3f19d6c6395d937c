/*
 * Changes scenes, fades, pauses and ends the director, then runs a known number of 1/60 s frames
 * and compares the hook log, the scene count or a node's position. The first runWithScene acts at
 * once, while later changes wait for the next frame. Where a node moves 60 points in one second it
 * serves as a clock: each frame that reaches it adds one point.
 */
#include "DirectorFixture.h"

#include "engine/actions/MoveActions.h"
#include "engine/nodes/Node.h"

using eng::Point;

class DirectorTest : public DirectorFixture {};

TEST_F(DirectorTest, hooks_run_in_order_through_replace_push_and_pop)
{
    director.runWithScene(LoggedScene::create("A", &log));
    EXPECT_EQ(takeLog(), "A.enter A.finish");

    director.replaceScene(LoggedScene::create("B", &log));
    EXPECT_EQ(takeLog(), "") << "a change waits for the next frame";
    frames(1);
    EXPECT_EQ(takeLog(), "A.exit A.cleanup B.enter B.finish");

    // A push exits B without cleaning it up, because the pop below enters it again. The replaced A
    // was cleaned up, since nothing leads back to it.
    director.pushScene(LoggedScene::create("C", &log));
    frames(1);
    EXPECT_EQ(takeLog(), "B.exit C.enter C.finish");
    EXPECT_EQ(director.sceneCount(), 2u);

    director.popScene();
    frames(1);
    EXPECT_EQ(takeLog(), "C.exit C.cleanup B.enter B.finish");
    EXPECT_EQ(director.sceneCount(), 1u);

    director.popScene();
    frames(1);
    EXPECT_EQ(takeLog(), "B.exit B.cleanup");
    EXPECT_TRUE(director.hasEnded()) << "popping the last scene ends the director";
}

TEST_F(DirectorTest, a_fade_swaps_at_its_middle_and_finishes_at_its_end)
{
    RecordingRenderer renderer;
    director.setRenderer(&renderer);
    director.runWithScene(LoggedScene::create("A", &log));
    takeLog();
    LoggedScene* b = LoggedScene::create("B", &log);
    // 0.25 s is 15 frames with the middle at 0.125 s, so the swap falls in frame 8 (0.133 s) and
    // the end in frame 15.
    director.replaceSceneWithFade(b, 0.25f, eng::RgbColor::white());

    frames(7); // 7/60 s: not yet half of 0.25 s
    EXPECT_TRUE(director.isInTransition());
    EXPECT_EQ(takeLog(), "");
    ASSERT_FALSE(renderer.rects.empty());
    EXPECT_EQ(renderer.rects.back().r, 255);
    // 7/60 s is 93% of the way to the middle, so the cover must be nearly opaque; a swap under a
    // thin cover would be visible.
    EXPECT_GT(renderer.rects.back().a, 200) << "almost white just before the swap";

    frames(1);
    EXPECT_EQ(takeLog(), "A.exit A.cleanup B.enter");
    // The new scene is the running one from the middle on, but it gets its finish hook only when
    // the fade is over.
    EXPECT_EQ(director.runningScene(), b);

    frames(7);
    EXPECT_EQ(takeLog(), "B.finish");
    EXPECT_FALSE(director.isInTransition());
}

TEST_F(DirectorTest, every_kind_of_change_fades_the_same_way)
{
    // A and B stacked (B on top) before the change; C is the new scene.
    struct Case {
        const char* name;
        // Lambdas without captures convert to this plain function pointer. The pop case ignores
        // its scene argument, so there C is left to the autorelease pool.
        void (*change)(eng::Director&, eng::Scene* c);
        const char* atMiddle;
        const char* atEnd;
    } const cases[] = {
        {"replace", [](eng::Director& d, eng::Scene* c) { d.replaceSceneWithFade(c, 0.25f, eng::RgbColor::white()); },
         "B.exit B.cleanup C.enter", "C.finish"},
        {"push", [](eng::Director& d, eng::Scene* c) { d.pushSceneWithFade(c, 0.25f, eng::RgbColor::white()); },
         "B.exit C.enter", "C.finish"},
        {"pop", [](eng::Director& d, eng::Scene*) { d.popSceneWithFade(0.25f, eng::RgbColor::white()); },
         "B.exit B.cleanup A.enter", "A.finish"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty stack, as a second runWithScene would be refused. The takeLog
        // below throws away the hooks of this setup, so atMiddle holds those of the fade alone.
        director.reset();
        director.runWithScene(LoggedScene::create("A", &log));
        director.pushScene(LoggedScene::create("B", &log));
        frames(1);
        takeLog();
        c.change(director, LoggedScene::create("C", &log));
        frames(8);
        EXPECT_EQ(takeLog(), c.atMiddle);
        frames(7);
        EXPECT_EQ(takeLog(), c.atEnd);
    }
}

TEST_F(DirectorTest, the_game_under_a_pushed_screen_stands_still)
{
    eng::Scene* game = eng::Scene::create();
    eng::Node* clock = eng::Node::create();
    game->addChild(clock);
    director.runWithScene(game);
    clock->runAction(eng::MoveBy::create(1.0f, Point(60, 0)));
    frames(15);
    director.pushSceneWithFade(eng::Scene::create(), 0.25f, eng::RgbColor::white());
    // The 15 frames before the push gave 15 points. The fade lets the game run for about 7 more
    // before the swap takes it off stage, and the tolerance of 1 leaves room for the frame of the
    // swap itself.
    frames(60);
    // It moved on only until the middle of the fade.
    EXPECT_NEAR(clock->position().x, 15.0f + 7.0f, 1.0f);
    const float under = clock->position().x;
    frames(60);
    EXPECT_FLOAT_EQ(clock->position().x, under);
    director.popScene();
    // The pop takes effect early enough in the first of these frames for the game to move in it,
    // so 30 frames give the full 30 points. The time spent covered is not made up.
    frames(30);
    EXPECT_NEAR(clock->position().x, under + 30.0f, 1e-3f);
}

TEST_F(DirectorTest, a_stall_counts_as_one_frame)
{
    director.runWithScene(eng::Scene::create());
    frames(1, 5.0f);
    // The expected value is a float quotient widened to double, because the step passes through a
    // float. 1.0 / 60.0 would differ by more than EXPECT_DOUBLE_EQ allows. The 5 s step is
    // replaced by one frame, while the 0.25 s step below counts in full.
    EXPECT_DOUBLE_EQ(director.totalTime(), 1.0f / 60.0f);
    frames(1, 0.25f);
    EXPECT_NEAR(director.totalTime(), 1.0 / 60.0 + 0.25, 1e-6);
    frames(1, -1.0f);
    EXPECT_NEAR(director.totalTime(), 1.0 / 60.0 + 0.25, 1e-6) << "time never runs backwards";
}

TEST_F(DirectorTest, pause_stops_the_logic_but_not_the_drawing)
{
    RecordingRenderer renderer;
    director.setRenderer(&renderer);
    eng::Scene* scene = eng::Scene::create();
    eng::Node* node = eng::Node::create();
    scene->addChild(node);
    director.runWithScene(scene);
    node->runAction(eng::MoveBy::create(1.0f, Point(60, 0)));

    director.pause();
    frames(10);
    EXPECT_FLOAT_EQ(node->position().x, 0.0f);
    EXPECT_EQ(renderer.frames, 10);
    director.resume();
    frames(10);
    // Ten frames after resume give ten points, so the paused frames are dropped and not caught up.
    EXPECT_NEAR(node->position().x, 10.0f, 1e-3f);
}

TEST_F(DirectorTest, stopped_animation_runs_nothing_but_drains_the_pool)
{
    RecordingRenderer renderer;
    director.setRenderer(&renderer);
    director.runWithScene(eng::Scene::create());
    director.stopAnimation();
    // Nobody keeps this node, so it stays in the pool until a drain. A loop that skipped the drain
    // while stopped would let such objects pile up.
    eng::Node::create();
    frames(5);
    EXPECT_EQ(renderer.frames, 0);
    EXPECT_EQ(eng::AutoreleasePool::shared().size(), 0u);
    director.startAnimation();
    frames(1);
    EXPECT_EQ(renderer.frames, 1);
}

TEST_F(DirectorTest, end_exits_every_scene_on_the_next_frame)
{
    director.runWithScene(LoggedScene::create("A", &log));
    director.pushScene(LoggedScene::create("B", &log));
    frames(1);
    takeLog();
    director.end();
    EXPECT_FALSE(director.hasEnded());
    frames(1);
    EXPECT_TRUE(director.hasEnded());
    // A already had its exit when B was pushed over it, so it is just cleaned up. The scenes go
    // from the top of the stack down.
    EXPECT_EQ(takeLog(), "B.exit B.cleanup A.cleanup");
    EXPECT_EQ(director.runningScene(), nullptr);
}

TEST_F(DirectorTest, fading_out_the_last_scene_ends_the_director)
{
    RecordingRenderer renderer;
    director.setRenderer(&renderer);
    director.runWithScene(LoggedScene::create("A", &log));
    takeLog();
    director.popSceneWithFade(0.25f, eng::RgbColor::white());
    // Frame 8 passes the middle. With no scene below there is nothing to fade in, so the director
    // ends there and the second half of the fade is never run.
    frames(8);
    EXPECT_EQ(takeLog(), "A.exit A.cleanup");
    EXPECT_TRUE(director.hasEnded());
    const int drawn = renderer.frames;
    frames(3);
    EXPECT_EQ(renderer.frames, drawn) << "nothing is drawn after the end";
    EXPECT_FALSE(director.isInTransition());
}

TEST_F(DirectorTest, a_second_run_with_scene_is_refused)
{
    eng::Scene* first = eng::Scene::create();
    director.runWithScene(first);
    director.runWithScene(eng::Scene::create());
    EXPECT_EQ(director.runningScene(), first);
    EXPECT_EQ(director.sceneCount(), 1u);
}

TEST_F(DirectorTest, view_and_gl_coordinates)
{
    // The y axis flips within the window height: 320 - 20 = 300. x stays as it is.
    EXPECT_EQ(director.convertToGL(Point(10, 20)), Point(10, 300));
    EXPECT_EQ(director.convertToUI(Point(10, 300)), Point(10, 20));
    // Twice as many pixels as points: views stay in pixels, GL space in points.
    director.setWinSize(eng::Size(960, 640));
    director.setContentScaleFactor(2.0f);
    EXPECT_EQ(director.winSize(), eng::Size(480, 320));
    // Pixels are halved to points first, (100, 40) to (50, 20), and then y flips in the height in
    // points: 320 - 20 = 300. Flipping in pixels without scaling would give 600.
    EXPECT_EQ(director.convertToGL(Point(100, 40)), Point(50, 300));
    EXPECT_EQ(director.convertToUI(Point(50, 300)), Point(100, 40));
}

TEST_F(DirectorTest, settings_keep_their_value_on_nonsense)
{
    director.setAnimationInterval(1.0 / 30.0);
    // A refused value leaves the last good one in place, here 1/30, and does not fall back to the
    // default. Only the reset at the end brings back 1/60.
    director.setAnimationInterval(0.0);
    EXPECT_DOUBLE_EQ(director.animationInterval(), 1.0 / 30.0);
    director.setWinSize(eng::Size(0, 100));
    EXPECT_EQ(director.winSizeInPixels(), eng::Size(480, 320));
    EXPECT_FALSE(director.enableRetinaDisplay(true));
    EXPECT_FLOAT_EQ(director.contentScaleFactor(), 1.0f);
    director.reset();
    EXPECT_DOUBLE_EQ(director.animationInterval(), 1.0 / 60.0);
}
