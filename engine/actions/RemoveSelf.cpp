/*
 * Detaches the target node from its parent when fired; without a target, does nothing.
 */
#include "engine/actions/RemoveSelf.h"

#include "engine/nodes/Node.h"

namespace eng {

RemoveSelf* RemoveSelf::create()
{
    return autoreleased(new RemoveSelf());
}

void RemoveSelf::fire()
{
    if (Node* node = target())
        node->removeFromParent(true);
}

} // namespace eng
