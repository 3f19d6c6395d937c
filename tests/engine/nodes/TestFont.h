#pragma once

// A tiny bitmap font written by the test: solid white glyphs on a 32x16 page, so label pixels
// can be probed exactly.
//   'A' 6x10 at (0,0),  xoffset 0, yoffset 2, xadvance 8
//   'B' 4x10 at (8,0),  xoffset 1, yoffset 2, xadvance 6, kerning A->B -1
//   '0' 6x10 at (16,0), xoffset 0, yoffset 2, xadvance 7
//   ':' 2x10 at (24,0), xoffset 1, yoffset 2, xadvance 4
//   ' ' no picture, xadvance 4
// lineHeight 14, base 12.

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/gfx/Image.h"

namespace testfont {

constexpr int kLineHeight = 14;

inline void write(const std::string& dir, const std::string& name = "tiny")
{
    eng::Image page(32, 16);
    const auto fill = [&](int x0, int w) {
        for (int y = 0; y < 10; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                std::uint8_t* p = page.pixel(x, y);
                p[0] = p[1] = p[2] = p[3] = 255;
            }
    };
    fill(0, 6);
    fill(8, 4);
    fill(16, 6);
    fill(24, 2);
    std::string error;
    ASSERT_TRUE(page.savePng(dir + "/" + name + "_0.png", error)) << error;
    std::ofstream(dir + "/" + name + ".fnt")
        << "info face=\"Tiny\" size=12\n"
        << "common lineHeight=14 base=12 scaleW=32 scaleH=16 pages=1\n"
        << "page id=0 file=\"" << name << "_0.png\"\n"
        << "chars count=5\n"
        << "char id=65 x=0 y=0 width=6 height=10 xoffset=0 yoffset=2 xadvance=8 page=0\n"
        << "char id=66 x=8 y=0 width=4 height=10 xoffset=1 yoffset=2 xadvance=6 page=0\n"
        << "char id=48 x=16 y=0 width=6 height=10 xoffset=0 yoffset=2 xadvance=7 page=0\n"
        << "char id=58 x=24 y=0 width=2 height=10 xoffset=1 yoffset=2 xadvance=4 page=0\n"
        << "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=4 page=0\n"
        << "kernings count=1\n"
        << "kerning first=65 second=66 amount=-1\n";
}

} // namespace testfont
