#pragma once

#include "engine/base/Color.h"
#include "engine/nodes/Layer.h"

#include <string>
#include <vector>

namespace eng {
class LabelBitmap;
class MenuItem;
class Node;
class Scene;
}

namespace driver {

// The engine's demo screen: a dark background, a row of breathing tiles, a title and a menu
// whose items recolour the tiles, make them jump, and quit. It uses the generated fonts and the block
// picture when they are there and falls back to plain colour blocks when they are not.
class DemoLayer : public eng::Layer {
public:
    // A scene holding a new demo layer; null when it cannot be built.
    static eng::Scene* scene();
    static DemoLayer* create();
    bool init() override;

    // What the items do, also called by tests.
    void shuffleColours();
    void jumpTiles();
    int taps() const { return mTaps; }

    DemoLayer() = default;

private:
    eng::Node* makeTile(const eng::RgbColor& colour, float side);
    eng::MenuItem* makeItem(const std::string& text, const eng::RgbColor& plate, void (DemoLayer::*handler)());
    void countTap();

    bool mHasFonts = false;
    bool mHasTilePicture = false;
    std::vector<eng::Node*> mTiles; // children of this layer
    eng::LabelBitmap* mStatus = nullptr; // a child of this layer, or null without fonts
    int mColourShift = 0;
    int mTaps = 0;
};

} // namespace driver
