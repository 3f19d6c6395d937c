/*
 * Brings up the director with the demo screen at launch and pauses and restarts it around time in
 * the background. The display, frame interval and projection are set before the scene is built,
 * and a scene that cannot be built makes the launch return false.
 */
#include "driver/demo/DemoApp.h"

#include "driver/demo/DemoLayer.h"
#include "engine/director/Director.h"

namespace driver {

bool DemoApp::applicationDidFinishLaunching()
{
    eng::Director& director = eng::Director::shared();
    director.enableRetinaDisplay(true);
    director.setAnimationInterval(1.0 / 60);
    director.setProjection(eng::Projection::TwoD);
    eng::Scene* scene = DemoLayer::scene();
    if (!scene)
        return false;
    director.runWithScene(scene);
    return true;
}

void DemoApp::applicationDidEnterBackground()
{
    eng::Director& director = eng::Director::shared();
    director.stopAnimation();
    director.pause();
}

void DemoApp::applicationWillEnterForeground()
{
    eng::Director& director = eng::Director::shared();
    director.stopAnimation();
    director.resume();
    director.startAnimation();
}

} // namespace driver
