#pragma once

#include "engine/nodes/Layer.h"

namespace eng {

// A layer filled with one colour at an opacity; the size defaults to the window's.
class LayerColor : public Layer {
public:
    static LayerColor* create(const RgbaColor& color);
    static LayerColor* create(const RgbaColor& color, float width, float height);

    bool init() override;
    bool init(const RgbaColor& color);
    bool init(const RgbaColor& color, float width, float height);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
};

} // namespace eng
