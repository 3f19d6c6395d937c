#pragma once

#include <string>
#include <vector>

namespace assetgen {

// The sizes one resource set's pictures are drawn at, and where its files go.
struct TileSet {
    std::string name; // "90", "60" or "40"
    int tile = 0; // edge of a board tile in pixels
    int border = 0; // border width of a filling in pixels
    float line = 0; // line width in pixels
    std::string dir; // folder of the set's pictures, with the trailing slash
    std::string suffix; // appended to the atlas and tile names of the 60-pixel set

    // Pictures that scale with the tile.
    int nextSmall() const;
    int padlock() const; // height; sized to sit beside a menu-font line
    int bullet() const;
    int particleFinger() const;
    int particleSmall() const;
    int particleFillingEnd() const;
    int particleWhite() const;
    int walkingLineWidth() const;

    static const std::vector<TileSet>& all();
    static const TileSet* byName(const std::string& name);
};

} // namespace assetgen
