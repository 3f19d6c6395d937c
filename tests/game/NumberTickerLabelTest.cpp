/*
 * Checks how a number label formats its value and how it rolls from one value to another over a
 * given time. The tests mostly call update by hand with chosen time steps, so the number shown at
 * a given moment is exact. The last test leaves the updates to the director. The expected numbers
 * fit an ease of 1 - 2^(-10t), where t is the elapsed share of the duration, with the step cut to
 * a whole number.
 */
#include "views/NumberTickerLabel.h"

#include "GameTestSupport.h"
#include "app/ResourcePath.h"
#include "engine/nodes/Scene.h"

namespace {

class NumberTickerLabelTest : public GameNodeTest {
protected:
    // Passes a null label through, since hold does not record null, so callers assert on the
    // result before using it.
    NumberTickerLabel* ticker(int value, const char* format)
    {
        return hold(NumberTickerLabel::labelWithValue(value, ResourcePath::get()->fontSmall, format));
    }
};

TEST_F(NumberTickerLabelTest, shows_its_value_through_the_format)
{
    NumberTickerLabel* label = ticker(42, "%08d");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->string(), "00000042");
    EXPECT_EQ(label->mShownValue, 42);
    EXPECT_FALSE(label->mRolling);
    label->setValue(7);
    EXPECT_EQ(label->string(), "00000007");
    // The doubled percent sign is printf's escape for a single one.
    EXPECT_EQ(NumberTickerLabel::formatValue("%d%%", 57), "57%");
}

TEST_F(NumberTickerLabelTest, a_missing_font_gives_no_label)
{
    EXPECT_EQ(NumberTickerLabel::labelWithValue(0, "fonts_60px/no_such_font.fnt", "%d"), nullptr);
}

struct RollCase {
    int from;
    int to;
    float elapsedSec; // of a 2 s roll
    int shown;
};

TEST_F(NumberTickerLabelTest, rolls_fast_at_first_and_slowly_near_the_end)
{
    // For 0 to 1000 after 0.1 s, t is 0.05 and the share is 1 - 2^(-0.5) = 0.2929, which is cut to
    // 292. The curve alone would give 999 at the full 2 s, so the end has to land on the target
    // itself.
    const RollCase cases[] = {
        {0, 1000, 0.1f, 292},
        {0, 1000, 0.2f, 500},
        {0, 1000, 1.0f, 968},
        {0, 1000, 1.9f, 998},
        {0, 1000, 2.0f, 1000},
        {0, 1000, 5.0f, 1000},
        // Downwards the partial step truncates towards zero as well.
        {1000, 0, 0.1f, 708},
        {1000, 0, 1.9f, 2},
        {-10, 10, 0.2f, 0},
    };
    for (const RollCase& c : cases) {
        NumberTickerLabel* label = ticker(c.from, "%d");
        ASSERT_NE(label, nullptr);
        label->rollToValue(c.to, 2.0f);
        label->update(c.elapsedSec);
        EXPECT_EQ(label->mShownValue, c.shown) << c.from << " -> " << c.to << " after " << c.elapsedSec << " s";
        EXPECT_EQ(label->string(), std::to_string(c.shown));
        // The roll counts as over at exactly 2 s, not only after it.
        EXPECT_EQ(label->mRolling, c.elapsedSec < 2.0f);
    }
}

TEST_F(NumberTickerLabelTest, frame_by_frame_the_roll_ends_on_the_target_after_its_duration)
{
    NumberTickerLabel* label = ticker(0, "%08d");
    ASSERT_NE(label, nullptr);
    label->rollToValue(1000, 2.0f);
    int previous = 0;
    for (int frame = 1; frame <= 119; ++frame) {
        label->update(1.0f / 60.0f);
        EXPECT_GE(label->mShownValue, previous) << "frame " << frame;
        EXPECT_LT(label->mShownValue, 1000) << "frame " << frame;
        previous = label->mShownValue;
    }
    // The extra millisecond makes up for rounding in the 119 added frame times, which could
    // otherwise leave the sum just short of 2 s.
    label->update(1.0f / 60.0f + 0.001f);
    EXPECT_EQ(label->string(), "00001000");
    EXPECT_FALSE(label->mRolling);
}

TEST_F(NumberTickerLabelTest, rolling_to_the_shown_value_does_not_roll)
{
    NumberTickerLabel* label = ticker(300, "%d");
    ASSERT_NE(label, nullptr);
    label->rollToValue(300, 2.0f);
    EXPECT_FALSE(label->mRolling);
    label->update(0.1f);
    EXPECT_EQ(label->string(), "300");
}

TEST_F(NumberTickerLabelTest, a_new_roll_starts_from_the_value_shown_mid_roll)
{
    NumberTickerLabel* label = ticker(0, "%d");
    ASSERT_NE(label, nullptr);
    label->rollToValue(1000, 2.0f);
    label->update(0.2f); // 500 shown
    // The second roll covers 2000 - 500 = 1500, and 0.2 s into it half of that has been added: 500
    // + 750 = 1250.
    label->rollToValue(2000, 2.0f);
    EXPECT_EQ(label->mStartValue, 500);
    EXPECT_FLOAT_EQ(label->mDelta, 1500.0f);
    label->update(0.2f);
    EXPECT_EQ(label->mShownValue, 1250);
}

TEST_F(NumberTickerLabelTest, a_pause_freezes_the_roll_where_it_is)
{
    NumberTickerLabel* label = ticker(0, "%d");
    ASSERT_NE(label, nullptr);
    label->rollToValue(1000, 2.0f);
    label->update(0.1f);
    GameContainer::singleton()->isPaused = true;
    // Had these 1.5 s counted, the later step would stand at 1.7 s instead of 0.2 s, far beyond
    // 500.
    label->update(1.5f);
    EXPECT_EQ(label->mShownValue, 292);
    GameContainer::singleton()->isPaused = false;
    label->update(0.1f);
    EXPECT_EQ(label->mShownValue, 500) << "the roll goes on from where it stood";
}

TEST_F(NumberTickerLabelTest, rolls_on_stage_with_the_director_frames)
{
    eng::Director& director = eng::Director::shared();
    eng::Scene* scene = eng::Scene::create();
    NumberTickerLabel* label = NumberTickerLabel::labelWithValue(0, ResourcePath::get()->fontSmall, "%d");
    ASSERT_NE(label, nullptr);
    scene->addChild(label);
    director.runWithScene(scene);
    label->rollToValue(1000, 2.0f);
    // Twelve frames make 0.2 s, the halfway value of this roll.
    for (int frame = 0; frame < 12; ++frame)
        director.mainLoop(1.0f / 60.0f);
    EXPECT_EQ(label->mShownValue, 500);
    director.reset();
}

} // namespace
