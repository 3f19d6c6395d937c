/*
 * Builds the full list of generated assets: a path, the resource sets that use it, and a closure
 * that makes the content. Listing is separate from making: the closures that draw or write run
 * only when a caller invokes them, after all() has returned, so they hold copies of the sizes,
 * pages, sets and font path they need. Assets shared between sets appear once with several set
 * names, while tile art is listed anew for each tile set.
 */
#include "tools/assetgen/AssetCatalogue.h"

#include "tools/assetgen/BitmapFont.h"
#include "tools/assetgen/BorderAtlas.h"
#include "tools/assetgen/FrameAtlas.h"
#include "tools/assetgen/Music.h"
#include "tools/assetgen/ScreenArt.h"
#include "tools/assetgen/Sounds.h"
#include "tools/assetgen/TileArt.h"
#include "tools/assetgen/TileSet.h"
#include "tools/assetgen/TutorialPages.h"
#include "tools/assetgen/Writers.h"

#include <filesystem>

namespace assetgen {

namespace {

struct ScreenSize {
    int width, height;
};

// Window sizes the 90- and 60-pixel sets pick their screen pictures for.
const ScreenSize kScreens[] = {{2048, 1536}, {1280, 800}, {1024, 768}, {854, 480}, {800, 480}, {480, 320}};
// Logos depend on height alone, so the two 480-high screens share one; no logo is made at height
// 800.
const int kLogoHeights[] = {1536, 768, 480, 320};

std::string sizeName(const ScreenSize& s)
{
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

struct FontFile {
    const char* folder;
    int size;
    std::vector<std::string> sets; // the resource sets that name it
};

// The folder does not tell who uses a font: size 38 lies in fonts_60px, yet all three sets name
// it. Each row becomes one asset, so a shared font is listed once, here as
// fonts_60px/monstro38.fnt.
const FontFile kFonts[] = {{"fonts_90px", 90, {"90"}},
                           {"fonts_60px", 60, {"90", "60"}},
                           {"fonts_60px", 38, {"90", "60", "40"}},
                           {"fonts_60px", 20, {"60"}},
                           {"fonts_40px", 24, {"40"}},
                           {"fonts_40px", 14, {"40"}}};

} // namespace

namespace {

// Fills only the drawing side; write stays empty and jpeg false, so a caller wanting a JPEG sets
// the flag on the result.
Asset picture(std::string path, std::vector<std::string> sets, std::function<Image()> draw)
{
    Asset a;
    a.path = std::move(path);
    a.sets = std::move(sets);
    a.picture = std::move(draw);
    return a;
}

// The counterpart for content that is not a single picture: picture and preview stay empty unless
// the caller adds a preview.
Asset file(std::string path, std::vector<std::string> sets, std::function<bool(const std::string&)> write)
{
    Asset a;
    a.path = std::move(path);
    a.sets = std::move(sets);
    a.write = std::move(write);
    return a;
}

} // namespace

std::vector<Asset> AssetCatalogue::all(const std::string& fontPath)
{
    std::vector<Asset> out;
    const std::vector<std::string> large = {"90", "60"};
    const std::vector<std::string> every = {"90", "60", "40"};

    out.push_back(file(Music::kPath, every, [](const std::string& p) { return Music::write(p); }));

    for (const ScreenSize& s : kScreens) {
        // Only the 480x320 splash is shared with the 40 set. The background below still goes to
        // the large sets alone, because the 40 set gets its own copy under 40px/.
        std::vector<std::string> sets = s.width == 480 ? every : large;
        out.push_back(picture("android_splash/splash_" + sizeName(s) + ".png", sets,
                              [s] { return ScreenArt::splash(s.width, s.height); }));
        out.push_back(picture("60px/background_" + sizeName(s) + ".png", large,
                              [s] { return ScreenArt::background(s.width, s.height); }));
    }
    out.push_back(picture("40px/background1.png", {"40"}, [] { return ScreenArt::background(480, 320); }));
    for (int h : kLogoHeights)
        out.push_back(picture("60px/logo_" + std::to_string(h) + ".png", large,
                              [h, fontPath] { return ScreenArt::logo(h, fontPath); }));
    out.push_back(picture("40px/logo.png", {"40"}, [fontPath] { return ScreenArt::logo(320, fontPath); }));

    for (const TutorialPages::Page& page : TutorialPages::pages()) {
        Asset a = picture(page.path, every,
                          [page, fontPath] { return TutorialPages::draw(page.kind, fontPath, page.mouse); });
        a.jpeg = true;
        out.push_back(std::move(a));
    }
    out.push_back(picture("tutorials/tutorial_edge.png", every, [] { return TutorialPages::edge(8); }));

    for (const FontFile& f : kFonts) {
        std::string name = "monstro" + std::to_string(f.size);
        int size = f.size;
        Asset font =
            file(std::string(f.folder) + "/" + name + ".fnt", f.sets, [name, size, fontPath](const std::string& p) {
                // The writer wants a folder and a base name, not the .fnt path it is handed, so
                // the folder is cut from that path. The name comes from the capture and must match
                // the one in the asset's path.
                std::string folder = std::filesystem::path(p).parent_path().string();
                return BitmapFont::write(folder, name, size, fontPath);
            });
        // Builds the font again on its own, so a contact sheet can show the glyph page without
        // anything having been written.
        font.preview = [name, size, fontPath] { return BitmapFont::build(name, size, fontPath).page; };
        out.push_back(std::move(font));
    }

    for (const TileSet& set : TileSet::all()) {
        const std::vector<std::string> one = {set.name};
        const std::string d = set.dir, x = set.suffix;
        // Captures by reference, which is fine because add is only called within this iteration.
        // The draw closures passed to it outlive the loop and therefore copy set. Folder and name
        // are joined without a separator.
        auto add = [&](const std::string& name, std::function<Image()> draw) {
            out.push_back(picture(d + name, one, std::move(draw)));
        };
        add("board_frame" + x + ".png", [set] { return FrameAtlas::draw(set.tile); });
        add("mark_border" + x + ".png", [set] { return BorderAtlas::markBorder(set.tile); });
        add("fill_border" + x + ".png", [set] { return BorderAtlas::fillBorder(set.tile, set.border); });
        add("block_element" + x + ".png", [set] { return TileArt::blockElement(set.tile); });
        add("block_empty" + x + ".png", [set] { return TileArt::blockEmpty(set.tile); });
        // From here on the names carry no suffix, so only the set's folder keeps one set's files
        // apart from another's.
        add("next_small.png", [set] { return TileArt::nextSmall(set.nextSmall()); });
        add("bullet.png", [set] { return TileArt::bullet(set.bullet()); });
        add("padlock_close.png", [set] { return TileArt::padlock(set.padlock(), false); });
        add("padlock_open.png", [set] { return TileArt::padlock(set.padlock(), true); });
        add("particle_fillingend.png", [set] { return TileArt::particleFillingEnd(set.particleFillingEnd()); });
        add("particle_finger.png", [set] { return TileArt::particleFinger(set.particleFinger()); });
        add("particle_small.png", [set] { return TileArt::particleSmall(set.particleSmall()); });
        add("particle_white.png", [set] { return TileArt::particleWhite(set.particleWhite()); });
        add("pause_default.png", [set] { return TileArt::pauseButton(set.tile, false); });
        add("pause_selected.png", [set] { return TileArt::pauseButton(set.tile, true); });
        add("triangle_up.png", [set] { return TileArt::triangleUp(set.tile); });
        add("walking_line.png", [set] { return TileArt::walkingLine(set.walkingLineWidth(), set.tile, set.line); });
    }

    for (const Sounds::Effect& e : Sounds::effects())
        out.push_back(file(e.path, every, [e](const std::string& p) { return Sounds::write(e, p); }));
    return out;
}

} // namespace assetgen
