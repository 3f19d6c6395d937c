/*
 * Makes menu pieces on top of labelItem, which captions, blank cells and the back button all use.
 * Each builder returns null when its label fails, and addItems catches such nulls before they
 * reach a table.
 */
#include "menus/MenuCells.h"

#include "app/ResourcePath.h"
#include "engine/director/Director.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemLabel.h"
#include "engine/nodes/LabelBitmap.h"

eng::MenuItemLabel* MenuCells::labelItem(const std::string& text, const char* font, eng::MenuItem::Callback callback)
{
    eng::LabelBitmap* label = eng::LabelBitmap::create(text, font);
    if (!label)
        return nullptr;
    return eng::MenuItemLabel::create(label, std::move(callback));
}

eng::MenuItemLabel* MenuCells::caption(const std::string& text, const char* font)
{
    eng::MenuItemLabel* item = labelItem(text, font, nullptr);
    if (!item)
        return nullptr;
    item->setEnabled(false);
    item->setColor(eng::RgbColor::white());
    item->setDisabledColor(eng::RgbColor::white());
    return item;
}

eng::MenuItemLabel* MenuCells::blank(const char* font)
{
    eng::MenuItemLabel* item = labelItem(" ", font, nullptr);
    if (item)
        item->setEnabled(false);
    return item;
}

bool MenuCells::addItems(eng::Menu* menu, std::initializer_list<eng::MenuItem*> items)
{
    // Checked in a pass of its own: a single loop would already have added the first cells of a
    // row when it met a null in the third.
    for (eng::MenuItem* item : items)
        if (!item)
            return false;
    for (eng::MenuItem* item : items)
        menu->addItem(item);
    return true;
}

eng::Menu* MenuCells::backButton(eng::MenuItem::Callback callback)
{
    eng::MenuItemLabel* back = labelItem("BACK", ResourcePath::get()->fontMedium, std::move(callback));
    if (!back)
        return nullptr;
    back->setColor(eng::RgbColor::white());
    const eng::Size win = eng::Director::shared().winSize();
    const eng::Size size = back->contentSize();
    // Measured from the window's centre. For a 480 x 320 window and a 60 x 20 label, x = 240 - 30
    // - 2 = 208 and y = -160 + 10 + 2 = -148, leaving 2 points free at the right and at the
    // bottom.
    back->setPosition(win.width / 2 - size.width / 2 - 0.1f * size.height,
                      -win.height / 2 + size.height / 2 + 0.1f * size.height);
    return eng::Menu::create({back});
}
