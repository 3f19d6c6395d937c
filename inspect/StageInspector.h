#pragma once

#include "engine/base/Geometry.h"

#include <string>
#include <vector>

namespace eng {
class LabelBitmap;
class MenuItem;
class Node;
class Scene;
} // namespace eng

namespace inspect {

// Reads what the running scene shows: its labels and menu items as a player would see them
// (on stage, inside visible parents), in drawing order, with positions in GL space.
class StageInspector {
public:
    struct LabelView {
        std::string text;
        eng::Point position; // the label's anchor point in world (GL) space
        eng::LabelBitmap* label;
    };
    struct ItemView {
        std::string text; // the item's first label; "" for picture items
        bool enabled; // the item and its menu both take touches
        eng::Point position; // the centre of the item in world (GL) space
        eng::MenuItem* item;
    };

    explicit StageInspector(eng::Scene* scene);

    std::vector<LabelView> labels() const;
    std::vector<ItemView> menuItems() const;

    // The class of the screen on show: the scene's own class, or for a plain engine scene that
    // wraps a screen layer (the game's way) the class of that layer. "" without a scene.
    std::string screenName() const;

    // The text of the first label in a subtree, in drawing order; "" when there is none.
    static std::string firstLabelText(const eng::Node* node);

private:
    template <class Visit>
    void walk(const eng::Node* node, Visit& visit) const;

    eng::Scene* mScene; // not retained: an inspector lives within one look at the stage
};

} // namespace inspect
