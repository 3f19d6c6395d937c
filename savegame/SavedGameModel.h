#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "savegame/SavedGame.h"

class BoardGrid;
class FillingModel;
class FingerTracker;
class GameClock;
class GameContainer;
class GameSession;
class LevelsLoader;

// Between a saved game and the model of a running one: the session (the container's per-game
// fields, the pace, what earlier restarts scored) and the choice of game, the grid with its
// blocks and open trace, the fillings and the walking line, the clocks and the random sequence.
// Nothing of the views: what is on show (sprites, the window, the scroll, overlays) is the game
// scene's to capture and to rebuild.
class SavedGameModel {
public:
    SavedGameModel() = delete;

    static void capture(const GameSession& session, const BoardGrid& board, const FillingModel& filling,
                        const GameClock& clock, const FingerTracker& tracker, SavedGame& record);

    // The level of a record SavedGameCheck passed.
    static LevelsLoader* levelOf(const SavedGame& record);

    // Before the game scene is built: the container's level, mode and time of the record.
    static void chooseGame(const SavedGame& record, GameContainer& game);
    // After it was built for that choice, in a window of `window`: everything else of the model
    // but the clocks (the score board shows them as it takes them). The random sequence goes on
    // where the record's left off. Positions in points are carried over in tiles when the record
    // was made with other tiles or another window.
    static void restore(const SavedGame& record, GameSession& session, BoardGrid& board, FillingModel& filling,
                        FingerTracker& tracker, const eng::Size& window);
    // The record was made with these tiles in a window of this size.
    static bool sameGeometry(const SavedGame& record, const BoardGrid& board, const eng::Size& window);
};
