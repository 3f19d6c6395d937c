#pragma once

#include "bot/BoardSnapshot.h"
#include "bot/Placement.h"

#include <optional>

class FiguresContainer;

namespace bot {

// Chooses where to trace the required figure: every rotation at every position on free tiles,
// weighed by what it does to the board. Closing a solid rectangle of at least 3 x 3 blocks counts
// most (bigger is better, since a filling scores its area); then filling up a compact window
// that can still become one, touching blocks and walls, and leaving no free tile that no figure
// can reach. Uncovered tiles are preferred, since only they raise the coverage. Pure and
// deterministic: ties go to the first placement in scan order.
class PlacementPlanner {
public:
    // The best placement, or nothing when the figure fits nowhere.
    static std::optional<Placement> best(const BoardSnapshot& board, const FiguresContainer& figure);

    // The score of putting `cells` (all free) on the board; public for tests.
    static long score(const BoardSnapshot& board, const std::vector<Cell>& cells, int* closedArea = nullptr);
};

} // namespace bot
