/*
 * Turns a game's result into a line of text and back, for passing it between processes, and
 * computes the mean and deviation of a column.
 */
#include "GameResult.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace balance {

std::string GameResult::toLine() const
{
    std::ostringstream out;
    // fromLine() reads the fields in this same order and splits at whitespace, so mode must be one
    // non-empty word.
    out << level << ' ' << mode << ' ' << seed << ' ' << score << ' ' << coverage << ' ' << fillings << ' '
        << clearedBoards << ' ' << figures << ' ' << seconds << ' ' << unlockSeconds << ' ' << rejected;
    return out.str();
}

bool GameResult::fromLine(const std::string& line, GameResult& out)
{
    std::istringstream in(line);
    in >> out.level >> out.mode >> out.seed >> out.score >> out.coverage >> out.fillings >> out.clearedBoards >>
        out.figures >> out.seconds >> out.unlockSeconds >> out.rejected;
    // A missing or malformed field fails the read, and out may then be partly filled.
    return !in.fail();
}

Spread Spread::of(const std::vector<double>& values)
{
    Spread spread;
    if (values.empty())
        return spread;
    for (double v : values)
        spread.mean += v;
    spread.mean /= values.size();
    for (double v : values)
        spread.deviation += (v - spread.mean) * (v - spread.mean);
    // Divides by the count, not the count less one: 2 and 4 give mean 3 and deviation 1.
    spread.deviation = std::sqrt(spread.deviation / values.size());
    return spread;
}

} // namespace balance
