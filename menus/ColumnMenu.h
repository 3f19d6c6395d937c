#pragma once

#include "engine/menus/Menu.h"

// A menu laid out in rows whose item counts come from an array, as the level table needs.
class ColumnMenu : public eng::Menu {
public:
    // A null-terminated list of items, the first of which may be null for an empty menu.
    // Null when the menu cannot be built.
    static ColumnMenu* menuWithItems(eng::MenuItem* item, ...);

    // Rows of `count` items, then of rowCounts[0], rowCounts[1] ... up to the first 0 (the
    // caller owns the array). The items of a row of n sit at 1/(n+1) ... n/(n+1) of the window
    // width; the block of rows, 5 points apart, is centred vertically on the menu's position.
    // The counts must add up to the number of items.
    void alignItemsInColumnsX(unsigned count, int* rowCounts);
};
