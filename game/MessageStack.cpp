/*
 * Books time spans and vertical bands for labels on one running clock, so that callers can ask
 * when the middle is free or where a label may rest. Holds are stored with absolute times; delays
 * passed in and waits handed back are relative to the clock's current value. A label needs a
 * parent node when its hold is to count: the queries skip parentless labels and the next update
 * drops them.
 */
#include "game/MessageStack.h"

#include <algorithm>

MessageStack* MessageStack::create()
{
    return eng::create<MessageStack>();
}

bool MessageStack::init()
{
    if (!eng::Node::init())
        return false;
    scheduleUpdate();
    return true;
}

void MessageStack::add(const Hold& hold)
{
    if (!hold.label)
        return;
    mHolds.push_back(hold);
}

void MessageStack::forgetGone()
{
    // The hold's own reference keeps the label valid here, even after the scene has let go of it.
    auto gone = [this](const Hold& hold) { return !hold.label->parent() || hold.until <= mClock; };
    mHolds.erase(std::remove_if(mHolds.begin(), mHolds.end(), gone), mHolds.end());
}

float MessageStack::waitForMiddle() const
{
    // Starting from the clock keeps the result from going negative: at clock 10, holds until 11
    // and 12.5 give 2.5, and none gives 0.
    float freeAt = mClock;
    for (const Hold& hold : mHolds)
        if (hold.middle && hold.label->parent())
            freeAt = std::max(freeAt, hold.until);
    return freeAt - mClock;
}

void MessageStack::holdMiddle(eng::LabelBitmap* label, float delay, float seconds)
{
    add({label, true, mClock + delay, mClock + delay + seconds, 0.0f, 0.0f});
}

float MessageStack::lowestFreeCentre(float preferredY, float height, float ceiling, float from, float until) const
{
    std::vector<const Hold*> meeting; // bottom holds that overlap this one in time
    // Strict comparisons let a band be reused at the very moment its hold ends, which takeBottom
    // relies on.
    for (const Hold& hold : mHolds)
        if (!hold.middle && hold.label->parent() && hold.from < until && from < hold.until)
            meeting.push_back(&hold);
    const auto fits = [&](float centre) {
        const float bottom = centre - height / 2, top = centre + height / 2;
        if (top > ceiling)
            return false;
        for (const Hold* hold : meeting)
            if (bottom < hold->top + kGap && hold->bottom < top + kGap)
                return false;
        return true;
    };
    // The preferred place, else just above one of the bands in the way.
    std::vector<float> candidates{preferredY};
    // With height 20 and preferredY 10, a band from 0 to 20 gives 20 + 4 + 10 = 34.
    for (const Hold* hold : meeting)
        candidates.push_back(std::max(preferredY, hold->top + kGap + height / 2));
    std::sort(candidates.begin(), candidates.end());
    for (float candidate : candidates)
        if (fits(candidate))
            return candidate;
    return -1.0f;
}

MessageStack::Resting MessageStack::takeBottom(eng::LabelBitmap* label, float preferredY, float height, float ceiling,
                                               float delay, float seconds)
{
    // Try from the asked moment, then from each moment a resting band goes away.
    std::vector<float> starts{mClock + delay};
    // Endless holds offer no later start, so they are left out.
    for (const Hold& hold : mHolds)
        if (!hold.middle && hold.label->parent() && hold.until > mClock + delay && hold.until < kForever)
            starts.push_back(hold.until);
    std::sort(starts.begin(), starts.end());
    // Stays as it is if no start fits: the label then takes preferredY without extra wait, even
    // over another.
    Resting resting{preferredY, 0.0f};
    for (float start : starts) {
        const float centre = lowestFreeCentre(preferredY, height, ceiling, start, start + seconds);
        if (centre >= 0.0f) {
            resting = {centre, start - (mClock + delay)};
            break;
        }
    }
    holdBottom(label, resting.centreY, height, delay + resting.extraWait, seconds);
    return resting;
}

void MessageStack::holdBottom(eng::LabelBitmap* label, float centreY, float height, float delay, float seconds)
{
    add({label, false, mClock + delay, mClock + delay + seconds, centreY - height / 2, centreY + height / 2});
}

bool MessageStack::waitsOrHoldsMiddle(const std::string& text) const
{
    for (const Hold& hold : mHolds)
        if (hold.middle && hold.label->parent() && hold.until > mClock && hold.label->string() == text)
            return true;
    return false;
}

void MessageStack::update(float dtSeconds)
{
    // Advance first, so holds ending in this step go at once.
    mClock += dtSeconds;
    forgetGone();
}
