#pragma once

// Scratch assets for item tests: a block font whose glyphs are solid white, a few pictures, and
// the hidden GL window their textures need.
//   font "block.fnt": 'A' 8x10 (xadvance 10), 'B' 8x10 (xadvance 10), ' ' xadvance 5;
//   lineHeight 12, so "AB" is 20 x 12.
//   pictures: "normal.png" 30x20, "selected.png" 30x20, "disabled.png" 30x20.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "engine/files/FileUtils.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/TextureCache.h"
#include "support/HiddenGl.h"
#include "support/ScratchDir.h"

namespace menutest {

inline sdl::GlSurface* glSurface()
{
    return testsupport::hiddenGlSurface(480, 320);
}

// Writes the assets into a fresh scratch folder and makes it the asset root.
inline void useScratchAssets(const std::string& name)
{
    const std::string dir = testsupport::scratchDir("menus-" + name);

    std::string error;
    eng::Image page(32, 16);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 26; ++x) {
            if (x >= 8 && x < 16)
                continue; // a gap between the two glyphs
            std::uint8_t* p = page.pixel(x, y);
            p[0] = p[1] = p[2] = p[3] = 255;
        }
    ASSERT_TRUE(page.savePng(dir + "/block_0.png", error)) << error;
    std::ofstream(dir + "/block.fnt")
        << "info face=\"Block\" size=12\n"
        << "common lineHeight=12 base=10 scaleW=32 scaleH=16 pages=1\n"
        << "page id=0 file=\"block_0.png\"\n"
        << "chars count=3\n"
        << "char id=65 x=0 y=0 width=8 height=10 xoffset=0 yoffset=1 xadvance=10 page=0\n"
        << "char id=66 x=18 y=0 width=8 height=10 xoffset=0 yoffset=1 xadvance=10 page=0\n"
        << "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0\n";
    for (const char* picture : {"normal.png", "selected.png", "disabled.png"})
        ASSERT_TRUE(eng::Image(30, 20, 0, 0, 255, 255).savePng(dir + "/" + picture, error)) << error;

    eng::TextureCache::shared().removeAll();
    eng::FontCache::shared().removeAll();
    eng::FileUtils::shared().setAssetRoot(dir);
}

inline void dropScratchAssets()
{
    eng::TextureCache::shared().removeAll();
    eng::FontCache::shared().removeAll();
    eng::FileUtils::shared().setAssetRoot("");
}

} // namespace menutest
