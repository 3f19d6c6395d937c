#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "savegame/SavedGame.h"

class BoardGrid;
class FiguresContainer;
class FillingModel;
class FingerTracker;
class GameClock;
class GamePlay;
class GameRules;
class Random48;

// Between a saved game and the model of a running one: the progress and the rules' pace and
// restarted totals, the grid with its blocks and open trace, the fillings and the walking line,
// the clocks and the random sequence. The one copy both the game scene (over its views' model
// parts) and a game played by the model alone (GamePlay) use. Nothing of the views: what is on
// show (sprites, the scroll, overlays) is the scene's to capture and to rebuild; which level of
// the catalogue the game is on is the caller's to write and to read (levelIndex).
class SavedGameModel {
public:
    SavedGameModel() = delete;

    // The model of one running game, as the parts a record is copied from and into. None owned;
    // all must be set but `figures`.
    struct Parts {
        GameRules* rules = nullptr; // with the progress it plays on (score, figure, statistics)
        BoardGrid* board = nullptr;
        FillingModel* filling = nullptr;
        GameClock* clock = nullptr;
        FingerTracker* tracker = nullptr; // its open trace between two strokes
        Random48* random = nullptr; // the figure and colour draws
        // The level's figures: a record names the figure by its place among them (-1 when
        // there are none, or the figure is not one of them).
        const std::vector<FiguresContainer>* figures = nullptr;
        // The window the positions are measured in; none for a game without one.
        eng::Size window;
    };

    // The parts of a game the model plays alone, on its set-up's figures.
    static Parts partsOf(GamePlay& game);

    static void capture(const Parts& game, SavedGame& record);

    // "" when `record` fits the game's board and figures (the codec has checked its shape),
    // else what does not, worded to follow "the saved game does not fit this game: ...".
    static std::string misfit(const SavedGame& record, const Parts& game);
    // Writes a record that fits over the game: the progress, the pace, the grid with its blocks
    // and the next block id, the trace, the fillings and the line, the clocks, and the random
    // sequence, which goes on where the record's left off. Positions in points are carried over
    // in tiles when the record was made with other tiles or another window.
    static void restore(const SavedGame& record, const Parts& game);
    // The record was made with the game's tiles in a window of the game's size.
    static bool sameGeometry(const SavedGame& record, const Parts& game);
};
