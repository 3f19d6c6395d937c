/*
 * Builds the demo screen and answers its menu. init() looks for the assets first, because they
 * decide whether tiles are pictures or plain blocks and whether the title, tap count and item
 * captions exist; then it adds the background, tiles and menu. A tapped item counts the tap before
 * it runs its handler. The handlers reach the tiles through mTiles, whose plain pointers rely on
 * the tiles staying children of this layer.
 */
#include "driver/demo/DemoLayer.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseElasticOut.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TintTo.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItem.h"
#include "engine/nodes/LabelBitmap.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"

#include <algorithm>
#include <array>

namespace driver {
namespace {

const char* const kTitleFont = "fonts_60px/monstro60.fnt";
const char* const kItemFont = "fonts_60px/monstro38.fnt";
const char* const kSmallFont = "fonts_60px/monstro20.fnt";
const char* const kTilePicture = "60px/block_element60.png";

// The length of this list sets the number of tiles, the width of the row and the cycle of colour
// shifts.
const std::array<eng::RgbColor, 5> kPalette = {{
    {255, 92, 108}, {255, 196, 64}, {96, 224, 128}, {72, 176, 255}, {196, 120, 255},
}};

bool assetExists(const std::string& relativePath)
{
    const std::string full = eng::FileUtils::shared().fullPathForFilename(relativePath);
    return !full.empty() && eng::FileUtils::fileExists(full);
}

} // namespace

eng::Scene* DemoLayer::scene()
{
    eng::Scene* scene = eng::Scene::create();
    DemoLayer* layer = create();
    if (!scene || !layer)
        return nullptr;
    scene->addChild(layer);
    return scene;
}

DemoLayer* DemoLayer::create()
{
    return eng::create<DemoLayer>();
}

bool DemoLayer::init()
{
    if (!Layer::init())
        return false;
    const eng::Size win = eng::Director::shared().winSize();
    // All three fonts or none: with one missing, every text is left out, so no later step has to
    // check fonts one by one.
    mHasFonts = assetExists(kTitleFont) && assetExists(kItemFont) && assetExists(kSmallFont);
    mHasTilePicture = assetExists(kTilePicture);
    if (!mHasFonts)
        eng::logInfo("demo: no fonts under %s; showing colour blocks only", eng::FileUtils::shared().assetRoot().c_str());

    eng::LayerColor* background = eng::LayerColor::create(eng::RgbaColor(18, 22, 36, 255));
    if (!background)
        return false;
    addChild(background, -10);

    // Sizes follow the window height, while the row is centred on its width. In a 1000 by 1000
    // window, side is 110, gap 38.5 and rowWidth 5 * 110 + 4 * 38.5 = 704, so the tile centres run
    // from 203 to 797.
    const float side = win.height * 0.11f;
    const float gap = side * 0.35f;
    const float rowWidth = kPalette.size() * side + (kPalette.size() - 1) * gap;
    for (std::size_t i = 0; i < kPalette.size(); ++i) {
        eng::Node* tile = makeTile(kPalette[i], side);
        if (!tile)
            return false;
        tile->setPosition((win.width - rowWidth) / 2 + side / 2 + i * (side + gap), win.height * 0.80f);
        addChild(tile);
        mTiles.push_back(tile);
        // The delays before and after the breathing add up to 0.48 s for each tile (0 + 0.48 for
        // the first, 0.48 + 0 for the last). Every loop therefore lasts 1.88 s and the wave along
        // the row keeps its shape; without the closing delay the tiles would drift apart.
        tile->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::DelayTime::create(0.12f * i), eng::EaseOut::create(eng::ScaleTo::create(0.7f, 1.12f), 2.0f),
                                   eng::EaseOut::create(eng::ScaleTo::create(0.7f, 1.0f), 2.0f),
                                   eng::DelayTime::create(0.12f * (kPalette.size() - 1 - i))})));
    }

    if (mHasFonts) {
        if (eng::LabelBitmap* title = eng::LabelBitmap::create("TESSARIX", kTitleFont)) {
            title->setPosition(win.width / 2, win.height * 0.62f);
            addChild(title);
        }
        mStatus = eng::LabelBitmap::create("TAPS 0", kSmallFont);
        if (mStatus) {
            mStatus->setPosition(win.width / 2, win.height * 0.06f);
            addChild(mStatus);
        }
    }

    eng::Menu* menu = eng::Menu::create({makeItem("COLOURS", {40, 52, 86}, &DemoLayer::shuffleColours),
                                         makeItem("JUMP", {40, 52, 86}, &DemoLayer::jumpTiles),
                                         makeItem("QUIT", {96, 36, 48}, nullptr)});
    if (!menu)
        return false;
    menu->alignItemsVerticallyWithPadding(win.height * 0.03f);
    menu->setPosition(win.width / 2, win.height * 0.32f);
    addChild(menu, 1);
    return true;
}

eng::Node* DemoLayer::makeTile(const eng::RgbColor& colour, float side)
{
    if (mHasTilePicture) {
        if (eng::Sprite* sprite = eng::Sprite::create(kTilePicture)) {
            // Fitted by width alone: a picture 55 wide gets scale 2 for a side of 110, and its
            // height follows in proportion.
            sprite->setScale(side / sprite->contentSize().width);
            sprite->setColor(colour);
            // The breathing scales from 1; keep the picture's own size as that 1.
            eng::Node* holder = eng::Node::create();
            // init() positions tiles by their centres, so the holder needs a centre anchor just as
            // the plain block does.
            holder->setAnchorPoint(eng::Point(0.5f, 0.5f));
            holder->setContentSize(eng::Size(side, side));
            sprite->setPosition(side / 2, side / 2);
            holder->addChild(sprite);
            return holder;
        }
    }
    eng::LayerColor* block = eng::LayerColor::create(eng::RgbaColor(colour, 255), side, side);
    if (block)
        block->setAnchorPoint(eng::Point(0.5f, 0.5f));
    return block;
}

eng::MenuItem* DemoLayer::makeItem(const std::string& text, const eng::RgbColor& plate, void (DemoLayer::*handler)())
{
    const eng::Size win = eng::Director::shared().winSize();
    // The callback keeps a bare pointer to this layer, so it must not run after the layer is gone.
    // A null handler marks the item that ends the run.
    eng::MenuItem* item = eng::MenuItem::create([this, handler](eng::MenuItem*) {
        countTap();
        if (handler)
            (this->*handler)();
        else
            eng::Director::shared().end();
    });
    eng::Size size(win.height * 0.42f, win.height * 0.09f);
    eng::LabelBitmap* label = mHasFonts ? eng::LabelBitmap::create(text, kItemFont) : nullptr;
    // The plate grows for a long caption but does not shrink for a short one. At a window height
    // of 1000 it is 420 wide; a caption of 400 needs 400 + 80, so the plate becomes 480.
    if (label)
        size.width = std::max(size.width, label->contentSize().width + win.height * 0.08f);
    item->setContentSize(size);
    if (eng::LayerColor* back = eng::LayerColor::create(eng::RgbaColor(plate, 230), size.width, size.height))
        item->addChild(back, -1);
    if (label) {
        label->setPosition(size.width / 2, size.height / 2);
        item->addChild(label);
    }
    return item;
}

void DemoLayer::countTap()
{
    ++mTaps;
    if (mStatus)
        mStatus->setString("TAPS " + std::to_string(mTaps));
}

void DemoLayer::shuffleColours()
{
    // Wraps at the palette size. With a shift of 1, tile 0 takes colour 1 and tile 4 takes colour
    // (4 + 1) % 5 = 0.
    mColourShift = (mColourShift + 1) % static_cast<int>(kPalette.size());
    for (std::size_t i = 0; i < mTiles.size(); ++i) {
        const eng::RgbColor& colour = kPalette[(i + mColourShift) % kPalette.size()];
        // A picture tile is a holder whose only child, the sprite, carries the colour; a plain
        // block has no children and is tinted itself.
        eng::Node* target = mTiles[i]->children().empty() ? mTiles[i] : mTiles[i]->children().front();
        target->runAction(eng::TintTo::create(0.3f, colour));
    }
}

void DemoLayer::jumpTiles()
{
    const float height = eng::Director::shared().winSize().height * 0.08f;
    // Each tile starts 0.06 s after its left neighbour. The moves are relative and cancel out, so
    // a tile ends at the height it started from.
    for (std::size_t i = 0; i < mTiles.size(); ++i)
        mTiles[i]->runAction(eng::Sequence::create({eng::DelayTime::create(0.06f * i),
                                                    eng::EaseOut::create(eng::MoveBy::create(0.2f, eng::Point(0, height)), 2.0f),
                                                    eng::EaseElasticOut::create(eng::MoveBy::create(0.6f, eng::Point(0, -height)))}));
}

} // namespace driver
