#pragma once

#include <string>

namespace soak {

// The running game killed at random moments: `tessarix` (the executable at `exe`) plays
// autoplayed games headless on one data folder and is sent SIGKILL `kills` times; every start
// after a kill must resume the last whole record the store holds (never a mix of two), or show
// the main menu when none was written yet, and no level's best score may ever fall.
// Prints one line per 100 kills and a summary; returns the number of failures.
long runGameKills(const std::string& exe, const std::string& dir, long kills, unsigned long seed);

} // namespace soak
