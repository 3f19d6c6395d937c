#include <gtest/gtest.h>

#include "engine/particles/ParticleSystem.h"
#include "levels/LevelsContainer.h"
#include "model/BlockColors.h"
#include "support/BoardScene.h"

namespace {

using testsupport::BoardScene;

// A 10 × 6 board that fits the window across: the line runs from 0 to 810 at 0.6 tiles (54
// points) per second, so a pass lasts 15 s.
class WalkingLine : public BoardScene {
protected:
    void SetUp() override
    {
        BoardScene::SetUp();
        freeBoard(10, 6);
        ASSERT_FALSE(board->mCanScrollX);
        ASSERT_TRUE(filling->initialize(board, lineNode, &events));
    }

    // Runs frames until the line has passed `x` (board space) in the current pass.
    void runUntilLineAt(float x)
    {
        const int pass = filling->mLinePass;
        for (int frame = 0; frame < 60 * 60 && filling->mLinePass == pass && filling->mLineX < x; ++frame)
            tick(1.0f / 60.0f);
    }

    // Runs frames until the callee has been told of `count` removals.
    void runUntilRemoved(std::size_t count)
    {
        for (int frame = 0; frame < 60 * 60 && events.removed.size() < count; ++frame)
            tick(1.0f / 60.0f);
    }

    void runUntilPass(int pass)
    {
        for (int frame = 0; frame < 60 * 60 && filling->mLinePass < pass; ++frame)
            tick(1.0f / 60.0f);
    }

    // A fragment of one tile per given cell, with its colours.
    my_shared_ptr<TileBlock> fragmentAt(std::initializer_list<std::pair<int, int>> cells, eng::RgbColor base,
                                        eng::RgbColor pale)
    {
        my_shared_ptr<TileBlock> block = placeBlock(cells, base);
        block->mPaleColor = pale;
        block->mBlocksCount = block->mInitialBlocks + 1; // lost a tile elsewhere
        return block;
    }

    // The line in the middle of `column` in the given pass, ageing that column.
    void ageColumn(int column, int pass)
    {
        filling->mLinePass = pass;
        filling->mLineX = column * 90.0f;
        filling->updateFragmentAge();
    }
};

TEST_F(WalkingLine, is_set_up_as_a_window_high_column_with_particles_over_the_board)
{
    EXPECT_FLOAT_EQ(filling->mWalkSpeed, 54.0f);
    EXPECT_FLOAT_EQ(filling->mWalkHalfSpeed, 27.0f);
    EXPECT_EQ(filling->mLineX, 0.0f);
    EXPECT_EQ(filling->mLinePass, 0);
    ASSERT_EQ(filling->mLineSprites.size(), 8u); // 720 / 90, rounded up
    EXPECT_EQ(filling->mLineSprites[1]->position(), eng::Point(22.5f, 135.0f));
    EXPECT_EQ(filling->mBorderRects.size(), 18u);
    ASSERT_NE(filling->mLineParticles, nullptr);
    EXPECT_EQ(filling->mLineParticles->totalParticles(), 50u);
    EXPECT_EQ(filling->mLineParticles->positionType(), eng::ParticlePositionType::Relative);
    // The board (540 high) sits centred in 720: the band reaches from the window bottom to its top.
    EXPECT_FLOAT_EQ(filling->mParticleHalfHeight, (720.0f - board->mMinOffsetY) / 2);
    EXPECT_EQ(filling->mLineParticles->posVar(), eng::Point(0, filling->mParticleHalfHeight));
}

TEST_F(WalkingLine, crosses_in_fifteen_seconds_fading_out_in_its_last_second_then_starts_over)
{
    ASSERT_FLOAT_EQ(board->mLineEndX, 810.0f);
    runUntilLineAt(755.0f);
    EXPECT_FALSE(filling->mLineFading);
    tick(1.0f / 60.0f); // within 54 points of the end: one second of travel left
    EXPECT_TRUE(filling->mLineFading);
    EXPECT_NEAR(elapsed, 14.0, 0.02);
    EXPECT_EQ(filling->mLineParticles->emissionRate(), 0.0f);
    EXPECT_EQ(filling->mLineSprites[3]->numberOfRunningActions(), 1u);
    EXPECT_NEAR(lineNode->position().x, filling->mLineX + board->mOffsetX, 1e-3f);
    EXPECT_EQ(filling->mLineParticles->position(), eng::Point(filling->mLineX, filling->mParticleY));

    runUntilPass(1);
    EXPECT_NEAR(elapsed, 15.0, 0.02);
    EXPECT_EQ(filling->mLineX, board->mLineStartX);
    EXPECT_FALSE(filling->mLineFading);
    EXPECT_EQ(filling->mLineSprites[0]->opacity(), 0);
    // It fades back in over half a second; then the sparkle resumes.
    run(0.25f);
    EXPECT_EQ(filling->mLineParticles->emissionRate(), 0.0f);
    run(0.3f);
    EXPECT_EQ(filling->mLineSprites[5]->opacity(), 255);
    EXPECT_EQ(filling->mLineParticles->emissionRate(), 50.0f);
    runUntilPass(2);
    EXPECT_NEAR(elapsed, 30.0, 0.04);
}

TEST_F(WalkingLine, stands_still_while_the_game_is_paused_and_so_do_its_particles)
{
    run(1.0f);
    const float x = filling->mLineX;
    GameContainer::singleton()->isPaused = true;
    run(2.0f);
    EXPECT_EQ(filling->mLineX, x);
    EXPECT_TRUE(filling->mPaused);
    const std::size_t particles = filling->mLineParticles->particleCount();
    run(1.0f);
    EXPECT_EQ(filling->mLineParticles->particleCount(), particles);
    GameContainer::singleton()->isPaused = false;
    run(1.0f);
    EXPECT_NEAR(filling->mLineX, x + 54.0f, 0.5f);
    EXPECT_FALSE(filling->mPaused);
}

TEST_F(WalkingLine, removes_a_grown_filling_at_first_touch_and_a_still_growing_one_a_pass_later)
{
    // Both 3 × 3 grow for 9 s. The line reaches columns 1-3 at 0.8 s, still growing, and
    // columns 6-8 at 9.2 s, grown.
    placeRectangle(1, 0, 3, 3);
    placeRectangle(6, 2, 3, 3);
    ASSERT_TRUE(filling->checkFilling());
    ASSERT_EQ(filling->mFillings.size(), 2u);
    board->updateBoardScene();

    runUntilRemoved(1);
    ASSERT_EQ(events.removed.size(), 1u);
    EXPECT_EQ(events.removed[0].left, 6);
    EXPECT_NEAR(elapsed, 495.0 / 54.0, 0.02); // the first frame with 45 + x >= 6 * 90
    EXPECT_EQ(filling->mFillings.front().lastLinePass, 0); // touched while growing
    EXPECT_EQ(board->mCoveredCount, 9);
    EXPECT_EQ(filling->mFillings.size(), 1u);
    EXPECT_EQ(filling->mBorderBatch->childrenCount(), 8u); // the frames were rebuilt
    // The labels went to the callee, not back into the label layer.
    EXPECT_EQ(events.removed[0].pointsLabel->parent(), nullptr);
    EXPECT_EQ(filling->mLabelLayer->childrenCount(), 2u);

    // The first one survived its growing pass and goes at its first touch in the next.
    runUntilRemoved(2);
    ASSERT_EQ(events.removed.size(), 2u);
    EXPECT_EQ(events.removed[1].left, 1);
    EXPECT_EQ(filling->mLinePass, 1);
    EXPECT_NEAR(elapsed, 15.0 + 45.0 / 54.0, 0.04);
    EXPECT_TRUE(filling->mFillings.empty());
    EXPECT_EQ(filling->mBorderBatch->childrenCount(), 0u);
}

TEST_F(WalkingLine, stops_visiting_fillings_once_the_callee_has_restarted_everything)
{
    // Two grown fillings in the same columns, touched in the same frame.
    placeRectangle(1, 0, 3, 6);
    filling->onFilledBlockCreated(FillBlockBox(BoundingBox::fromSize(1, 0, 3, 3), board));
    filling->onFilledBlockCreated(FillBlockBox(BoundingBox::fromSize(1, 3, 3, 3), board));
    filling->updateFillingBoxes();
    for (FillBlockBox& fill : filling->mFillings)
        fill.growElapsed = fill.growDuration;
    events.restartOnRemoval = true;

    runUntilLineAt(60.0f);
    EXPECT_EQ(events.removed.size(), 1u);
    EXPECT_TRUE(filling->mFillings.empty());
    EXPECT_EQ(filling->mLinePass, 0);
    EXPECT_EQ(filling->mBorderBatch->childrenCount(), 0u);
    EXPECT_EQ(filling->mLabelLayer->childrenCount(), 0u);
}

TEST_F(WalkingLine, ages_a_fragment_once_per_pass_and_tints_it_towards_pale)
{
    my_shared_ptr<TileBlock> block =
        fragmentAt({{3, 1}, {4, 1}}, eng::RgbColor(100, 100, 100), eng::RgbColor(240, 240, 240));
    board->updateBoardScene();
    for (int pass = 1; pass <= 3; ++pass) {
        ageColumn(3, pass);
        ageColumn(4, pass); // the same block in the same pass: no second year
    }
    EXPECT_EQ(block->mAge, 3);
    EXPECT_EQ(block->mColor, eng::RgbColor(160, 160, 160));
    run(0.3f);
    EXPECT_EQ(board->mBlockSprites[3][1]->color(), eng::RgbColor(160, 160, 160));

    // Column 0 is never aged.
    my_shared_ptr<TileBlock> leftmost =
        fragmentAt({{0, 4}}, eng::RgbColor(100, 100, 100), eng::RgbColor(240, 240, 240));
    ageColumn(0, 4);
    EXPECT_EQ(leftmost->mAge, 0);
    // A block that never lost a tile does not age.
    my_shared_ptr<TileBlock> whole = placeBlock({{5, 4}});
    ageColumn(5, 4);
    EXPECT_EQ(whole->mAge, 0);
}

TEST_F(WalkingLine, an_old_fragment_blinks_from_seven_and_past_seven_outside_a_filling_clears_them_all)
{
    my_shared_ptr<TileBlock> old = fragmentAt({{3, 1}}, eng::RgbColor(100, 100, 100), eng::RgbColor(240, 240, 240));
    my_shared_ptr<TileBlock> sheltered =
        fragmentAt({{6, 1}}, eng::RgbColor(100, 100, 100), eng::RgbColor(240, 240, 240));
    filling->onFilledBlockCreated(FillBlockBox(BoundingBox::fromSize(5, 0, 3, 3), board));
    board->updateBoardScene();
    eng::Sprite* sprite = board->mBlockSprites[3][1];
    for (int pass = 1; pass <= 7; ++pass) {
        ageColumn(3, pass);
        ageColumn(6, pass);
    }
    EXPECT_EQ(old->mAge, 7);
    EXPECT_EQ(events.removeAllFragmentsCalls, 0);
    // Blinking: white and back to the base colour (as the board shows it), over and over; one
    // blink however often the line comes by.
    const eng::RgbColor shownBase = BlockColors::screenColor(eng::RgbColor(100, 100, 100));
    EXPECT_EQ(sprite->color(), shownBase);
    run(0.25f);
    EXPECT_EQ(sprite->color(), eng::RgbColor(255, 255, 255));
    run(0.25f);
    EXPECT_EQ(sprite->color(), shownBase);
    ageColumn(3, 8);
    EXPECT_EQ(events.removeAllFragmentsCalls, 1);
    EXPECT_EQ(board->mTileStates[3][1], TILE_FREE);
    EXPECT_EQ(sheltered->mAge, 0); // inside a filling: starts ageing anew
    EXPECT_EQ(board->mTileStates[6][1], TILE_BLOCK);
    // The sheltered one at 8 inside its filling does not trigger a clear.
    sheltered->mAge = 8;
    ageColumn(6, 9);
    EXPECT_EQ(events.removeAllFragmentsCalls, 1);
}

TEST_F(WalkingLine, restart_forgets_the_fillings_and_starts_the_line_at_the_faster_pace)
{
    placeRectangle(1, 0, 3, 3);
    ASSERT_TRUE(filling->checkFilling());
    run(3.0f);
    GameContainer::singleton()->currentLevel->mLineSpeed = 0.9f;
    filling->restart();
    GameContainer::singleton()->currentLevel->resetBoardTimes();
    EXPECT_TRUE(filling->mFillings.empty());
    EXPECT_EQ(filling->mLineX, 0.0f);
    EXPECT_EQ(filling->mLinePass, 0);
    EXPECT_EQ(filling->mLastAgedColumn, -1);
    EXPECT_FLOAT_EQ(filling->mWalkSpeed, 81.0f);
    EXPECT_EQ(filling->mBorderBatch->childrenCount(), 0u);
    EXPECT_EQ(filling->mLabelLayer->childrenCount(), 0u);
    EXPECT_EQ(filling->mLineParticles->emissionRate(), 50.0f);
    EXPECT_EQ(filling->mLineSprites[0]->opacity(), 255);
}

} // namespace
