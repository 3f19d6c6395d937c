/*
 * Builds a palette of five colours once and hands out its address, so callers share one vector
 * instead of copies.
 */
#include "levels/BlockColors.h"

BlockColors* BlockColors::singleton()
{
    static BlockColors colors;
    return &colors;
}

BlockColors::BlockColors()
    : mPalette{
          {189, 21, 8},   // red
          {253, 115, 26}, // orange
          {254, 193, 25}, // yellow
          {87, 160, 8},   // green
          {32, 42, 93},   // navy
      }
{
}
