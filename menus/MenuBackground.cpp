#include "menus/MenuBackground.h"

#include "app/ResourcePath.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/nodes/Sprite.h"

#include <algorithm>

eng::Sprite* MenuBackground::coverWindowSprite(const char* picture)
{
    eng::Sprite* sprite = eng::Sprite::create(picture);
    if (!sprite)
        return nullptr;
    const eng::Size win = eng::Director::shared().winSize();
    const eng::Size size = sprite->contentSize();
    sprite->setPosition(win.width / 2, win.height / 2);
    // The axes scale separately, so proportions may change: a 480 x 320 picture in a 960 x 320
    // window gets factors 2 and 1. An empty size skips the divisions.
    if (size.width > 0 && size.height > 0)
        sprite->setScale(std::max(1.0f, win.width / size.width), std::max(1.0f, win.height / size.height));
    return sprite;
}

bool MenuBackground::setupBackground()
{
    return createBackgroundSprite();
}

bool MenuBackground::createBackgroundSprite()
{
    // A missing picture leaves the screen on black; the menus still work.
    if (eng::Sprite* sprite = coverWindowSprite(ResourcePath::get()->splash))
        addChild(sprite);
    return true;
}

void MenuBackground::takeOverFrom(const MenuBackground&) {}

void MenuBackground::onWindowResized()
{
    eng::Node* scene = parent();
    if (!mRebuild || !scene)
        return;
    MenuBackground* fresh = mRebuild();
    if (!fresh)
        return; // the old layout stays rather than a blank screen
    // This layer may go with its scene's reference below.
    const eng::RefPtr<MenuBackground> keep(this);
    fresh->setRebuild(mRebuild);
    fresh->takeOverFrom(*this);
    const int z = zOrder();
    const int screenTag = tag();
    scene->removeChild(this, true);
    scene->addChild(fresh, z, screenTag);
}
