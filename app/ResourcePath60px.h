#pragma once

#include "app/ResourcePath.h"

// The resource set with 60-pixel tiles.
class ResourcePath60px : public ResourcePath {
public:
    // For the director's current window.
    ResourcePath60px();
    explicit ResourcePath60px(eng::Size winSize);
};
