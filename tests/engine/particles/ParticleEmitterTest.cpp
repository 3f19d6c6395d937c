/*
 * Steps a particle emitter by hand, without a scene or renderer, and checks its counts and
 * particle states against values worked out from the configuration. Most tests start from a config
 * with a fixed rate, life and pool size, change the fields under test, and advance in frames of
 * 1/60 s. Every emitter gets a fixed seed, so random values repeat from run to run. Where births
 * fall close to a frame edge, counts are allowed to differ by one.
 */
#include "engine/particles/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <cmath>

using eng::ParticleConfig;
using eng::ParticleEmitter;
using eng::Point;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Advances by whole frames, so 60 frames are one second; the reference point stays the same
// throughout.
void run(ParticleEmitter& emitter, int frames, const Point& reference = Point())
{
    for (int i = 0; i < frames; ++i)
        emitter.update(kFrame, reference);
}

// A still emitter with exact lives, so counts follow from the rate alone.
ParticleConfig steady(float rate, float life, unsigned total)
{
    // Fields not set here keep the defaults of ParticleConfig; tests that need speed, forces or
    // variances add them.
    ParticleConfig c;
    c.totalParticles = total;
    c.emissionRate = rate;
    c.lifeSec = life;
    return c;
}

} // namespace

TEST(ParticleEmitter, births_follow_the_rate_until_lives_end_or_the_pool_is_full)
{
    struct Case {
        const char* what;
        float rate;
        float life;
        unsigned total;
        int frames;
        std::size_t expected;
    };
    // The expected count is rate times time, held down by the life or the pool. In the third case
    // 3 s pass, but each particle lives 1 s, so 30 * 1 = 30 remain.
    const Case cases[] = {
        {"one second at 30 per second", 30.0f, 10.0f, 100, 60, 30},
        {"half a second at 30 per second", 30.0f, 10.0f, 100, 30, 15},
        {"steady state: born as fast as they die", 30.0f, 1.0f, 100, 180, 30},
        {"pool caps the count", 1000.0f, 10.0f, 50, 60, 50},
        {"rate zero emits nothing", 0.0f, 10.0f, 50, 60, 0},
    };
    for (const Case& c : cases) {
        ParticleEmitter emitter(steady(c.rate, c.life, c.total), 7);
        run(emitter, c.frames);
        // Frame sums drift by a float ulp, which may shift one birth across a frame edge.
        EXPECT_NEAR(static_cast<double>(emitter.particleCount()), static_cast<double>(c.expected), 1.0) << c.what;
        // No tolerance here: the pool size is a hard limit, even when the rate asks for more.
        EXPECT_LE(emitter.particleCount(), c.total) << c.what;
    }
}

TEST(ParticleEmitter, the_same_seed_replays_the_same_particles)
{
    ParticleConfig c = ParticleConfig::explosion(40);
    ParticleEmitter a(c, 1234);
    ParticleEmitter b(c, 1234);
    ParticleEmitter other(c, 99);
    run(a, 45);
    run(b, 45);
    run(other, 45);
    // Equal counts let the loop index both emitters, and a count above zero keeps the comparison
    // from passing on nothing.
    ASSERT_EQ(a.particleCount(), b.particleCount());
    ASSERT_GT(a.particleCount(), 0u);
    bool anyDifferent = false;
    for (std::size_t i = 0; i < a.particleCount(); ++i) {
        EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
        EXPECT_EQ(a.particles()[i].timeToLive, b.particles()[i].timeToLive);
        // The third emitter may hold fewer particles, so the index is checked first. A single
        // differing position is enough.
        if (i < other.particleCount() && other.particles()[i].position != a.particles()[i].position)
            anyDifferent = true;
    }
    EXPECT_TRUE(anyDifferent) << "another seed gives other particles";
}

TEST(ParticleEmitter, a_finite_duration_ends_the_emission_and_the_particles_play_out)
{
    // 100 per second for 0.2 s makes 20 births, well below the pool of 100, so the duration ends
    // them and not the pool.
    ParticleConfig c = steady(100.0f, 0.5f, 100);
    c.durationSec = 0.2f;
    ParticleEmitter emitter(c, 3);
    run(emitter, 11); // 0.183 s
    EXPECT_TRUE(emitter.isActive());
    run(emitter, 2); // past 0.2 s
    EXPECT_FALSE(emitter.isActive());
    const std::size_t born = emitter.particleCount();
    EXPECT_NEAR(static_cast<double>(born), 20.0, 1.0);
    // 19 frames are about 0.32 s, still short of the 0.5 s life of even the oldest particle.
    run(emitter, 6);
    EXPECT_EQ(emitter.particleCount(), born) << "no births after the end, nobody dead yet";
    // isActive tells of emission only; isRunning stays true while particles are left.
    EXPECT_TRUE(emitter.isRunning());
    run(emitter, 30); // every life of 0.5 s is over
    EXPECT_EQ(emitter.particleCount(), 0u);
    EXPECT_FALSE(emitter.isRunning());
}

TEST(ParticleEmitter, reset_clears_the_particles_and_starts_the_emission_again)
{
    ParticleConfig c = ParticleConfig::explosion(30);
    ParticleEmitter emitter(c, 5);
    // A third of a second outlasts the burst but not its particles, so the reset has both a
    // finished emission and live particles to undo.
    run(emitter, 20);
    ASSERT_FALSE(emitter.isActive());
    ASSERT_GT(emitter.particleCount(), 0u);
    emitter.reset();
    EXPECT_TRUE(emitter.isActive());
    EXPECT_EQ(emitter.particleCount(), 0u);
    EXPECT_EQ(emitter.elapsedSec(), 0.0f);
    run(emitter, 20);
    // Thirty again means that the reset also restarted the emission time; otherwise the burst
    // would count as over.
    EXPECT_EQ(emitter.particleCount(), 30u) << "a second full burst";
    emitter.stop();
    run(emitter, 1);
    EXPECT_FALSE(emitter.isActive());
}

TEST(ParticleEmitter, forces_bend_the_path_of_a_particle_shot_to_the_right)
{
    // Shot along +x at 60 pt/s for half a second: 30 pt without forces.
    struct Case {
        const char* what;
        Point gravity;
        float radial;
        float tangential;
        int xSign; // x beyond (+1), short of (-1) or at (0) the force-free 30 pt
        int ySign;
    };
    // The forces are large enough to clear the 0.5 pt tolerance: gravity of 100 over 0.5 s moves a
    // particle 100 * 0.25 / 2 = 12.5 pt. The swirl points up at first, then also backwards as the
    // particle rises, hence the negative x sign.
    const Case cases[] = {
        {"no force", {0, 0}, 0, 0, 0, 0},
        {"gravity pulls down", {0, -100}, 0, 0, 0, -1},
        {"radial push speeds it outwards", {0, 0}, 200, 0, +1, 0},
        {"radial pull holds it back", {0, 0}, -100, 0, -1, 0},
        {"tangential swirls it counter-clockwise", {0, 0}, 0, 200, -1, +1},
    };
    for (const Case& c : cases) {
        // The high rate fills the one-particle pool in the first frame, and the 5 s life keeps
        // that same particle throughout.
        ParticleConfig config = steady(1000.0f, 5.0f, 1);
        config.angle = 0.0f;
        config.speed = 60.0f;
        config.gravity = c.gravity;
        config.radialAccel = c.radial;
        config.tangentialAccel = c.tangential;
        ParticleEmitter emitter(config, 11);
        run(emitter, 30);
        ASSERT_EQ(emitter.particleCount(), 1u) << c.what;
        const Point p = emitter.particles()[0].position;
        const float dx = p.x - 30.0f;
        // Turns the offset into +1, 0 or -1, with 0 for anything within 0.5: an offset of 3 gives
        // 1 - 0 = 1, one of -3 gives 0 - 1 = -1.
        EXPECT_EQ((dx > 0.5f) - (dx < -0.5f), c.xSign) << c.what << " x=" << p.x;
        EXPECT_EQ((p.y > 0.5f) - (p.y < -0.5f), c.ySign) << c.what << " y=" << p.y;
    }
}

TEST(ParticleEmitter, colour_size_and_spin_ramp_from_start_to_end_over_the_life)
{
    ParticleConfig c = steady(1000.0f, 1.0f, 1);
    c.startColor = {1.0f, 0.0f, 0.0f, 1.0f};
    c.endColor = {0.0f, 0.0f, 1.0f, 0.0f};
    c.startSize = 10.0f;
    c.endSize = 30.0f;
    c.startSpin = 0.0f;
    c.endSpin = 90.0f;
    ParticleEmitter emitter(c, 2);
    // Half of the 1 s life, so each ramp should be at its midpoint: size (10 + 30) / 2 = 20, spin
    // 45, colour parts 0.5.
    run(emitter, 30);
    ASSERT_EQ(emitter.particleCount(), 1u);
    const eng::Particle& p = emitter.particles()[0];
    EXPECT_NEAR(p.color.r, 0.5f, 0.02f);
    EXPECT_NEAR(p.color.b, 0.5f, 0.02f);
    EXPECT_NEAR(p.color.a, 0.5f, 0.02f);
    EXPECT_NEAR(p.size, 20.0f, 0.3f);
    EXPECT_NEAR(p.rotation, 45.0f, 1.0f);

    // The end size sentinel keeps the start size.
    c.endSize = ParticleConfig::kEndSizeEqualToStartSize;
    ParticleEmitter constant(c, 2);
    run(constant, 30);
    // Compared exactly, because a size that does not ramp picks up no rounding.
    EXPECT_EQ(constant.particles()[0].size, 10.0f);
}

TEST(ParticleEmitter, variances_stay_within_their_bounds)
{
    ParticleConfig c = steady(1000.0f, 2.0f, 300);
    // Lives of 1.5 to 2.5 s, less the 0.5 s step, leave the 1.0 to 2.0 s checked below.
    c.lifeVarSec = 0.5f;
    c.startSize = 20.0f;
    c.startSizeVar = 5.0f;
    c.positionVar = Point(8.0f, 3.0f);
    c.startColor = {0.5f, 0.5f, 0.5f, 1.0f};
    // Red could range from -0.3 to 1.3, so the checks on red hold only if colours are clamped to
    // 0..1.
    c.startColorVar = {0.8f, 0.0f, 0.0f, 0.5f};
    ParticleEmitter emitter(c, 77);
    // The step asks for 1000 * 0.5 = 500 births, and the pool stops them at 300.
    emitter.update(0.5f, Point()); // 300 births in one step, all moved by the same 0.5 s
    ASSERT_EQ(emitter.particleCount(), 300u);
    for (const eng::Particle& p : emitter.particles()) {
        EXPECT_GE(p.timeToLive, 1.0f - 1e-4f);
        EXPECT_LE(p.timeToLive, 2.0f + 1e-4f);
        EXPECT_GE(p.size, 15.0f - 1e-3f);
        EXPECT_LE(p.size, 25.0f + 1e-3f);
        EXPECT_LE(std::abs(p.position.x), 8.0f + 1e-3f);
        EXPECT_LE(std::abs(p.position.y), 3.0f + 1e-3f);
        EXPECT_GE(p.color.r, 0.0f);
        EXPECT_LE(p.color.r, 1.0f);
    }
}
