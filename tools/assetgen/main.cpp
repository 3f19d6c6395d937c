// assetgen: writes every picture, bitmap font, tutorial page, sound effect and the music loop
// the game loads, into one asset folder. The output depends on nothing but the program and the
// font file: no time stamps, fixed seeds, the same bytes on every run.
#include "tools/assetgen/AppIcon.h"
#include "tools/assetgen/AssetCatalogue.h"
#include "tools/assetgen/ContactSheet.h"
#include "tools/assetgen/Look.h"
#include "tools/assetgen/TileSet.h"
#include "tools/assetgen/TutorialPages.h"
#include "tools/assetgen/Typeface.h"
#include "tools/assetgen/Writers.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

using namespace assetgen;

namespace {

// Goes to stdout when help was asked for and to stderr after a mistake. The text is a printf
// format whose single %s takes the default font path, so a literal percent sign added to it must
// be doubled.
void usage(FILE* to)
{
    std::fprintf(to,
                 "usage: assetgen --out DIR [--font FILE] [--jobs N]\n"
                 "       assetgen --contact-sheet FILE.png [--set 90|60|40] [--font FILE]\n"
                 "       assetgen --web-icons DIR\n"
                 "  --out DIR            write every asset file below DIR\n"
                 "  --contact-sheet FILE write one picture showing every picture of a resource set\n"
                 "  --web-icons DIR      write the browser's icons of the game into DIR\n"
                 "  --set NAME           the set for the contact sheet (default 90)\n"
                 "  --font FILE          the bold TrueType font to rasterise (default %s)\n"
                 "  --jobs N             worker threads (default: the number of cores, at most 4)\n",
                 Typeface::defaultPath().c_str());
}

// Workers draw assets from a shared counter, so a slow picture holds up one thread while the
// others carry on. A failed file is counted and the rest are still written; the result is true
// when none failed. Pictures are made inside the workers, so the assets' functions must be able to
// run at the same time as each other.
bool generate(const std::vector<Asset>& assets, const std::string& outDir, int jobs)
{
    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};
    auto worker = [&] {
        // Each next++ hands out an index once. A worker stops at the first index past the end, so
        // surplus workers finish at once.
        for (size_t i = next++; i < assets.size(); i = next++) {
            const Asset& a = assets[i];
            std::string full = outDir + "/" + a.path;
            bool ok;
            if (!a.picture)
                ok = a.write(full);
            else if (a.jpeg)
                ok = writeJpeg(full, a.picture(), look::backdropDeep(), TutorialPages::kJpegQuality);
            else
                ok = writePng(full, a.picture());
            if (!ok)
                ++failures;
        }
    };
    std::vector<std::thread> pool;
    for (int i = 0; i < jobs; ++i)
        pool.emplace_back(worker);
    // The workers refer to local variables of this function, so they must be joined before it
    // returns, and before the failure count is final.
    for (std::thread& t : pool)
        t.join();
    return failures == 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::string outDir, sheetPath, iconDir, set = "90", font = Typeface::defaultPath();
    // Four workers: enough to finish in seconds, few enough to share a busy build machine.
    int jobs = static_cast<int>(std::min(4u, std::max(1u, std::thread::hardware_concurrency())));
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Returns the argument after the option and moves i past it, so the loop does not read the
        // value as an option. A missing value ends the program with status 2, the status for a bad
        // command line; failed work returns 1.
        auto value = [&](const char* what) -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "assetgen: %s needs a value\n", what);
                usage(stderr);
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--out")
            outDir = value("--out");
        else if (arg == "--contact-sheet")
            sheetPath = value("--contact-sheet");
        else if (arg == "--web-icons")
            iconDir = value("--web-icons");
        else if (arg == "--set")
            set = value("--set");
        else if (arg == "--font")
            font = value("--font");
        else if (arg == "--jobs")
            jobs = std::atoi(value("--jobs").c_str());
        else if (arg == "--help" || arg == "-h") {
            usage(stdout);
            return 0;
        } else {
            std::fprintf(stderr, "assetgen: unknown argument %s\n", arg.c_str());
            usage(stderr);
            return 2;
        }
    }
    // Icons need neither the font nor a set, so they are written before those checks, and a run
    // that asks for nothing else ends here.
    if (!iconDir.empty()) {
        if (!AppIcon::writeWebIcons(iconDir))
            return 1;
        std::printf("assetgen: the browser's icons in %s\n", iconDir.c_str());
        if (outDir.empty() && sheetPath.empty())
            return 0;
    }
    if (outDir.empty() && sheetPath.empty()) {
        usage(stderr);
        return 2;
    }
    if (!TileSet::byName(set)) {
        std::fprintf(stderr, "assetgen: unknown set %s (use 90, 60 or 40)\n", set.c_str());
        return 2;
    }
    // atoi gives 0 for text that is not a number, so "--jobs abc" is refused here along with 0 and
    // negative counts.
    if (jobs < 1) {
        std::fprintf(stderr, "assetgen: --jobs needs a positive number\n");
        return 2;
    }
    {
        // Opens the font once up front, so a bad path gives one message before any asset is made.
        // The block closes this face again before the work starts.
        Typeface probe(font);
        if (!probe.ok()) {
            std::fprintf(stderr, "assetgen: %s\n", probe.error().c_str());
            return 1;
        }
    }
    const std::vector<Asset> assets = AssetCatalogue::all(font);
    auto start = std::chrono::steady_clock::now();
    if (!outDir.empty()) {
        if (!generate(assets, outDir, jobs))
            return 1;
        double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("assetgen: %zu files in %s (%.1f s)\n", assets.size(), outDir.c_str(), secs);
    }
    // The sheet is made from the same asset list, with or without --out. When both are asked for,
    // a failed asset run returns before this point and no sheet is written.
    if (!sheetPath.empty()) {
        if (!ContactSheet::write(assets, set, font, sheetPath))
            return 1;
        std::printf("assetgen: contact sheet of set %s in %s\n", set.c_str(), sheetPath.c_str());
    }
    return 0;
}
