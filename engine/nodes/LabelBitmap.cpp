#include "engine/nodes/LabelBitmap.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/gfx/BMFont.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Texture2D.h"
#include "engine/gfx/TextureCache.h"

namespace eng {
namespace {

// UTF-8 to code points; a byte that does not start a valid sequence stands for itself (Latin-1),
// so a stray byte shows as one character instead of swallowing its neighbours.
void decode(const std::string& text, std::vector<std::uint32_t>& out)
{
    out.clear();
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = byte(i);
        std::size_t extra = 0;
        std::uint32_t cp = lead;
        // C0 and C1 could only start overlong forms, and F5 to FF lead beyond U+10FFFF, so these
        // bytes stay single characters, as do stray continuation bytes. For the bytes C3 A9 the
        // lead gives 3, and the loop below makes (3 << 6) | 0x29 = 0xE9.
        if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1, cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2, cp = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3, cp = lead & 0x07;
        }
        bool valid = i + extra < text.size();
        for (std::size_t k = 1; valid && k <= extra; ++k) {
            if ((byte(i + k) & 0xC0) != 0x80)
                valid = false;
            else
                cp = (cp << 6) | (byte(i + k) & 0x3F);
        }
        // Rejects values written in more bytes than they need, such as E0 80 AF for U+002F, and
        // values above U+10FFFF. One byte is consumed then, so decoding resumes at the very next
        // one.
        if (!valid || (extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF))) {
            out.push_back(lead);
            ++i;
        } else {
            out.push_back(cp);
            i += extra + 1;
        }
    }
}

} // namespace

LabelBitmap* LabelBitmap::create(const std::string& text, const std::string& fontFile)
{
    return eng::create<LabelBitmap>(text, fontFile);
}

LabelBitmap* LabelBitmap::create(const std::string& text, const std::string& fontFile, float fixedWidth,
                                 Alignment alignment)
{
    return eng::create<LabelBitmap>(text, fontFile, fixedWidth, alignment);
}

LabelBitmap::LabelBitmap()
{
    setAnchorPoint(Point(0.5f, 0.5f));
}

LabelBitmap::~LabelBitmap() = default;

bool LabelBitmap::init(const std::string& text, const std::string& fontFile)
{
    return init(text, fontFile, 0.0f, Alignment::Left);
}

bool LabelBitmap::init(const std::string& text, const std::string& fontFile, float fixedWidth, Alignment alignment)
{
    if (!Node::init())
        return false;
    std::shared_ptr<const BMFont> font = FontCache::shared().fontForFile(fontFile);
    if (!font)
        return false;
    // Pages are gathered in a local and the members set once all have loaded, so a failed load
    // leaves the label's font, pages and text as they were.
    std::vector<RefPtr<Texture2D>> pages;
    for (const std::string& pageFile : font->pages()) {
        Texture2D* page = TextureCache::shared().addImage(FontCache::pagePath(fontFile, pageFile));
        if (!page)
            return false;
        pages.emplace_back(page);
    }
    mFont = std::move(font);
    mPages = std::move(pages);
    mFontFile = fontFile;
    mFixedWidth = fixedWidth > 0.0f ? fixedWidth : 0.0f;
    mAlignment = alignment;
    mText = text;
    layout();
    return true;
}

void LabelBitmap::setString(const std::string& text)
{
    if (text == mText)
        return;
    mText = text;
    layout();
    markChanged();
}

void LabelBitmap::setFixedWidth(float fixedWidth, Alignment alignment)
{
    mFixedWidth = fixedWidth > 0.0f ? fixedWidth : 0.0f;
    mAlignment = alignment;
    layout();
    markChanged();
}

void LabelBitmap::layout()
{
    // Cleared, not replaced, so their storage stays.
    mQuads.resize(mPages.size());
    for (std::vector<Quad>& quads : mQuads)
        quads.clear();
    if (!mFont)
        return;
    const BMFont& font = *mFont;
    const float lineHeight = static_cast<float>(font.lineHeight());

    mPlaced.clear();
    // Starts with one line, so an empty text still gets a content size one line high.
    mLineWidths.assign(1, 0.0f);
    float pen = 0.0f;
    float rightmost = 0.0f;
    std::uint32_t previous = 0;
    decode(mText, mCodePoints);
    for (const std::uint32_t cp : mCodePoints) {
        if (cp == '\n') {
            // The last picture can stick out past the pen, and a trailing space can push the pen
            // past the last picture, so the larger of the two is the line's width.
            mLineWidths.back() = std::max(pen, rightmost);
            mLineWidths.push_back(0.0f);
            pen = rightmost = 0.0f;
            // Zero means there is no character to kern against, so the first glyph of a line is
            // not kerned with the last one of the line before.
            previous = 0;
            continue;
        }
        const BMFont::Glyph* glyph = font.glyph(cp);
        // A missing glyph moves neither the pen nor previous, so the characters on either side of
        // it are kerned as direct neighbours and no gap is left.
        if (!glyph) {
            if (font.firstReportOfMissing(cp))
                logWarning("the font %s has no glyph for U+%04X; it is left out", mFontFile.c_str(), cp);
            continue;
        }
        if (previous)
            pen += static_cast<float>(font.kerning(previous, cp));
        const float left = pen + static_cast<float>(glyph->xOffset);
        // A glyph with an empty picture, as a space usually has, makes no quad but still moves the
        // pen.
        if (glyph->rect.size.width > 0.0f && glyph->rect.size.height > 0.0f) {
            mPlaced.push_back({glyph->rect, left, static_cast<float>(glyph->yOffset), glyph->page,
                               static_cast<int>(mLineWidths.size()) - 1});
            rightmost = std::max(rightmost, left + glyph->rect.size.width);
        }
        pen += static_cast<float>(glyph->xAdvance);
        previous = cp;
    }
    mLineWidths.back() = std::max(pen, rightmost);

    const float measured = *std::max_element(mLineWidths.begin(), mLineWidths.end());
    const float width = mFixedWidth > 0.0f ? mFixedWidth : measured;
    const float height = lineHeight * static_cast<float>(mLineWidths.size());
    setContentSize(Size(width, height));

    // Quads need a second pass: alignment depends on the final width, and the vertical position on
    // the number of lines.
    for (const Placed& p : mPlaced) {
        const float lineWidth = mLineWidths[static_cast<std::size_t>(p.line)];
        float shift = 0.0f;
        // In a width of 100, a line of 60 moves by 20 when centred and by 40 when aligned right. A
        // line wider than a fixed width gets a negative shift, so it sticks out on both sides or
        // on the left.
        if (mAlignment == Alignment::Center)
            shift = (width - lineWidth) / 2.0f;
        else if (mAlignment == Alignment::Right)
            shift = width - lineWidth;
        const Rect& r = p.rect;
        const float left = p.x + shift;
        const float top = height - lineHeight * static_cast<float>(p.line) - p.yOffset;
        const Texture2D* page = mPages[static_cast<std::size_t>(p.page)].get();
        const float wide = static_cast<float>(page->pixelsWide());
        const float high = static_cast<float>(page->pixelsHigh());

        Quad q;
        q.bl.x = q.tl.x = left;
        q.br.x = q.tr.x = left + r.size.width;
        q.tl.y = q.tr.y = top;
        q.bl.y = q.br.y = top - r.size.height;
        q.bl.u = q.tl.u = r.minX() / wide;
        q.br.u = q.tr.u = r.maxX() / wide;
        // Glyph rectangles are measured down from the page's top, so the upper corners take the
        // smaller v.
        q.tl.v = q.tr.v = r.minY() / high;
        q.bl.v = q.br.v = r.maxY() / high;
        mQuads[static_cast<std::size_t>(p.page)].push_back(q);
    }
    // New quads are white; make them carry the current colour.
    mQuadTint = RgbColor::white();
    // The recorded tint has to match the new white quads; with the old record, applyColour would
    // return early for an unchanged colour and leave the text white.
    mQuadOpacity = 255;
    applyColour();
}

void LabelBitmap::applyColour()
{
    const RgbColor tint = color();
    const std::uint8_t alpha = opacity();
    if (tint == mQuadTint && alpha == mQuadOpacity)
        return;
    mQuadTint = tint;
    mQuadOpacity = alpha;
    // Pages hold premultiplied colour, so the tint is premultiplied by the opacity too.
    const RgbaColor colour = premultiplied(tint, alpha);
    for (std::vector<Quad>& quads : mQuads)
        for (Quad& q : quads)
            q.setColor(colour);
}

void LabelBitmap::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    // A colour change on the node does not reach the quads by itself, so they catch up here.
    applyColour();
    for (std::size_t page = 0; page < mQuads.size(); ++page)
        if (!mQuads[page].empty())
            renderer.drawQuads(nodeToWorld, mPages[page].get(), mQuads[page].data(), mQuads[page].size(), mBlend);
}

void LabelBitmap::appendQuads(std::size_t page, const AffineTransform& toTarget, std::vector<Quad>& out)
{
    if (page >= mQuads.size())
        return;
    applyColour();
    // Each quad is copied, as the stored ones must stay in label space for later calls.
    for (Quad q : mQuads[page]) {
        for (Quad::Vertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
            const Point p = toTarget.apply(Point(v->x, v->y));
            v->x = p.x;
            v->y = p.y;
        }
        out.push_back(q);
    }
}

} // namespace eng
