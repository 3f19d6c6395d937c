/*
 * Builds the catalogue of figures from small text patterns, passing each through FigureMask to a
 * FiguresContainer that adds the quarter turns. The constructor creates the members first and then
 * copies them into the two sets, so a later edit to a member reaches neither set.
 */
#include "figures/FigureLibrary.h"

#include <initializer_list>

namespace {

FiguresContainer figure(std::initializer_list<const char*> rows, int maxStrokes)
{
    // {"oX", "XX"} reads as 0, 1, 1, 1 and packs to 7.
    const FigureMask shape = FigureMask::fromString(rows.begin(), static_cast<int>(rows.size()), 'X');
    return FiguresContainer(shape, maxStrokes);
}

} // namespace

FigureLibrary* FigureLibrary::singleton()
{
    static FigureLibrary library;
    return &library;
}

FigureLibrary::FigureLibrary()
    : mL3(figure({"oX", "XX"}, 1)), mL4(figure({"ooX", "XXX"}, 1)), mJ4(figure({"Xoo", "XXX"}, 1)),
      mV5(figure({"XXX", "Xoo", "Xoo"}, 1)), mT4(figure({"oXo", "XXX"}, 2)), mO4(figure({"XX", "XX"}, 1)),
      mU5(figure({"XoX", "XXX"}, 1)), mX5(figure({"oXo", "XXX", "oXo"}, 2)), mI2(figure({"XX"}, 1)),
      mI3(figure({"XXX"}, 1)), mP5(figure({"XXo", "XXX"}, 1)), mP5Mirror(figure({"XXX", "XXo"}, 1)),
      mRect6(figure({"XXX", "XXX"}, 1)), mZ4(figure({"XXo", "oXX"}, 1)), mS4(figure({"oXX", "XXo"}, 1))
{
    mStarterSet = {mL3, mL4, mJ4, mT4, mO4, mI2, mZ4, mS4};
    mFullSet = mStarterSet;
    for (const FiguresContainer* extra : {&mV5, &mU5, &mX5, &mI3, &mP5, &mP5Mirror, &mRect6})
        mFullSet.push_back(*extra);
}
