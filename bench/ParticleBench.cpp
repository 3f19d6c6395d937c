// Particle costs per frame: the simulation step of a full pool, and building its quads for the
// renderer (through a renderer that only counts), for pool sizes the game uses and beyond.

#include <benchmark/benchmark.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/gfx/Renderer.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/ParticleSystem.h"

namespace {

// Both benchmarks take their pool from the same configuration and run 120 untimed steps of a
// sixtieth of a second, two simulated seconds, before the timed loop. One then times further steps
// of a bare emitter. The other times repeated draws of a particle system that no longer moves, so
// its figure holds no simulation cost.
constexpr float kFrame = 1.0f / 60.0f;

class CountingRenderer : public eng::Renderer {
public:
    void beginFrame() override {}
    void endFrame() override {}
    void drawSolidRect(const eng::AffineTransform&, const eng::Rect&, const eng::RgbaColor&) override {}
    int drawCallsLastFrame() const override { return calls; }
    void drawQuads(const eng::AffineTransform&, const eng::Texture2D*, const eng::Quad* quads, std::size_t count,
                   const eng::BlendFunc&) override
    {
        ++calls;
        // Marks the pointer as used, so the optimiser cannot treat the quads handed over as
        // unneeded.
        benchmark::DoNotOptimize(quads);
        quadsDrawn += count;
    }
    // Runs on over all draws, since beginFrame does not reset it; BM_SystemDraw divides it by the
    // iterations.
    int calls = 0;
    std::size_t quadsDrawn = 0;
};

eng::ParticleConfig fullFlower(unsigned total)
{
    eng::ParticleConfig config = eng::ParticleConfig::flower(total);
    config.emissionRate = static_cast<float>(total) * 4.0f; // refills within a quarter of a life
    return config;
}

void BM_EmitterStep(benchmark::State& state)
{
    const unsigned total = static_cast<unsigned>(state.range(0));
    eng::ParticleEmitter emitter(fullFlower(total), 42);
    for (int i = 0; i < 120; ++i)
        emitter.update(kFrame, eng::Point());
    for (auto _ : state) {
        emitter.update(kFrame, eng::Point());
        benchmark::DoNotOptimize(emitter.particles().data());
    }
    state.counters["particles"] = static_cast<double>(emitter.particleCount());
}
BENCHMARK(BM_EmitterStep)->Arg(50)->Arg(125)->Arg(700)->Arg(5000);

void BM_SystemDraw(benchmark::State& state)
{
    const unsigned total = static_cast<unsigned>(state.range(0));
    eng::ParticleSystem* system = eng::ParticleSystem::create(fullFlower(total));
    // The benchmark takes its own reference before the pool is drained, so the system outlives the
    // drain; the release at the end gives it back.
    system->retain();
    eng::AutoreleasePool::shared().drain();
    for (int i = 0; i < 120; ++i)
        system->update(kFrame);
    // Created after the warm-up, so the tally covers the timed draws alone.
    CountingRenderer renderer;
    for (auto _ : state)
        system->draw(renderer, eng::AffineTransform::identity());
    state.counters["particles"] = static_cast<double>(system->particleCount());
    state.counters["drawCallsPerFrame"] =
        benchmark::Counter(static_cast<double>(renderer.calls) / static_cast<double>(state.iterations()));
    system->release();
}
BENCHMARK(BM_SystemDraw)->Arg(125)->Arg(700)->Arg(5000);

} // namespace
