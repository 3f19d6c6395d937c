#pragma once

// LabelBitmap: a text drawn in a bitmap font (BMFont text format), tinted by the node's colour
// and opacity, one draw call per font page (our fonts have one).
// Anchor (0.5, 0.5). The content size comes from the glyphs: the widest line (its advances and
// kernings, or the last glyph's right edge if that lies further) by the line height times the
// number of lines ('\n' breaks a line). A fixed width replaces the measured width and places
// each line within it by the alignment; lines are not wrapped. Text is UTF-8; characters the
// font lacks are left out (said once per font and character on stderr).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/gfx/BlendFunc.h"
#include "engine/gfx/Quad.h"
#include "engine/nodes/Node.h"

namespace eng {

class BMFont;
class Texture2D;

class LabelBitmap : public Node {
public:
    enum class Alignment { Left, Center, Right };

    // Null when the font or one of its page pictures cannot be loaded (the caches have said
    // which file and why on stderr).
    static LabelBitmap* create(const std::string& text, const std::string& fontFile);
    static LabelBitmap* create(const std::string& text, const std::string& fontFile, float fixedWidth,
                               Alignment alignment);

    bool init(const std::string& text, const std::string& fontFile);
    // `fixedWidth` <= 0: the width is measured.
    bool init(const std::string& text, const std::string& fontFile, float fixedWidth, Alignment alignment);

    // Lays the text out again (only when it differs) and updates the content size. Allocates
    // nothing once the label has held a text as long (score boards change theirs every frame).
    void setString(const std::string& text);
    const std::string& string() const { return mText; }
    const std::string& fontFile() const { return mFontFile; }

    float fixedWidth() const { return mFixedWidth; }
    Alignment alignment() const { return mAlignment; }
    void setFixedWidth(float fixedWidth, Alignment alignment);

    const BlendFunc& blendFunc() const { return mBlend; }
    void setBlendFunc(const BlendFunc& blend)
    {
        mBlend = blend;
        markChanged();
    }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    // For drawing several labels in one call (LabelBatch): the font's page pictures, and the
    // glyph quads of the text on one page, in the label's current colour, mapped through
    // `toTarget` (label space to the space the batch draws in) and appended to `out`.
    std::size_t pageCount() const { return mPages.size(); }
    const Texture2D* pageTexture(std::size_t page) const { return mPages[page].get(); }
    void appendQuads(std::size_t page, const AffineTransform& toTarget, std::vector<Quad>& out);

    LabelBitmap();

protected:
    ~LabelBitmap() override;

private:
    // A glyph picture placed on its line.
    struct Placed {
        Rect rect; // in its page, pixels from the page's top-left
        float x; // pen position plus offset, before alignment
        float yOffset; // from the line's top down to the picture
        int page;
        int line;
    };

    void layout();
    void applyColour();

    std::string mText;
    std::string mFontFile;
    std::shared_ptr<const BMFont> mFont;
    std::vector<RefPtr<Texture2D>> mPages; // index = page id
    std::vector<std::vector<Quad>> mQuads; // per page, in label space
    // Scratch of layout, kept so a new text of a length seen before allocates nothing.
    std::vector<std::uint32_t> mCodePoints;
    std::vector<Placed> mPlaced;
    std::vector<float> mLineWidths;
    float mFixedWidth = 0.0f;
    Alignment mAlignment = Alignment::Left;
    BlendFunc mBlend = BlendFunc::premultiplied();
    // The colour the quads carry, so a tint or fade only rewrites their colours.
    RgbColor mQuadTint = RgbColor::white();
    std::uint8_t mQuadOpacity = 255;
};

} // namespace eng
