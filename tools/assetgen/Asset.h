#pragma once

#include "tools/assetgen/Image.h"

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

// One file of the asset tree. Pictures are drawn in memory first (so contact sheets can show
// them) and written as PNG, or as JPEG when `jpeg` is set; every other file writes itself.
struct Asset {
    std::string path; // relative to the asset root
    std::vector<std::string> sets; // resource sets that use it ("90", "60", "40")
    std::function<Image()> picture; // PNG pictures
    std::function<bool(const std::string&)> write; // everything else; gets the full path
    bool jpeg = false;
    std::function<Image()> preview; // what contact sheets show of a non-picture
};

} // namespace assetgen
