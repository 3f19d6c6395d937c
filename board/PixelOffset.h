#pragma once

// A step from one board cell to a neighbour: a column offset and a row offset (rows grow
// downwards).
struct PixelOffset {
    int x;
    int y;
};
