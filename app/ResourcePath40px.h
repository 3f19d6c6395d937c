#pragma once

#include "app/ResourcePath.h"

// The resource set with 40-pixel tiles: 480 × 320 screens. Its values do not depend on the window.
class ResourcePath40px : public ResourcePath {
public:
    ResourcePath40px();
    // The window is not looked at; the form matches the other sets.
    explicit ResourcePath40px(eng::Size winSize);
};
