#pragma once

#include "tools/assetgen/Image.h"

#include <memory>
#include <string>

namespace assetgen {

// How a glyph is dressed: white fill for tinting, a dark outline and a soft drop shadow so the
// text reads on light and dark backgrounds alike.
struct GlyphStyle {
    Rgba fill = {1, 1, 1, 1};
    Rgba outline = {0.04f, 0.06f, 0.13f, 1.0f};
    float outlinePx = 0; // 0: no outline
    Rgba shadow = {0, 0, 0, 0.45f};
    float shadowPx = 0; // drop offset right and down; 0: no shadow
};

// One rasterised glyph. The picture's top-left corner lies at (originX + left, baseline - top).
struct Glyph {
    Image image;
    int left = 0;
    int top = 0;
    int advance = 0;
};

// A FreeType face at one pixel size at a time. Not shared between threads: each job opens its own.
class Typeface {
public:
    explicit Typeface(const std::string& path);
    ~Typeface();
    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;

    bool ok() const { return mOk; }
    const std::string& error() const { return mError; }
    std::string familyName() const;

    void setPixelSize(int px);
    // Narrows (below 1) or widens every glyph, its advance and the kerning by this factor; 1 draws
    // the face as designed.
    void setWidthScale(float scale);
    int ascender() const;
    int descender() const; // negative below the baseline
    int lineHeight() const;

    Glyph glyph(unsigned code, const GlyphStyle& style);
    int kerning(unsigned left, unsigned right) const;
    // Advance width of a line of text at the current size.
    int measure(const std::string& text) const;

    // Draws a line of text with its baseline at y. align: 0 left at x, 0.5 centred on x, 1 right.
    void draw(Image& dst, const std::string& text, float x, float y, float align, const GlyphStyle& style);

    // The default bold face of the build machine.
    static std::string defaultPath();

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
    bool mOk = false;
    std::string mError;
    float mWidthScale = 1.0f;
};

} // namespace assetgen
