// What a player is told about a refused trace, and floating messages that never print over each
// other: through the real touch path of a game started by the driver.

#include "game/MessageStack.h"
#include "game/RefusedTrace.h"
#include "scenarios/game/GameSceneFixture.h"

#include <set>

namespace {

class FeedbackTest : public GameSceneTest {
protected:
    std::size_t flashes() const { return game()->mRefusedTilesBatch->childrenCount(); }

    // Every text of the overlay drawn now (opacity above 0) with its window rectangle.
    std::vector<std::pair<std::string, eng::Rect>> shownMessages() const
    {
        std::vector<std::pair<std::string, eng::Rect>> shown;
        for (eng::Node* node : game()->mOverlayLayer->children()) {
            auto* label = dynamic_cast<eng::LabelBitmap*>(node);
            if (!label || label->opacity() == 0 || !label->isVisible())
                continue;
            const eng::Size size = label->contentSize();
            const float w = size.width * label->scale(), h = size.height * label->scale();
            shown.push_back(
                {label->string(), eng::Rect(label->position().x - w / 2, label->position().y - h / 2, w, h)});
        }
        return shown;
    }
};

TEST_F(FeedbackTest, a_refused_trace_flashes_its_tiles_red_where_they_were_and_then_they_go)
{
    play(2, "zen");
    requireFigure({"XXX"});
    run("touch began 1:5,5\ntouch ended 1:5,5\nframes 1"); // the scroll tip goes
    run(traceOf({{1, 2}, {2, 2}})); // two tiles of three: refused when the finger lifts
    ASSERT_EQ(flashes(), 2u);
    const float F = board().mTileSize;
    std::vector<eng::Point> where;
    for (eng::Node* tile : game()->mRefusedTilesBatch->children()) {
        EXPECT_EQ(tile->color(), RefusedTrace::kFlashColor);
        where.push_back(tile->position());
    }
    EXPECT_EQ(where, (std::vector<eng::Point>{{F, board().mWinSize.height - 2 * F},
                                              {2 * F, board().mWinSize.height - 2 * F}}));
    EXPECT_EQ(driver->dump().at("gameScene").at("tracedTiles"), 0);
    EXPECT_EQ(board().mTileStates[1][2], TILE_FREE);
    run("seconds 0.5");
    EXPECT_EQ(flashes(), 0u);

    // An accepted figure does not flash, nor does a trace that a second finger turns into a pan.
    requireFigure({"XX"});
    run(traceOf({{1, 2}, {2, 2}}));
    EXPECT_EQ(board().mTileStates[1][2], TILE_BLOCK);
    EXPECT_EQ(flashes(), 0u);
    const eng::Point tile = inspect::RunningGame::tileCentre(*game(), 3, 3);
    const std::string at = std::to_string(tile.x) + "," + std::to_string(board().mWinSize.height - tile.y);
    run("touch began 1:" + at + "\nframes 1\ntouch began 2:" + at + "\ntouch moved 1:" + at + " 2:" + at +
        "\ntouch ended 1:" + at + " 2:" + at + "\nframes 1");
    EXPECT_EQ(flashes(), 0u);
}

TEST_F(FeedbackTest, a_trace_of_the_figure_turned_over_says_mirrored_once)
{
    struct Case {
        std::vector<std::string> figure;
        std::vector<std::pair<int, int>> trace;
        bool mirrored;
    };
    const Case cases[] = {
        {{".XX", "XX."}, {{1, 2}, {2, 2}, {2, 3}, {3, 3}}, true}, // an S traced as a Z
        {{"X..", "XXX"}, {{3, 2}, {3, 3}, {2, 3}, {1, 3}}, true}, // a J traced as an L
        {{".XX", "XX."}, {{1, 2}, {2, 2}, {3, 2}, {3, 3}}, false}, // wrong, not turned over
        {{"XXX", "X.."}, {{1, 2}, {2, 2}, {3, 2}}, false}, // too short
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.figure[0] + "/" + c.figure[1]);
        play(2, "zen");
        run("touch began 1:5,5\ntouch ended 1:5,5\nseconds 3.5"); // the scroll tip and DRAW SHAPE go
        requireFigure(c.figure);
        run(traceOf(c.trace));
        EXPECT_EQ(board().mTileStates[1][2], TILE_FREE) << "the trace was refused";
        EXPECT_EQ(shows("MIRRORED"), c.mirrored);
        if (!c.mirrored)
            continue;
        // Trying the same again at once does not pile up a second message.
        run(traceOf(c.trace));
        const std::vector<std::string> texts = labelTexts();
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "MIRRORED"), 1);
    }
    // A figure whose mirror image is one of its turns is simply accepted.
    requireFigure({"XXX", ".X."}, 2);
    EXPECT_FALSE(RefusedTrace::isMirrorImage(container().currentFigure,
                                             FigureMask::fromString(std::vector<std::string>{".X.", "XXX"}.data(), 2)));
}

TEST_F(FeedbackTest, messages_that_come_together_wait_and_stack_instead_of_printing_over_each_other)
{
    boot(480, 320); // the smallest screen has the least room
    play(4, "hunger"); // a board that scrolls: the scroll tip rests at the bottom until a touch
    ASSERT_NE(game()->mScrollTip, nullptr);
    run("seconds 3"); // DRAW SHAPE goes
    game()->mScoreBoard->setuptGameTimer(GameContainer::GAME_TYPE_HUNGER, 15.5f);
    game()->onRemoveAllFragments(); // SHAPE LEFTOVERS REMOVED ...
    run("frames 1"); // ... and 15 SECONDS LEFT! a frame later
    ASSERT_TRUE(game()->mLowTimeWarned);
    game()->showSplashTimeBonus(7.0f, eng::Point(240.0f, 160.0f), resources().fontSmall);
    std::set<std::string> seen;
    for (int frame = 0; frame < 60 * 9; frame += 3) {
        const auto shown = shownMessages();
        for (std::size_t i = 0; i < shown.size(); ++i) {
            seen.insert(shown[i].first);
            const eng::Rect& r = shown[i].second;
            EXPECT_GE(r.origin.y, -0.5f) << shown[i].first << " is cut by the bottom edge";
            for (std::size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(r.intersects(shown[j].second))
                    << shown[i].first << " and " << shown[j].first << " overlap at frame " << frame << ": "
                    << r.origin.y << "+" << r.size.height << " / " << shown[j].second.origin.y << "+"
                    << shown[j].second.size.height;
        }
        run("frames 3");
    }
    for (const char* text :
         {"SHAPE LEFTOVERS REMOVED", "15 SECONDS LEFT!", "+7 seconds", "SCROLL BOARD WITH TWO FINGER GESTURE"})
        EXPECT_TRUE(seen.count(text)) << text << " was never shown";
}

} // namespace
