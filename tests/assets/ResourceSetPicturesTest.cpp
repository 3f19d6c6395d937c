// Every picture the three resource sets name exists, decodes, and has the pixel size the game
// relies on: tiles of the set's size, atlases of whole cells, screen pictures of the size in
// their names.
#include "AssetFiles.h"
#include "app/ResourcePath40px.h"
#include "app/ResourcePath60px.h"
#include "app/ResourcePath90px.h"
#include "engine/director/Director.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>

using assettest::assetPath;
using assettest::loadPicture;
using assettest::Picture;

namespace {

// Every window size the screen-picture rule tells apart, plus one it does not know.
const eng::Size kWindows[] = {{480, 320},  {800, 480},  {854, 480},   {1024, 768},
                              {1280, 800}, {1280, 720}, {2048, 1536}, {1920, 1080}};

std::vector<std::unique_ptr<ResourcePath>> everySet()
{
    std::vector<std::unique_ptr<ResourcePath>> sets;
    for (const eng::Size& w : kWindows) {
        sets.emplace_back(new ResourcePath90px(w));
        sets.emplace_back(new ResourcePath60px(w));
        sets.emplace_back(new ResourcePath40px(w));
    }
    return sets;
}

Picture mustLoad(const char* rel)
{
    Picture p = loadPicture(assetPath(rel));
    EXPECT_TRUE(p.ok()) << rel << " is missing or does not decode";
    return p;
}

void expectSize(const char* rel, int w, int h)
{
    Picture p = mustLoad(rel);
    EXPECT_EQ(p.width, w) << rel;
    EXPECT_EQ(p.height, h) << rel;
}

class ResourceSetPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }
};

// "..._1280x720.png" -> 1280, 720.
bool sizeInName(const std::string& path, int& width, int& height)
{
    const std::size_t at = path.rfind('_');
    char tail[8] = {};
    return at != std::string::npos && std::sscanf(path.c_str() + at, "_%dx%d%7s", &width, &height, tail) == 3 &&
           std::string(tail) == ".png";
}

} // namespace

TEST_F(ResourceSetPictures, tiles_and_atlases_fit_the_tile_size)
{
    for (const auto& set : everySet()) {
        const int t = set->tileSize;
        SCOPED_TRACE("tile size " + std::to_string(t));
        expectSize(set->blockElement, t, t);
        expectSize(set->blockEmpty, t, t);
        // The board cuts these into whole cells of one tile.
        expectSize(set->boardFrame, 9 * t, 9 * t);
        expectSize(set->markBorder, 6 * t, 3 * t);
        expectSize(set->fillBorder, 6 * t, 3 * t);
        expectSize(set->pauseDefault, t, t);
        expectSize(set->pauseSelected, t, t);
        // The column of line sprites must cover the window: any height works, but the line has
        // to be wider than its core.
        Picture line = mustLoad(set->walkingLine);
        EXPECT_GT(line.width, set->lineWidth * 2) << set->walkingLine;
        EXPECT_GT(line.height, 0);
        // The preview is 3.5 small tiles square inside the score board: well under a tile each.
        Picture next = mustLoad(set->nextSmall);
        EXPECT_EQ(next.width, next.height);
        EXPECT_LT(next.width, t / 2);
        for (const char* rel : {set->bullet, set->padlockClose, set->padlockOpen, set->particleFillingEnd,
                                set->particleFinger, set->particleSmall, set->particleWhite, set->triangleUp}) {
            Picture p = mustLoad(rel);
            EXPECT_LE(p.width, t) << rel;
            EXPECT_LE(p.height, t) << rel;
        }
    }
}

TEST_F(ResourceSetPictures, screen_pictures_have_the_size_in_their_name)
{
    std::set<std::string> seen;
    for (const auto& set : everySet()) {
        for (const char* rel : {set->background, set->splash}) {
            if (!seen.insert(rel).second)
                continue;
            int width = 0, height = 0;
            if (sizeInName(rel, width, height)) {
                expectSize(rel, width, height);
            } else {
                // The 40-pixel set's own background is made for its 480 × 320 screens.
                expectSize(rel, 480, 320);
            }
        }
        // A logo sits in the middle of the splash picture it goes with.
        Picture logo = mustLoad(set->logo);
        Picture splash = mustLoad(set->splash);
        EXPECT_LT(logo.width, splash.width) << set->logo;
        EXPECT_LT(logo.height, splash.height) << set->logo;
    }
    EXPECT_EQ(seen.size(), 13u); // six backgrounds, six splashes and the 40-pixel background
}

// Under touch and under a mouse alike; a mouse has its own pages where touch ones speak of fingers.
TEST_F(ResourceSetPictures, tutorial_pages_and_tips_are_landscape_pictures)
{
    eng::Director& director = eng::Director::shared();
    const bool wasMouse = director.pointerIsMouse();
    std::set<std::string> fingerPages;
    for (const bool mouse : {false, true}) {
        SCOPED_TRACE(mouse ? "mouse" : "touch");
        director.setPointerIsMouse(mouse);
        ResourcePath60px set({800, 480});
        for (const char* rel :
             {set.tutorial1, set.tutorial2a, set.tutorial2b, set.tutorial3, set.tutorial4, set.tutorial5, set.tutorial6,
              set.tutorial7, set.tutorialT, set.tutorialZ, set.tutorialH}) {
            Picture p = mustLoad(rel);
            EXPECT_GE(p.width, 800) << rel;
            EXPECT_GT(p.width, p.height) << rel;
        }
        EXPECT_EQ(mustLoad(set.tutorialEdge).height, mustLoad(set.tutorial1).height);
        for (const char* rel : {set.tutorial1, set.tutorial2b, set.tutorial7}) {
            const bool added = fingerPages.insert(rel).second;
            EXPECT_TRUE(added) << rel << " is the same for touch and mouse";
        }
    }
    director.setPointerIsMouse(wasMouse);
}

TEST_F(ResourceSetPictures, tinted_pictures_are_light_and_neutral)
{
    // The game multiplies these by a colour; dark or coloured art would muddy every tint.
    for (const auto& set : everySet()) {
        for (const char* rel : {set->blockElement, set->nextSmall, set->particleWhite, set->bullet}) {
            Picture p = mustLoad(rel);
            const uint8_t* c = &p.rgba[(static_cast<size_t>(p.height / 2) * p.width + p.width / 2) * 4];
            EXPECT_GT(c[3], 200) << rel << ": the centre is opaque";
            EXPECT_GT(p.luma(p.width / 2, p.height / 2), 0.8f) << rel;
            EXPECT_LT(std::abs(c[0] - c[2]), 12) << rel << ": no colour cast";
        }
    }
}
