/*
 * Keeps one fixed table of device screens and answers every lookup, default and name list from it.
 * The table is built on the first call to all() and never changes, so pointers and references to
 * its entries stay valid between calls.
 */
#include "platform/desktop/DevicePreset.h"

namespace desktop {

const std::vector<DevicePreset>& DevicePreset::all()
{
    static const std::vector<DevicePreset> presets = {
        {"phone-small", 480, 320, 3.5f},
        {"phone", 800, 480, 4.0f},
        {"phone-wide", 854, 480, 4.0f},
        {"phone-hd", 1280, 720, 4.7f},
        // Most phones sold today: 19.5:9 and 20:9.
        {"phone-tall", 2340, 1080, 6.4f},
        {"phone-xl", 2400, 1080, 6.7f},
        {"tablet", 1280, 800, 10.1f},
        {"tablet-4x3", 1024, 768, 9.7f},
        {"tablet-hd", 2048, 1536, 9.7f},
        // A foldable's inner screen, opened.
        {"foldable", 2208, 1768, 7.6f},
    };
    return presets;
}

const DevicePreset* DevicePreset::find(const std::string& name)
{
    // The match is exact and case-sensitive: "Phone" finds nothing.
    for (const DevicePreset& preset : all())
        if (name == preset.name)
            return &preset;
    return nullptr;
}

const DevicePreset& DevicePreset::standard()
{
    // Dereferenced without a null check, so the table must keep an entry of this name.
    return *find("phone-hd");
}

std::string DevicePreset::names()
{
    std::string text;
    for (const DevicePreset& preset : all()) {
        if (!text.empty())
            text += ", ";
        text += preset.name;
    }
    return text;
}

} // namespace desktop
