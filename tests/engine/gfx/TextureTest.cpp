/*
 * Loads picture files through the shared TextureCache and draws them to check their pixels, then
 * covers caching, reloading, a change of GL context and the refusal of unusable files and sizes.
 * Tests write their files into a scratch folder that serves as the asset root, so addImage() takes
 * bare file names. Textures from addImage() are left to the cache and not released by the tests.
 * Failures show up as a null or false result plus a single logged line.
 */
#include "engine/gfx/Texture2D.h"
#include "engine/gfx/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "OffscreenGl.h"
#include "engine/files/FileUtils.h"
#include "engine/gfx/GlExtensions.h"
#include "engine/gfx/GlesRenderer.h"
#include "engine/gfx/Image.h"
#include "support/LogCapture.h"

using eng::AffineTransform;
using eng::RgbaColor;

namespace {

class TextureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(testgl::surface(), nullptr) << "no GLES 1.1 context; run under SDL_VIDEODRIVER=offscreen";
        dir = testgl::scratchDir("textures");
        // FileUtils, TextureCache and GlExtensions are shared objects that outlive the fixture, so
        // what tests change in them is undone in TearDown().
        eng::FileUtils::shared().setAssetRoot(dir);
        renderer.beginFrame();
    }
    void TearDown() override
    {
        // The frame ends before the cache is emptied, so no draw is left waiting for a texture
        // that has gone.
        renderer.endFrame();
        eng::TextureCache::shared().removeAll();
        eng::FileUtils::shared().setAssetRoot("");
        // Undone here and not in the test itself, because a failed ASSERT leaves the test body
        // early.
        eng::GlExtensions::shared().setForcePowerOfTwo(false);
    }

    // A w x h picture: left half `left`, right half `right` (straight alpha).
    void writePng(const std::string& name, int w, int h, RgbaColor left, RgbaColor right)
    {
        eng::Image image(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // With an odd width, w / 2 rounds down and the middle column belongs to the right
                // half.
                const RgbaColor& c = x < w / 2 ? left : right;
                std::uint8_t* p = image.pixel(x, y);
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        std::string error;
        // A fatal failure in a helper ends only the helper; the calling test goes on and then
        // fails where it loads the file.
        ASSERT_TRUE(image.savePng(dir + "/" + name, error)) << error;
    }

    // Draws the whole texture at (x, y) in its own pixel size.
    void drawAt(const eng::Texture2D* texture, float x, float y)
    {
        // The content size is the picture's own, without padding, and maxS() and maxT() keep the
        // quad to that part of the texture: 40 texels out of 64 end at 0.625.
        const eng::Size size = texture->contentSize();
        const eng::Quad q = testgl::quad(x, y, x + size.width, y + size.height, texture->maxS(), texture->maxT());
        renderer.drawQuads(AffineTransform::identity(), texture, &q, 1, eng::BlendFunc());
    }

    std::string dir;
    eng::GlesRenderer renderer{testgl::kWidth, testgl::kHeight};
};

TEST_F(TextureTest, png_pixels_are_premultiplied_and_drawn_where_they_belong)
{
    writePng("half.png", 40, 20, {255, 0, 0, 128}, {0, 0, 255, 255});
    for (bool padded : {false, true}) {
        SCOPED_TRACE(padded ? "padded to powers of two" : "any size");
        eng::GlExtensions::shared().setForcePowerOfTwo(padded);
        // Otherwise the second round would get the unpadded texture of the first back from the
        // cache.
        eng::TextureCache::shared().removeAll();
        eng::Texture2D* texture = eng::TextureCache::shared().addImage("half.png");
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->contentSize(), eng::Size(40, 20));
        // 64 and 32 are the next powers of two above 40 and 20.
        EXPECT_EQ(texture->pixelsWide(), padded ? 64 : 40);
        EXPECT_EQ(texture->pixelsHigh(), padded ? 32 : 20);
        renderer.clear({0.0f, 0.0f, 0.0f, 1.0f});
        drawAt(texture, 10, 10);
        // Drawn at (10, 10), the picture spans x 10 to 50, with the halves meeting at 30. Red at
        // alpha 128 is stored as 128 and adds just that over black. The probe at x = 52 lies past
        // the picture but within the 64 pixels a padded texture would fill.
        EXPECT_TRUE(testgl::near(renderer.probePixel(15, 15), {128, 0, 0, 255}))
            << testgl::describe(renderer.probePixel(15, 15));
        EXPECT_TRUE(testgl::near(renderer.probePixel(45, 25), {0, 0, 255, 255}))
            << testgl::describe(renderer.probePixel(45, 25));
        EXPECT_TRUE(testgl::near(renderer.probePixel(52, 15), {0, 0, 0, 255})) << "no padding shows";
    }
}

TEST_F(TextureTest, jpeg_files_load)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 200, 0, 255));
    ASSERT_EQ(IMG_SaveJPG(surface, (dir + "/green.jpg").c_str(), 95), 0) << IMG_GetError();
    SDL_FreeSurface(surface);

    eng::Texture2D* texture = eng::TextureCache::shared().addImage("green.jpg");
    ASSERT_NE(texture, nullptr);
    drawAt(texture, 0, 0);
    // JPEG is lossy and does not return the exact colour, hence a tolerance of 6 instead of 3.
    EXPECT_TRUE(testgl::near(renderer.probePixel(8, 8), {0, 200, 0, 255}, 6))
        << testgl::describe(renderer.probePixel(8, 8));
}

TEST_F(TextureTest, cache_loads_a_path_once)
{
    writePng("a.png", 4, 4, {1, 2, 3, 255}, {1, 2, 3, 255});
    eng::Texture2D* first = eng::TextureCache::shared().addImage("a.png");
    ASSERT_NE(first, nullptr);
    // Comparing pointers shows that the second request found the same object and did not load a
    // new one.
    EXPECT_EQ(eng::TextureCache::shared().addImage("a.png"), first);
    EXPECT_EQ(eng::TextureCache::shared().textureForKey("a.png"), first);
    eng::TextureCache::shared().removeTextureForKey("a.png");
    // Only the lookup is checked, since the pointer in `first` may no longer be valid after the
    // removal.
    EXPECT_EQ(eng::TextureCache::shared().textureForKey("a.png"), nullptr);
}

TEST_F(TextureTest, unusable_files_fail_with_one_line_naming_them)
{
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is read.
    std::ofstream(dir + "/garbage.png") << "this is not a picture";
    struct Case {
        const char* path;
        const char* named; // what the message must contain
    };
    const Case cases[] = {
        {"missing.png", "missing.png"},
        {"garbage.png", "garbage.png"},
        {"../outside.png", "../outside.png"},
        {"/etc/passwd", "/etc/passwd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A new capture for each case, so the text holds only that case's message.
        testsupport::LogCapture captured;
        EXPECT_EQ(eng::TextureCache::shared().addImage(c.path), nullptr);
        const std::string said = captured.text();
        EXPECT_NE(said.find(c.named), std::string::npos) << said;
        // The first newline is also the last character, which means one line. Empty text is ruled
        // out by the check before this one.
        EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
        EXPECT_EQ(eng::TextureCache::shared().textureForKey(c.path), nullptr);
    }
}

// The CRC-32 that PNG chunks use, worked out bit by bit without a table. Empty input gives 0.
std::uint32_t crc32(const std::string& bytes)
{
    std::uint32_t crc = 0xffffffffu;
    // Unsigned, so that bytes above 127 are not sign-extended when they are mixed in.
    for (unsigned char byte : bytes) {
        crc ^= byte;
        // 0u - (crc & 1u) is all ones when the lowest bit is set and 0 otherwise, so the
        // polynomial is applied only for a set bit, without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Overwrites four bytes in place, highest first: 100000 is 0x000186a0 and becomes 00 01 86 a0. The
// string must already reach to at + 3, as operator[] does not check.
void putBigEndian32(std::string& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

std::string readAll(const std::string& path)
{
    // Binary mode keeps every byte as it is. A file that cannot be opened gives an empty string.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Damaged and hostile pictures: each refused from what it is, before its pixels are decoded, and
// named once however many sprites ask for it, in our words only (no libpng lines).
TEST_F(TextureTest, hostile_pictures_are_refused_from_the_header_and_reported_once)
{
    writePng("small.png", 8, 8, {1, 2, 3, 255}, {4, 5, 6, 255});
    const std::string png = readAll(dir + "/small.png");
    // A PNG whose header claims w x h: the IHDR chunk's size fields, its CRC made right again.
    const auto claiming = [&](std::uint32_t w, std::uint32_t h) {
        std::string bytes = png;
        putBigEndian32(bytes, 16, w);
        putBigEndian32(bytes, 20, h);
        // Comes after both sizes are in place. The checksum covers the chunk's 4 type bytes and 13
        // data bytes, 12 to 28, and is stored right behind them at 29.
        putBigEndian32(bytes, 29, crc32(bytes.substr(12, 17)));
        return bytes;
    };
    std::string badCrc = png;
    // The end chunk takes the last 12 bytes and the picture data's checksum the 4 before it, so
    // this byte is still data and no longer fits that checksum.
    badCrc[png.size() - 20] ^= 0x55; // inside the picture data
    // A JPEG header alone: start of image, then a baseline frame header of 60000 x 50000 (w x h).
    const std::string jpegBomb("\xff\xd8\xff\xc0\x00\x0b\x08\xc3\x50\xea\x60\x01\x01\x11\x00\xff\xd9", 17);
    // A real JPEG of noise (its picture data far longer than its header), cut in half.
    SDL_Surface* noise = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(noise, nullptr);
    auto* pixels = static_cast<std::uint8_t*>(noise->pixels);
    // A fixed formula, so the noise is the same in each run.
    for (int i = 0; i < 64 * noise->pitch; ++i)
        pixels[i] = static_cast<std::uint8_t>((i * 7919) ^ (i >> 3));
    ASSERT_EQ(IMG_SaveJPG(noise, (dir + "/whole.jpg").c_str(), 95), 0) << IMG_GetError();
    SDL_FreeSurface(noise);
    const std::string jpeg = readAll(dir + "/whole.jpg");
    // The uncut file has to load, so that the refusal of half.jpg can be put down to the cut.
    ASSERT_NE(eng::TextureCache::shared().addImage("whole.jpg"), nullptr);
    struct Case {
        const char* name;
        std::string bytes;
        const char* fault;
    };
    // 16000 x 16000 is 256 million pixels, about 1 GB at four bytes each, so wide.png must also be
    // refused on its claim alone.
    const Case cases[] = {
        {"huge.png", claiming(100000, 100000), "claims 100000 x 100000 pixels"},
        {"wide.png", claiming(16000, 16000), "claims 16000 x 16000 pixels"},
        {"cut.png", png.substr(0, png.size() / 2), "damaged PNG"},
        {"crc.png", badCrc, "damaged PNG"},
        {"huge.jpg", jpegBomb, "claims 60000 x 50000 pixels"},
        {"cut.jpg", jpegBomb.substr(0, 8), "damaged JPEG"},
        {"half.jpg", jpeg.substr(0, jpeg.size() / 2), "damaged JPEG (the file ends before its picture does"},
        {"picture.gif", "GIF89a\x01\x00\x01\x00", "not a PNG or JPEG picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(dir + "/" + c.name, std::ios::binary) << c.bytes;
        testsupport::LogCapture captured;
        // Three requests under one capture may log only one line, so the cache has to remember
        // that this file failed.
        for (int use = 0; use < 3; ++use)
            EXPECT_EQ(eng::TextureCache::shared().addImage(c.name), nullptr);
        const std::string said = captured.text();
        EXPECT_NE(said.find(std::string(c.name) + ": "), std::string::npos) << said;
        EXPECT_NE(said.find(c.fault), std::string::npos) << said;
        EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
        EXPECT_EQ(said.find("libpng"), std::string::npos) << said;
    }
}

TEST_F(TextureTest, a_missing_file_can_be_loaded_once_it_exists)
{
    testsupport::LogCapture captured;
    EXPECT_EQ(eng::TextureCache::shared().addImage("late.png"), nullptr);
    // Capturing ends once the expected error is in, so a failure to load the new file would be
    // logged normally.
    captured.stop();
    writePng("late.png", 4, 4, {9, 9, 9, 255}, {9, 9, 9, 255});
    // A missing file, unlike a damaged one, must not be remembered as failed. No other test may
    // write late.png, or the first request would succeed.
    EXPECT_NE(eng::TextureCache::shared().addImage("late.png"), nullptr);
}

TEST_F(TextureTest, reload_uploads_the_file_again_under_a_new_name)
{
    writePng("r.png", 8, 8, {0, 255, 255, 255}, {0, 255, 255, 255});
    eng::Texture2D* texture = eng::TextureCache::shared().addImage("r.png");
    ASSERT_NE(texture, nullptr);
    const unsigned before = texture->name();
    // The Texture2D object stays the same and only its GL name changes, so pointers held elsewhere
    // keep working.
    eng::TextureCache::shared().reloadAllTextures();
    EXPECT_NE(texture->name(), 0u);
    EXPECT_NE(texture->name(), before);
    drawAt(texture, 0, 0);
    EXPECT_TRUE(testgl::near(renderer.probePixel(4, 4), {0, 255, 255, 255}))
        << testgl::describe(renderer.probePixel(4, 4));
}

TEST_F(TextureTest, textures_come_back_in_a_new_gl_context)
{
    // What a phone does when the app returns: the old context is gone, a new one is made, and
    // every cached picture is uploaded again.
    writePng("r.png", 8, 8, {255, 0, 255, 255}, {255, 0, 255, 255});
    eng::Texture2D* texture = eng::TextureCache::shared().addImage("r.png");
    ASSERT_NE(texture, nullptr);
    SDL_Window* window = testgl::surface()->window();
    SDL_GLContext first = SDL_GL_GetCurrentContext();
    // SDL makes a new context current at once, so the GL calls from here on go to it. The first
    // one is kept to return to.
    SDL_GLContext second = SDL_GL_CreateContext(window);
    ASSERT_NE(second, nullptr) << SDL_GetError();

    eng::TextureCache::shared().reloadAllTextures();
    // A renderer of its own for the new context; the fixture's renderer still has its frame open
    // in the first one.
    eng::GlesRenderer fresh(testgl::kWidth, testgl::kHeight);
    fresh.beginFrame();
    const eng::Quad q = testgl::quad(0, 0, 8, 8);
    fresh.drawQuads(AffineTransform::identity(), texture, &q, 1, eng::BlendFunc());
    EXPECT_TRUE(testgl::near(fresh.probePixel(4, 4), {255, 0, 255, 255})) << testgl::describe(fresh.probePixel(4, 4));
    fresh.endFrame();

    // The first context is made current before the second is deleted. The texture's name came from
    // the second, so the picture has to be uploaded once more before the fixture's renderer can
    // draw it.
    SDL_GL_MakeCurrent(window, first);
    SDL_GL_DeleteContext(second);
    eng::TextureCache::shared().reloadAllTextures();
    drawAt(texture, 0, 0);
    EXPECT_TRUE(testgl::near(renderer.probePixel(4, 4), {255, 0, 255, 255}))
        << testgl::describe(renderer.probePixel(4, 4));
}

TEST_F(TextureTest, bad_sizes_are_refused)
{
    struct Case {
        int width;
        int height;
        const char* said; // the start of the one line that says why
    };
    // The last text stops before the number, because the limit depends on the GPU.
    const Case cases[] = {
        {0, 4, "tessarix: error: cannot create a texture of 0x4 pixels"},
        {4, -1, "tessarix: error: cannot create a texture of 4x-1 pixels"},
        {1 << 16, 4, "tessarix: error: a texture of 65536x4 pixels exceeds this GPU's limit of "},
    };
    for (const Case& c : cases) {
        auto* texture = new eng::Texture2D();
        testsupport::LogCapture captured;
        EXPECT_FALSE(texture->init(c.width, c.height));
        // ASSERT, because the next line reads lines()[0].
        ASSERT_EQ(captured.lines().size(), 1u) << captured.text();
        // rfind() with position 0 can match only at the start, so a result of 0 means that the
        // line begins with the text.
        EXPECT_EQ(captured.lines()[0].rfind(c.said, 0), 0u) << captured.lines()[0];
        // A texture whose init() failed still has its reference to give up.
        texture->release();
    }
}

} // namespace
