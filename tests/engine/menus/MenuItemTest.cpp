/*
 * Exercises label, sprite and image menu items: their size, the look for each state, the press
 * animation and the callback. The fixture builds on the running 480 x 320 scene and adds the
 * hidden GL window and a scratch folder with a block font and pictures. Touches go through the
 * director to a menu at the window centre, and animations advance as the test runs frames. The
 * last test draws the scene and probes its pixels.
 */
#include "MenuAssets.h"
#include "MenuFixture.h"

#include "engine/gfx/GlesRenderer.h"
#include "engine/menus/MenuItemImage.h"
#include "engine/menus/MenuItemLabel.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/nodes/LabelBitmap.h"

using eng::MenuItemLabel;
using eng::RgbColor;
using eng::Size;
using eng::TouchPhase;

namespace {

class MenuItemTest : public menutest::MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        ASSERT_NE(menutest::glSurface(), nullptr) << "no GLES 1.1 context; run under SDL_VIDEODRIVER=offscreen";
        menutest::useScratchAssets(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override
    {
        // The director is reset first, so the scene's items are let go before the cached textures
        // and fonts they draw with are dropped.
        MenuFixture::TearDown();
        menutest::dropScratchAssets();
    }

    MenuItemLabel* labelItem(const std::string& text, int* hits = nullptr)
    {
        eng::LabelBitmap* label = eng::LabelBitmap::create(text, "block.fnt");
        // EXPECT, since a fatal ASSERT cannot be used in a function that returns a value. A null
        // label gives a null item, which the caller can check.
        EXPECT_NE(label, nullptr);
        return MenuItemLabel::create(label, [hits](eng::MenuItem*) {
            if (hits)
                ++*hits;
        });
    }
};

constexpr RgbColor kGrey{128, 128, 128};
constexpr RgbColor kRed{255, 0, 0};

} // namespace

TEST_F(MenuItemTest, a_label_item_takes_its_label_size_and_follows_a_new_text)
{
    MenuItemLabel* item = labelItem("AB");
    ASSERT_NE(item, nullptr);
    // Two glyphs advance 10 each and the line is 12 high; the four glyphs below make 40.
    EXPECT_EQ(item->contentSize(), Size(20, 12));
    EXPECT_EQ(item->string(), "AB");
    item->setString("ABAB");
    EXPECT_EQ(item->contentSize(), Size(40, 12));
    EXPECT_EQ(item->label()->string(), "ABAB");
    EXPECT_EQ(MenuItemLabel::create(nullptr), nullptr);
}

TEST_F(MenuItemTest, a_label_item_passes_its_colour_or_its_disabled_colour_and_its_opacity_to_the_label)
{
    struct Case {
        const char* what;
        bool disableFirst; // setEnabled(false) before the colours are set
        bool enabled;
        RgbColor expected;
    };
    // The item's own colour must stay red in every case; only the label switches between red and
    // grey. The last two set the colours while disabled, when red must not reach the label yet has
    // to appear on enabling.
    const Case cases[] = {
        {"enabled shows the colour", false, true, kRed},
        {"disabled shows the disabled colour", false, false, kGrey},
        {"colours set while disabled", true, false, kGrey},
        {"enabled again after being disabled", true, true, kRed},
    };
    for (const Case& c : cases) {
        MenuItemLabel* item = labelItem("AB");
        if (c.disableFirst)
            item->setEnabled(false);
        item->setColor(kRed);
        item->setDisabledColor(kGrey);
        item->setEnabled(c.enabled);
        EXPECT_EQ(item->label()->color(), c.expected) << c.what;
        EXPECT_EQ(item->color(), kRed) << c.what;
    }
    MenuItemLabel* item = labelItem("AB");
    item->setOpacity(96);
    EXPECT_EQ(item->label()->opacity(), 96);
}

TEST_F(MenuItemTest, a_pressed_label_item_grows_and_is_back_at_rest_when_it_fires)
{
    int hits = 0;
    float scaleSeen = 0.0f;
    MenuItemLabel* item = labelItem("AB", &hits);
    // Replaces the counting callback from labelItem, so one tap adds exactly one hit. scaleSeen
    // starts at 0 and would fail its check if this never ran.
    item->setCallback([&](eng::MenuItem* sender) {
        ++hits;
        scaleSeen = sender->scale();
    });
    addMenu({item});

    touch(TouchPhase::Began, 240, 160);
    frames(12); // past the 0.1 s zoom
    EXPECT_FLOAT_EQ(item->scale(), MenuItemLabel::kSelectedScale);
    // The scale has to be back at 1 before the callback runs, with no frame in between to animate
    // it.
    touch(TouchPhase::Ended, 240, 160);
    EXPECT_EQ(hits, 1);
    EXPECT_FLOAT_EQ(scaleSeen, 1.0f);
    frames(12);
    EXPECT_FLOAT_EQ(item->scale(), 1.0f);

    // Moving off shrinks it back without firing.
    touch(TouchPhase::Began, 240, 160);
    frames(12);
    // The item is 12 high around y 160, so 300 is far outside it.
    touch(TouchPhase::Moved, 240, 300);
    frames(12);
    EXPECT_FLOAT_EQ(item->scale(), 1.0f);
    touch(TouchPhase::Ended, 240, 300);
    EXPECT_EQ(hits, 1);
}

TEST_F(MenuItemTest, a_sprite_item_shows_the_look_of_its_state)
{
    struct Case {
        const char* what;
        bool withSelected, withDisabled;
        bool selected, enabled;
        int shown; // 0 normal, 1 selected, 2 disabled
    };
    const Case cases[] = {
        {"at rest", true, true, false, true, 0},
        {"pressed", true, true, true, true, 1},
        {"disabled", true, true, false, false, 2},
        {"pressed without a selected look", false, true, true, true, 0},
        {"disabled without a disabled look", true, false, false, false, 0},
    };
    for (const Case& c : cases) {
        eng::Node* looks[3] = {eng::Node::create(), eng::Node::create(), eng::Node::create()};
        looks[0]->setContentSize(Size(30, 20));
        // The item takes its size from the normal look, the only one given a size here.
        eng::MenuItemSprite* item = eng::MenuItemSprite::create(looks[0], c.withSelected ? looks[1] : nullptr,
                                                                c.withDisabled ? looks[2] : nullptr);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->contentSize(), Size(30, 20));
        item->setEnabled(c.enabled);
        if (c.selected)
            item->selected();
        for (int i = 0; i < 3; ++i) {
            // A look that was left out has no parent, so its visibility means nothing.
            if (looks[i]->parent()) {
                EXPECT_EQ(looks[i]->isVisible(), i == c.shown) << c.what << " look " << i;
            }
        }
    }
    EXPECT_EQ(eng::MenuItemSprite::create(nullptr), nullptr);
}

TEST_F(MenuItemTest, an_image_item_loads_its_pictures_and_fails_on_a_missing_one)
{
    eng::MenuItemImage* item = eng::MenuItemImage::create("normal.png", "selected.png", "disabled.png");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->contentSize(), Size(30, 20));
    EXPECT_NE(item->selectedImage(), nullptr);
    EXPECT_NE(eng::MenuItemImage::create("normal.png"), nullptr) << "the other looks are optional";
    // A look may be left out, but one that is named and cannot be loaded fails the whole item.
    EXPECT_EQ(eng::MenuItemImage::create("normal.png", "nowhere.png"), nullptr);
    EXPECT_EQ(eng::MenuItemImage::create("nowhere.png"), nullptr);
}

TEST_F(MenuItemTest, a_disabled_label_item_draws_in_its_disabled_colour)
{
    // Same size as the fixture's window, so a probed pixel is a scene point.
    eng::GlesRenderer renderer(480, 320);
    MenuItemLabel* on = labelItem("AB");
    MenuItemLabel* off = labelItem("AB");
    // The menu is at (240, 160), which puts the item centres at x 140 and 340.
    on->setPosition(-100, 0);
    off->setPosition(100, 0);
    off->setDisabledColor(RgbColor(0, 255, 0));
    off->setEnabled(false);
    addMenu({on, off});

    renderer.beginFrame();
    renderer.clear({0.0f, 0.0f, 0.0f, 1.0f});
    scene->visit(renderer, eng::AffineTransform::identity());
    // Each item is 20 x 12 around its centre; its first glyph covers x 0..8, y 1..11 from the
    // bottom-left corner, i.e. about 6 points left of the centre.
    const eng::RgbaColor white = renderer.probePixel(140 - 6, 160);
    const eng::RgbaColor green = renderer.probePixel(340 - 6, 160);
    // The first glyph spans x 130..138 and the next starts at 140, since the advance is 10 for a
    // width of 8; 139 lies in between.
    const eng::RgbaColor gap = renderer.probePixel(139, 160);
    renderer.endFrame();
    EXPECT_GE(white.r, 250);
    EXPECT_GE(white.g, 250);
    // The glyphs are solid white, so the tint alone decides the colour, and (0, 255, 0) leaves no
    // red.
    EXPECT_LE(green.r, 3);
    EXPECT_GE(green.g, 250);
    EXPECT_LE(gap.r, 3) << "the gap between the glyphs";
}
