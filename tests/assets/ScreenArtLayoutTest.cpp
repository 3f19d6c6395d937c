// Layout of the generated screen pictures: the logo's glows fade out inside the picture (no hard
// edge under the name or above the tiles), and the mode tips are drawn about the middle of the
// picture.
#include "AssetFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using assettest::assetPath;
using assettest::loadPicture;
using assettest::Picture;

namespace {

class ScreenArtLayout : public ::testing::Test {
protected:
    static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }
};

TEST_F(ScreenArtLayout, the_logos_glow_fades_out_before_the_pictures_edges)
{
    for (const char* logo :
         {"40px/logo.png", "60px/logo_320.png", "60px/logo_480.png", "60px/logo_768.png", "60px/logo_1536.png"}) {
        SCOPED_TRACE(logo);
        const Picture pic = loadPicture(assetPath(logo));
        ASSERT_TRUE(pic.ok());
        float edge = 0.0f;
        for (int x = 0; x < pic.width; ++x)
            edge = std::max({edge, pic.alpha(x, 0), pic.alpha(x, pic.height - 1)});
        EXPECT_LT(edge, 0.03f) << "a glow is cut by the top or bottom edge";
    }
}

TEST_F(ScreenArtLayout, the_mode_tips_are_drawn_about_the_middle_of_the_picture)
{
    for (const char* tip : {"tutorials/tutorial_t.jpg", "tutorials/tutorial_z.jpg", "tutorials/tutorial_h.jpg"}) {
        SCOPED_TRACE(tip);
        const Picture pic = loadPicture(assetPath(tip));
        ASSERT_TRUE(pic.ok());
        // The drawing: pixels much brighter than the dark backdrop, in the rows above the bottom strip.
        double sum = 0, count = 0;
        int left = pic.width, right = 0;
        for (int y = 0; y < pic.height * 0.8; ++y)
            for (int x = 0; x < pic.width; ++x)
                if (pic.luma(x, y) > 0.55f) {
                    sum += x;
                    ++count;
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        ASSERT_GT(count, 0);
        const double middle = pic.width / 2.0;
        EXPECT_NEAR((left + right) / 2.0, middle, pic.width * 0.02) << "from " << left << " to " << right;
        // Narrow enough to stay in view where a 4:3 screen crops the right edge.
        EXPECT_LT(right, pic.width * 0.88);
    }
}

// BACK takes the page's bottom-right corner on phones, and the page dots its bottom rows: every
// page, for touch and for a mouse, keeps its words and drawings out of both (stars only).
TEST_F(ScreenArtLayout, tutorial_pages_keep_clear_of_the_back_button_and_the_page_dots)
{
    for (const char* page : {"tutorials/tutorial_1.jpg", "tutorials/tutorial_2a.jpg", "tutorials/tutorial_2b.jpg",
                             "tutorials/tutorial_3.jpg", "tutorials/tutorial_4.jpg", "tutorials/tutorial_5.jpg",
                             "tutorials/tutorial_6.jpg", "tutorials/tutorial_7.jpg", "tutorials/tutorial_1_mouse.jpg",
                             "tutorials/tutorial_2b_mouse.jpg", "tutorials/tutorial_7_mouse.jpg"}) {
        SCOPED_TRACE(page);
        const Picture pic = loadPicture(assetPath(page));
        ASSERT_TRUE(pic.ok());
        int bright = 0;
        for (int y = 0; y < pic.height; ++y)
            for (int x = 0; x < pic.width; ++x) {
                const bool backCorner = x > pic.width * 0.84 && y > pic.height * 0.80;
                const bool dotRows = y > pic.height * 0.94;
                bright += (backCorner || dotRows) && pic.luma(x, y) > 0.55f;
            }
        EXPECT_EQ(bright, 0);
    }
}

// The strip beside the pages goes on where a page's backdrop ends, on both sides (with the
// stars away, it matches within JPEG's noise).
TEST_F(ScreenArtLayout, the_tutorial_edge_continues_the_pages_backdrop)
{
    const Picture edge = loadPicture(assetPath("tutorials/tutorial_edge.png"));
    const Picture page = loadPicture(assetPath("tutorials/tutorial_5.jpg"));
    ASSERT_TRUE(edge.ok() && page.ok());
    ASSERT_EQ(edge.height, page.height);
    int off = 0;
    for (int y = 0; y < page.height; ++y)
        for (const int x : {0, page.width - 1})
            off += std::fabs(edge.luma(0, y) - page.luma(x, y)) > 0.04f;
    EXPECT_LT(off, page.height / 20) << "rows whose edge colour differs";
}

} // namespace
