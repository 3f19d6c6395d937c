#pragma once

// WindowPlacement: where the window opens and how large, so that all of it is on the screen.
// Implements: the size asked for when it fits the screen's usable area; else the largest device
// preset of the same kind (phone or tablet, by the 6.5-inch line the game draws) that fits, with
// that preset's diagonal; else the size asked for shrunk to fit, its shape kept. Centred in the
// usable area. Without a size on the command line, the size and place of the last run's window
// when all of it is still on the screen. The last window is kept as text in the saved settings.
// Pure arithmetic apart from remembered()/remember(), which use the key-value store.
// Does not implement: several displays (the first one's area is used), window decorations.

#include <optional>
#include <string>

namespace desktop {

struct LaunchOptions;

struct WindowPlacement {
    struct Area {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;

        bool holds(const Area& inner) const;
        // "X,Y,WxH", as the settings keep it; nullopt for any other text.
        static std::optional<Area> parse(const std::string& text);
        std::string text() const;
    };

    Area window;
    float diagonalInches = 0.0f;

    // The window for what the command line asked on a screen whose usable area is `usable`.
    static WindowPlacement choose(const LaunchOptions& options, const Area& usable, const std::optional<Area>& last);

    // The last run's window as the saved settings hold it, or nullopt.
    static std::optional<Area> remembered();
    // Keeps `window` for the next run and flushes the settings.
    static void remember(const Area& window);
    // The settings' key.
    static constexpr const char* kKey = "DESKTOP_WINDOW";
};

} // namespace desktop
