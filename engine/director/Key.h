#pragma once

#include <optional>
#include <string>

namespace eng {

// The keys the game reacts to: the Android hardware back and menu keys, and a desktop keyboard's
// Escape (the back key, which also closes an overlay that it opened), arrows and Return.
enum class Key { Back, Menu, Escape, Up, Down, Left, Right, Select };

// The key's name in scripts and recordings ("back", "menu", "escape", "up", "down", "left",
// "right", "select"), and back.
const char* keyName(Key key);
std::optional<Key> keyNamed(const std::string& name);

inline bool isArrow(Key key)
{
    return key == Key::Up || key == Key::Down || key == Key::Left || key == Key::Right;
}

} // namespace eng
