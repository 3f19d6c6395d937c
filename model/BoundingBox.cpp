/*
 * Describes a rectangle of grid cells by inclusive corners, with a hash of those corners as its id
 * and tests for equality, containment and overlap.
 */
#include "model/BoundingBox.h"

#include <cstdint>

BoundingBox BoundingBox::fromSize(int left, int top, int width, int height)
{
    BoundingBox box;
    box.left = left;
    box.top = top;
    box.width = width;
    box.height = height;
    // The last cell belongs to the box: left 3 with width 4 gives right 6.
    box.right = left + width - 1;
    box.bottom = top + height - 1;
    box.area = width * height;
    box.id = hashOf(box.left, box.top, box.right, box.bottom);
    return box;
}

int BoundingBox::hashOf(int left, int top, int right, int bottom)
{
    // Unsigned arithmetic wraps like the 32-bit hash is meant to, without signed overflow.
    std::uint32_t h = 17u;
    h = h * 31u + static_cast<std::uint32_t>(left);
    h = h * 31u + static_cast<std::uint32_t>(top);
    h = h * 31u + static_cast<std::uint32_t>(right);
    h = h * 31u + static_cast<std::uint32_t>(bottom);
    return static_cast<int>(h);
}

bool BoundingBox::operator==(const BoundingBox& other) const
{
    // Different ids settle it quickly; equal ids still need the corners, since two boxes can share
    // a hash.
    return id == other.id && sameCorners(other);
}

bool BoundingBox::insideOf(const BoundingBox& outer) const
{
    return left >= outer.left && right <= outer.right && top >= outer.top && bottom <= outer.bottom;
}

bool BoundingBox::intersects(const BoundingBox& other) const
{
    // One shared column and row is enough: columns 0 to 3 meet 3 to 5, but not 4 to 5.
    return other.right >= left && right >= other.left && top <= other.bottom && bottom >= other.top;
}

bool BoundingBox::sameCorners(const BoundingBox& other) const
{
    return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
}
