/*
 * Turns a game log into text and back. text() writes a fixed first line and then keyed lines;
 * parse() empties the target log, picks a branch by each line's key and stops at the first line it
 * cannot accept, giving that line's number in the reason. Both directions share the float helpers,
 * so a float comes back with the same bits. The checks in parse() also keep the rules the replay
 * leans on: a rectangular map, inputs in step order and a step count that covers them.
 */
#include "model/GameLog.h"

#include <cstdio>
#include <cstring>
#include <sstream>

namespace {

constexpr const char* kMagic = "tessarix-game-log 1";

std::string bits(float value)
{
    // Copying the bytes keeps the exact value, where decimal text could round it: 1.0f becomes
    // 3f800000.
    std::uint32_t word = 0;
    std::memcpy(&word, &value, sizeof word);
    char text[16];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(word));
    return text;
}

bool readBits(std::istream& in, float& value)
{
    std::string text;
    // Exactly the eight lowercase digits bits() writes are accepted. The check also keeps
    // std::stoul from throwing, since it gets only hexadecimal text that fits 32 bits.
    if (!(in >> text) || text.size() != 8 || text.find_first_not_of("0123456789abcdef") != std::string::npos)
        return false;
    const std::uint32_t word = static_cast<std::uint32_t>(std::stoul(text, nullptr, 16));
    std::memcpy(&value, &word, sizeof value);
    return true;
}

// parse() tests for these same letters, so a new kind needs its letter in both places. The '?' is
// one that parse() refuses.
char kindLetter(GameLog::Kind kind)
{
    switch (kind) {
    case GameLog::Kind::DOWN: return 'd';
    case GameLog::Kind::MOVE: return 'm';
    case GameLog::Kind::LIFT: return 'u';
    case GameLog::Kind::DROP: return 'c';
    case GameLog::Kind::RESTART: return 'r';
    }
    return '?';
}

} // namespace

std::string GameLog::text() const
{
    std::ostringstream out;
    const Setup& s = setup;
    out << kMagic << "\n";
    out << "random " << s.random[0] << " " << s.random[1] << " " << s.random[2] << "\n";
    out << "mode " << s.gameType << " " << bits(s.gameTime) << "\n";
    out << "step " << bits(s.stepSeconds) << "\n";
    out << "geometry " << bits(s.tileSize) << " " << bits(s.lineStartX) << " " << bits(s.lineEndX) << " "
        << bits(s.borderWidth) << " " << bits(s.lineWidth) << "\n";
    out << "pace " << bits(s.facts.initialPace.lineSpeed) << " " << bits(s.facts.initialPace.fillTime) << "\n";
    out << "facts " << s.facts.largeTimeBonus << " " << s.facts.hasNextLevel << " " << s.facts.nextLevelOpen << "\n";
    for (const std::string& row : s.map)
        out << "map " << row << "\n";
    for (const FiguresContainer& figure : s.figures) {
        out << "figure " << figure.mMaxStrokes;
        // Only the first rotation is written, and parse() builds the figure again from that mask
        // and the stroke count. A 2 by 2 shape without its upper right cell, with 2 strokes, gives
        // "figure 2 X./XX".
        const FigureMask& shape = figure.mRotations.front();
        for (int r = 0; r < shape.mRows; ++r) {
            out << (r == 0 ? " " : "/");
            for (int c = 0; c < shape.mCols; ++c)
                out << (shape.mGrid[r][c] ? 'X' : '.');
        }
        out << "\n";
    }
    for (const eng::RgbColor& color : s.colors)
        out << "color " << int(color.r) << " " << int(color.g) << " " << int(color.b) << "\n";
    for (const Input& input : inputs) {
        out << "input " << input.step << " " << kindLetter(input.kind);
        if (input.kind == Kind::MOVE)
            out << " " << input.x << " " << input.y;
        out << "\n";
    }
    out << "steps " << steps << "\n";
    return out.str();
}

bool GameLog::parse(const std::string& text, GameLog& log, std::string& why)
{
    // Whatever the caller's log held is dropped first. After a failure it holds the lines read so
    // far, so its content is of use only when the result is true.
    log = GameLog();
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != kMagic) {
        why = "it does not begin with \"" + std::string(kMagic) + "\"";
        return false;
    }
    Setup& s = log.setup;
    int number = 1;
    bool sawSteps = false;
    while (std::getline(lines, line)) {
        // Counted before the empty-line test, so the number in the reason matches the text as an
        // editor shows it.
        ++number;
        if (line.empty())
            continue;
        std::istringstream in(line);
        std::string key;
        in >> key;
        bool ok = true;
        if (key == "random") {
            unsigned w[3] = {0, 0, 0};
            // The range is tested on the wide values because the narrowing below would hide an
            // excess: 65536 would become 0.
            ok = static_cast<bool>(in >> w[0] >> w[1] >> w[2]) && w[0] < 65536 && w[1] < 65536 && w[2] < 65536;
            s.random = {
                {static_cast<std::uint16_t>(w[0]), static_cast<std::uint16_t>(w[1]), static_cast<std::uint16_t>(w[2])}};
        } else if (key == "mode") {
            ok = static_cast<bool>(in >> s.gameType) && readBits(in, s.gameTime);
        } else if (key == "step") {
            ok = readBits(in, s.stepSeconds);
        } else if (key == "geometry") {
            ok = readBits(in, s.tileSize) && readBits(in, s.lineStartX) && readBits(in, s.lineEndX) &&
                 readBits(in, s.borderWidth) && readBits(in, s.lineWidth);
        } else if (key == "pace") {
            ok = readBits(in, s.facts.initialPace.lineSpeed) && readBits(in, s.facts.initialPace.fillTime);
        } else if (key == "facts") {
            ok = static_cast<bool>(in >> s.facts.largeTimeBonus >> s.facts.hasNextLevel >> s.facts.nextLevelOpen);
        } else if (key == "map") {
            std::string row;
            // Each row must be as wide as the first, because the game takes the board's width from
            // the first row and indexes the others with it.
            ok = static_cast<bool>(in >> row) && (s.map.empty() || row.size() == s.map.front().size());
            s.map.push_back(row);
        } else if (key == "figure") {
            int strokes = 0;
            std::string rows;
            ok = static_cast<bool>(in >> strokes >> rows) && strokes > 0;
            std::vector<std::string> cells;
            std::istringstream split(rows);
            for (std::string row; std::getline(split, row, '/');)
                cells.push_back(row);
            // The figure's rows must be non-empty and equally long before a mask is built from
            // them: "X./XX" passes, "X/XX" does not.
            for (const std::string& row : cells)
                ok = ok && !row.empty() && row.size() == cells.front().size();
            if (ok)
                s.figures.emplace_back(FigureMask::fromString(cells.data(), static_cast<int>(cells.size())), strokes);
        } else if (key == "color") {
            int r = -1, g = -1, b = -1;
            ok = static_cast<bool>(in >> r >> g >> b) && r >= 0 && r < 256 && g >= 0 && g < 256 && b >= 0 && b < 256;
            s.colors.emplace_back(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                  static_cast<std::uint8_t>(b));
        } else if (key == "input") {
            Input input;
            std::string kind;
            // Steps may repeat but not go back, since replay() walks the inputs once with a cursor
            // that only moves forward.
            ok = static_cast<bool>(in >> input.step >> kind) && input.step >= 0 && kind.size() == 1 &&
                 (log.inputs.empty() || input.step >= log.inputs.back().step);
            // A line that has already failed gets a letter no kind uses, so it falls to the last
            // branch and stays refused.
            const char k = ok ? kind[0] : '?';
            if (k == 'm') {
                input.kind = Kind::MOVE;
                ok = ok && static_cast<bool>(in >> input.x >> input.y);
            } else if (k == 'd') {
                input.kind = Kind::DOWN;
            } else if (k == 'u') {
                input.kind = Kind::LIFT;
            } else if (k == 'c') {
                input.kind = Kind::DROP;
            } else if (k == 'r') {
                input.kind = Kind::RESTART;
            } else {
                ok = false;
            }
            log.inputs.push_back(input);
        } else if (key == "steps") {
            // An input may carry the step count itself, meaning it came after the last step: with
            // 10 steps, an input at 10 is accepted and one at 11 is not.
            ok = static_cast<bool>(in >> log.steps) && log.steps >= 0 &&
                 (log.inputs.empty() || log.inputs.back().step <= log.steps);
            sawSteps = ok;
        } else {
            ok = false;
        }
        if (!ok) {
            why = "line " + std::to_string(number) + " (\"" + line + "\") is not a line of a game log";
            return false;
        }
    }
    // The negated comparison refuses a NaN tile size too, which the bit form can express, along
    // with zero and negative sizes.
    if (!sawSteps || s.map.empty() || s.figures.empty() || s.colors.empty() || !(s.tileSize > 0.0f)) {
        why = "it lacks its map, figures, colours, geometry or step count";
        return false;
    }
    return true;
}
