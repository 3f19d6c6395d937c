/*
 * Checks where the window goes and how large it is, given the launch options, the usable screen
 * area and perhaps the last run's window. Each case is flattened to one string, so position, size
 * and diagonal are compared together. A second test takes an area through its settings text and
 * back.
 */
#include "platform/desktop/WindowPlacement.h"

#include "platform/desktop/LaunchOptions.h"

#include <gtest/gtest.h>

namespace {

using desktop::LaunchOptions;
using desktop::WindowPlacement;
using Area = WindowPlacement::Area;

LaunchOptions asked(int width, int height, float diagonal, bool sizeGiven, const char* device = "phone-hd")
{
    LaunchOptions options;
    options.width = width;
    options.height = height;
    options.diagonalInches = diagonal;
    options.sizeGiven = sizeGiven;
    options.deviceName = device;
    return options;
}

// The diagonal is cut to three characters: 4.7 gives "4.7", but anything from 10 up keeps only its
// whole inches and the point, as in "10.".
std::string text(const WindowPlacement& placement)
{
    return placement.window.text() + " " + std::to_string(placement.diagonalInches).substr(0, 3);
}

TEST(WindowPlacement, the_window_is_all_on_the_screen_at_the_largest_size_that_fits)
{
    struct Case {
        const char* what;
        LaunchOptions options;
        Area usable;
        std::optional<Area> last;
        const char* expected;
    };
    const Area bigScreen{0, 0, 1600, 1000};
    const Area smallScreen{0, 24, 1024, 576}; // 1024x600 with a panel on top
    // Centring counts from the usable area's corner: 854x480 in the small screen gives x = (1024 -
    // 854) / 2 = 85 and y = 24 + (576 - 480) / 2 = 72. Shrinking keeps the shape: 3000x1000 scaled
    // to 1600 wide is 533 high.
    const Case cases[] = {
        {"fits: centred", asked(1280, 720, 4.7f, false), bigScreen, std::nullopt, "160,140,1280x720 4.7"},
        {"too large: the largest phone that fits", asked(1280, 720, 4.7f, false), smallScreen, std::nullopt,
         "85,72,854x480 4.0"},
        {"a tablet stays a tablet", asked(2048, 1536, 9.7f, true, "tablet-hd"), bigScreen, std::nullopt,
         "160,100,1280x800 10."},
        {"a size of its own shrinks with its shape", asked(3000, 1000, 4.7f, true, ""), bigScreen, std::nullopt,
         "0,233,1600x533 4.7"},
        {"no phone fits at all: shrunk", asked(1280, 720, 4.7f, false), Area{0, 0, 400, 300}, std::nullopt,
         "0,37,400x225 4.7"},
        {"where the last run left it", asked(1280, 720, 4.7f, false), bigScreen, Area{10, 20, 900, 600},
         "10,20,900x600 4.7"},
        {"the last window off this screen is not used", asked(1280, 720, 4.7f, false), smallScreen,
         Area{900, 20, 900, 600}, "85,72,854x480 4.0"},
        {"a size on the command line wins over the last window", asked(800, 480, 4.0f, true, "phone"), bigScreen,
         Area{10, 20, 900, 600}, "400,260,800x480 4.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text(WindowPlacement::choose(c.options, c.usable, c.last)), c.expected) << c.what;
}

TEST(WindowPlacement, the_settings_text_reads_back_and_anything_else_is_refused)
{
    // The negative x checks that the sign survives the round trip.
    const Area area{-30, 12, 854, 480};
    ASSERT_TRUE(Area::parse(area.text()).has_value());
    EXPECT_EQ(Area::parse(area.text())->text(), "-30,12,854x480");
    // Among these are a zero width, letters for numbers, a third dimension, a missing height and a
    // position far out of range.
    for (const char* bad : {"", "1,2,3", "1,2,0x5", "a,b,cxd", "1,2,3x4x5", "1,2,3x", "99999999,0,1x1"})
        EXPECT_FALSE(Area::parse(bad).has_value()) << bad;
}

} // namespace
