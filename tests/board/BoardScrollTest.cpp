/*
 * Exercises scrolling and its edge arrows together: a test sizes the board in a 1280 by 720
 * window, moves it through pan, and compares the offsets and the visible arrows with what the
 * limits call for. Steps count against the offset, so a positive one lowers it, and each axis
 * stops at its own limit. Arrow animations are advanced with run.
 */
#include <gtest/gtest.h>

#include "support/BoardScene.h"

namespace {

using testsupport::BoardScene;

struct Arrows {
    bool up, down, left, right;
    bool operator==(const Arrows& o) const
    {
        return up == o.up && down == o.down && left == o.left && right == o.right;
    }
};

// Lets gtest print the four flags by name when a comparison fails, instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Arrows& a)
{
    return out << "up " << a.up << " down " << a.down << " left " << a.left << " right " << a.right;
}

class BoardScroll : public BoardScene {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the scene that takes the arrows comes from it.
        BoardScene::SetUp();
        dirs = ScreenPanDirs::screenPanNode();
        ASSERT_NE(dirs, nullptr);
        scene->addChild(dirs);
    }

    // Moves by (dx, dy) and updates the arrows, as the game scene does on each pan step.
    bool pan(float dx, float dy)
    {
        eng::Point delta(dx, dy);
        const bool scrolls = board->moveBoardBy(delta);
        if (scrolls)
            dirs->updateDirsFromBoard(board);
        return scrolls;
    }

    Arrows shown() const
    {
        return {dirs->mUpArrow->isVisible(), dirs->mDownArrow->isVisible(), dirs->mLeftArrow->isVisible(),
                dirs->mRightArrow->isVisible()};
    }

    ScreenPanDirs* dirs = nullptr;
};

TEST_F(BoardScroll, arrows_start_hidden_at_the_window_edges_pointing_outwards)
{
    EXPECT_EQ(shown(), (Arrows{false, false, false, false}));
    // One arrow height serves as the distance from all four edges. The rotations turn clockwise
    // from an arrow that points up.
    const float h = dirs->mUpArrow->contentSize().height;
    EXPECT_EQ(dirs->mUpArrow->position(), eng::Point(640, 720 - h));
    EXPECT_EQ(dirs->mDownArrow->position(), eng::Point(640, h));
    EXPECT_EQ(dirs->mLeftArrow->position(), eng::Point(h, 360));
    EXPECT_EQ(dirs->mRightArrow->position(), eng::Point(1280 - h, 360));
    EXPECT_EQ(dirs->mDownArrow->rotation(), 180.0f);
    EXPECT_EQ(dirs->mLeftArrow->rotation(), 270.0f);
    EXPECT_EQ(dirs->mRightArrow->rotation(), 90.0f);
}

TEST_F(BoardScroll, a_board_that_fits_never_moves_and_shows_no_arrow)
{
    freeBoard(5, 5);
    const eng::Point centred(board->mOffsetX, board->mOffsetY);
    EXPECT_FALSE(pan(300, -200));
    EXPECT_EQ(eng::Point(board->mOffsetX, board->mOffsetY), centred);
    // pan skips the update when nothing moved, so it is called directly here.
    dirs->updateDirsFromBoard(board);
    EXPECT_EQ(shown(), (Arrows{false, false, false, false}));
}

TEST_F(BoardScroll, a_tall_board_scrolls_only_vertically_and_clamps_exactly)
{
    freeBoard(10, 12); // 1080 points high in a 720-point window
    ASSERT_FALSE(board->mCanScrollX);
    ASSERT_TRUE(board->mCanScrollY);
    board->mOffsetX = 12.0f; // the pinned axis goes back to its fixed offset on every move
    EXPECT_TRUE(pan(-50, -100));
    EXPECT_EQ(board->mOffsetX, board->mMaxOffsetX);
    // The step is subtracted from an offset of 0: 0 - (-100) = 100. That lies between the limits 0
    // and 12 * 90 - 720 - 90 = 270, so both vertical arrows show.
    EXPECT_EQ(board->mOffsetY, 100.0f);
    EXPECT_EQ(shown(), (Arrows{true, true, false, false}));

    EXPECT_TRUE(pan(0, -5000)); // beyond the top: exactly the limit, and its arrow goes
    EXPECT_EQ(board->mOffsetY, board->mMaxOffsetY);
    // At the largest offset only the up arrow is left, and at the smallest only the down arrow.
    EXPECT_EQ(shown(), (Arrows{true, false, false, false}));
    EXPECT_TRUE(pan(0, 5000));
    EXPECT_EQ(board->mOffsetY, board->mMinOffsetY);
    EXPECT_EQ(shown(), (Arrows{false, true, false, false}));
}

TEST_F(BoardScroll, a_wide_and_tall_board_clamps_each_axis_and_shows_the_arrows_of_hidden_sides)
{
    freeBoard(20, 12);
    ASSERT_EQ(board->mOffsetX, 0.0f);
    ASSERT_EQ(board->mOffsetY, 0.0f);
    // Fingers moving left drag the board left: its left edge goes out of sight.
    EXPECT_TRUE(pan(100, 0));
    EXPECT_EQ(board->mOffsetX, -100.0f);
    EXPECT_EQ(shown(), (Arrows{false, true, true, true}));

    EXPECT_TRUE(pan(5000, 0));
    // The extent is 20 * 90 - 1280 - 90 = 430, so x runs from 0 down to -430, where the right
    // arrow goes.
    EXPECT_EQ(board->mOffsetX, -board->mScrollExtentX);
    EXPECT_EQ(shown(), (Arrows{false, true, true, false}));
    EXPECT_TRUE(pan(-9000, -9000));
    EXPECT_EQ(board->mOffsetX, board->mMaxOffsetX);
    EXPECT_EQ(board->mOffsetY, board->mMaxOffsetY);
    EXPECT_EQ(shown(), (Arrows{true, false, false, true}));

    dirs->hideDirs();
    EXPECT_EQ(shown(), (Arrows{false, false, false, false}));
}

TEST_F(BoardScroll, a_new_arrow_pops_and_settles_at_half_opacity_while_a_shown_one_is_left_alone)
{
    freeBoard(20, 12);
    pan(100, 0);
    eng::Sprite* left = dirs->mLeftArrow;
    EXPECT_FLOAT_EQ(left->scale(), 1.5f);
    EXPECT_EQ(left->opacity(), 255);
    run(0.2f);
    EXPECT_NEAR(left->scale(), 2.0f, 1e-3f);
    pan(10, 0); // still visible: not restarted
    // A restart would have put the scale back to 1.5.
    EXPECT_NEAR(left->scale(), 2.0f, 1e-3f);
    run(0.25f);
    EXPECT_NEAR(left->scale(), 1.0f, 1e-3f);
    EXPECT_EQ(left->opacity(), 128);
    // After 0.45 s in all the pop has ended by itself, leaving a steady arrow with no action on
    // it.
    EXPECT_EQ(left->numberOfRunningActions(), 0u);

    // Shown again after hiding: the pop starts over.
    dirs->hideDirs();
    pan(10, 0);
    EXPECT_FLOAT_EQ(left->scale(), 1.5f);
    EXPECT_EQ(left->opacity(), 255);
}

} // namespace
