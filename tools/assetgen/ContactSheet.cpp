/*
 * Collects the pictures of one set, lays them out in rows, then paints them with labels onto a
 * checkerboard and saves the result as a PNG. Layout runs before the sheet is created because the
 * sheet's height is known only once the last row is placed. Entries and their places are matched
 * by index, so both lists must keep the same order.
 */
#include "tools/assetgen/ContactSheet.h"

#include "tools/assetgen/BoardPreview.h"
#include "tools/assetgen/Look.h"
#include "tools/assetgen/TileSet.h"
#include "tools/assetgen/Typeface.h"
#include "tools/assetgen/Writers.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace assetgen {

namespace {

constexpr int kSheetWidth = 2400;
// Applies to the assets' pictures; the board preview is exempt.
constexpr int kMaxCell = 820; // larger pictures are shown scaled down to this
constexpr int kGap = 24;
constexpr int kLabel = 26;

struct Entry {
    std::string name;
    Image picture;
    float scale;
};

} // namespace

bool ContactSheet::write(const std::vector<Asset>& assets, const std::string& set, const std::string& fontPath,
                         const std::string& outPath)
{
    std::vector<Entry> entries;
    // The set's pieces put together first, at full size.
    if (const TileSet* ts = TileSet::byName(set))
        entries.push_back({"board preview", BoardPreview::draw(ts->tile, ts->border), 1.0f});
    for (const Asset& a : assets) {
        // The picture is preferred and the preview is the fallback. An asset with neither is
        // skipped, and drawing waits until the set has matched.
        const auto& draw = a.picture ? a.picture : a.preview;
        if (!draw || std::find(a.sets.begin(), a.sets.end(), set) == a.sets.end())
            continue;
        Image img = draw();
        // The longer side decides and nothing is enlarged: 1640 x 820 gets 0.5, while 100 x 50
        // stays at 1.
        float scale = std::min(1.0f, static_cast<float>(kMaxCell) / std::max(img.width(), img.height()));
        entries.push_back({a.path, std::move(img), scale});
    }
    if (entries.empty()) {
        std::fprintf(stderr, "assetgen: no pictures belong to the set \"%s\" (use 90, 60 or 40)\n", set.c_str());
        return false;
    }
    // Shelf layout.
    struct Place {
        int x, y;
    };
    std::vector<Place> places;
    int x = kGap, y = kGap, shelf = 0;
    for (const Entry& e : entries) {
        // The minimum width leaves room for the label above a narrow picture.
        int w = std::max(static_cast<int>(e.picture.width() * e.scale), 230);
        int h = static_cast<int>(e.picture.height() * e.scale) + kLabel + 8;
        // Two 820-pixel pictures fit in a row: x goes from 24 to 868 to 1712, and a third would
        // end at 2556 with its gap, past 2400, so it wraps.
        if (x + w + kGap > kSheetWidth) {
            x = kGap;
            y += shelf + kGap;
            shelf = 0;
        }
        places.push_back({x, y});
        x += w + kGap;
        shelf = std::max(shelf, h);
    }
    int height = y + shelf + kGap;
    Image sheet(kSheetWidth, height);
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < kSheetWidth; ++i) {
            bool dark = ((i / 16) + (j / 16)) % 2 == 0;
            float v = dark ? 0.36f : 0.44f;
            float* p = sheet.at(i, j);
            p[0] = p[1] = p[2] = v;
            // Full alpha makes the backdrop opaque.
            p[3] = 1;
        }
    Typeface face(fontPath);
    // If the font fails to load, the sheet is still written, just without labels.
    if (face.ok())
        face.setPixelSize(15);
    GlyphStyle style;
    style.outlinePx = 1.5f;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        if (e.scale < 1.0f)
            sheet.drawScaled(e.picture, static_cast<float>(places[i].x), static_cast<float>(places[i].y + kLabel),
                             e.scale);
        else
            sheet.draw(e.picture, places[i].x, places[i].y + kLabel);
        // The label gives the size before scaling, and its text sits in the strip of kLabel pixels
        // kept free above the picture.
        std::string label = std::filesystem::path(e.name).filename().string() + " " +
                            std::to_string(e.picture.width()) + "x" + std::to_string(e.picture.height());
        if (face.ok())
            face.draw(sheet, label, static_cast<float>(places[i].x), places[i].y + 19.0f, 0, style);
    }
    return writePng(outPath, sheet);
}

} // namespace assetgen
