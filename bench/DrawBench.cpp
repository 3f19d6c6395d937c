// Drawing cost of a busy game screen on the offscreen GLES 1.1 renderer: one batch of 1000
// sprites and 50 bitmap-font labels. Counters give the draw calls per frame; the times are per
// frame, as submitted (CPU) and as finished by the GPU (Mesa's software rasteriser here).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CountingRenderer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/gfx/GlContext.h"
#include "engine/gfx/GlesRenderer.h"
#include "engine/gfx/Image.h"
#include "engine/nodes/LabelBitmap.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatch.h"
#include "platform/sdl/GlSurface.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kSprites = 1000;
constexpr int kLabels = 50;

// A 95-glyph ASCII font of solid 10x14 glyphs on one 256x128 page, and a tile picture.
bool writeAssets(const std::string& dir)
{
    eng::Image page(256, 128);
    std::ofstream fnt(dir + "/bench.fnt");
    fnt << "info face=\"Bench\" size=16\ncommon lineHeight=18 base=15 scaleW=256 scaleH=128 pages=1\n"
        << "page id=0 file=\"bench_0.png\"\nchars count=95\n";
    for (int code = 32; code < 127; ++code) {
        const int cell = code - 32;
        const int x = (cell % 21) * 12, y = (cell / 21) * 16;
        for (int py = y; py < y + 14; ++py)
            for (int px = x; px < x + 10; ++px) {
                std::uint8_t* p = page.pixel(px, py);
                p[0] = p[1] = p[2] = p[3] = 255;
            }
        fnt << "char id=" << code << " x=" << x << " y=" << y << " width=10 height=14 xoffset=0 yoffset=2"
            << " xadvance=11 page=0\n";
    }
    std::string error;
    eng::Image tile(40, 40, 200, 220, 255, 255);
    return fnt.good() && page.savePng(dir + "/bench_0.png", error) && tile.savePng(dir + "/tile.png", error);
}

// The screen: built once per process, since GL contexts are costly to make.
struct Screen {
    std::unique_ptr<sdl::GlSurface> surface;
    std::unique_ptr<eng::GlesRenderer> renderer;
    eng::Node* root = nullptr; // retained
    eng::SpriteBatch* batch = nullptr;
    std::vector<eng::LabelBitmap*> labels;
    bool ok = false;

    Screen()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        char dirTemplate[] = "/tmp/tessarix-drawbench-XXXXXX";
        const char* dir = mkdtemp(dirTemplate);
        sdl::GlSurface::Options options;
        options.width = kWidth;
        options.height = kHeight;
        options.hidden = true;
        surface = sdl::GlSurface::open(options);
        if (!dir || !surface || !writeAssets(dir))
            return;
        eng::GlContext::attach(sdl::GlSurface::glLoader());
        eng::FileUtils::shared().setAssetRoot(dir);
        renderer = std::make_unique<eng::GlesRenderer>(surface->pixelWidth(), surface->pixelHeight());
        eng::Director::shared().setWinSize(eng::Size(kWidth, kHeight));
        eng::Director::shared().setRenderer(renderer.get());

        root = eng::Node::create();
        root->retain();
        batch = eng::SpriteBatch::create("tile.png");
        if (!batch)
            return;
        for (int i = 0; i < kSprites; ++i) {
            eng::Sprite* sprite = eng::Sprite::createWithTexture(batch->texture());
            sprite->setPosition(20.0f + (i % 40) * 31.0f, 20.0f + (i / 40) * 27.0f);
            sprite->setColor(eng::RgbColor(static_cast<std::uint8_t>(i * 7), 180, static_cast<std::uint8_t>(255 - i)));
            batch->addChild(sprite);
        }
        root->addChild(batch);
        for (int i = 0; i < kLabels; ++i) {
            eng::LabelBitmap* label = eng::LabelBitmap::create("SCORE 00000000", "bench.fnt");
            if (!label)
                return;
            label->setPosition(100.0f + (i % 5) * 240.0f, 40.0f + (i / 5) * 68.0f);
            root->addChild(label);
            labels.push_back(label);
        }
        eng::AutoreleasePool::shared().drain();
        ok = true;
    }

    void frame()
    {
        renderer->beginFrame();
        root->visit(*renderer, eng::AffineTransform::identity());
        renderer->endFrame();
    }
};

Screen& screen()
{
    static Screen* shared = new Screen(); // lives to the end: the GL driver is torn down by exit
    return *shared;
}

void report(benchmark::State& state)
{
    state.counters["drawCalls"] = screen().renderer->drawCallsLastFrame();
    state.counters["sprites"] = kSprites;
    state.counters["labels"] = kLabels;
}

// False, with the benchmark marked skipped, when there is nothing to draw on.
bool screenReady(benchmark::State& state)
{
    if (screen().ok)
        return true;
    state.SkipWithError("no offscreen GLES 1.1 context or assets");
    return false;
}

// What the CPU spends building and submitting one frame.
void BM_DrawFrameSubmit(benchmark::State& state)
{
    if (!screenReady(state))
        return;
    Screen& s = screen();
    for (auto _ : state)
        s.frame();
    s.renderer->finish();
    report(state);
}
BENCHMARK(BM_DrawFrameSubmit)->Unit(benchmark::kMicrosecond);

// The same frame waited for until the (software) GPU has drawn it.
void BM_DrawFrameFinished(benchmark::State& state)
{
    if (!screenReady(state))
        return;
    Screen& s = screen();
    for (auto _ : state) {
        s.frame();
        s.renderer->finish();
    }
    report(state);
}
BENCHMARK(BM_DrawFrameFinished)->Unit(benchmark::kMicrosecond);

// A frame in which every sprite moves and every label's text changes, as when the whole board
// animates and every ticker rolls.
void BM_DrawFrameEverythingChanges(benchmark::State& state)
{
    if (!screenReady(state))
        return;
    Screen& s = screen();
    int tick = 0;
    char text[32];
    for (auto _ : state) {
        ++tick;
        for (eng::Node* sprite : s.batch->children())
            sprite->setRotation(static_cast<float>(tick % 360));
        for (eng::LabelBitmap* label : s.labels) {
            std::snprintf(text, sizeof text, "SCORE %08d", tick);
            label->setString(text);
        }
        s.frame();
    }
    s.renderer->finish();
    report(state);
}
BENCHMARK(BM_DrawFrameEverythingChanges)->Unit(benchmark::kMicrosecond);

// The node tree's own share of a frame: the same scene visited into a renderer that only counts,
// so the GL driver's time is left out.
void BM_DrawFrameNodeTreeOnly(benchmark::State& state)
{
    if (!screenReady(state))
        return;
    Screen& s = screen();
    CountingRenderer counting;
    for (auto _ : state) {
        counting.beginFrame();
        s.root->visit(counting, eng::AffineTransform::identity());
        counting.endFrame();
    }
    state.counters["drawCalls"] = counting.drawCallsLastFrame();
}
BENCHMARK(BM_DrawFrameNodeTreeOnly)->Unit(benchmark::kMicrosecond);

} // namespace
