#pragma once

#include <string>
#include <vector>

namespace balance {

// What one autoplayed game came to.
struct GameResult {
    int level = 0; // 1 = the catalogue's first level
    std::string mode; // "hunger", "zen" or "time"
    unsigned seed = 0;
    int score = 0;
    int coverage = 0; // over every board of the game, as the summary shows it (cleared boards count 100 each)
    int fillings = 0; // fillings created
    int clearedBoards = 0;
    int figures = 0;
    double seconds = 0; // game time played
    double unlockSeconds = -1; // time attack: when the next level unlocked; -1 never
    long rejected = 0; // traces the game rejected

    std::string toLine() const;
    static bool fromLine(const std::string& line, GameResult& out);
};

// Mean and spread (standard deviation) of one column over a group of games.
struct Spread {
    double mean = 0;
    double deviation = 0;
    static Spread of(const std::vector<double>& values);
};

} // namespace balance
