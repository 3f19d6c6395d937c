/*
 * Maps keys to their names and back through one table, searched from the start in both directions,
 * so a new key needs just one row to work both ways.
 */
#include "engine/director/Key.h"

namespace eng {
namespace {

struct Named {
    Key key;
    const char* name;
};
constexpr Named kNames[] = {{Key::Back, "back"}, {Key::Menu, "menu"}, {Key::Escape, "escape"}, {Key::Up, "up"},
                            {Key::Down, "down"}, {Key::Left, "left"}, {Key::Right, "right"},   {Key::Select, "select"}};

} // namespace

const char* keyName(Key key)
{
    for (const Named& named : kNames)
        if (named.key == key)
            return named.name;
    // Reached only by a Key value that has no row in kNames.
    return "back";
}

std::optional<Key> keyNamed(const std::string& name)
{
    for (const Named& named : kNames)
        if (name == named.name)
            return named.key;
    return std::nullopt;
}

} // namespace eng
