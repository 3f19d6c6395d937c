#include "engine/actions/Sequence.h"

namespace eng {
namespace {

std::vector<FiniteTimeAction*> withoutNulls(const std::vector<FiniteTimeAction*>& parts)
{
    std::vector<FiniteTimeAction*> kept;
    for (FiniteTimeAction* part : parts) {
        if (part)
            kept.push_back(part);
    }
    return kept;
}

float totalDuration(const std::vector<FiniteTimeAction*>& parts)
{
    float sum = 0.0f;
    for (const FiniteTimeAction* part : parts)
        sum += part->duration();
    return sum;
}

} // namespace

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> parts)
{
    return create(std::vector<FiniteTimeAction*>(parts));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& parts)
{
    const std::vector<FiniteTimeAction*> kept = withoutNulls(parts);
    return autoreleased(new Sequence(kept, totalDuration(kept)));
}

Sequence::Sequence(const std::vector<FiniteTimeAction*>& parts, float durationSec)
    : FiniteTimeAction(durationSec), mParts(parts.begin(), parts.end())
{
    // Summed in the same order as the duration, so the last end equals it exactly.
    float end = 0.0f;
    for (const RefPtr<FiniteTimeAction>& part : mParts) {
        end += part->duration();
        mEnds.push_back(end);
    }
}

Sequence::~Sequence() = default;

void Sequence::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    mCurrent = 0;
    mCurrentStarted = false;
}

void Sequence::stop()
{
    if (mCurrent < mParts.size() && mCurrentStarted && !mParts[mCurrent]->isStopped())
        mParts[mCurrent]->stop();
    mCurrentStarted = false;
    FiniteTimeAction::stop();
}

void Sequence::update(float t)
{
    // Exactly 1 is the end; an ease that overshoots passes more, which carries the last part on
    // past its end instead of finishing the sequence early.
    const bool atEnd = t == 1.0f;
    const float now = t * duration();
    while (mCurrent < mParts.size()) {
        FiniteTimeAction* part = mParts[mCurrent].get();
        if (!mCurrentStarted) {
            part->startWithTarget(target());
            mCurrentStarted = true;
        }
        const float end = mEnds[mCurrent];
        const bool last = mCurrent + 1 == mParts.size();
        if (!atEnd && (now < end || last)) {
            const float start = end - part->duration();
            part->update(part->duration() > 0.0f ? (now - start) / part->duration() : 1.0f);
            return;
        }
        part->update(1.0f);
        // A call-back may have stopped this sequence (and so the part) from inside that update.
        if (isStopped())
            return;
        part->stop();
        ++mCurrent;
        mCurrentStarted = false;
    }
}

} // namespace eng
