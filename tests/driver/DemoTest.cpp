// The demo screen the shells run until the game's start-up takes over, driven like a player.

#include "driver/Driver.h"

#include "MenuTestApp.h"
#include "engine/files/FileUtils.h"
#include "engine/gfx/Image.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace {

using nlohmann::json;

// Keeps the order of the list, so menu items can be compared as a sequence. An entry without a
// "text" field makes at() throw, which fails the test.
std::vector<std::string> texts(const json& list)
{
    std::vector<std::string> out;
    for (const json& entry : list)
        out.push_back(entry.at("text"));
    return out;
}

// Expects one whole JSON value on each non-empty line; any other output in the stream would make
// the parse throw.
std::vector<json> printedDumps(const std::string& printed)
{
    std::vector<json> dumps;
    std::istringstream lines(printed);
    std::string line;
    while (std::getline(lines, line))
        if (!line.empty())
            dumps.push_back(json::parse(line));
    return dumps;
}

TEST(Demo, its_items_act_and_quit_ends_the_application)
{
    // Declared before the driver, so the driver is destroyed first and the font folder outlives
    // it.
    menutest::TestAssets assets;
    const std::string fonts = assets.dir() + "/fonts_60px";
    std::filesystem::create_directories(fonts);
    menutest::writeFont(fonts);
    // One font serves all three names: each copy still refers to test_0.png, which lies in the
    // same folder.
    for (const char* name : {"monstro20.fnt", "monstro38.fnt", "monstro60.fnt"})
        std::filesystem::copy_file(fonts + "/test.fnt", fonts + "/" + name);

    std::ostringstream out;
    driver::Driver::Options options;
    options.width = 800;
    options.height = 480;
    options.out = &out;
    driver::Driver driver(options); // the executable's own boot: the demo
    const std::string shot = assets.dir() + "/demo.png";
    // The screenshot and the first dump come before QUIT because no scene is left afterwards.
    const driver::RunResult result = driver.run("tap COLOURS\n"
                                                "seconds 0.5\n"
                                                "tap JUMP\n"
                                                "frames 10\n"
                                                "screenshot " + shot + "\n"
                                                "dump\n"
                                                "tap QUIT\n"
                                                "frames 1\n"
                                                "dump\n");
    ASSERT_TRUE(result.ok) << result.line << ": " << result.message;

    const std::vector<json> dumps = printedDumps(out.str());
    // Two dump commands print two lines; the count must hold before either is indexed.
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0].at("scene"), "driver::DemoLayer");
    EXPECT_EQ(texts(dumps[0].at("menuItems")), (std::vector<std::string>{"COLOURS", "JUMP", "QUIT"}));
    const std::vector<std::string> labels = texts(dumps[0].at("labels"));
    EXPECT_NE(std::find(labels.begin(), labels.end(), "TESSARIX"), labels.end());
    // COLOURS and JUMP were both tapped before the first dump, hence 2.
    EXPECT_NE(std::find(labels.begin(), labels.end(), "TAPS 2"), labels.end());
    EXPECT_FALSE(dumps[0].at("ended").get<bool>());

    EXPECT_TRUE(dumps[1].at("ended").get<bool>());
    EXPECT_TRUE(dumps[1].at("scene").is_null());

    eng::Image picture;
    std::string error;
    ASSERT_TRUE(picture.load(shot, error)) << error;
    EXPECT_EQ(picture.width(), 800);
    EXPECT_EQ(picture.height(), 480);
    // The dark background in a corner.
    EXPECT_LT(picture.pixel(2, 2)[0], 40);
    // Index 2 is the blue channel; its limit is higher than the one for red.
    EXPECT_LT(picture.pixel(2, 2)[2], 60);
}

TEST(Demo, without_fonts_it_still_runs_on_colour_blocks)
{
    const std::string empty = testsupport::scratchDir("no-fonts");
    // The root must point at the empty folder before the driver boots, or fonts could be found
    // elsewhere.
    eng::FileUtils::shared().setAssetRoot(empty);

    std::ostringstream out;
    driver::Driver::Options options;
    options.width = 480;
    options.height = 320;
    options.out = &out;
    const std::string shot = empty + "/demo.png";
    {
        // The inner scope ends the driver before its output is read and before the asset root
        // changes again.
        driver::Driver driver(options);
        const driver::RunResult result = driver.run("frames 5\ndump\nscreenshot " + shot + "\n");
        ASSERT_TRUE(result.ok) << result.line << ": " << result.message;
    }
    const json state = printedDumps(out.str()).at(0);
    EXPECT_EQ(state.at("scene"), "driver::DemoLayer");
    EXPECT_TRUE(state.at("labels").empty());
    // The three items still exist without fonts, but have no text to show.
    EXPECT_EQ(texts(state.at("menuItems")), (std::vector<std::string>{"", "", ""}));

    // The first tile, red, sits left of the centre at 80 % of the height.
    eng::Image picture;
    std::string error;
    ASSERT_TRUE(picture.load(shot, error)) << error;
    bool red = false;
    // Image rows count from the top, so 80 % of 320 is row 320 - 256 = 64. The scan covers the
    // left half of the 480 columns and stops at the first red pixel.
    for (int x = 0; x < 240 && !red; ++x) {
        const std::uint8_t* p = picture.pixel(x, 64);
        red = p[0] > 200 && p[1] < 140 && p[2] < 140;
    }
    EXPECT_TRUE(red);

    // The file utilities are shared by the whole process, so the root is put back before its
    // folder is removed.
    eng::FileUtils::shared().setAssetRoot("");
    testsupport::removeTree(empty);
}

} // namespace
