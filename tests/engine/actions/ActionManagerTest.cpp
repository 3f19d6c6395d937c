/*
 * Checks which actions the action manager steps, and when, as nodes are paused, enter or leave the
 * stage, or change their actions from inside a call-back. Each test starts actions on a node, lets
 * time pass with advance, then reads the position and the number of running actions. The fixture's
 * node starts at x = 10, so its expected positions are 10 plus the distance moved; nodes made in a
 * test start at 0.
 */
#include "StageFixture.h"

#include "engine/actions/CallFuncActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/AutoreleasePool.h"

using eng::Point;

class ActionManagerTest : public StageFixture {};

TEST_F(ActionManagerTest, a_paused_node_stands_still_and_resumes_where_it_was)
{
    node->runAction(eng::MoveBy::create(1.0f, Point(100, 0)));
    advance(0.25f);
    node->pauseSchedulerAndActions();
    advance(0.5f);
    // The move covers 100 per second: 0.25 s gives 10 + 25 = 35, and the 0.5 s spent paused adds
    // nothing. The next 0.25 s gives 60.
    EXPECT_FLOAT_EQ(node->position().x, 35.0f);
    node->resumeSchedulerAndActions();
    advance(0.25f);
    EXPECT_FLOAT_EQ(node->position().x, 60.0f);
}

TEST_F(ActionManagerTest, off_stage_nothing_moves_until_the_node_enters)
{
    eng::Node* loose = eng::Node::create();
    loose->runAction(eng::MoveBy::create(0.5f, Point(100, 0)));
    advance(0.25f);
    EXPECT_FLOAT_EQ(loose->position().x, 0.0f);
    scene->addChild(loose);
    advance(0.25f);
    // Time off stage does not count towards the action: 0.25 s of its 0.5 s have run since the
    // node entered, which is half of 100.
    EXPECT_FLOAT_EQ(loose->position().x, 50.0f);
}

TEST_F(ActionManagerTest, clean_up_stops_actions_and_removal_without_it_keeps_them)
{
    eng::Node* kept = eng::Node::create();
    scene->addChild(kept);
    kept->runAction(eng::MoveBy::create(0.5f, Point(100, 0)));
    node->runAction(eng::RepeatForever::create(eng::MoveBy::create(0.5f, Point(100, 0))));

    // Removal drops the parent's reference, so the test holds both nodes itself in order to look
    // at them afterwards.
    node->retain();
    kept->retain();
    scene->removeChild(node, true);
    scene->removeChild(kept, false);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(node->refCount(), 1u) << "the action manager let go of the cleaned-up node";
    // Without clean-up the action stays attached, and it runs on once the node is added again
    // below.
    EXPECT_EQ(kept->numberOfRunningActions(), 1u);

    scene->addChild(kept);
    advance(0.5f);
    EXPECT_FLOAT_EQ(kept->position().x, 100.0f);
    node->release();
    kept->release();
}

TEST_F(ActionManagerTest, stopping_from_a_call_back_is_safe_for_the_other_actions)
{
    eng::Node* other = eng::Node::create();
    scene->addChild(other);
    other->runAction(eng::MoveBy::create(0.5f, Point(100, 0)));
    // Stops every action of both nodes, including the one running the call-back.
    node->runAction(eng::Sequence::create({eng::DelayTime::create(0.125f), eng::CallFunc::create([this, other] {
                                               node->stopAllActions();
                                               other->stopAllActions();
                                           })}));
    node->runAction(eng::MoveBy::create(0.5f, Point(100, 0)));
    advance(0.5f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(other->numberOfRunningActions(), 0u);
    // The call-back fires at 0.125 s, a quarter of the 0.5 s move, so the other node had its step
    // of that frame before it was stopped and none after.
    EXPECT_FLOAT_EQ(other->position().x, 25.0f);
}

TEST_F(ActionManagerTest, an_action_started_from_a_call_back_runs_from_the_next_frame)
{
    node->runAction(eng::CallFunc::create([this] {
        node->stopAllActions();
        node->runAction(eng::MoveBy::create(0.25f, Point(20, 0)));
    }));
    advance(0.125f);
    // The call-back replaces the actions during this frame. The new move is not stepped in the
    // frame that made it, so x is still 10; the next 0.125 s is half of the move and adds 10.
    EXPECT_FLOAT_EQ(node->position().x, 10.0f);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    advance(0.125f);
    EXPECT_FLOAT_EQ(node->position().x, 20.0f);
}

TEST_F(ActionManagerTest, actions_by_tag)
{
    // Repeats for ever, so it can leave the node only by being stopped, not by ending.
    eng::Action* pulse =
        eng::RepeatForever::create(eng::Sequence::create({eng::FadeIn::create(0.5f), eng::FadeOut::create(0.5f)}));
    pulse->setTag(4);
    node->runAction(pulse);
    node->runAction(eng::MoveBy::create(1.0f, Point(10, 0)));
    EXPECT_EQ(node->actionByTag(4), pulse);
    EXPECT_EQ(node->actionByTag(5), nullptr);
    node->stopActionByTag(4);
    EXPECT_EQ(node->actionByTag(4), nullptr);
    // Only the tagged action was stopped; the untagged move is still running.
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

// A node that removes itself at the end of its sequence leaves its parent then, and is freed
// once the action is done with it; the other actions of the frame run on.
TEST_F(ActionManagerTest, remove_self_takes_the_node_off_its_parent_at_the_end_of_the_sequence)
{
    eng::Node* shown = eng::Node::create();
    scene->addChild(shown);
    shown->retain(); // the test's own look at it
    shown->runAction(eng::Sequence::create({eng::DelayTime::create(0.25f), eng::RemoveSelf::create()}));
    shown->runAction(eng::MoveBy::create(1.0f, Point(100, 0)));
    node->runAction(eng::MoveBy::create(0.5f, Point(100, 0)));
    advance(0.125f);
    EXPECT_EQ(shown->parent(), scene);
    // Brings the total to 0.375 s, past the 0.25 s delay, so the removal has happened by now.
    advance(0.25f);
    EXPECT_EQ(shown->parent(), nullptr);
    // The one-second move still had time left, so zero shows that the removal stopped it too.
    EXPECT_EQ(shown->numberOfRunningActions(), 0u) << "removed with clean-up";
    // Drops the references still waiting in the pool, which would otherwise be part of the count
    // checked next.
    eng::AutoreleasePool::shared().drain();
    EXPECT_EQ(shown->refCount(), 1u) << "only the test holds it now";
    shown->release();
    advance(0.125f);
    EXPECT_FLOAT_EQ(node->position().x, 110.0f) << "the other node moved on: from 10 by 100";
}
