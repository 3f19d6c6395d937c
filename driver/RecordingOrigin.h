#pragma once

// RecordingOrigin: what a recording must be replayed on to play the same game: the executable
// that made it and the saved game its data folder held at the start (a saved game is resumed at
// start-up, so the same touches land elsewhere on another one).
// Implements: the recording's first lines (`version V`, `saved-game DIGEST|none`) and their
// check on replay, before the application starts.
// Does not implement: the rest of the data folder (best scores, unlocks, switches), which change
// what is shown but not where the touches land.
// Depends on: GameContainer (the saved game's text), SavedGameCodec (its CRC-32).

#include <string>
#include <vector>

namespace driver {

class RecordingOrigin {
public:
    // This executable's version, as `tessarix --version` prints it without the name.
    static std::string version();
    // The CRC-32 of the saved game the data folder holds now, as 8 hex digits; "none" without one
    // (or with one too long to be a saved game, which the start drops unread).
    static std::string savedGameDigest();
    // The recording's lines that name its origin, for InputRecorder::begin.
    static std::vector<std::string> lines();

    // "" when a recording of that version / saved game replays here as it played, else why not.
    static std::string checkVersion(const std::string& recorded);
    static std::string checkSavedGame(const std::string& recorded);
};

} // namespace driver
