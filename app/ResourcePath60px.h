#pragma once

#include "app/ResourcePath.h"

// The resource set with 60-pixel tiles.
class ResourcePath60px : public ResourcePath {
public:
    explicit ResourcePath60px(eng::Size winSize);
};
