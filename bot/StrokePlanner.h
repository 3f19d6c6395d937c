#pragma once

#include "bot/Placement.h"

#include <vector>

class FiguresContainer;

namespace bot {

// Orders a placement's tiles into finger strokes. A finger moves from tile to neighbouring tile,
// so a stroke is a path of edge-adjacent tiles. One stroke when such a path covers every tile;
// otherwise two, where the first must already count as a partial match of the figure (else the
// game rejects the trace when the finger lifts) and the second may pass again over tiles of the
// first, which the game ignores. Empty when the figure allows fewer strokes than that needs.
class StrokePlanner {
public:
    static std::vector<std::vector<Cell>> strokesFor(const std::vector<Cell>& cells, const FiguresContainer& figure);
};

} // namespace bot
