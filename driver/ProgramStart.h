#pragma once

#include <string>

namespace driver {

// What a new start of the program finds, for runs that start the game several times in one
// process (scenario tests, the soak): the store opened again on the data folder, the game
// container's saved fields read from it again and its game state as a new process has it, the
// resource set to be chosen again for the display, block ids from 0, every level at its first
// pace. The level catalogue itself is built once per process, for the screen class (below or from
// 6.5 inches) of the first display: a new start on a display of the other class keeps it.
class ProgramStart {
public:
    // Call with no Driver alive; the next Driver boots as a new program would.
    static void prepare(const std::string& dataDir, float diagonalInches);
};

} // namespace driver
