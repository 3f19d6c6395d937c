#pragma once

#include "app/ResourcePath.h"

// The resource set with 90-pixel tiles: high-resolution phones.
class ResourcePath90px : public ResourcePath {
public:
    // For the director's current window.
    ResourcePath90px();
    explicit ResourcePath90px(eng::Size winSize);
};
