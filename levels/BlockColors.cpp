#include "levels/BlockColors.h"

BlockColors* BlockColors::singleton()
{
    static BlockColors colors;
    return &colors;
}

BlockColors::BlockColors()
    : mPalette{
          // Red and blue are lighter than a deep red and a navy would be, so that every colour
          // stands out at 3:1 or more against the dark board and the score board's backing.
          {236, 56, 44},  // red
          {253, 115, 26}, // orange
          {254, 193, 25}, // yellow
          {87, 160, 8},   // green
          {80, 130, 245}, // blue
      }
{
}
