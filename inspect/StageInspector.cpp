/*
 * Walks the running scene's node tree and reports its labels and menu items in drawing order.
 * labels() and menuItems() share walk(), each passing a lambda that picks its nodes by
 * dynamic_cast. screenName() and firstLabelText() go through the children themselves and do not
 * test visibility. Without a scene the lists and the name are empty.
 */
#include "inspect/StageInspector.h"

#include "engine/menus/Menu.h"
#include "engine/menus/MenuItem.h"
#include "engine/nodes/LabelBitmap.h"
#include "engine/nodes/Scene.h"
#include "inspect/TypeName.h"

#include <algorithm>

namespace inspect {
namespace {

// Searching backwards from position 0 can only match at the start, which makes this a prefix test.
bool isEngineClass(const std::string& name)
{
    return name.rfind("eng::", 0) == 0;
}

// Drawing order: children with z below 0, the node, then the rest.
std::vector<const eng::Node*> inDrawingOrder(const eng::Node* node)
{
    std::vector<const eng::Node*> order;
    const std::vector<eng::Node*>& children = node->children();
    // Relies on the children being sorted by z. With children at -1, 0 and 2, the order is -1, the
    // node, 0, 2.
    auto firstNonNegative =
        std::find_if(children.begin(), children.end(), [](const eng::Node* child) { return child->zOrder() >= 0; });
    order.insert(order.end(), children.begin(), firstNonNegative);
    order.push_back(node);
    order.insert(order.end(), firstNonNegative, children.end());
    return order;
}

} // namespace

StageInspector::StageInspector(eng::Scene* scene) : mScene(scene) {}

// A node that is hidden or not running ends its whole branch. The node appears in its own drawing
// order, so it is visited there and not walked again, which would recurse without end.
template <class Visit>
void StageInspector::walk(const eng::Node* node, Visit& visit) const
{
    if (!node->isVisible() || !node->isRunning())
        return;
    for (const eng::Node* next : inDrawingOrder(node)) {
        if (next == node)
            visit(node);
        else
            walk(next, visit);
    }
}

std::vector<StageInspector::LabelView> StageInspector::labels() const
{
    std::vector<LabelView> found;
    if (!mScene)
        return found;
    auto visit = [&found](const eng::Node* node) {
        if (auto* label = dynamic_cast<eng::LabelBitmap*>(const_cast<eng::Node*>(node)))
            found.push_back({label->string(), label->convertToWorldSpace(label->anchorPointInPoints()), label});
    };
    walk(mScene, visit);
    return found;
}

std::vector<StageInspector::ItemView> StageInspector::menuItems() const
{
    std::vector<ItemView> found;
    if (!mScene)
        return found;
    auto visit = [&found](const eng::Node* node) {
        auto* item = dynamic_cast<eng::MenuItem*>(const_cast<eng::Node*>(node));
        if (!item)
            return;
        // An item whose parent is not a Menu is judged by its own flag alone.
        const auto* menu = dynamic_cast<const eng::Menu*>(item->parent());
        const eng::Size& size = item->contentSize();
        found.push_back({firstLabelText(item), item->isEnabled() && (!menu || menu->isEnabled()),
                         item->convertToWorldSpace(eng::Point(size.width / 2, size.height / 2)), item});
    };
    walk(mScene, visit);
    return found;
}

std::string StageInspector::screenName() const
{
    if (!mScene)
        return {};
    std::string name = TypeName::of(*mScene);
    if (!isEngineClass(name))
        return name;
    // Only direct children are tried; if all of them are engine classes, the scene's own class
    // name is the answer.
    for (const eng::Node* child : mScene->children()) {
        std::string childName = TypeName::of(*child);
        if (!isEngineClass(childName))
            return childName;
    }
    return name;
}

// Searches depth first and stops at the first text that is not empty. A child label with an empty
// text looks the same as no label, so the search moves on to the next child.
std::string StageInspector::firstLabelText(const eng::Node* node)
{
    for (const eng::Node* next : inDrawingOrder(node)) {
        if (next == node) {
            if (const auto* label = dynamic_cast<const eng::LabelBitmap*>(node))
                return label->string();
        } else if (std::string text = firstLabelText(next); !text.empty()) {
            return text;
        }
    }
    return {};
}

} // namespace inspect
