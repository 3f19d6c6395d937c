#pragma once

#include "tools/assetgen/Image.h"

namespace assetgen {

// The one palette every picture draws from: a dark, calm night-blue backdrop, light neutral
// tiles that take the block tints, and a cool cyan glow for lines and highlights.
namespace look {

inline Rgba backdropDeep()
{
    return rgb255(8, 12, 26);
}
inline Rgba backdropHigh()
{
    return rgb255(22, 38, 66);
}
inline Rgba glow()
{
    return rgb255(96, 214, 255);
}
inline Rgba glowSoft()
{
    return rgb255(60, 150, 220);
}
inline Rgba rim()
{
    return rgb255(170, 236, 255);
}
inline Rgba plate()
{
    return rgb255(26, 42, 70);
}
inline Rgba slate()
{
    return rgb255(54, 68, 90);
}
inline Rgba warm()
{
    return rgb255(255, 196, 96);
}
inline Rgba ink()
{
    return rgb255(10, 16, 34);
}
inline Rgba white()
{
    return rgb255(255, 255, 255);
}

// The five block colours the game tints tiles with (the level palette), for previews.
inline Rgba blockRed()
{
    return rgb255(189, 21, 8);
}
inline Rgba blockOrange()
{
    return rgb255(253, 115, 26);
}
inline Rgba blockYellow()
{
    return rgb255(254, 193, 25);
}
inline Rgba blockGreen()
{
    return rgb255(87, 160, 8);
}
inline Rgba blockNavy()
{
    return rgb255(32, 42, 93);
}

} // namespace look

} // namespace assetgen
