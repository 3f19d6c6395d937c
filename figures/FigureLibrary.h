#pragma once

#include "figures/FiguresContainer.h"

#include <vector>

// The catalogue of required figures, built once from pattern strings ("X" a tile, "o" empty),
// with the two sets the levels copy: a starter set of eight and a full set of fifteen.
class FigureLibrary {
public:
    // The one library, built on the first call; it lives until the process ends.
    static FigureLibrary* singleton();

    // Builds every figure with its turns and fills both sets.
    FigureLibrary();
    FigureLibrary(const FigureLibrary&) = delete;
    FigureLibrary& operator=(const FigureLibrary&) = delete;

    FiguresContainer mL3;
    FiguresContainer mL4;
    FiguresContainer mJ4;
    FiguresContainer mV5;
    FiguresContainer mT4;
    FiguresContainer mO4;
    FiguresContainer mU5;
    FiguresContainer mX5;
    FiguresContainer mI2;
    FiguresContainer mI3;
    FiguresContainer mP5;
    FiguresContainer mP5Mirror;
    FiguresContainer mRect6;
    FiguresContainer mZ4;
    FiguresContainer mS4;

    // Copies, so a level's figures never change with the library.
    std::vector<FiguresContainer> mStarterSet;
    std::vector<FiguresContainer> mFullSet;
};
