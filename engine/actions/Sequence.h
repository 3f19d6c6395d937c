#pragma once

#include "engine/actions/FiniteTimeAction.h"
#include "engine/base/RefPtr.h"

#include <initializer_list>
#include <vector>

namespace eng {

// Runs its parts one after the other; lasts as long as all of them together. Each part starts
// only when the one before has ended, so it starts from the state that one left. The time a part
// leaves over in its last frame goes to the next part. Null parts are skipped; the parts are
// retained.
class Sequence : public FiniteTimeAction {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> parts);
    static Sequence* create(const std::vector<FiniteTimeAction*>& parts);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Sequence(const std::vector<FiniteTimeAction*>& parts, float durationSec);
    ~Sequence() override;

    std::vector<RefPtr<FiniteTimeAction>> mParts;
    std::vector<float> mEnds; // where each part ends, in seconds from the start
    std::size_t mCurrent = 0;
    bool mCurrentStarted = false;
};

} // namespace eng
