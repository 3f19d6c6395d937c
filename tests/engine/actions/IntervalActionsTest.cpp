/*
 * Runs timed actions on a node through real director frames and compares the node with values
 * worked out by hand. The table in kCases drives the first test: each row builds an action, lets a
 * stretch of time pass and reads one property through a probe. The tests after it cover what a row
 * cannot show: the references a running action holds, what stopping it undoes, and a second node
 * asking for an action already in use. The stage starts from the same state each time, so expected
 * values are absolute.
 */
#include "StageFixture.h"

#include "engine/actions/Blink.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/TintTo.h"

#include <functional>

namespace {

using eng::FiniteTimeAction;
using eng::Node;
using eng::Point;

struct Case {
    const char* name;
    // A factory, not a finished action: kCases is initialised at program start, while the action
    // has to be made after SetUp has reset the director and drained the pool.
    std::function<FiniteTimeAction*()> make;
    // Keep this a multiple of the default 0.125 s frame. advance() rounds to whole frames, so
    // 0.375 gives three frames, but 0.3 would give two and stop at 0.25.
    float at; // seconds into the action
    std::function<float(const Node*)> probe;
    // Start plus change times progress, for example 20 - 20 * 0.25 = 15 for the quarter move.
    // Opacity drops its fraction: 255 * 0.75 = 191.25 reads 191. Eased rows bend the progress
    // first: the square root of 0.25 is 0.5, so x is 10 + 100 * 0.5 = 60.
    float expected;
};

float x(const Node* n)
{
    return n->position().x;
}
float y(const Node* n)
{
    return n->position().y;
}
float sx(const Node* n)
{
    return n->scaleX();
}
float sy(const Node* n)
{
    return n->scaleY();
}
float alpha(const Node* n)
{
    return n->opacity();
}
float red(const Node* n)
{
    return n->color().r;
}
float green(const Node* n)
{
    return n->color().g;
}
// Turns the flag into a number so that visibility fits the same probe signature and comparison as
// the other properties.
float shown(const Node* n)
{
    return n->isVisible() ? 1.0f : 0.0f;
}

// The node starts at (10, 20), scale 1, opacity 255, white, visible.
const Case kCases[] = {
    {"move to, halfway", [] { return eng::MoveTo::create(1.0f, Point(110, 20)); }, 0.5f, x, 60.0f},
    {"move to, at the end", [] { return eng::MoveTo::create(1.0f, Point(110, -80)); }, 1.0f, y, -80.0f},
    {"move by, a quarter", [] { return eng::MoveBy::create(1.0f, Point(40, -20)); }, 0.25f, y, 15.0f},
    {"scale to, both axes", [] { return eng::ScaleTo::create(1.0f, 3.0f); }, 0.5f, sy, 2.0f},
    {"scale to, x alone", [] { return eng::ScaleTo::create(1.0f, 5.0f, 1.0f); }, 0.25f, sx, 2.0f},
    {"scale by, a quarter", [] { return eng::ScaleBy::create(0.5f, 4.0f); }, 0.125f, sx, 1.75f},
    {"scale by zero ends at zero", [] { return eng::ScaleBy::create(0.5f, 0.0f); }, 0.5f, sx, 0.0f},
    {"fade out, a quarter (truncated)", [] { return eng::FadeOut::create(1.0f); }, 0.25f, alpha, 191.0f},
    {"fade in starts from transparent", [] { return eng::FadeIn::create(1.0f); }, 0.5f, alpha, 127.0f},
    {"fade to, halfway", [] { return eng::FadeTo::create(1.0f, 55); }, 0.5f, alpha, 155.0f},
    {"tint to, red halfway", [] { return eng::TintTo::create(1.0f, eng::RgbColor(55, 155, 255)); }, 0.5f, red, 155.0f},
    {"tint to, green at the end", [] { return eng::TintTo::create(1.0f, eng::RgbColor(55, 155, 255)); }, 1.0f, green,
     155.0f},
    {"blink, first half of a blink hidden", [] { return eng::Blink::create(1.0f, 2); }, 0.125f, shown, 0.0f},
    {"blink, second half shown", [] { return eng::Blink::create(1.0f, 2); }, 0.375f, shown, 1.0f},
    {"blink, visible again at the end", [] { return eng::Blink::create(1.0f, 3); }, 1.0f, shown, 1.0f},
    {"delay changes nothing", [] { return eng::DelayTime::create(1.0f); }, 0.5f, x, 10.0f},
    {"ease out rate 2: sqrt of progress",
     [] { return eng::EaseOut::create(eng::MoveTo::create(1.0f, Point(110, 20)), 2.0f); }, 0.25f, x, 60.0f},
    {"back out overshoots halfway", [] { return eng::EaseBackOut::create(eng::MoveTo::create(1.0f, Point(110, 20))); },
     0.5f, x, 118.76975f},
    {"elastic out springs past the end",
     [] { return eng::EaseElasticOut::create(eng::MoveTo::create(1.0f, Point(110, 20))); }, 0.125f, x, 146.41188f},
    {"elastic out settles on the end",
     [] { return eng::EaseElasticOut::create(eng::MoveTo::create(1.0f, Point(110, 20)), 0.3f); }, 1.0f, x, 110.0f},
};

} // namespace

class IntervalActions : public StageFixture {};

TEST_F(IntervalActions, values_at_chosen_times)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SetUp(); // a fresh stage and node for every case
        node->runAction(c.make());
        advance(c.at);
        EXPECT_NEAR(c.probe(node), c.expected, 1e-3f);
    }
}

TEST_F(IntervalActions, an_action_ends_on_its_last_frame_and_releases_its_node)
{
    // Taken before the action starts, so the last check can demand exactly this count again
    // without assuming how many owners the node has.
    const unsigned before = node->refCount();
    node->runAction(eng::MoveBy::create(1.0f, Point(60, 0)));
    EXPECT_GT(node->refCount(), before);
    // Sixty frames of 1/60 s sum to slightly less than 1 in floats; the action must still end.
    advance(1.0f, 1.0f / 60.0f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(node->position().x, 70.0f);
    EXPECT_EQ(node->refCount(), before);
}

TEST_F(IntervalActions, stopping_a_blink_restores_the_visibility)
{
    // Hidden beforehand, so the state to restore differs from what the blink shows at the moment
    // it is stopped.
    node->setVisible(false);
    eng::FiniteTimeAction* blink = eng::Blink::create(1.0f, 2);
    node->runAction(blink);
    // Two blinks in one second last 0.5 s each, so 0.375 s falls in the visible half of the first.
    advance(0.375f);
    EXPECT_TRUE(node->isVisible());
    node->stopAction(blink);
    EXPECT_FALSE(node->isVisible());
}

TEST_F(IntervalActions, an_action_runs_on_one_node_at_a_time)
{
    eng::Node* other = eng::Node::create();
    scene->addChild(other);
    eng::FiniteTimeAction* move = eng::MoveBy::create(1.0f, Point(10, 0));
    node->runAction(move);
    // The second request is turned down rather than moving the action over: the other node gets
    // nothing and the target stays the first node.
    other->runAction(move);
    EXPECT_EQ(other->numberOfRunningActions(), 0u);
    EXPECT_EQ(move->target(), node);
}
