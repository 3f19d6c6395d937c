#pragma once

#include "tools/assetgen/Image.h"

#include <string>
#include <vector>

namespace assetgen {

// The tutorial pages and the three mode tips: pictures that explain one rule each with a
// diagram and a few words. Pages are fitted into the window; tips cover it from the top-left
// corner, so a tip keeps its content clear of the right and bottom edges.
class TutorialPages {
public:
    enum Kind { Trace, Turn, TwoStrokes, Rectangle, Sweep, Fragments, Multiplier, Scroll, TipTime, TipZen, TipHunger };

    struct Page {
        std::string path;
        Kind kind;
        bool mouse; // the words and pictures for a mouse instead of fingers
    };

    static constexpr int kWidth = 960;
    static constexpr int kHeight = 640;

    static const std::vector<Page>& pages();
    static Image draw(Kind kind, const std::string& fontPath, bool mouse = false);
    // What lies beside the pages on a wide screen: the pages' own backdrop at their left edge,
    // `columns` wide (it is the same at their right edge), to be stretched across the window so
    // the pages meet it without a seam.
    static Image edge(int columns);
    static constexpr int kJpegQuality = 88;
};

} // namespace assetgen
