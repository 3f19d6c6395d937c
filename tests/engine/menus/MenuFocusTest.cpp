// The keyboard's focus over a row of items: it passes over a disabled item, but one that can say
// why it is closed takes the focus, shows it, and has Return say why instead of acting.

#include "MenuFixture.h"

#include "engine/menus/MenuFocus.h"

namespace {

using menutest::MenuFixture;

TEST_F(MenuFixture, a_disabled_item_takes_the_focus_only_when_it_can_say_why_it_is_closed)
{
    int openHits = 0, closedHits = 0, refusingHits = 0, refusals = 0;
    eng::MenuItem* open = item(40, 40, &openHits);
    eng::MenuItem* closed = item(40, 40, &closedHits);
    eng::MenuItem* refusing = item(40, 40, &refusingHits);
    closed->setEnabled(false);
    refusing->setEnabled(false);
    refusing->setRefusal([&refusals](eng::MenuItem*) { ++refusals; });
    eng::Menu* menu = addMenu({open, closed, refusing});
    menu->alignItemsHorizontally();
    frames(1);

    eng::MenuFocus focus;
    EXPECT_EQ(focus.move(scene, eng::Key::Right), open);
    EXPECT_EQ(focus.move(scene, eng::Key::Right), refusing) << "the plain disabled item is passed over";
    EXPECT_TRUE(refusing->isSelected()) << "it shows the focus";
    EXPECT_TRUE(focus.choose(scene));
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(refusingHits, 0);
    EXPECT_EQ(focus.focused(scene), refusing) << "it keeps the focus";
    // A touch still does nothing on it.
    const eng::Point at = refusing->parent()->convertToWorldSpace(refusing->position());
    tap(at.x, at.y);
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(refusingHits, 0);
    // Opened, it acts as any other item.
    refusing->setEnabled(true);
    EXPECT_TRUE(focus.choose(scene));
    EXPECT_EQ(refusingHits, 1);
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(closedHits, 0);
}

} // namespace
