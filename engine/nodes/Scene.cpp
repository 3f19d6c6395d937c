/*
 * Builds a node that takes its content size from the director's window at init.
 */
#include "engine/nodes/Scene.h"

#include "engine/director/Director.h"

namespace eng {

Scene* Scene::create()
{
    return eng::create<Scene>();
}

bool Scene::init()
{
    if (!Node::init())
        return false;
    setContentSize(Director::shared().winSize());
    return true;
}

} // namespace eng
