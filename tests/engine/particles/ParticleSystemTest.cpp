/*
 * Steps particle systems through the shared Director at a fixed frame time and checks how their
 * particles are born, follow moving nodes, die and are drawn. The fixture runs an empty scene; a
 * test adds a system to it and advances time with frames(). Drawing is checked from quads kept by
 * a recording renderer, from pixels of a hidden GLES surface, or from the Director's own count of
 * drawn frames.
 */
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleExplosion.h"
#include "engine/particles/ParticleFlower.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/director/Director.h"
#include "engine/gfx/GlesRenderer.h"
#include "engine/gfx/Quad.h"
#include "engine/gfx/Renderer.h"
#include "engine/nodes/Scene.h"
#include "support/HiddenGl.h"

using eng::ParticleConfig;
using eng::ParticlePositionType;
using eng::ParticleSystem;
using eng::Point;

namespace {

// A fixed step turns frame counts into times: 9 frames are 0.15 s, 30 frames 0.5 s.
constexpr float kFrame = 1.0f / 60.0f;

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::Director& director = eng::Director::shared();
        director.reset();
        director.setWinSize(eng::Size(320, 240));
        scene = eng::Scene::create();
        director.runWithScene(scene);
        director.mainLoop(kFrame);
    }
    // The Director is shared by the whole process, so its scene must not reach the next test.
    void TearDown() override { eng::Director::shared().reset(); }

    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            eng::Director::shared().mainLoop(kFrame);
    }

    eng::Scene* scene = nullptr;
};

// Particles that stand still where they are born, one per frame at most.
ParticleConfig still(unsigned total, float life = 10.0f)
{
    ParticleConfig c;
    c.totalParticles = total;
    // A rate this high fills a pool of one in the first frame, which the tests that step a single
    // frame rely on.
    c.emissionRate = 1000.0f;
    c.lifeSec = life;
    // Without a speed of its own, a particle's place depends on the emitter and its parent.
    c.speed = 0.0f;
    return c;
}

// Keeps the quads of the last drawQuads call.
class QuadRecorder : public eng::Renderer {
public:
    void beginFrame() override {}
    void endFrame() override {}
    void drawSolidRect(const eng::AffineTransform&, const eng::Rect&, const eng::RgbaColor&) override {}
    int drawCallsLastFrame() const override { return 0; }
    void drawQuads(const eng::AffineTransform&, const eng::Texture2D*, const eng::Quad* q, std::size_t count,
                   const eng::BlendFunc& blend) override
    {
        // Copies the quads, so a test can read them after draw() has returned. The transform and
        // the texture are dropped: the vertices stay as the system handed them over.
        quads.assign(q, q + count);
        lastBlend = blend;
    }
    std::vector<eng::Quad> quads;
    eng::BlendFunc lastBlend;
};

} // namespace

TEST_F(ParticleSystemTest, a_quad_is_sized_turned_clockwise_by_its_spin_and_premultiplied)
{
    struct Case {
        const char* what;
        float spin;
        Point bottomLeft; // where the picture's bottom-left corner is drawn
    };
    // Size 10 puts the corners 5 from the centre. A clockwise quarter turn takes (x, y) to (y,
    // -x), so (-5, -5) becomes (-5, 5), and a second one makes it (5, 5).
    const Case cases[] = {
        {"no spin", 0.0f, {-5, -5}},
        {"a quarter turn clockwise puts it top-left", 90.0f, {-5, 5}},
        {"half a turn puts it top-right", 180.0f, {5, 5}},
    };
    for (const Case& c : cases) {
        ParticleConfig config = still(1);
        config.positionType = ParticlePositionType::Grouped;
        config.startSize = 10.0f;
        config.startSpin = c.spin;
        // Equal start and end values keep the spin, and below the colour, from changing during the
        // frame that is stepped before drawing.
        config.endSpin = c.spin;
        config.startColor = {1.0f, 0.5f, 0.0f, 0.5f};
        config.endColor = config.startColor;
        ParticleSystem* system = ParticleSystem::create(config);
        scene->addChild(system);
        frames(1);
        QuadRecorder recorder;
        system->draw(recorder, eng::AffineTransform::identity());
        ASSERT_EQ(recorder.quads.size(), 1u) << c.what;
        const eng::Quad::Vertex& bl = recorder.quads[0].bl;
        EXPECT_NEAR(bl.x, c.bottomLeft.x, 1e-4) << c.what;
        EXPECT_NEAR(bl.y, c.bottomLeft.y, 1e-4) << c.what;
        // Colour times alpha, in bytes: red 1.0 * 0.5 * 255 = 127.5 gives 128, green 0.5 * 0.5 *
        // 255 = 63.75 gives 64, and alpha itself stays 128.
        EXPECT_EQ(bl.r, 128) << c.what;
        EXPECT_EQ(bl.g, 64) << c.what;
        EXPECT_EQ(bl.b, 0) << c.what;
        EXPECT_EQ(bl.a, 128) << c.what;
        EXPECT_EQ(recorder.lastBlend, eng::BlendFunc::premultiplied()) << c.what;
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, the_position_type_decides_what_living_particles_follow)
{
    // The emitter starts at world (100, 100) inside a layer at the origin scaled by `scale`;
    // then the layer moves by (40, 0) and the emitter by (10, 20) of the layer's units.
    struct Case {
        const char* what;
        ParticlePositionType type;
        float scale;
        Point expected; // the particle's world position afterwards
    };
    // At scale 2 the emitter starts at (50, 50) of the layer and moves to (60, 70), which is (120,
    // 140) scaled and (160, 140) with the layer's shift. A relative particle takes only that shift
    // of 40, whatever the scale.
    const Case cases[] = {
        {"free: they stay put in the world", ParticlePositionType::Free, 1, {100, 100}},
        {"relative: they follow the parent, not the emitter", ParticlePositionType::Relative, 1, {140, 100}},
        {"grouped: they follow the emitter", ParticlePositionType::Grouped, 1, {150, 120}},
        {"free, scaled parent", ParticlePositionType::Free, 2, {100, 100}},
        {"relative, scaled parent", ParticlePositionType::Relative, 2, {140, 100}},
        {"grouped, scaled parent", ParticlePositionType::Grouped, 2, {160, 140}},
    };
    for (const Case& c : cases) {
        eng::Node* layer = eng::Node::create();
        layer->setScale(c.scale);
        scene->addChild(layer);
        ParticleConfig config = still(1);
        config.positionType = c.type;
        ParticleSystem* system = ParticleSystem::create(config);
        const Point start(100 / c.scale, 100 / c.scale);
        system->setPosition(start);
        layer->addChild(system);
        frames(1);
        ASSERT_EQ(system->particleCount(), 1u) << c.what;
        EXPECT_EQ(system->convertToWorldSpace(system->particleOffset(0)), Point(100, 100)) << c.what;

        layer->setPosition(40, 0);
        system->setPosition(start + Point(10, 20));
        frames(1);
        // The offset is counted from the emitter, so a free particle's offset has to change as the
        // emitter moves away: at scale 1 the emitter ends at (150, 120) and the offset must be
        // (-50, -20) to stay at (100, 100).
        const Point world = system->convertToWorldSpace(system->particleOffset(0));
        EXPECT_NEAR(world.x, c.expected.x, 1e-3) << c.what;
        EXPECT_NEAR(world.y, c.expected.y, 1e-3) << c.what;
        layer->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, a_finished_system_with_auto_remove_leaves_its_parent)
{
    for (bool autoRemove : {true, false}) {
        eng::ParticleExplosion* boom = eng::ParticleExplosion::createWithTotalParticles(20);
        ASSERT_NE(boom, nullptr);
        boom->setLife(0.5f);
        boom->setLifeVar(0.0f);
        boom->setAutoRemoveOnFinish(autoRemove);
        scene->addChild(boom);
        // A system that leaves its parent could be destroyed with it; this reference keeps it
        // readable for the checks below and is given back by release() at the end of the round.
        boom->retain();

        frames(9); // the 0.1 s burst is over
        EXPECT_FALSE(boom->isActive());
        EXPECT_EQ(boom->particleCount(), 20u);
        EXPECT_EQ(boom->parent(), scene) << "still showing its particles";
        // 39 frames make 0.65 s, past the 0.1 s burst plus the 0.5 s life of the last particle
        // born. Without a life variance none lasts longer.
        frames(30); // every particle has lived its 0.5 s
        EXPECT_EQ(boom->particleCount(), 0u);
        EXPECT_EQ(boom->parent() == nullptr, autoRemove);
        boom->removeFromParent();
        boom->release();
    }
}

TEST_F(ParticleSystemTest, a_paused_system_stands_still_and_a_reset_starts_it_over)
{
    ParticleSystem* system = ParticleSystem::create(still(500));
    system->setEmissionRate(30.0f);
    scene->addChild(system);
    frames(60);
    const std::size_t count = system->particleCount();
    // 60 frames are one second at 30 births a second; rounding in the summed frame times may shift
    // one birth. The pool of 500 and the life of 10 s keep both limits out of the count.
    EXPECT_NEAR(static_cast<double>(count), 30.0, 1.0);

    system->pauseSchedulerAndActions();
    frames(60);
    EXPECT_EQ(system->particleCount(), count);
    system->resumeSchedulerAndActions();

    system->setEmissionRate(0.0f);
    frames(30);
    EXPECT_EQ(system->particleCount(), count) << "rate 0 adds nobody";
    EXPECT_TRUE(system->isActive());

    // Stopped first, so that being active afterwards can only come from the reset.
    system->stopSystem();
    system->resetSystem();
    EXPECT_EQ(system->particleCount(), 0u);
    EXPECT_TRUE(system->isActive());
}

TEST_F(ParticleSystemTest, presets_bring_their_settings_and_stand_at_the_window_centre)
{
    eng::ParticleFlower* flower = eng::ParticleFlower::createWithTotalParticles(125);
    ASSERT_NE(flower, nullptr);
    EXPECT_EQ(flower->totalParticles(), 125u);
    EXPECT_EQ(flower->duration(), ParticleConfig::kDurationInfinity);
    EXPECT_NE(flower->tangentialAccel(), 0.0f);
    EXPECT_TRUE(flower->isBlendAdditive());
    EXPECT_EQ(flower->position(), Point(160, 120));

    eng::ParticleExplosion* boom = eng::ParticleExplosion::createWithTotalParticles(50);
    ASSERT_NE(boom, nullptr);
    EXPECT_FLOAT_EQ(boom->duration(), 0.1f);
    // The rate follows from the pool and the burst: 50 particles in 0.1 s are 500 a second.
    EXPECT_FLOAT_EQ(boom->emissionRate(), 500.0f);
    EXPECT_FLOAT_EQ(boom->speed(), 70.0f);
    EXPECT_FLOAT_EQ(boom->speedVar(), 40.0f);
    EXPECT_FLOAT_EQ(boom->angleVar(), 360.0f);
    EXPECT_EQ(boom->gravity(), Point(0, 0));
    EXPECT_FALSE(boom->isBlendAdditive());

    scene->addChild(boom);
    frames(9);
    EXPECT_EQ(boom->particleCount(), 50u) << "the whole pool within the burst";
}

TEST_F(ParticleSystemTest, particles_draw_in_one_call_in_their_colour)
{
    // The surface has to exist before the renderer is made, because GL calls need a current
    // context.
    ASSERT_NE(testsupport::hiddenGlSurface(320, 240), nullptr)
        << "no GLES 1.1 context; run under SDL_VIDEODRIVER=offscreen";
    eng::GlesRenderer renderer(320, 240);

    ParticleConfig config = still(40);
    config.startSize = 40.0f;
    config.startColor = {1.0f, 0.0f, 0.0f, 1.0f};
    config.endColor = config.startColor;
    // Centres lie within 4 of (100, 80) and each quad reaches 20 from its centre, so all of them
    // cover the probed point and none comes near (200, 200).
    config.positionVar = Point(4, 4);
    ParticleSystem* system = ParticleSystem::create(config);
    system->setPosition(100, 80);
    scene->addChild(system);
    frames(40);
    ASSERT_EQ(system->particleCount(), 40u);

    renderer.beginFrame();
    renderer.clear({0.0f, 0.0f, 0.0f, 1.0f});
    scene->visit(renderer, eng::AffineTransform::identity());
    const eng::RgbaColor centre = renderer.probePixel(100, 80);
    const eng::RgbaColor away = renderer.probePixel(200, 200);
    // Read before endFrame, while the count still belongs to this frame.
    const int calls = renderer.drawCallsThisFrame();
    renderer.endFrame();

    EXPECT_GE(centre.r, 250);
    EXPECT_LE(centre.g, 3);
    EXPECT_LE(away.r, 3);
    EXPECT_EQ(calls, 1) << "forty particles, one batch";
}

TEST_F(ParticleSystemTest, living_particles_draw_every_frame_and_the_last_one_gone_draws_once_more)
{
    eng::Director& director = eng::Director::shared();
    QuadRecorder recorder;
    director.setRenderer(&recorder);
    director.setSkipsUnchangedFrames(true);
    ParticleConfig config = still(3, 0.1f);
    // Births end after 0.05 s and a life is 0.1 s, so the six frames of the loop all have living
    // particles, and the last one is gone by 0.15 s, about frame 9 of the 16 stepped before the
    // count is taken.
    config.durationSec = 0.05f;
    scene->addChild(ParticleSystem::create(config));
    int drawnWhileAlive = 0;
    for (int i = 0; i < 6; ++i) {
        frames(1);
        drawnWhileAlive += director.drewLastFrame() ? 1 : 0;
    }
    EXPECT_EQ(drawnWhileAlive, 6);
    frames(10); // the particles die on the way
    const unsigned long drawn = director.drawnFrameCount();
    frames(20);
    EXPECT_EQ(director.drawnFrameCount(), drawn) << "an emitter with nothing alive draws nothing";
    // The recorder is a local of this test, so the Director must let go of it before it is
    // destroyed.
    director.setRenderer(nullptr);
}
