/*
 * Starts a group of actions on one node together and turns the group's progress into each part's
 * own. Creation drops null parts and takes the longest duration for the group. Starting, updating
 * and stopping then walk the parts, with mEnded marking the finished ones so that they are neither
 * updated nor stopped again.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

namespace eng {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> parts)
{
    return create(std::vector<FiniteTimeAction*>(parts));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& parts)
{
    std::vector<FiniteTimeAction*> kept;
    float longest = 0.0f;
    for (FiniteTimeAction* part : parts) {
        if (!part)
            continue;
        kept.push_back(part);
        longest = std::max(longest, part->duration());
    }
    return autoreleased(new Spawn(kept, longest));
}

Spawn::Spawn(const std::vector<FiniteTimeAction*>& parts, float durationSec)
    : FiniteTimeAction(durationSec), mParts(parts.begin(), parts.end()), mEnded(parts.size(), false)
{}

Spawn::~Spawn() = default;

void Spawn::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    for (std::size_t i = 0; i < mParts.size(); ++i) {
        mParts[i]->startWithTarget(target);
        mEnded[i] = false;
    }
}

void Spawn::stop()
{
    for (std::size_t i = 0; i < mParts.size(); ++i) {
        if (!mEnded[i] && !mParts[i]->isStopped())
            mParts[i]->stop();
        mEnded[i] = true;
    }
    FiniteTimeAction::stop();
}

void Spawn::update(float t)
{
    // Exactly 1 is the end; an ease that overshoots passes more, which carries the longest parts
    // on past their end.
    const float now = t * duration();
    for (std::size_t i = 0; i < mParts.size(); ++i) {
        if (mEnded[i])
            continue;
        FiniteTimeAction* part = mParts[i].get();
        // With parts of 1 s and 2 s, t = 0.6 gives now = 1.2: the short part ends at 1, the long
        // one gets 0.6. At t = 1.1 the long part gets 1.1.
        const bool ends = t == 1.0f || (now >= part->duration() && part->duration() < duration());
        part->update(ends || part->duration() <= 0.0f ? 1.0f : now / part->duration());
        // The part's update may have stopped this group, which has then stopped its parts too.
        if (isStopped())
            return;
        if (ends) {
            part->stop();
            mEnded[i] = true;
        }
    }
}

} // namespace eng
