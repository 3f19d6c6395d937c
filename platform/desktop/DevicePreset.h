#pragma once

#include <string>
#include <vector>

namespace desktop {

// A phone or tablet the desktop shell can stand in for: its screen in pixels and its diagonal in
// inches, which together decide the resource set and the level layouts the game picks.
struct DevicePreset {
    const char* name;
    int width;
    int height;
    float diagonalInches;

    // Phones, smallest first, then tablets and the foldable.
    static const std::vector<DevicePreset>& all();
    // Null when there is no preset of that name.
    static const DevicePreset* find(const std::string& name);
    // The device a plain `tessarix` shows: phone-hd.
    static const DevicePreset& standard();
    // "phone-small, phone, ..." for messages and the help text.
    static std::string names();
};

} // namespace desktop
