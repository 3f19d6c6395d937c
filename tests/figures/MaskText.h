/*
 * Converts figure masks to and from one-line text, so that tests can write a mask as a literal and
 * compare results as readable strings.
 */
#pragma once

#include "figures/FigureMask.h"

#include <sstream>
#include <string>
#include <vector>

// Masks written as one text, rows separated by '/': "oXo/XXX" is "oXo" above "XXX".
inline FigureMask maskOf(const std::string& text)
{
    std::vector<std::string> rows;
    std::stringstream in(text);
    for (std::string row; std::getline(in, row, '/');)
        rows.push_back(row);
    return FigureMask::fromString(rows.data(), static_cast<int>(rows.size()), "X");
}

inline std::string textOf(const FigureMask& mask)
{
    std::string text;
    for (int r = 0; r < mask.mRows; ++r) {
        // The separator goes in front of each row except the first, so a mask without rows gives
        // an empty text.
        if (r > 0)
            text += '/';
        for (int c = 0; c < mask.mCols; ++c)
            text += mask.mGrid[r][c] ? 'X' : 'o';
    }
    return text;
}
