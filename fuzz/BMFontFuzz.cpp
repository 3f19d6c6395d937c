// The BMFont text reader on any bytes: a font either loads whole and consistent or is refused.

#include "engine/gfx/BMFont.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    eng::BMFont font;
    std::string error;
    const bool ok = font.parse(std::string(reinterpret_cast<const char*>(data), size), error);
    if (ok != error.empty())
        std::abort();
    if (!ok) {
        if (font.glyphCount() != 0)
            std::abort(); // a refused file leaves nothing half read
        return 0;
    }
    if (font.glyphCount() == 0 || font.lineHeight() <= 0 || font.pages().empty())
        std::abort();
    for (std::uint32_t code = 0; code < 256; ++code) {
        const eng::BMFont::Glyph* glyph = font.glyph(code);
        if (glyph && (glyph->page < 0 || static_cast<std::size_t>(glyph->page) >= font.pages().size()))
            std::abort();
        font.kerning(code, 'A');
    }
    return 0;
}
