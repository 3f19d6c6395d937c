#pragma once

#include "engine/actions/FiniteTimeAction.h"
#include "engine/base/RefPtr.h"

#include <initializer_list>
#include <vector>

namespace eng {

// Runs its parts together, all started at once; lasts as long as the longest. A part that ends
// earlier stays at its end state. Null parts are skipped; the parts are retained.
class Spawn : public FiniteTimeAction {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> parts);
    static Spawn* create(const std::vector<FiniteTimeAction*>& parts);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Spawn(const std::vector<FiniteTimeAction*>& parts, float durationSec);
    ~Spawn() override;

    std::vector<RefPtr<FiniteTimeAction>> mParts;
    std::vector<bool> mEnded;
};

} // namespace eng
