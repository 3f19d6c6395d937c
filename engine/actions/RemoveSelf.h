#pragma once

#include "engine/actions/ActionInstant.h"

namespace eng {

// Removes the node it runs on from its parent, with clean-up: the end of a sequence that shows
// something once (a splash, a score label, an explosion's leftovers). The node goes when its
// parent lets go of it; the action manager keeps it alive until the action is done.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();

protected:
    void fire() override;

private:
    RemoveSelf() = default;
};

} // namespace eng
