#pragma once

#include "model/BoundingBox.h"

// Orders boxes by ascending area, so fill detection weighs the smallest candidates first.
struct BoundingBoxSorter {
    bool operator()(const BoundingBox& a, const BoundingBox& b) const { return a.area - b.area < 0; }
};
