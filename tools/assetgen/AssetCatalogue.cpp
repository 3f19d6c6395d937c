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
const int kLogoHeights[] = {1536, 768, 480, 320};

std::string sizeName(const ScreenSize& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

struct FontFile {
    const char* folder;
    int size;
};

const FontFile kFonts[] = {{"fonts_90px", 90}, {"fonts_60px", 60}, {"fonts_60px", 38},
                           {"fonts_60px", 20}, {"fonts_40px", 24}, {"fonts_40px", 14}};

} // namespace

std::vector<Asset> AssetCatalogue::all(const std::string& fontPath) {
    std::vector<Asset> out;
    const std::vector<std::string> large = {"90", "60"};
    const std::vector<std::string> every = {"90", "60", "40"};

    out.push_back({Music::kPath, every, nullptr, [](const std::string& p) { return Music::write(p); }});

    for (const ScreenSize& s : kScreens) {
        std::vector<std::string> sets = s.width == 480 ? every : large;
        out.push_back({"android_splash/splash_" + sizeName(s) + ".png", sets,
                       [s] { return ScreenArt::splash(s.width, s.height); }, nullptr});
        out.push_back({"60px/background_" + sizeName(s) + ".png", large,
                       [s] { return ScreenArt::background(s.width, s.height); }, nullptr});
    }
    out.push_back({"40px/background1.png", {"40"}, [] { return ScreenArt::background(480, 320); }, nullptr});
    for (int h : kLogoHeights)
        out.push_back({"60px/logo_" + std::to_string(h) + ".png", large,
                       [h, fontPath] { return ScreenArt::logo(h, fontPath); }, nullptr});
    out.push_back({"40px/logo.png", {"40"}, [fontPath] { return ScreenArt::logo(320, fontPath); }, nullptr});

    for (const TutorialPages::Page& page : TutorialPages::pages())
        out.push_back({page.path, every, [page, fontPath] { return TutorialPages::draw(page.kind, fontPath); },
                       nullptr, true});

    for (const FontFile& f : kFonts) {
        std::string name = "monstro" + std::to_string(f.size);
        std::string rel = std::string(f.folder) + "/" + name + ".fnt";
        int size = f.size;
        out.push_back({rel, every, nullptr, [name, size, fontPath](const std::string& p) {
                           std::string folder = std::filesystem::path(p).parent_path().string();
                           return writeBitmapFont(folder, name, size, fontPath);
                       }});
    }

    for (const TileSet& set : TileSet::all()) {
        const std::vector<std::string> one = {set.name};
        const std::string d = set.dir, x = set.suffix;
        out.push_back({d + "board_frame" + x + ".png", one, [set] { return FrameAtlas::draw(set.tile); }, nullptr});
        out.push_back({d + "mark_border" + x + ".png", one, [set] { return BorderAtlas::markBorder(set.tile); },
                       nullptr});
        out.push_back({d + "fill_border" + x + ".png", one,
                       [set] { return BorderAtlas::fillBorder(set.tile, set.border); }, nullptr});
        out.push_back({d + "block_element" + x + ".png", one, [set] { return TileArt::blockElement(set.tile); },
                       nullptr});
        out.push_back({d + "block_empty" + x + ".png", one, [set] { return TileArt::blockEmpty(set.tile); }, nullptr});
        out.push_back({d + "next_small.png", one, [set] { return TileArt::nextSmall(set.nextSmall()); }, nullptr});
        out.push_back({d + "bullet.png", one, [set] { return TileArt::bullet(set.bullet()); }, nullptr});
        out.push_back({d + "padlock_close.png", one, [set] { return TileArt::padlock(set.padlock(), false); }, nullptr});
        out.push_back({d + "padlock_open.png", one, [set] { return TileArt::padlock(set.padlock(), true); }, nullptr});
        out.push_back({d + "particle_fillingend.png", one,
                       [set] { return TileArt::particleFillingEnd(set.particleFillingEnd()); }, nullptr});
        out.push_back({d + "particle_finger.png", one, [set] { return TileArt::particleFinger(set.particleFinger()); },
                       nullptr});
        out.push_back({d + "particle_small.png", one, [set] { return TileArt::particleSmall(set.particleSmall()); },
                       nullptr});
        out.push_back({d + "particle_white.png", one, [set] { return TileArt::particleWhite(set.particleWhite()); },
                       nullptr});
        out.push_back({d + "pause_default.png", one, [set] { return TileArt::pauseButton(set.tile, false); }, nullptr});
        out.push_back({d + "pause_selected.png", one, [set] { return TileArt::pauseButton(set.tile, true); }, nullptr});
        out.push_back({d + "triangle_up.png", one, [set] { return TileArt::triangleUp(set.tile); }, nullptr});
        out.push_back({d + "walking_line.png", one,
                       [set] { return TileArt::walkingLine(set.walkingLineWidth(), set.tile, set.line); }, nullptr});
    }

    for (const Sounds::Effect& e : Sounds::effects())
        out.push_back({e.path, every, nullptr, [e](const std::string& p) { return Sounds::write(e, p); }});
    return out;
}

} // namespace assetgen
