/*
 * Follows a filling from its creation to what appears on screen: frame pieces and labels, the
 * drawn inside, and the clock that drives growth and flash. Fillings come from a scan or straight
 * through onFilledBlockCreated, and the tests set their state by hand or advance it with
 * updateFillings. Drawing goes to a recorder in place of a real renderer, so shapes, their order
 * and their colours can be compared as plain data. Tiles are 90 wide, and y grows upwards while
 * board rows count down from the top.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gfx/Renderer.h"
#include "engine/gfx/Texture2D.h"
#include "support/BoardScene.h"

namespace {

using testsupport::BoardScene;

// The fans and lines of one drawing, in the order they came.
class ShapeRecorder : public eng::Renderer {
public:
    // One recorded call. Points are kept as handed to the renderer, with the transform ignored, so
    // they match board positions only because the tests pass the identity. Fans have no width and
    // store 0.
    struct Shape {
        bool line;
        std::vector<eng::Point> vertices;
        eng::ColorF color;
        float width;
    };

    void beginFrame() override {}
    void endFrame() override {}
    void drawSolidRect(const eng::AffineTransform&, const eng::Rect&, const eng::RgbaColor&) override {}
    int drawCallsLastFrame() const override { return 0; }
    void drawTriangleFan(const eng::AffineTransform&, const eng::Point* v, std::size_t count,
                         const eng::ColorF& color) override
    {
        // Copies the points, since the caller's array need not outlive the call.
        shapes.push_back({false, {v, v + count}, color, 0.0f});
    }
    void drawLineStrip(const eng::AffineTransform&, const eng::Point* v, std::size_t count, const eng::ColorF& color,
                       float width) override
    {
        shapes.push_back({true, {v, v + count}, color, width});
    }

    std::vector<Shape> shapes;
};

// Channels given as n / 255 are compared with a small tolerance for rounding; alpha must be
// exactly 1.
void expectColor(const eng::ColorF& got, float r, float g, float b, const char* what)
{
    EXPECT_NEAR(got.r, r, 1e-4f) << what;
    EXPECT_NEAR(got.g, g, 1e-4f) << what;
    EXPECT_NEAR(got.b, b, 1e-4f) << what;
    EXPECT_EQ(got.a, 1.0f) << what;
}

class FillingDisplay : public BoardScene {
protected:
    void SetUp() override
    {
        // The base goes first: the board, the filling and the other objects used below come from
        // it.
        BoardScene::SetUp();
        freeBoard(8, 6);
        ASSERT_TRUE(filling->initialize(board, lineNode, &events));
    }

    // The atlas cell (6 columns, row by row) and the board cell of each frame piece.
    std::vector<std::string> framePieces() const
    {
        // The atlas is 6 cells wide and 3 high, so the size of one cell follows from the texture
        // and need not be written here.
        const eng::Size atlas = filling->mBorderBatch->texture()->contentSize();
        const float w = static_cast<float>(static_cast<int>(atlas.width) / 6);
        const float h = static_cast<float>(static_cast<int>(atlas.height) / 3);
        std::vector<std::string> pieces;
        for (const eng::Node* node : filling->mBorderBatch->children()) {
            const auto* piece = static_cast<const eng::Sprite*>(node);
            const eng::Rect& rect = piece->textureRect();
            // Turns the corner of the texture rectangle into one number: row 2, column 2 of the
            // atlas gives 2 * 6 + 2 = 14.
            const int cell = static_cast<int>(rect.origin.y / h) * 6 + static_cast<int>(rect.origin.x / w);
            const int column = static_cast<int>(piece->position().x / 90.0f);
            // Row 0 is at the top, so y is taken from the window height first: with height 640, a
            // piece at y 550 is in row 1.
            const int row = static_cast<int>((filling->mWinSize.height - piece->position().y) / 90.0f);
            pieces.push_back(std::to_string(cell) + "@" + std::to_string(column) + "," + std::to_string(row));
        }
        return pieces;
    }
};

TEST_F(FillingDisplay, a_three_by_three_filling_gets_eight_frame_pieces_and_two_centred_labels)
{
    placeRectangle(2, 1, 3, 3);
    GameContainer::singleton()->multiplier = 3;
    // Set before the scan, because the frame pieces and label positions checked below depend on
    // this height.
    filling->mWinSize.height = 640.0f;
    ASSERT_TRUE(filling->checkFilling()); // a new filling: the frames are rebuilt
    // Read as atlas cell @ column,row. Cells 0, 2, 12 and 14 are the corners, 1, 13, 6 and 8 the
    // edges, and the middle tile 3,2 gets no piece.
    EXPECT_EQ(framePieces(),
              (std::vector<std::string>{"0@2,1", "1@3,1", "2@4,1", "6@2,2", "8@4,2", "12@2,3", "13@3,3", "14@4,3"}));
    const FillBlockBox& fill = filling->mFillings.front();
    // The middle tile is column 3, row 2, and tiles are centred on multiples of 90: x is 3 * 90 =
    // 270 and y is 640 - 2 * 90 = 460.
    EXPECT_EQ(fill.labelX, 270);
    EXPECT_EQ(fill.labelY, 460);
    ASSERT_NE(fill.pointsLabel, nullptr);
    ASSERT_NE(fill.multiplierLabel, nullptr);
    EXPECT_EQ(fill.pointsLabel->string(), "900");
    EXPECT_EQ(fill.multiplierLabel->string(), "x3");
    // The two labels share x and move away from labelY by half their own height, the points up and
    // the multiplier down.
    EXPECT_EQ(fill.pointsLabel->position(), eng::Point(270, 460 + fill.pointsLabel->contentSize().height / 2));
    EXPECT_EQ(fill.multiplierLabel->position(), eng::Point(270, 460 - fill.multiplierLabel->contentSize().height / 2));
    EXPECT_EQ(fill.pointsLabel->parent(), filling->mLabelLayer);

    // A wider filling: the edges repeat; a rebuild replaces everything.
    filling->mFillings.clear();
    // The clear above ended the life of the element that fill refers to, so fill must not be used
    // from here on.
    filling->onFilledBlockCreated(FillBlockBox(BoundingBox::fromSize(0, 0, 4, 4), board));
    filling->updateFillingBoxes();
    // Four corners and two edge pieces on each of the four sides. Had the rebuild added to the old
    // frame, there would be 20 pieces and 4 labels.
    EXPECT_EQ(filling->mBorderBatch->childrenCount(), 12u);
    EXPECT_EQ(filling->mLabelLayer->childrenCount(), 2u);
}

TEST_F(FillingDisplay, the_inside_grows_from_the_bottom_under_a_white_line_then_flashes_and_stays_blue)
{
    // 2 × 3 tiles at column 1, row 1: the inside is the cell area inset by the border width (4).
    filling->onFilledBlockCreated(FillBlockBox(BoundingBox::fromSize(1, 1, 3, 3), board));
    FillBlockBox& fill = filling->mFillings.front();
    fill.currentHeight = 100.0f;
    // Column 1 is centred on x 90, so its left edge is 45 and the inset makes x1 49. Row 1 is
    // centred on 720 - 90 = 630, its top edge is 675, and y1 is 671. Three tiles less both borders
    // give 262, so x2 is 311 and y2 is 409, the bottom.
    const float x1 = 4 + 90 * 0.5f, y1 = 720 + 45 - 4 - 90, x2 = x1 + 270 - 8, y2 = y1 + 8 - 270;

    ShapeRecorder growing;
    filling->drawFillingBoxesInside(growing, eng::AffineTransform::identity());
    // The order matters as later shapes cover earlier ones: the whole background, the grown part
    // from the bottom up to 409 + 100, then the line along its upper edge.
    ASSERT_EQ(growing.shapes.size(), 3u);
    EXPECT_EQ(growing.shapes[0].vertices, (std::vector<eng::Point>{{x1, y1}, {x1, y2}, {x2, y2}, {x2, y1}}));
    expectColor(growing.shapes[0].color, 12 / 255.0f, 179 / 255.0f, 232 / 255.0f, "background while growing");
    EXPECT_EQ(growing.shapes[1].vertices,
              (std::vector<eng::Point>{{x1, y2}, {x1, y2 + 100}, {x2, y2 + 100}, {x2, y2}}));
    expectColor(growing.shapes[1].color, 26 / 255.0f, 140 / 255.0f, 1.0f, "part grown so far");
    ASSERT_TRUE(growing.shapes[2].line);
    EXPECT_EQ(growing.shapes[2].vertices, (std::vector<eng::Point>{{x1, y2 + 100}, {x2, y2 + 100}}));
    expectColor(growing.shapes[2].color, 1, 1, 1, "growth line");
    EXPECT_EQ(growing.shapes[2].width, 4.0f);

    struct Flash {
        float elapsed;
        float k; // share of white
    };
    // White rises over 0.1 seconds and fades over the next 0.15, so 0.175 is halfway down. At k
    // 0.5 the red channel is 0.5 + 0.5 * 26 / 255, about 0.551, while blue is 1 throughout.
    for (const Flash& step :
         {Flash{0.0f, 0.0f}, Flash{0.05f, 0.5f}, Flash{0.1f, 1.0f}, Flash{0.175f, 0.5f}, Flash{0.25f, 0.0f}}) {
        fill.growing = false;
        fill.flashing = true;
        fill.flashElapsed = step.elapsed;
        ShapeRecorder flash;
        filling->drawFillingBoxesInside(flash, eng::AffineTransform::identity());
        ASSERT_EQ(flash.shapes.size(), 2u);
        const std::string what = "flash at " + std::to_string(step.elapsed);
        expectColor(flash.shapes[0].color, 26 / 255.0f, 140 / 255.0f, 1.0f, what.c_str());
        // currentHeight is still 100 here, yet the flash covers the whole inside: its shape does
        // not depend on the height.
        EXPECT_EQ(flash.shapes[1].vertices, flash.shapes[0].vertices) << what;
        expectColor(flash.shapes[1].color, step.k + (1 - step.k) * 26 / 255.0f, step.k + (1 - step.k) * 140 / 255.0f,
                    1.0f, what.c_str());
        // Only updateFillings moves the flash on, so drawing a frame twice or not at all cannot
        // change its length.
        EXPECT_TRUE(fill.flashing) << what << ": drawing changes nothing";
    }

    // Grown: solid filled colour, no line.
    fill.currentHeight = fill.targetHeight;
    // flashing is still set from the last step, but at 0.25 the share of white is 0, so the plain
    // filled colour is expected.
    ShapeRecorder grown;
    filling->drawFillingBoxesInside(grown, eng::AffineTransform::identity());
    ASSERT_EQ(grown.shapes.size(), 2u);
    expectColor(grown.shapes[0].color, 26 / 255.0f, 140 / 255.0f, 1.0f, "grown");
    expectColor(grown.shapes[1].color, 26 / 255.0f, 140 / 255.0f, 1.0f, "grown part");
    EXPECT_FALSE(grown.shapes[1].line);
}

TEST_F(FillingDisplay, growth_follows_the_clock_and_completes_into_the_flash)
{
    filling->onFilledBlockCreated(FillBlockBox(BoundingBox::fromSize(5, 0, 3, 3), board));
    FillBlockBox& fill = filling->mFillings.front();
    // Three tiles less 12 give 258, which is 4 short of the full inside height of 262.
    EXPECT_FLOAT_EQ(fill.targetHeight, 3 * 90.0f - 12.0f);
    EXPECT_FLOAT_EQ(fill.growDuration, 9.0f);
    filling->updateFillings(4.5f);
    // Growth is linear in time: 4.5 of 9 seconds give half of 258, which is 129.
    EXPECT_FLOAT_EQ(fill.currentHeight, fill.targetHeight / 2);
    EXPECT_TRUE(fill.growing);
    filling->updateFillings(4.5f);
    EXPECT_FALSE(fill.growing);
    EXPECT_TRUE(fill.flashing);
    EXPECT_EQ(fill.currentHeight, fill.targetHeight);
    filling->updateFillings(0.1f);
    // Only this step counts: the update that completed the growth added nothing to the flash time.
    EXPECT_FLOAT_EQ(fill.flashElapsed, 0.1f);
    EXPECT_TRUE(fill.flashing);
    // 0.1 + 0.15 reaches the full 0.25 seconds of the flash.
    filling->updateFillings(0.15f);
    EXPECT_FALSE(fill.flashing) << "the flash ends with the clock, drawn or not";
}

} // namespace
