#pragma once

// A rectangle of board cells, corners inclusive. A plain record that copies freely.
struct BoundingBox {
    int id; // hash of the four corners, see hashOf
    int left; // first column
    int top; // first row
    int right; // last column
    int bottom; // last row
    int width;
    int height;
    int area;

    // The box with top-left cell (left, top) and the given size, every field derived.
    static BoundingBox fromSize(int left, int top, int width, int height);

    // ((((17·31 + left)·31 + top)·31 + right)·31 + bottom) in wrapping 32-bit arithmetic.
    static int hashOf(int left, int top, int right, int bottom);

    // Same id and the same four corners.
    bool operator==(const BoundingBox& other) const;
    bool operator!=(const BoundingBox& other) const { return !(*this == other); }

    // This box lies entirely inside `outer` (an equal box counts as inside).
    bool insideOf(const BoundingBox& outer) const;
    // The two boxes share at least one cell.
    bool intersects(const BoundingBox& other) const;
    // Same four corners, whatever the id says.
    bool sameCorners(const BoundingBox& other) const;
};
