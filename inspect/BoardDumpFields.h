#pragma once

#include "inspect/DumpField.h"

namespace inspect {

// The dump fields of the board on stage (the first Board, Filling and ScreenPanDirs found in the
// running scene, in tree order); each is null while there is none.
//   board       {width, height, tileSize, playableCount, coveredCount,
//                tileStates: row strings, 'o' no tile, '.' free, 'X' block (row 0 first),
//                covered:    row strings, '#' covered, '.' not,
//                sprites:    row strings, '#' a block sprite exists, '.' none,
//                cells: [{x, y, state, blockId (-1 without), color [r,g,b] or null, covered,
//                         sprite}] for every cell that has a tile, is covered or has a sprite,
//                blocks: [{id, initialBlocks, blocksCount, fragment, age, lastLinePass, appearing,
//                          appearedTiles, baseColor, color, paleColor}] by id,
//                borderPieces: sprites in the covered-area border batch}
//   fillings    [{id, left, top, right, bottom, width, height, area, targetHeight, currentHeight,
//                 growDuration, growElapsed, growing, lastLinePass, flashing, flashElapsed,
//                 replacement, points, multiplier, labelX, labelY, pointsText, multiplierText}]
//               oldest first; the texts are "" while a label is missing
//   walkingLine {x, pass, fading, lastAgedColumn, speed, startX, endX, nodeX, opacity,
//                particleRate, paused}
//   offsets     {x, y, maxOffsetX, scrollExtentX, minOffsetY, maxOffsetY, canScrollX, canScrollY}
//   panArrows   {up, down, left, right}: whether each arrow is visible
class BoardDumpFields {
public:
    static DumpFields fields();
};

} // namespace inspect
