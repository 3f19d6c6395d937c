#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "figures/FiguresContainer.h"
#include "model/GameRules.h"

// A game as the model plays it: what it was set up with and the tile-level input that reached
// the finger tracker before each step. Pans and taps elsewhere are not in it: they do not touch
// the rules. GamePlay replays one; the game scene keeps the log of the game it plays (the
// driver's `tile-log FILE` writes it). Its text is one fact per line, floats as the hexadecimal
// bits of their IEEE single, so it reads back bit for bit on any machine.
struct GameLog {
    struct Setup {
        std::array<std::uint16_t, 3> random{{0, 0, 0}}; // the draws' state when the game began
        int gameType = 0;
        float gameTime = 0.0f;
        float stepSeconds = 0.0f; // the length of every step
        // The resource set's and the window's geometry the rules read.
        float tileSize = 0.0f;
        float lineStartX = 0.0f;
        float lineEndX = 0.0f;
        float borderWidth = 0.0f;
        float lineWidth = 0.0f;
        GameRules::LevelFacts facts;
        // The level: its map ('X' a playable tile), figures and palette.
        std::vector<std::string> map;
        std::vector<FiguresContainer> figures;
        std::vector<eng::RgbColor> colors;
    };
    // What reached the finger tracker: a finger put down (a trace may begin), a tile under it
    // (where it came down or moved to), the finger lifted, a trace dropped (a second finger began
    // a pan, or the system cancelled the touch); and the player's restart.
    enum class Kind { DOWN, MOVE, LIFT, DROP, RESTART };
    struct Input {
        int step = 0; // it came before this step (0 is the first)
        Kind kind = Kind::DOWN;
        int x = 0;
        int y = 0;
    };

    Setup setup;
    std::vector<Input> inputs;
    int steps = 0; // steps played
    // Set when the game was put back from a saved record or handed over (its start is not here),
    // or an operation was played in it other than through its inputs and steps.
    bool broken = false;

    std::string text() const;
    // False with the reason when `text` is not a log this version wrote.
    static bool parse(const std::string& text, GameLog& log, std::string& why);
};
