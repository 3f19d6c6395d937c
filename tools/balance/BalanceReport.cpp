/*
 * Sums up game results into rows and formats them as text. summarise() groups the games by level
 * and mode and reduces each group to means and deviations, which markdown() and csv() then print.
 * rawCsv() skips the grouping and prints the games themselves. Nothing is written to disk here;
 * the caller gets strings.
 */
#include "BalanceReport.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <sstream>

namespace balance {

namespace {

// The index in this list is the sort key within a level, so its order is the order of the rows.
const char* const kModes[] = {"hunger", "zen", "time"};

std::string modeTitle(const std::string& mode)
{
    return mode == "time" ? "time attack 4 min" : mode;
}

// The decimals apply to both numbers: 12.34 and 1.5 with one decimal give "12.3 ± 1.5".
std::string meanAndSpread(const Spread& spread, int decimals = 0)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f ± %.*f", decimals, spread.mean, decimals, spread.deviation);
    return text;
}

// An empty group gives a mean and deviation of 0, so callers must look at the count to tell that
// from a real 0.
Spread column(const std::vector<const GameResult*>& games, const std::function<double(const GameResult&)>& pick)
{
    std::vector<double> values;
    for (const GameResult* game : games)
        values.push_back(pick(*game));
    return Spread::of(values);
}

} // namespace

std::vector<ReportRow> BalanceReport::summarise(const std::vector<GameResult>& results,
                                                const std::vector<std::string>& levelNames)
{
    // The groups point into results, which must stay unchanged while they are in use. The map's
    // ordering sorts the rows: (1, 0), (1, 1), (1, 2), then (2, 0).
    std::map<std::pair<int, int>, std::vector<const GameResult*>> groups;
    for (const GameResult& result : results) {
        // An unknown mode gets index 3: such games share one group per level, which sorts last and
        // is titled "?".
        const int mode =
            static_cast<int>(std::find(std::begin(kModes), std::end(kModes), result.mode) - std::begin(kModes));
        groups[{result.level, mode}].push_back(&result);
    }
    std::vector<ReportRow> rows;
    for (const auto& [key, games] : groups) {
        ReportRow row;
        row.level = key.first;
        // Levels count from 1 and names from 0; a level outside the catalogue gets "?" instead of
        // reading past the vector.
        row.levelName =
            key.first >= 1 && key.first <= static_cast<int>(levelNames.size()) ? levelNames[key.first - 1] : "?";
        row.mode = key.second < 3 ? kModes[key.second] : "?";
        row.games = static_cast<int>(games.size());
        row.score = column(games, [](const GameResult& g) { return g.score; });
        row.coverage = column(games, [](const GameResult& g) { return g.coverage; });
        row.fillings = column(games, [](const GameResult& g) { return g.fillings; });
        row.clearedBoards = column(games, [](const GameResult& g) { return g.clearedBoards; });
        row.figures = column(games, [](const GameResult& g) { return g.figures; });
        std::vector<const GameResult*> unlocking;
        long traced = 0, rejected = 0;
        for (const GameResult* game : games) {
            // Games that never unlocked hold -1 and are left out, as they would pull the mean time
            // down.
            if (game->unlockSeconds >= 0)
                unlocking.push_back(game);
            traced += game->figures + game->rejected;
            rejected += game->rejected;
        }
        row.unlocked = static_cast<int>(unlocking.size());
        row.unlockSeconds = column(unlocking, [](const GameResult& g) { return g.unlockSeconds; });
        // The rate is taken over the group's traces together, not averaged per game: 10 of 20 and
        // 0 of 80 rejected give 0.1, not 0.25. A group without traces gets 0.
        row.rejectionRate = traced ? static_cast<double>(rejected) / traced : 0.0;
        rows.push_back(row);
    }
    return rows;
}

std::string BalanceReport::markdown(const std::vector<ReportRow>& rows, int runs)
{
    std::ostringstream out;
    // The number of games asked for; a row's own games count is lower when some of them failed.
    out << "Each cell: mean ± standard deviation over " << runs
        << " seeded games played by the autoplayer (zen and hunger capped at ten minutes).\n\n"
        << "| level | mode | score | coverage % | fillings | cleared boards | figures | unlocked | time to unlock (s) "
           "|\n"
        << "|---|---|---|---|---|---|---|---|---|\n";
    for (const ReportRow& row : rows) {
        out << "| " << row.level << " " << row.levelName << " | " << modeTitle(row.mode) << " | "
            << meanAndSpread(row.score) << " | " << meanAndSpread(row.coverage) << " | "
            << meanAndSpread(row.fillings, 1) << " | " << meanAndSpread(row.clearedBoards, 1) << " | "
            << meanAndSpread(row.figures) << " | ";
        if (row.mode == "time") {
            // Without an unlock the time would print as 0 ± 0, so a dash stands in for it.
            out << row.unlocked << "/" << row.games << " | "
                << (row.unlocked ? meanAndSpread(row.unlockSeconds) : std::string("–")) << " |\n";
        } else {
            out << "– | – |\n";
        }
    }
    return out.str();
}

std::string BalanceReport::csv(const std::vector<ReportRow>& rows)
{
    std::ostringstream out;
    out << "level,name,mode,games,score_mean,score_sd,coverage_mean,coverage_sd,fillings_mean,fillings_sd,"
           "cleared_mean,cleared_sd,figures_mean,figures_sd,unlocked,unlock_s_mean,unlock_s_sd,rejection_rate\n";
    for (const ReportRow& row : rows) {
        // The quotes keep a name with a comma in one field.
        out << row.level << ",\"" << row.levelName << "\"," << row.mode << "," << row.games;
        // The order must match the header's pairs of mean and sd columns.
        for (const Spread* s : {&row.score, &row.coverage, &row.fillings, &row.clearedBoards, &row.figures})
            out << "," << s->mean << "," << s->deviation;
        out << "," << row.unlocked << "," << row.unlockSeconds.mean << "," << row.unlockSeconds.deviation << ","
            << row.rejectionRate << "\n";
    }
    return out.str();
}

std::string BalanceReport::rawCsv(const std::vector<GameResult>& results)
{
    std::ostringstream out;
    out << "level,mode,seed,score,coverage,fillings,cleared_boards,figures,seconds,unlock_seconds,rejected\n";
    for (const GameResult& r : results) {
        // unlockSeconds is written as stored, so -1 marks a game without an unlock.
        out << r.level << "," << r.mode << "," << r.seed << "," << r.score << "," << r.coverage << "," << r.fillings
            << "," << r.clearedBoards << "," << r.figures << "," << r.seconds << "," << r.unlockSeconds << ","
            << r.rejected << "\n";
    }
    return out.str();
}

} // namespace balance
