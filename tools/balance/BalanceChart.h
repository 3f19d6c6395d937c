#pragma once

#include "BalanceReport.h"

#include <string>
#include <vector>

namespace balance {

// The mean score of every level in each mode as bars, drawn by the engine's own renderer on an
// offscreen surface and saved as a PNG.
class BalanceChart {
public:
    // "" when the picture was written, else why not.
    static std::string write(const std::vector<ReportRow>& rows, int runs, const std::string& path);
};

} // namespace balance
