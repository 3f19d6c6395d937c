// Drawing cost of a busy game screen on the offscreen GLES 1.1 renderer: one batch of 1000
// sprites and 50 bitmap-font labels, 1280 x 720.
//
// Every frame benchmark times finished frames: each frame is submitted and then waited for until
// the GL work is done (Mesa's software rasteriser here), so Time is the wall time of a finished
// frame and CPU the CPU time of the whole process (the rasteriser runs threads of its own).
// `submit_us` is the share spent building and submitting the frame, before waiting for it.
// The peer draws the same frame with SDL2's own SDL_Renderer (GLES2 and GL backends, batching on),
// finished the same way, frame by frame in turn with ours; `ours_over_peer` is our finished
// frame's time over its (CPU there counts both).

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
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
constexpr int kTileSize = 40;
const char* const kLabelText = "SCORE 00000000";

// The bench font: 95 ASCII glyphs, solid 10 x 14 cells on one 256 x 128 page, 21 to a row.
constexpr int kPageWidth = 256, kPageHeight = 128;
constexpr int kGlyphWidth = 10, kGlyphHeight = 14, kGlyphAdvance = 11, kGlyphsPerRow = 21;
int glyphX(char c)
{
    return ((c - 32) % kGlyphsPerRow) * 12;
}
int glyphY(char c)
{
    return ((c - 32) / kGlyphsPerRow) * 16;
}

eng::Point spritePosition(int i)
{
    return {20.0f + (i % 40) * 31.0f, 20.0f + (i / 40) * 27.0f};
}
eng::RgbColor spriteColour(int i)
{
    return {static_cast<std::uint8_t>(i * 7), 180, static_cast<std::uint8_t>(255 - i)};
}
eng::Point labelPosition(int i)
{
    return {100.0f + (i % 5) * 240.0f, 40.0f + (i / 5) * 68.0f};
}

eng::Image fontPage()
{
    eng::Image page(kPageWidth, kPageHeight);
    for (char c = 32; c < 127; ++c)
        for (int py = glyphY(c); py < glyphY(c) + kGlyphHeight; ++py)
            for (int px = glyphX(c); px < glyphX(c) + kGlyphWidth; ++px) {
                std::uint8_t* p = page.pixel(px, py);
                p[0] = p[1] = p[2] = p[3] = 255;
            }
    return page;
}

eng::Image tilePicture()
{
    return eng::Image(kTileSize, kTileSize, 200, 220, 255, 255);
}

bool writeAssets(const std::string& dir)
{
    std::ofstream fnt(dir + "/bench.fnt");
    fnt << "info face=\"Bench\" size=16\ncommon lineHeight=18 base=15 scaleW=256 scaleH=128 pages=1\n"
        << "page id=0 file=\"bench_0.png\"\nchars count=95\n";
    for (char c = 32; c < 127; ++c)
        fnt << "char id=" << int(c) << " x=" << glyphX(c) << " y=" << glyphY(c) << " width=" << kGlyphWidth
            << " height=" << kGlyphHeight << " xoffset=0 yoffset=2 xadvance=" << kGlyphAdvance << " page=0\n";
    std::string error;
    return fnt.good() && fontPage().savePng(dir + "/bench_0.png", error) &&
           tilePicture().savePng(dir + "/tile.png", error);
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Our screen: built once per process, since GL contexts are costly to make.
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
            sprite->setPosition(spritePosition(i));
            sprite->setColor(spriteColour(i));
            batch->addChild(sprite);
        }
        root->addChild(batch);
        for (int i = 0; i < kLabels; ++i) {
            eng::LabelBitmap* label = eng::LabelBitmap::create(kLabelText, "bench.fnt");
            if (!label)
                return;
            label->setPosition(labelPosition(i));
            root->addChild(label);
            labels.push_back(label);
        }
        eng::AutoreleasePool::shared().drain();
        ok = true;
    }

    // Built and submitted; the renderer flushes at the end of the frame.
    void frame()
    {
        renderer->beginFrame();
        root->visit(*renderer, eng::AffineTransform::identity());
        renderer->endFrame();
    }

    // Seconds of one finished frame, and of its submission in `submitSeconds`.
    double finishedFrame(double& submitSeconds)
    {
        const auto start = std::chrono::steady_clock::now();
        frame();
        submitSeconds = secondsSince(start);
        renderer->finish();
        return secondsSince(start);
    }
};

Screen& screen()
{
    static Screen* shared = new Screen(); // lives to the end: the GL driver is torn down by exit
    return *shared;
}

// False, with the benchmark marked skipped, when there is nothing to draw on.
bool screenReady(benchmark::State& state)
{
    if (screen().ok) {
        screen().surface->makeCurrent();
        return true;
    }
    state.SkipWithError("no offscreen GLES 1.1 context or assets");
    return false;
}

// Finished frames, each after `change(tick)` has changed the screen.
template <class Change>
void finishedFrames(benchmark::State& state, Change change)
{
    if (!screenReady(state))
        return;
    Screen& s = screen();
    double submitted = 0.0;
    int tick = 0;
    for (auto _ : state) {
        change(s, ++tick);
        double submit = 0.0;
        s.finishedFrame(submit);
        submitted += submit;
    }
    state.counters["submit_us"] = submitted * 1e6 / static_cast<double>(state.iterations());
    state.counters["drawCalls"] = s.renderer->drawCallsLastFrame();
    state.counters["sprites"] = kSprites;
    state.counters["labels"] = kLabels;
}

void BM_DrawFrame(benchmark::State& state)
{
    finishedFrames(state, [](Screen&, int) {});
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMicrosecond)->UseRealTime()->MeasureProcessCPUTime();

// Every sprite and label moves and changes colour, and every label's text changes, as when the
// whole board animates and every ticker rolls.
void BM_DrawFrameEverythingChanges(benchmark::State& state)
{
    char text[32];
    finishedFrames(state, [&](Screen& s, int tick) {
        const float dx = static_cast<float>(tick % 7);
        int i = 0;
        for (eng::Node* node : s.batch->children()) {
            auto* sprite = static_cast<eng::Sprite*>(node);
            const eng::Point at = spritePosition(i);
            sprite->setPosition(eng::Point(at.x + dx, at.y));
            sprite->setColor(spriteColour(i + tick));
            ++i;
        }
        i = 0;
        for (eng::LabelBitmap* label : s.labels) {
            const eng::Point at = labelPosition(i);
            label->setPosition(eng::Point(at.x, at.y + dx));
            label->setColor(spriteColour(i * 13 + tick));
            std::snprintf(text, sizeof text, "SCORE %08d", tick * 50 + i);
            label->setString(text);
            ++i;
        }
    });
}
BENCHMARK(BM_DrawFrameEverythingChanges)->Unit(benchmark::kMicrosecond)->UseRealTime()->MeasureProcessCPUTime();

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

// --- the peer: the same frame through SDL_Renderer ------------------------------------------------

// The frame as SDL_Renderer draws it best: the sprites as one geometry call with vertex colours,
// each label as one geometry call of its glyphs, textures with straight alpha (both opaque).
class SdlPeer {
public:
    explicit SdlPeer(const char* driver)
    {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        // Our textures filter linearly; the peer's must too for the same frame.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        mWindow = SDL_CreateWindow("peer", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        if (!mWindow) {
            mError = SDL_GetError();
            return;
        }
        mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_ACCELERATED);
        SDL_RendererInfo info{};
        if (!mRenderer || SDL_GetRendererInfo(mRenderer, &info) != 0 || std::string(info.name) != driver) {
            mError = std::string("SDL_Renderer has no ") + driver + " backend here: " + SDL_GetError();
            return;
        }
        mTile = texture(tilePicture());
        mFont = texture(fontPage());
        mFinish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
        if (!mTile || !mFont || !mFinish) {
            mError = std::string("peer textures or glFinish missing: ") + SDL_GetError();
            return;
        }
        for (int i = 0; i < kSprites; ++i) {
            const eng::Point at = spritePosition(i);
            const eng::RgbColor c = spriteColour(i);
            addQuad(mSpriteVertices, mSpriteIndices, at.x - kTileSize / 2.0f, at.y - kTileSize / 2.0f, kTileSize,
                    kTileSize, 0, 0, 1, 1, SDL_Color{c.r, c.g, c.b, 255});
        }
        mLabelVertices.resize(kLabels);
        mLabelIndices.resize(kLabels);
        for (int i = 0; i < kLabels; ++i) {
            const eng::Point at = labelPosition(i);
            const float width = kGlyphAdvance * static_cast<float>(std::string(kLabelText).size());
            float pen = at.x - width / 2.0f;
            for (const char* c = kLabelText; *c; ++c, pen += kGlyphAdvance) {
                const float u = glyphX(*c) / float(kPageWidth), v = glyphY(*c) / float(kPageHeight);
                addQuad(mLabelVertices[i], mLabelIndices[i], pen, at.y - 9.0f, kGlyphWidth, kGlyphHeight, u, v,
                        u + kGlyphWidth / float(kPageWidth), v + kGlyphHeight / float(kPageHeight),
                        SDL_Color{255, 255, 255, 255});
            }
        }
    }
    ~SdlPeer()
    {
        if (mTile)
            SDL_DestroyTexture(mTile);
        if (mFont)
            SDL_DestroyTexture(mFont);
        if (mRenderer)
            SDL_DestroyRenderer(mRenderer);
        if (mWindow)
            SDL_DestroyWindow(mWindow);
    }
    SdlPeer(const SdlPeer&) = delete;
    SdlPeer& operator=(const SdlPeer&) = delete;

    const std::string& error() const { return mError; }

    double finishedFrame(double& submitSeconds)
    {
        const auto start = std::chrono::steady_clock::now();
        SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
        SDL_RenderClear(mRenderer);
        SDL_RenderGeometry(mRenderer, mTile, mSpriteVertices.data(), static_cast<int>(mSpriteVertices.size()),
                           mSpriteIndices.data(), static_cast<int>(mSpriteIndices.size()));
        for (int i = 0; i < kLabels; ++i)
            SDL_RenderGeometry(mRenderer, mFont, mLabelVertices[i].data(), static_cast<int>(mLabelVertices[i].size()),
                               mLabelIndices[i].data(), static_cast<int>(mLabelIndices[i].size()));
        SDL_RenderFlush(mRenderer);
        submitSeconds = secondsSince(start);
        mFinish(); // the renderer's context is current after its flush
        return secondsSince(start);
    }

private:
    SDL_Texture* texture(const eng::Image& image)
    {
        SDL_Texture* t = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, image.width(),
                                           image.height());
        if (t) {
            SDL_UpdateTexture(t, nullptr, image.pixels(), image.width() * 4);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        }
        return t;
    }

    // A quad in GL-style coordinates (y up from the bottom), turned into SDL's (y down).
    static void addQuad(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, float x, float yUp, float w,
                        float h, float u0, float v0, float u1, float v1, SDL_Color colour)
    {
        const int base = static_cast<int>(vertices.size());
        const float top = kHeight - (yUp + h);
        vertices.push_back({{x, top}, colour, {u0, v0}});
        vertices.push_back({{x + w, top}, colour, {u1, v0}});
        vertices.push_back({{x, top + h}, colour, {u0, v1}});
        vertices.push_back({{x + w, top + h}, colour, {u1, v1}});
        for (int k : {0, 1, 2, 1, 3, 2})
            indices.push_back(base + k);
    }

    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    SDL_Texture* mTile = nullptr;
    SDL_Texture* mFont = nullptr;
    void (*mFinish)() = nullptr;
    std::vector<SDL_Vertex> mSpriteVertices;
    std::vector<int> mSpriteIndices;
    std::vector<std::vector<SDL_Vertex>> mLabelVertices;
    std::vector<std::vector<int>> mLabelIndices;
    std::string mError;
};

// Peer and ours alternate frame by frame, so both meet the machine in the same state; the
// benchmark's time is the peer's.
void peerFrames(benchmark::State& state, const char* driver)
{
    if (!screenReady(state))
        return; // our screen first, so SDL's video is up and ours is there to compare with
    SdlPeer peer(driver);
    if (!peer.error().empty()) {
        state.SkipWithError(peer.error().c_str());
        return;
    }
    Screen& ours = screen();
    double submitted = 0.0, finished = 0.0, oursFinished = 0.0;
    for (auto _ : state) {
        double submit = 0.0;
        const double seconds = peer.finishedFrame(submit);
        state.SetIterationTime(seconds);
        finished += seconds;
        submitted += submit;
        ours.surface->makeCurrent(); // SDL_Renderer makes its own context current again itself
        oursFinished += ours.finishedFrame(submit);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["submit_us"] = submitted * 1e6 / iterations;
    state.counters["drawCalls"] = 1 + kLabels;
    state.counters["ours_us"] = oursFinished * 1e6 / iterations;
    state.counters["ours_over_peer"] = oursFinished / finished;
}

void BM_PeerSdlRendererGles2(benchmark::State& state)
{
    peerFrames(state, "opengles2");
}
BENCHMARK(BM_PeerSdlRendererGles2)->Unit(benchmark::kMicrosecond)->UseManualTime()->MeasureProcessCPUTime();

void BM_PeerSdlRendererGl(benchmark::State& state)
{
    peerFrames(state, "opengl");
}
BENCHMARK(BM_PeerSdlRendererGl)->Unit(benchmark::kMicrosecond)->UseManualTime()->MeasureProcessCPUTime();

} // namespace
