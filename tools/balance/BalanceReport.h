#pragma once

#include "GameResult.h"

#include <string>
#include <vector>

namespace balance {

// One row of the report: the games of one level in one mode, summed up.
struct ReportRow {
    int level = 0;
    std::string levelName;
    std::string mode;
    int games = 0;
    Spread score, coverage, fillings, clearedBoards, figures;
    int unlocked = 0; // time attack games that unlocked the next level
    Spread unlockSeconds; // over those games only
    double rejectionRate = 0;
};

class BalanceReport {
public:
    // Rows by level, then hunger, zen, time attack; names from the level catalogue.
    static std::vector<ReportRow> summarise(const std::vector<GameResult>& results,
                                            const std::vector<std::string>& levelNames);
    static std::string markdown(const std::vector<ReportRow>& rows, int runs);
    static std::string csv(const std::vector<ReportRow>& rows);
    static std::string rawCsv(const std::vector<GameResult>& results);
};

} // namespace balance
