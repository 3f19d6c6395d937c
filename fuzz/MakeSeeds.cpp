// Writes the generated part of the fuzz corpora from the game's real files: the built-in level
// maps, the bitmap fonts and small pictures of the generated assets, and a tiny JPEG (no JPEG
// asset is small). The committed text seeds in fuzz/seeds/ join them when the fuzzers run.
//
//   make_seeds ASSETS_DIR CORPUS_DIR

#include "engine/gfx/Image.h"
#include "levels/LevelMaps.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

void writeMap(const fs::path& dir, const std::string& name, const std::string* rows, int count)
{
    std::ofstream file(dir / (name + ".txt"), std::ios::binary);
    for (int i = 0; i < count; ++i)
        file << rows[i] << '\n';
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_seeds ASSETS_DIR CORPUS_DIR\n");
        return 2;
    }
    const fs::path assets = argv[1];
    const fs::path corpus = argv[2];
    for (const char* name : {"bmfont", "map_loader", "image", "script_reader", "command_line"})
        fs::create_directories(corpus / name);

#define TESSARIX_SEED_MAP(name)                                                                                        \
    writeMap(corpus / "map_loader", #name, LevelMaps::name, sizeof LevelMaps::name / sizeof LevelMaps::name[0])
    TESSARIX_SEED_MAP(sAppetizerSmall);
    TESSARIX_SEED_MAP(sAppetizerLarge);
    TESSARIX_SEED_MAP(sTwistSmall);
    TESSARIX_SEED_MAP(sTwistLarge);
    TESSARIX_SEED_MAP(sCross);
    TESSARIX_SEED_MAP(sSquare);
    TESSARIX_SEED_MAP(sDoubleL);
    TESSARIX_SEED_MAP(sCake);
    TESSARIX_SEED_MAP(sCPlusPlus);
    TESSARIX_SEED_MAP(sRects);
    TESSARIX_SEED_MAP(sPuzzle);
    TESSARIX_SEED_MAP(sStairs);
    TESSARIX_SEED_MAP(sT);
    TESSARIX_SEED_MAP(sLayers);
    TESSARIX_SEED_MAP(sSunflower);
#undef TESSARIX_SEED_MAP

    // Fonts whole; pictures only when small, so each run stays quick.
    int fonts = 0, pictures = 0;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(assets, error)) {
        if (!entry.is_regular_file())
            continue;
        const std::string extension = entry.path().extension().string();
        const std::string flat = fs::relative(entry.path(), assets).string();
        std::string name = flat;
        for (char& c : name)
            if (c == '/')
                c = '_';
        if (extension == ".fnt" && fonts < 8) {
            fs::copy_file(entry.path(), corpus / "bmfont" / name, fs::copy_options::overwrite_existing);
            ++fonts;
        } else if (extension == ".png" && entry.file_size() <= 4096 && pictures < 12) {
            fs::copy_file(entry.path(), corpus / "image" / name, fs::copy_options::overwrite_existing);
            ++pictures;
        }
    }

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 12, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface) {
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 40, 160, 220, 255));
        IMG_SaveJPG(surface, (corpus / "image" / "tiny.jpg").string().c_str(), 80);
        SDL_FreeSurface(surface);
    }
    std::printf("make_seeds: 15 maps, %d fonts, %d pictures and a JPEG in %s\n", fonts, pictures,
                corpus.string().c_str());
    return fonts > 0 && pictures > 0 ? 0 : 1;
}
