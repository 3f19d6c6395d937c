/*
 * Checks ResourcePath::create(), which picks a set from a window size and a diagonal passed as
 * arguments, so these tests need no director set-up and can run in any order. A table walks the
 * limits of the rule, and two further tests pin the file names and sizes the chosen sets carry.
 * Each created set is handed straight to a unique_ptr, which frees it at the end of its scope.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/ResourcePath.h"

namespace {

struct Choice {
    // Width and height are in pixels and the diagonal in inches; a negative diagonal means it is
    // not known.
    float width, height, diagonal;
    int tileSize;
    const char* pictureSize; // the screen pictures' size in their file names
    int boardClearedParticles;
};

// Cuts the text between the last underscore and the last dot: "60px/background_854x480.png" has
// them at 15 and 23, so 7 characters from 16 give "854x480". A name without an underscore comes
// back whole, which is why the 480x320 row of the table expects a full path.
std::string pictureSizeOf(const ResourcePath& set)
{
    const std::string background = set.background;
    const auto underscore = background.rfind('_');
    const auto dot = background.rfind('.');
    return underscore == std::string::npos ? background : background.substr(underscore + 1, dot - underscore - 1);
}

} // namespace

TEST(ResourcePath, choice_rule_by_window_and_diagonal)
{
    // Three separate decisions are mixed in these rows. Tile size is 90 above width 1200 with a
    // diagonal below 6.5, 40 for exactly 480x320, and 60 otherwise. The picture size follows
    // particular windows and falls back to 2048x1536, so 1024x600 gets 1024x768 but 1024x800 gets
    // the fallback. The particle count is 200 above width 800, except for 854x480, which keeps
    // 100.
    const Choice cases[] = {
        {1280, 720, 4.7f, 90, "1280x800", 200}, // high-resolution phone
        {1280, 720, 10.1f, 60, "1280x800", 200}, // the same window on a tablet
        {1280, 720, -1.0f, 90, "1280x800", 200}, // diagonal unknown counts as small
        {1201, 720, 6.49f, 90, "2048x1536", 200},
        {1201, 720, 6.5f, 60, "2048x1536", 200},
        {1200, 720, 4.0f, 60, "2048x1536", 200}, // exactly 1200 is not wider than 1200
        {480, 320, 3.5f, 40, "40px/background1.png", 100},
        {480, 360, 3.5f, 60, "2048x1536", 100}, // width 480 needs height exactly 320
        {800, 600, 4.0f, 60, "2048x1536", 100}, // not wider than 800
        {854, 600, 4.0f, 60, "2048x1536", 200},
        {800, 480, 4.0f, 60, "800x480", 100},
        {854, 480, 4.0f, 60, "854x480", 100},
        {1024, 600, 9.7f, 60, "1024x768", 200},
        {1024, 800, 9.7f, 60, "2048x1536", 200},
        {1280, 800, 10.1f, 60, "1280x800", 200},
        {2048, 1536, 9.7f, 60, "2048x1536", 200},
        {2048, 1536, 5.0f, 90, "2048x1536", 200},
    };
    for (const Choice& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.diagonal << " in");
        std::unique_ptr<ResourcePath> set(ResourcePath::create(eng::Size(c.width, c.height), c.diagonal));
        EXPECT_EQ(set->tileSize, c.tileSize);
        // The left side is a std::string, so this compares the text and not two pointers.
        EXPECT_EQ(pictureSizeOf(*set), c.pictureSize);
        EXPECT_EQ(set->boardClearedParticles, c.boardClearedParticles);
        // Unlike the board-cleared count, this one is the same for every row.
        EXPECT_EQ(set->fillExplosionParticles, 50);
    }
}

TEST(ResourcePath, screen_pictures_follow_the_window_row)
{
    std::unique_ptr<ResourcePath> wide(ResourcePath::create(eng::Size(854, 480), 4.0f));
    EXPECT_STREQ(wide->background, "60px/background_854x480.png");
    EXPECT_STREQ(wide->splash, "android_splash/splash_854x480.png");
    EXPECT_STREQ(wide->logo, "60px/logo_480.png");

    std::unique_ptr<ResourcePath> small(ResourcePath::create(eng::Size(480, 320), 3.5f));
    EXPECT_STREQ(small->background, "40px/background1.png");
    // The splash name carries the window size even where the 40-pixel set's background name does
    // not.
    EXPECT_STREQ(small->splash, "android_splash/splash_480x320.png");
    EXPECT_STREQ(small->logo, "40px/logo.png");

    // No row matches 1920x1080, so all three pictures are the 2048x1536 ones. The logo is named
    // after that picture's height, 1536, not after the window's 1080. The tile size would be 90
    // here, but the background and logo still come from the 60px folder.
    std::unique_ptr<ResourcePath> other(ResourcePath::create(eng::Size(1920, 1080), 5.0f));
    EXPECT_STREQ(other->background, "60px/background_2048x1536.png");
    EXPECT_STREQ(other->splash, "android_splash/splash_2048x1536.png");
    EXPECT_STREQ(other->logo, "60px/logo_1536.png");

    std::unique_ptr<ResourcePath> tablet(ResourcePath::create(eng::Size(1024, 768), 9.7f));
    EXPECT_STREQ(tablet->logo, "60px/logo_768.png");
}

TEST(ResourcePath, each_set_has_its_own_sizes_textures_and_fonts)
{
    // One window per tile size: 1280 wide at 4.7 inches gives 90, 800x480 gives 60 and 480x320
    // gives 40.
    std::unique_ptr<ResourcePath> s90(ResourcePath::create(eng::Size(1280, 720), 4.7f));
    std::unique_ptr<ResourcePath> s60(ResourcePath::create(eng::Size(800, 480), 4.0f));
    std::unique_ptr<ResourcePath> s40(ResourcePath::create(eng::Size(480, 320), 3.5f));

    EXPECT_EQ(s90->borderWidth, 4);
    EXPECT_EQ(s60->borderWidth, 4);
    EXPECT_EQ(s40->borderWidth, 3);
    EXPECT_FLOAT_EQ(s90->lineWidth, 4.0f);
    EXPECT_FLOAT_EQ(s40->lineWidth, 3.0f);

    EXPECT_STREQ(s90->blockElement, "90px/block_element.png");
    EXPECT_STREQ(s60->blockElement, "60px/block_element60.png");
    EXPECT_STREQ(s40->blockElement, "40px/block_element.png");
    // Several tile pictures of the 60 set end in "60" while the bullet does not, so a path cannot
    // be derived by swapping the folder name.
    EXPECT_STREQ(s60->boardFrame, "60px/board_frame60.png");
    EXPECT_STREQ(s60->markBorder, "60px/mark_border60.png");
    EXPECT_STREQ(s60->fillBorder, "60px/fill_border60.png");
    EXPECT_STREQ(s60->bullet, "60px/bullet.png");
    EXPECT_STREQ(s40->walkingLine, "40px/walking_line.png");

    // Font folders do not follow the tile size: the 90 set takes its small and medium fonts from
    // fonts_60px, and the 40 set its large one. The same monstro38 file is small in one set and
    // large in the other.
    EXPECT_STREQ(s90->fontSmall, "fonts_60px/monstro38.fnt");
    EXPECT_STREQ(s90->fontMedium, "fonts_60px/monstro60.fnt");
    EXPECT_STREQ(s90->fontLarge, "fonts_90px/monstro90.fnt");
    EXPECT_STREQ(s60->fontSmall, "fonts_60px/monstro20.fnt");
    EXPECT_STREQ(s60->fontLarge, "fonts_60px/monstro60.fnt");
    EXPECT_STREQ(s40->fontSmall, "fonts_40px/monstro14.fnt");
    EXPECT_STREQ(s40->fontMedium, "fonts_40px/monstro24.fnt");
    EXPECT_STREQ(s40->fontLarge, "fonts_60px/monstro38.fnt");

    // Tutorial pictures and sounds are shared.
    for (const ResourcePath* set : {s90.get(), s60.get(), s40.get()}) {
        // These paths have no tile-size folder, so one expected text serves all three sets.
        EXPECT_STREQ(set->tutorialH, "tutorials/tutorial_h.jpg");
        EXPECT_STREQ(set->music, "sounds/blue_planet_full_loop.mp3");
        EXPECT_STREQ(set->soundMenuClick, "sounds/smooth_button_click11.wav");
        EXPECT_STREQ(set->soundStinger, "sounds/orchestral_transition_stinger_03.wav");
    }
}
