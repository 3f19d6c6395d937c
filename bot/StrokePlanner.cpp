/*
 * Finds how a finger can draw a set of tiles. It lists the simple paths through them, longest
 * first, and returns the first path when it covers them all. Otherwise, for a figure that allows
 * two strokes, it looks for a path whose shape the figure accepts as partial and a second path
 * that completes the cover.
 */
#include "bot/StrokePlanner.h"

#include "figures/FigureMask.h"
#include "figures/FiguresContainer.h"

#include <algorithm>
#include <cstdlib>

namespace bot {

namespace {

using Path = std::vector<Cell>;

bool adjacent(const Cell& a, const Cell& b)
{
    return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1;
}

// Every simple path of edge-adjacent cells; figures have at most six tiles, so this stays small.
void extend(const std::vector<Cell>& cells, Path& path, std::vector<bool>& used, std::vector<Path>& out)
{
    // Each prefix is kept as well, so short paths are available as one stroke of a pair.
    out.push_back(path);
    for (size_t i = 0; i < cells.size(); ++i) {
        if (used[i] || !adjacent(path.back(), cells[i]))
            continue;
        used[i] = true;
        path.push_back(cells[i]);
        extend(cells, path, used, out);
        path.pop_back();
        // Undone so that sibling branches start from the same path and can use this cell again.
        used[i] = false;
    }
}

std::vector<Path> simplePaths(const std::vector<Cell>& cells)
{
    std::vector<Path> paths;
    for (size_t i = 0; i < cells.size(); ++i) {
        std::vector<bool> used(cells.size(), false);
        used[i] = true;
        Path path{cells[i]};
        extend(cells, path, used, paths);
    }
    // Longest first; the sort is stable, so equal lengths keep their discovery order.
    std::stable_sort(paths.begin(), paths.end(), [](const Path& a, const Path& b) { return a.size() > b.size(); });
    return paths;
}

bool covers(const Path& a, const Path& b, const std::vector<Cell>& cells)
{
    return std::all_of(cells.begin(), cells.end(), [&](const Cell& c) {
        return std::find(a.begin(), a.end(), c) != a.end() || std::find(b.begin(), b.end(), c) != b.end();
    });
}

// The traced shape the game would see for these tiles: cut to their box.
FigureMask shapeOf(const Path& path)
{
    int left = path[0].x, right = path[0].x, top = path[0].y, bottom = path[0].y;
    for (const Cell& c : path) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        top = std::min(top, c.y);
        bottom = std::max(bottom, c.y);
    }
    FigureMask mask(bottom - top + 1, right - left + 1);
    for (const Cell& c : path)
        mask.mGrid[c.y - top][c.x - left] = true;
    mask.calculateBitMask();
    return mask;
}

} // namespace

std::vector<std::vector<Cell>> StrokePlanner::strokesFor(const std::vector<Cell>& cells, const FiguresContainer& figure)
{
    if (cells.empty())
        return {};
    const std::vector<Path> paths = simplePaths(cells);
    // The longest path comes first, so if this one misses a tile, no single stroke can draw the
    // figure.
    if (paths.front().size() == cells.size())
        return {paths.front()};
    if (figure.mMaxStrokes < 2)
        return {};
    for (const Path& first : paths) {
        if (first.size() == cells.size())
            continue;
        if (figure.checkMath(shapeOf(first)) != MATCH_PARTIAL)
            continue;
        // The strokes may overlap. For a T of (0,0), (1,0), (2,0), (1,1) whose bar passes as the
        // first stroke, the second is (0,0), (1,0), (1,1), which crosses two tiles again.
        for (const Path& second : paths) {
            if (covers(first, second, cells))
                return {first, second};
        }
    }
    // An empty result makes PlacementPlanner::best skip the placement.
    return {};
}

} // namespace bot
