#include "game/ExplosionParticles.h"

#include "GameTestSupport.h"
#include "engine/nodes/Scene.h"

namespace {

using ExplosionParticlesTest = GameNodeTest;

// What the fill and board-cleared explosions rely on: the whole count bursts out at once, and
// an explosion set to remove itself leaves its layer when its last particle has died.
TEST_F(ExplosionParticlesTest, bursts_its_whole_count_at_once_and_removes_itself_when_done)
{
    ExplosionParticles* explosion =
        eng::createWith<ExplosionParticles>(&ExplosionParticles::initWithTotalParticles, 50u);
    ASSERT_NE(explosion, nullptr);
    EXPECT_EQ(explosion->totalParticles(), 50u);
    EXPECT_FLOAT_EQ(explosion->duration(), 0.1f);
    EXPECT_FLOAT_EQ(explosion->emissionRate(), 500.0f);
    EXPECT_FLOAT_EQ(explosion->speed(), 70.0f);
    EXPECT_FLOAT_EQ(explosion->speedVar(), 40.0f);
    explosion->setLife(3.0f);
    explosion->setLifeVar(1.0f);
    explosion->setAutoRemoveOnFinish(true);

    eng::Director& director = eng::Director::shared();
    eng::Scene* scene = eng::Scene::create();
    eng::Node* layer = eng::Node::create();
    scene->addChild(layer);
    layer->addChild(explosion);
    director.runWithScene(scene);
    for (int frame = 0; frame < 8; ++frame)
        director.mainLoop(1.0f / 60.0f);
    EXPECT_EQ(explosion->particleCount(), 50u);
    for (int frame = 0; frame < 4 * 60 + 10 && layer->childrenCount() > 0; ++frame)
        director.mainLoop(1.0f / 60.0f);
    EXPECT_EQ(layer->childrenCount(), 0u) << "gone within the longest life";
    director.reset();
}

} // namespace
