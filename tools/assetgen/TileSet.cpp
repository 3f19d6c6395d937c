/*
 * Derives pixel sizes from the tile edge of a resource set. The sizes go through scaled(), and
 * all() holds the sets that byName() searches.
 */
#include "tools/assetgen/TileSet.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// Rounds to the nearest pixel before applying the floor: particleSmall() on the 40-pixel tile gets
// 7.2, rounds to 7 and is raised to 8.
int scaled(int tile, float factor, int least)
{
    return std::max(least, static_cast<int>(std::lround(tile * factor)));
}

} // namespace

int TileSet::nextSmall() const
{
    return scaled(tile, 0.27f, 10);
}
int TileSet::padlock() const
{
    return scaled(tile, 0.72f, 26);
}
int TileSet::bullet() const
{
    return scaled(tile, 0.36f, 14);
}
int TileSet::particleFinger() const
{
    return scaled(tile, 0.40f, 14);
}
int TileSet::particleSmall() const
{
    return scaled(tile, 0.18f, 8);
}
int TileSet::particleFillingEnd() const
{
    return scaled(tile, 0.36f, 14);
}
int TileSet::particleWhite() const
{
    return scaled(tile, 0.30f, 12);
}
int TileSet::walkingLineWidth() const
{
    return scaled(tile, 0.5f, 18);
}

const std::vector<TileSet>& TileSet::all()
{
    static const std::vector<TileSet> sets = {
        {"90", 90, 4, 4.0f, "90px/", ""},
        {"60", 60, 4, 4.0f, "60px/", "60"},
        {"40", 40, 3, 3.0f, "40px/", ""},
    };
    return sets;
}

// The pointer leads into the static list of all(), so callers must not free it; an unknown name
// gives null.
const TileSet* TileSet::byName(const std::string& name)
{
    for (const TileSet& s : all())
        if (s.name == name)
            return &s;
    return nullptr;
}

} // namespace assetgen
