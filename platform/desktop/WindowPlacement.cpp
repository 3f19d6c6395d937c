/*
 * Decides where the window opens and carries its place from one run to the next as a line of text.
 * remembered() reads that text back through parse() into the form choose() takes as the last
 * window, and remember() writes it through text(). choose() returns at the first answer that fits,
 * so the order of its branches is the order of preference.
 */
#include "platform/desktop/WindowPlacement.h"

#include "engine/base/NumberParser.h"
#include "engine/store/KeyValueStore.h"
#include "platform/desktop/DevicePreset.h"
#include "platform/desktop/LaunchOptions.h"

#include <algorithm>
#include <cstdio>

namespace desktop {
namespace {

// The diagonal from which the game takes a screen for a tablet (its resource sets and levels).
constexpr float kTabletInches = 6.5f;

// The halves are whole-number divisions: 1280x720 in a usable area of 1920x1053 at 0,27 lands at x
// 320 and y 27 + 166 = 193.
WindowPlacement::Area centred(int width, int height, const WindowPlacement::Area& usable)
{
    return {usable.x + (usable.width - width) / 2, usable.y + (usable.height - height) / 2, width, height};
}

} // namespace

bool WindowPlacement::Area::holds(const Area& inner) const
{
    // Shared edges count as inside, so a window as large as the area still fits; an empty inner
    // area never does.
    return inner.width > 0 && inner.height > 0 && inner.x >= x && inner.y >= y && inner.x + inner.width <= x + width &&
           inner.y + inner.height <= y + height;
}

std::optional<WindowPlacement::Area> WindowPlacement::Area::parse(const std::string& text)
{
    const std::size_t comma = text.find(',');
    const std::size_t times = text.find('x', comma == std::string::npos ? 0 : comma);
    const std::size_t second = comma == std::string::npos ? comma : text.find(',', comma + 1);
    // The x is searched from the first comma on and must come after the second: "-5,20,1280x720"
    // splits at 2, 5 and 10, while "1,2x3,4" is refused.
    if (comma == std::string::npos || second == std::string::npos || times == std::string::npos || times < second)
        return std::nullopt;
    // The limit of 65536 either way keeps the casts below, and the sums in holds(), within an int.
    const auto number = [&](std::size_t from, std::size_t to, long low) {
        return eng::NumberParser::whole(text.substr(from, to - from), low, 1 << 16);
    };
    const auto x = number(0, comma, -(1 << 16));
    const auto y = number(comma + 1, second, -(1 << 16));
    const auto width = number(second + 1, times, 1);
    const auto height = number(times + 1, text.size(), 1);
    if (!x || !y || !width || !height)
        return std::nullopt;
    return Area{static_cast<int>(*x), static_cast<int>(*y), static_cast<int>(*width), static_cast<int>(*height)};
}

std::string WindowPlacement::Area::text() const
{
    char line[64];
    std::snprintf(line, sizeof line, "%d,%d,%dx%d", x, y, width, height);
    return line;
}

WindowPlacement WindowPlacement::choose(const LaunchOptions& options, const Area& usable,
                                        const std::optional<Area>& last)
{
    WindowPlacement placement;
    placement.diagonalInches = options.diagonalInches;
    if (!options.sizeGiven && last && usable.holds(*last)) {
        placement.window = *last;
        return placement;
    }
    if (options.width <= usable.width && options.height <= usable.height) {
        placement.window = centred(options.width, options.height, usable);
        return placement;
    }
    // A size given without a known device name skips the presets and goes straight to shrinking,
    // so its own shape is kept.
    if (!options.sizeGiven || DevicePreset::find(options.deviceName)) {
        const bool tablet = options.diagonalInches >= kTabletInches;
        const DevicePreset* best = nullptr;
        for (const DevicePreset& preset : DevicePreset::all()) {
            const bool fits = preset.width <= usable.width && preset.height <= usable.height;
            if (!fits || (preset.diagonalInches >= kTabletInches) != tablet)
                continue;
            // Strictly larger, so of two presets with equal area the first in the list stays.
            if (!best || preset.width * preset.height > best->width * best->height)
                best = &preset;
        }
        if (best) {
            placement.window = centred(best->width, best->height, usable);
            placement.diagonalInches = best->diagonalInches;
            return placement;
        }
    }
    // Nothing of its kind fits: the size asked for, shrunk with its shape kept.
    const double scale = std::min(static_cast<double>(usable.width) / options.width,
                                  static_cast<double>(usable.height) / options.height);
    // The smaller ratio wins: 3840x2160 on 1920x1200 scales by 0.5 to 1920x1080. A very flat shape
    // could truncate to 0, hence the floor of 1.
    const int width = std::max(1, static_cast<int>(options.width * scale));
    const int height = std::max(1, static_cast<int>(options.height * scale));
    placement.window = centred(width, height, usable);
    return placement;
}

std::optional<WindowPlacement::Area> WindowPlacement::remembered()
{
    return Area::parse(eng::KeyValueStore::shared().getStringForKey(kKey, ""));
}

void WindowPlacement::remember(const Area& window)
{
    eng::KeyValueStore& store = eng::KeyValueStore::shared();
    store.setStringForKey(kKey, window.text());
    store.flush();
}

} // namespace desktop
