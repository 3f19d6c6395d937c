#pragma once

#include "engine/nodes/Node.h"

namespace eng {

// The root of what the director shows: a node the size of the window, anchored bottom-left.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

} // namespace eng
