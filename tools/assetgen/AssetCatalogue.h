#pragma once

#include "tools/assetgen/Asset.h"

#include <string>
#include <vector>

namespace assetgen {

// Every file the resource sets name, with how to make it. The costly ones come first so a pool
// of workers finishes them alongside the many small ones.
class AssetCatalogue {
public:
    static std::vector<Asset> all(const std::string& fontPath);
};

} // namespace assetgen
