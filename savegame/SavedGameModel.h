#pragma once

#include <string>

#include "savegame/SavedGame.h"

class Board;
class Filling;
class FingerTracker;
class GameContainer;
class GameSession;
class LevelsLoader;

// Between a saved game and the model of a running one: the session (the container's per-game
// fields, the pace, what earlier restarts scored) and the choice of game, the board with its blocks and open trace, the
// fillings and the walking line, and the random sequence. The scene's own fields (clocks, what is on show) are the game
// scene's to capture and restore.
class SavedGameModel {
public:
    SavedGameModel() = delete;

    static void capture(const GameSession& session, const Board& board, const Filling& filling,
                        const FingerTracker& tracker, SavedGame& record);

    // The level of a record SavedGameCheck passed.
    static LevelsLoader* levelOf(const SavedGame& record);

    // Before the game scene is built: the container's level, mode and time of the record.
    static void chooseGame(const SavedGame& record, GameContainer& game);
    // After it was built for that choice: everything else of the model, sprites and frames
    // brought in line. The random sequence goes on where the record's left off.
    static void restore(const SavedGame& record, GameSession& session, Board& board, Filling& filling,
                        FingerTracker& tracker);
};
