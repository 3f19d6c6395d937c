#pragma once

// ErrorBox: a start-up refusal said where a player who started the game from a desktop icon,
// with no terminal to read, sees it.
// Implements: SDL's simple message box (it needs no window of the game's), closed by its button.
// Does not implement: anything when no display can show one (the line on stderr stays the record).
// Depends on: SDL2 (video).

#include <string>

namespace desktop {

class ErrorBox {
public:
    // Blocks until the player closes the box; returns at once where none can be shown.
    static void show(const std::string& text);
};

} // namespace desktop
