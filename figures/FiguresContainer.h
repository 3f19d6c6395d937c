#pragma once

#include "figures/FigureMask.h"

#include <vector>

// Results of FiguresContainer::checkMath.
enum MATCH_RESULT {
    MATCH_NONE = 0, // the trace is not the figure and cannot become it
    MATCH_FULL = 1, // the trace equals one rotation of the figure
    MATCH_PARTIAL = 2, // the trace may still grow into the figure
};

// One required figure: its shape in the four quarter turns, and how many finger strokes it may be
// traced in. Value type. Mirror images are other figures; only turning is free.
class FiguresContainer {
public:
    // The match results, also reachable through the class.
    static constexpr int MATCH_NONE = ::MATCH_NONE;
    static constexpr int MATCH_FULL = ::MATCH_FULL;
    static constexpr int MATCH_PARTIAL = ::MATCH_PARTIAL;

    // No rotations: matches nothing until load is called.
    FiguresContainer();
    FiguresContainer(const FigureMask& shape, int maxStrokes);

    // Entry 0 is `shape`, entry k is entry k - 1 turned clockwise. Equal turns are all kept.
    void load(const FigureMask& shape, int maxStrokes);

    // True when the trace fits the box of at least one rotation; cells are not compared.
    bool isWhithinBoundingBox(const FigureMask& traced) const;
    bool isFullMatch(const FigureMask& traced) const;
    // MATCH_FULL, MATCH_PARTIAL or MATCH_NONE.
    int checkMath(const FigureMask& traced) const;
    bool isPartialMath(const FigureMask& traced) const;

    std::vector<FigureMask> mRotations;
    int mMaxStrokes;
};
