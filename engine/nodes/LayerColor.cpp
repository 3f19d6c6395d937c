/*
 * Fills a rectangle using the colour, opacity and content size that the node already holds, with
 * no fields of its own. The init overloads all lead to the one that takes a size. draw reads the
 * values anew on each call, so a changed colour, opacity or size shows without further steps.
 */
#include "engine/nodes/LayerColor.h"

#include "engine/director/Director.h"
#include "engine/gfx/Renderer.h"

namespace eng {

LayerColor* LayerColor::create(const RgbaColor& color)
{
    return eng::create<LayerColor>(color);
}

LayerColor* LayerColor::create(const RgbaColor& color, float width, float height)
{
    return eng::create<LayerColor>(color, width, height);
}

bool LayerColor::init()
{
    // Black at zero opacity, so nothing is seen until an opacity is set.
    return init(RgbaColor(0, 0, 0, 0));
}

bool LayerColor::init(const RgbaColor& color)
{
    const Size win = Director::shared().winSize();
    return init(color, win.width, win.height);
}

bool LayerColor::init(const RgbaColor& color, float width, float height)
{
    // Layer::init sets the window's size, so the requested size has to be set after it.
    if (!Layer::init())
        return false;
    setColor(RgbColor(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float width)
{
    setContentSize(Size(width, contentSize().height));
}

void LayerColor::changeHeight(float height)
{
    setContentSize(Size(contentSize().width, height));
}

void LayerColor::changeWidthAndHeight(float width, float height)
{
    setContentSize(Size(width, height));
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    const Size size = contentSize();
    // The rectangle starts at the node's origin, as nodeToWorld already accounts for position and
    // anchor.
    renderer.drawSolidRect(nodeToWorld, Rect(0.0f, 0.0f, size.width, size.height), RgbaColor(color(), opacity()));
}

} // namespace eng
