#pragma once

#include "engine/base/Geometry.h"

class GameScene;

namespace inspect {

// Finds the game on stage for the driver's commands and dump.
class RunningGame {
public:
    // The game layer of the running scene, or null when no game is on stage.
    static GameScene* layer();
    // The centre of board tile (column, row) in GL window space, through the scroll offset.
    static eng::Point tileCentre(const GameScene& game, int column, int row);
};

} // namespace inspect
