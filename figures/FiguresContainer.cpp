#include "figures/FiguresContainer.h"

#include <cstdint>

FiguresContainer::FiguresContainer() : mMaxStrokes(1) {}

FiguresContainer::FiguresContainer(const FigureMask& shape, int maxStrokes) : mMaxStrokes(1)
{
    load(shape, maxStrokes);
}

void FiguresContainer::load(const FigureMask& shape, int maxStrokes)
{
    mRotations.resize(4);
    mRotations[0] = shape;
    for (size_t k = 1; k < mRotations.size(); ++k)
        mRotations[k] = FigureMask::rotateCW90(mRotations[k - 1]);
    mMaxStrokes = maxStrokes;
}

bool FiguresContainer::isWhithinBoundingBox(const FigureMask& traced) const
{
    for (const FigureMask& rotation : mRotations)
        if (rotation.isWhithinBoundingBox(traced))
            return true;
    return false;
}

bool FiguresContainer::isFullMatch(const FigureMask& traced) const
{
    for (const FigureMask& rotation : mRotations)
        if (rotation.equals(traced))
            return true;
    return false;
}

int FiguresContainer::checkMath(const FigureMask& traced) const
{
    const std::uint32_t tracedBits = static_cast<std::uint32_t>(traced.mBitMask);

    // Same box: equal cells are the figure, a subset of its cells is an unfinished figure.
    for (const FigureMask& rotation : mRotations) {
        if (rotation.mRows != traced.mRows || rotation.mCols != traced.mCols)
            continue;
        const std::uint32_t rotationBits = static_cast<std::uint32_t>(rotation.mBitMask);
        if (rotationBits == tracedBits)
            return MATCH_FULL;
        if ((tracedBits & rotationBits) == tracedBits)
            return MATCH_PARTIAL;
    }

    // A first stroke that covers only part of the figure's box has a smaller box; it counts as
    // unfinished when its packed text appears inside a rotation's text, but not at its start.
    const std::string tracedText = toBinaryString(traced.mBitMask);
    for (const FigureMask& rotation : mRotations) {
        const std::string rotationText = toBinaryString(rotation.mBitMask);
        if (rotationText.size() <= 1)
            continue;
        const std::string::size_type at = rotationText.find(tracedText);
        if (at != std::string::npos && at > 0)
            return MATCH_PARTIAL;
    }
    return MATCH_NONE;
}

bool FiguresContainer::isPartialMath(const FigureMask& traced) const
{
    return checkMath(traced) != MATCH_NONE;
}
