#pragma once

#include "tools/assetgen/Asset.h"

#include <string>
#include <vector>

namespace assetgen {

// One sheet with every picture of a resource set, each under its file name, on a mid-grey
// checkerboard so both dark and light pictures and their transparency show.
class ContactSheet {
public:
    static bool write(const std::vector<Asset>& assets, const std::string& set, const std::string& fontPath,
                      const std::string& outPath);
};

} // namespace assetgen
