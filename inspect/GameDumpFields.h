#pragma once

#include "inspect/DumpField.h"

namespace inspect {

// The game's dump fields:
//   container   every GameContainer field; currentFigure as {rows: ["X..", ...], maxStrokes} of
//               its first rotation, currentFigureColor as [r, g, b], currentLevel as
//               {id, keyIndex, name, lineSpeed, fillTime, largeTimeBonus} or null
//   scoreBoard  null without a game; else the texts of its five labels (multiplier, score,
//               coverage, timer, bestScore), timeLeft, timerRunning, gameType, figureTime,
//               blinking and the previewed figure's rows
//   gameScene   null without a game; else the scene's own state: tracing (fingerDown, strokes,
//               tracedTiles), panning, tipShowing, paused overlay shown, lowTimeWarned,
//               progressSaved, scrollTip, scrollNode position, explosions and finger emission
class GameDumpFields {
public:
    static DumpFields fields();
};

} // namespace inspect
