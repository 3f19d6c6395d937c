/*
 * Exercises the node tree: child order, conversion between spaces, ownership, and coming on and
 * off stage. References drive the ownership tests. A node made with new belongs to the test until
 * it is released, one from a create function belongs to the autorelease pool until that is
 * drained, and addChild adds a reference of the tree's own. Counted nodes are tallied as they are
 * made and freed, and the tally has to be back at zero when a test ends.
 */
#include "engine/nodes/Node.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Touch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::Node;
using eng::Point;

// Counts the live instances, to see that the tree frees what it owns.
class Counted : public Node {
public:
    static int alive;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
};
int Counted::alive = 0;

// Rotating by 90 degrees in floating point leaves tiny remainders where zeros belong, so exact
// equality would fail.
void expectNear(const Point& actual, const Point& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << "y";
}

class NodeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::Director::shared().reset();
        eng::Director::shared().setWinSize(eng::Size(480, 320));
        Counted::alive = 0;
    }
    void TearDown() override
    {
        // The reset comes before the count, so that nodes the director still holds are not taken
        // for leaks.
        eng::Director::shared().reset();
        EXPECT_EQ(Counted::alive, 0) << "a node outlived its owners";
    }
};

// Every tag is followed by a space, the last one too, which is why the expected strings end in
// one.
std::string tagsOf(const Node* parent)
{
    std::string s;
    for (const Node* child : parent->children())
        s += std::to_string(child->tag()) + " ";
    return s;
}

} // namespace

TEST_F(NodeTest, children_are_ordered_by_z_then_by_insertion)
{
    struct Add {
        int tag;
        int z;
    };
    // In the last case the z 0 children 2 and 4 come first, then the z 1 children 1 and 3, each
    // pair in the order it was added.
    struct Case {
        const char* name;
        std::vector<Add> adds;
        const char* order;
    } const cases[] = {
        {"equal z keeps insertion order", {{1, 0}, {2, 0}, {3, 0}}, "1 2 3 "},
        {"lower z first", {{1, 2}, {2, -1}, {3, 0}}, "2 3 1 "},
        {"equals among others", {{1, 1}, {2, 0}, {3, 1}, {4, 0}}, "2 4 1 3 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = Node::create();
        for (const Add& a : c.adds)
            parent->addChild(Node::create(), a.z, a.tag);
        EXPECT_EQ(tagsOf(parent), c.order);
    }
}

TEST_F(NodeTest, reordering_puts_a_child_after_its_new_equals)
{
    Node* parent = Node::create();
    for (int tag = 1; tag <= 3; ++tag)
        parent->addChild(Node::create(), 0, tag);
    // Child 1 already has z 0, yet the call is not a no-op: it moves behind its equals 2 and 3.
    parent->reorderChild(parent->childByTag(1), 0);
    EXPECT_EQ(tagsOf(parent), "2 3 1 ");
    parent->reorderChild(parent->childByTag(3), -5);
    EXPECT_EQ(tagsOf(parent), "3 2 1 ");
    EXPECT_EQ(parent->childByTag(3)->zOrder(), -5);
}

TEST_F(NodeTest, transforms_of_a_nested_scaled_rotated_tree)
{
    // The root maps (x, y) to (100 + 2y, 50 - 2x). The child's origin (10, 0) therefore lands on
    // (100, 30), and the leaf's position, (10, 10) in the root, lands on (120, 30).
    Node* root = Node::create();
    root->setPosition(100, 50);
    root->setScale(2.0f);
    root->setRotation(90.0f); // clockwise: +x turns to -y
    Node* child = Node::create();
    child->setPosition(10, 0);
    root->addChild(child);
    Node* leaf = Node::create();
    leaf->setContentSize(eng::Size(4, 2));
    leaf->setAnchorPoint(Point(0.5f, 0.5f));
    leaf->setScaleX(3.0f);
    leaf->setPosition(0, 10);
    child->addChild(leaf);

    expectNear(child->convertToWorldSpace(Point(0, 0)), Point(100, 30));
    // The leaf's anchor (its centre) sits at its position.
    expectNear(leaf->convertToWorldSpace(Point(2, 1)), Point(120, 30));
    expectNear(leaf->convertToNodeSpace(Point(120, 30)), Point(2, 1));
    // Plain node space counts from the bottom-left corner, the AR form from the anchor. For a 4 x
    // 2 leaf anchored at its centre they differ by (2, 1).
    expectNear(leaf->convertToNodeSpaceAR(Point(120, 30)), Point(0, 0));
    // One leaf unit along x is 3 * 2 world units, turned to -y.
    expectNear(leaf->convertToWorldSpace(Point(3, 1)), Point(120, 24));
    expectNear(child->convertToNodeSpace(root->convertToWorldSpace(Point(10, 0))), Point(0, 0));

    // The point lies outside the leaf on purpose: the inverse has to undo scale, rotation and
    // offset everywhere, not just within the content.
    const eng::AffineTransform there = leaf->nodeToWorldTransform();
    const eng::AffineTransform back = leaf->worldToNodeTransform();
    expectNear(back.apply(there.apply(Point(-7, 13))), Point(-7, 13));
}

TEST_F(NodeTest, bounding_box_is_in_the_parent_space)
{
    Node* n = Node::create();
    n->setContentSize(eng::Size(10, 20));
    n->setAnchorPoint(Point(0.5f, 0.5f));
    n->setPosition(5, 5);
    // The anchor sits at (5, 5), half the size in from the corner: 5 - 5 = 0 and 5 - 10 = -5.
    EXPECT_EQ(n->boundingBox(), eng::Rect(0, -5, 10, 20));
    n->setRotation(90.0f);
    // The quarter turn is about the anchor and swaps the sides, so the corner becomes 5 - 10 = -5
    // and 5 - 5 = 0.
    const eng::Rect turned = n->boundingBox();
    EXPECT_NEAR(turned.origin.x, -5.0f, 1e-4f);
    EXPECT_NEAR(turned.origin.y, 0.0f, 1e-4f);
    EXPECT_NEAR(turned.size.width, 20.0f, 1e-4f);
    EXPECT_NEAR(turned.size.height, 10.0f, 1e-4f);
}

TEST_F(NodeTest, a_touch_in_node_space)
{
    Node* n = Node::create();
    n->setPosition(100, 50);
    n->setScale(2.0f);
    // The two points are one place with y counted from the top and from the bottom: 320 - 250 =
    // 70. The conversion uses the second: (110 - 100) / 2 = 5 and (70 - 50) / 2 = 10.
    eng::Touch* touch = new eng::Touch(1, Point(110, 250), Point(110, 70));
    expectNear(n->convertTouchToNodeSpace(touch), Point(5, 10));
    touch->release();
}

TEST_F(NodeTest, the_tree_owns_its_nodes)
{
    // Made with new, these nodes never enter the autorelease pool, so each is freed at the very
    // moment its last reference goes, and the counts below can be exact.
    Node* root = new Counted();
    Node* a = new Counted();
    Node* b = new Counted();
    root->addChild(a, 0, 7);
    root->addChild(b);
    a->addChild(new Counted());
    // The tree holds them now; drop the creation references.
    a->release(), b->release(), a->children().front()->release();
    EXPECT_EQ(Counted::alive, 4);

    // Tag 7 is a, which takes its one child along; root and b remain.
    root->removeChildByTag(7);
    EXPECT_EQ(Counted::alive, 2) << "removing a child frees it and its subtree";
    b->retain();
    root->removeAllChildren();
    EXPECT_EQ(Counted::alive, 2) << "a retained child survives its removal";
    // The parent link has to be cleared on removal, or b would point at a root that is freed
    // before it might be.
    EXPECT_EQ(b->parent(), nullptr);
    b->release();
    root->release();
}

TEST_F(NodeTest, autoreleased_nodes_live_through_the_frame)
{
    Node* n = eng::create<Counted>();
    // The parent is held by the pool alone, while n is held by the pool and the parent. One drain
    // ends all three references.
    Node::create()->addChild(n);
    EXPECT_EQ(Counted::alive, 1);
    eng::AutoreleasePool::shared().drain();
    EXPECT_EQ(Counted::alive, 0) << "the unowned parent went and took its child";
}

TEST_F(NodeTest, add_child_refuses_what_would_break_the_tree)
{
    Node* root = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    root->addChild(child);
    child->addChild(grandchild);

    // A refused call has to leave both nodes as they were: the grandchild is not moved to the
    // root, and the counts stay at 1. Had the cycle been accepted, its nodes would hold references
    // to each other and never be freed.
    grandchild->addChild(root); // a cycle
    root->addChild(grandchild); // already has a parent
    child->addChild(child); // itself
    root->addChild(nullptr);
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_EQ(grandchild->parent(), child);
    EXPECT_EQ(root->childrenCount(), 1u);
    EXPECT_EQ(child->childrenCount(), 1u);
}

TEST_F(NodeTest, entering_and_leaving_the_stage_reach_every_descendant)
{
    eng::Scene* scene = eng::Scene::create();
    eng::Director::shared().runWithScene(scene);
    Node* branch = Node::create();
    Node* leaf = Node::create();
    branch->addChild(leaf);
    EXPECT_FALSE(leaf->isRunning());
    scene->addChild(branch);
    EXPECT_TRUE(leaf->isRunning());
    // The extra reference keeps the branch, and through it the leaf, alive after the removal, so
    // that both can still be asked.
    branch->retain();
    branch->removeFromParent();
    EXPECT_FALSE(branch->isRunning());
    EXPECT_FALSE(leaf->isRunning());
    branch->release();
}

TEST_F(NodeTest, colour_and_opacity_live_on_every_node)
{
    Node* n = Node::create();
    EXPECT_EQ(n->color(), eng::RgbColor::white());
    EXPECT_EQ(n->opacity(), 255);
    n->setColor(eng::RgbColor(1, 2, 3));
    n->setOpacity(128);
    EXPECT_EQ(n->color(), eng::RgbColor(1, 2, 3));
    EXPECT_EQ(n->opacity(), 128);
}
