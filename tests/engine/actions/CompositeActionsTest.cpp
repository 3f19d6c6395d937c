/*
 * Checks actions built out of other actions: sequences, spawns, repeats and eases. Each test runs
 * one composite on the fixture's node, which starts at (10, 20), and compares the state after
 * chosen times with a value worked out by hand. A composite counts as a single running action
 * however many parts it has, and the count falls to zero when the whole has ended.
 */
#include "StageFixture.h"

#include "engine/actions/CallFuncActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/AutoreleasePool.h"

#include <functional>
#include <string>
#include <vector>

using eng::Point;

class CompositeActions : public StageFixture {};

TEST_F(CompositeActions, a_sequence_hands_the_leftover_of_a_frame_to_the_next_part)
{
    node->runAction(
        eng::Sequence::create({eng::MoveBy::create(0.3f, Point(30, 0)), eng::MoveBy::create(0.2f, Point(0, 20))}));
    advance(0.375f); // 0.3 s of the first part, 0.075 s of the second
    // The first part is complete, giving 10 + 30 = 40. The second has had 0.075 s of its 0.2 s, so
    // y is 20 + 20 * 0.375 = 27.5.
    EXPECT_FLOAT_EQ(node->position().x, 40.0f);
    EXPECT_NEAR(node->position().y, 27.5f, 1e-4f);
    advance(0.125f);
    EXPECT_FLOAT_EQ(node->position().y, 40.0f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(CompositeActions, each_part_starts_from_the_state_the_one_before_left)
{
    node->setScale(2.0f);
    node->runAction(eng::Sequence::create({eng::ScaleTo::create(0.25f, 3.0f), eng::ScaleBy::create(0.25f, 2.0f)}));
    advance(0.5f);
    // ScaleTo ends at 3 and ScaleBy doubles that to 6. Had ScaleBy taken its start when the
    // sequence began, the result would be 2 * 2 = 4.
    EXPECT_FLOAT_EQ(node->scale(), 6.0f);
}

TEST_F(CompositeActions, repeated_runs_do_not_drift)
{
    // 0.11 s is no whole number of 1/60 s frames; a repeat that rounded each run up to whole
    // frames would fall behind by almost a frame per run.
    int calls = 0;
    node->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::DelayTime::create(0.11f), eng::CallFunc::create([&calls] { ++calls; })})));
    // These are 180 frames and a run takes 6.6 of them; rounded up to 7 frames per run, only 25
    // calls would fit.
    advance(3.0f, 1.0f / 60.0f);
    EXPECT_EQ(calls, 27); // floor(3.0 / 0.11)
}

TEST_F(CompositeActions, spawn_runs_its_parts_together_for_the_longest)
{
    node->runAction(eng::Spawn::create({eng::MoveBy::create(0.5f, Point(50, 0)), eng::FadeOut::create(1.0f)}));
    advance(0.75f);
    // The move ended at 0.5 s and holds its end, 10 + 50. The fade has a quarter left: 255 * 0.25
    // = 63.75, cut to 63.
    EXPECT_FLOAT_EQ(node->position().x, 60.0f);
    EXPECT_EQ(node->opacity(), 63);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    advance(0.25f);
    EXPECT_EQ(node->opacity(), 0);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(CompositeActions, repeat_restarts_its_action_from_the_current_state)
{
    node->runAction(eng::Repeat::create(eng::MoveBy::create(0.25f, Point(10, 0)), 3));
    advance(0.625f); // two and a half runs
    // Each run adds 10 to where the last one ended: two full runs and a half give 10 + 25 = 35.
    EXPECT_FLOAT_EQ(node->position().x, 35.0f);
    advance(0.125f);
    EXPECT_FLOAT_EQ(node->position().x, 40.0f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(CompositeActions, call_backs_get_their_node_and_data_in_order)
{
    std::vector<std::string> log;
    int data = 7;
    // The first call-back has no delay before it and fires at once. The two after the delay take
    // no time either, so both fire in the frame that completes the 0.25 s.
    node->runAction(eng::Sequence::create({
        eng::CallFunc::create([&log] { log.push_back("plain"); }),
        eng::DelayTime::create(0.25f),
        eng::CallFuncN::create([&log, this](eng::Node* n) { log.push_back(n == node ? "node" : "other"); }),
        eng::CallFuncND::create(
            [&log, this](eng::Node* n, void* d) {
                log.push_back(n == node && *static_cast<int*>(d) == 7 ? "node+data" : "wrong");
            },
            &data),
    }));
    advance(0.125f);
    EXPECT_EQ(log, (std::vector<std::string>{"plain"}));
    advance(0.125f);
    EXPECT_EQ(log, (std::vector<std::string>{"plain", "node", "node+data"}));
}

TEST_F(CompositeActions, a_call_back_may_remove_its_own_node_mid_sequence)
{
    // The end-of-animation pattern: fade out, then remove the node from the parent passed along.
    bool after = false;
    node->runAction(eng::Sequence::create({
        eng::Spawn::create(
            {eng::EaseElasticOut::create(eng::ScaleBy::create(0.25f, 0.0f)), eng::FadeOut::create(0.25f)}),
        eng::CallFuncND::create([](eng::Node* n,
                                   void* parent) { static_cast<eng::Node*>(parent)->removeChild(n, true); },
                                scene),
        eng::CallFunc::create([&after] { after = true; }),
    }));
    // The call-back takes the node out of the scene, which may free it, so the test gives up its
    // pointer before time passes.
    node = nullptr;
    advance(0.5f);
    EXPECT_EQ(scene->childrenCount(), 0u);
    EXPECT_FALSE(after) << "the clean-up of the removed node stops the rest of its sequence";
}

TEST_F(CompositeActions, null_parts_are_skipped_and_null_wraps_are_refused)
{
    // Nulls at either end take no time and do not cut the sequence short: the move still runs in
    // full, from 10 to 20.
    node->runAction(eng::Sequence::create({nullptr, eng::MoveBy::create(0.25f, Point(10, 0)), nullptr}));
    advance(0.25f);
    EXPECT_FLOAT_EQ(node->position().x, 20.0f);
    // A wrapper has nothing to run without its inner action, so create returns null instead of an
    // object.
    EXPECT_EQ(eng::Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(eng::RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(eng::EaseElasticOut::create(nullptr), nullptr);
}

TEST_F(CompositeActions, an_overshooting_ease_carries_composites_past_their_end_and_back)
{
    // Back-out at 0.75 is 1.0641366: 6.4 % of the whole past the end.
    struct Case {
        const char* name;
        // A factory, so that each case builds its action only when its turn comes, after the node
        // has been set up anew.
        std::function<eng::FiniteTimeAction*()> make;
        float overshot;
    } const cases[] = {
        {"sequence: its last part",
         [] {
             // At 1.0641366 of the whole, the second half stands at (1.0641366 - 0.5) / 0.5 =
             // 1.1282732 of its own length: 10 + 100 * 1.1282732 = 122.8273.
             return eng::Sequence::create({eng::DelayTime::create(0.5f), eng::MoveTo::create(0.5f, Point(110, 20))});
         },
         122.8273f},
        {"repeat: its last run", [] { return eng::Repeat::create(eng::MoveBy::create(0.5f, Point(50, 0)), 2); },
         116.4137f},
        {"spawn: its longest part",
         [] {
             // The longest part takes the overshoot as it is: 10 + 100 * 1.0641366 = 116.4137.
             return eng::Spawn::create({eng::MoveBy::create(1.0f, Point(100, 0)), eng::DelayTime::create(0.5f)});
         },
         116.4137f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case a fresh node at x = 10; the case before left its node at 110.
        SetUp();
        node->runAction(eng::EaseBackOut::create(c.make()));
        advance(0.75f);
        EXPECT_NEAR(node->position().x, c.overshot, 1e-3f);
        advance(0.25f);
        // At its end the ease is back at exactly 1, so all three cases land on 110, whatever the
        // overshoot was.
        EXPECT_NEAR(node->position().x, 110.0f, 1e-3f);
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
    }
}
