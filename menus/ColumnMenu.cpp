#include "menus/ColumnMenu.h"

#include <cstdarg>
#include <vector>

ColumnMenu* ColumnMenu::menuWithItems(eng::MenuItem* item, ...)
{
    va_list rest;
    va_start(rest, item);
    auto* menu = new ColumnMenu();
    const bool ok = menu->initWithItems(item, rest);
    va_end(rest);
    if (!ok) {
        menu->release();
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

void ColumnMenu::alignItemsInColumnsX(unsigned count, int* rowCounts)
{
    std::vector<unsigned> rows{count};
    for (const int* next = rowCounts; next && *next > 0; ++next)
        rows.push_back(static_cast<unsigned>(*next));
    alignItemsInColumns(rows);
}
