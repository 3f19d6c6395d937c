/*
 * Adapts variadic items and zero-terminated row counts to the engine's menu calls.
 */
#include "menus/ColumnMenu.h"

#include <cstdarg>
#include <vector>

ColumnMenu* ColumnMenu::menuWithItems(eng::MenuItem* item, ...)
{
    va_list rest;
    va_start(rest, item);
    ColumnMenu* menu = eng::createWith<ColumnMenu>(&eng::Menu::initWithItems, item, rest);
    va_end(rest);
    return menu;
}

void ColumnMenu::alignItemsInColumnsX(unsigned count, int* rowCounts)
{
    std::vector<unsigned> rows{count};
    // A count of 4 with {3, 2, 0} gives rows of 4, 3 and 2; a null array leaves just the 4.
    for (const int* next = rowCounts; next && *next > 0; ++next)
        rows.push_back(static_cast<unsigned>(*next));
    alignItemsInColumns(rows);
}
