/*
 * Steps node updates and then keyed timers once per update() call, erasing nothing from its lists
 * while it walks them. Removal clears an entry's alive flag, and compact() erases it, at once when
 * idle or at the end of the running step. New updates wait in mPendingUpdates during a step, while
 * new timers go straight onto mTimers, beyond the count taken before the timer loop. Pausing is a
 * set of targets kept apart from the entries, so it covers whatever a target schedules later.
 */
#include "engine/director/Scheduler.h"

#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"

#include <algorithm>

namespace eng {
namespace {

// Timer intervals are compared with summed float frame times; within a microsecond is on time.
constexpr float kTimeTolerance = 1e-6f;

} // namespace

Scheduler::~Scheduler()
{
    for (Timer* timer : mTimers)
        delete timer;
}

// The pointer goes into a vector, so it is good only until the next insertion or compact().
Scheduler::UpdateEntry* Scheduler::findUpdate(const void* target)
{
    for (UpdateEntry& entry : mUpdates) {
        if (entry.alive && entry.target == target)
            return &entry;
    }
    for (UpdateEntry& entry : mPendingUpdates) {
        if (entry.alive && entry.target == target)
            return &entry;
    }
    return nullptr;
}

const Scheduler::UpdateEntry* Scheduler::findUpdate(const void* target) const
{
    return const_cast<Scheduler*>(this)->findUpdate(target);
}

Scheduler::Timer* Scheduler::findTimer(const void* target, const std::string& key)
{
    for (Timer* timer : mTimers) {
        if (timer->alive && timer->target == target && timer->key == key)
            return timer;
    }
    return nullptr;
}

const Scheduler::Timer* Scheduler::findTimer(const void* target, const std::string& key) const
{
    return const_cast<Scheduler*>(this)->findTimer(target, key);
}

void Scheduler::insertUpdate(const UpdateEntry& entry)
{
    // Inserting into mUpdates now would shift the entries update() is indexing, so one could run
    // twice.
    if (mUpdating) {
        mPendingUpdates.push_back(entry);
        return;
    }
    auto before = [](const UpdateEntry& a, const UpdateEntry& b) {
        return a.priority < b.priority || (a.priority == b.priority && a.order < b.order);
    };
    // The rising order number puts a newcomer behind its equals: with priorities 0, 0, 5 in the
    // list, another 0 lands at index 2.
    mUpdates.insert(std::upper_bound(mUpdates.begin(), mUpdates.end(), entry, before), entry);
}

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused)
{
    if (!target)
        return;
    // Passing false does not resume a target that is already paused; only resumeTarget() or
    // unscheduling it does.
    if (paused)
        mPausedTargets.insert(target);
    if (UpdateEntry* existing = findUpdate(target)) {
        if (existing->priority == priority)
            return;
        existing->alive = false;
        compact();
    }
    // A changed priority also takes a fresh order number, so the target goes behind those already
    // at that priority.
    insertUpdate({target, priority, mNextOrder++, true});
}

void Scheduler::unscheduleUpdate(Node* target)
{
    if (UpdateEntry* existing = findUpdate(target)) {
        existing->alive = false;
        compact();
    }
}

bool Scheduler::isUpdateScheduled(const Node* target) const
{
    return findUpdate(target) != nullptr;
}

void Scheduler::schedule(std::function<void(float)> callback, const void* target, const std::string& key,
                         float intervalSec, unsigned repeat, float delaySec, bool paused)
{
    if (!callback)
        return;
    if (paused)
        mPausedTargets.insert(target);
    // Marked dead before the new timer is added, so findTimer() meets at most one live timer for a
    // name.
    if (Timer* existing = findTimer(target, key))
        existing->alive = false;
    mTimers.push_back(new Timer{std::move(callback), target, key, std::max(0.0f, intervalSec), repeat,
                                std::max(0.0f, delaySec), 0.0f, true});
    compact();
}

void Scheduler::unschedule(const void* target, const std::string& key)
{
    if (Timer* existing = findTimer(target, key)) {
        existing->alive = false;
        compact();
    }
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const
{
    return findTimer(target, key) != nullptr;
}

void Scheduler::unscheduleAllForTarget(const void* target)
{
    for (UpdateEntry& entry : mUpdates) {
        if (entry.target == target)
            entry.alive = false;
    }
    for (UpdateEntry& entry : mPendingUpdates) {
        if (entry.target == target)
            entry.alive = false;
    }
    for (Timer* timer : mTimers) {
        if (timer->target == target)
            timer->alive = false;
    }
    // Without this, a later object at the same address would start out paused.
    mPausedTargets.erase(target);
    compact();
}

void Scheduler::unscheduleAll()
{
    for (UpdateEntry& entry : mUpdates)
        entry.alive = false;
    for (UpdateEntry& entry : mPendingUpdates)
        entry.alive = false;
    for (Timer* timer : mTimers)
        timer->alive = false;
    mPausedTargets.clear();
    compact();
}

void Scheduler::pauseTarget(const void* target)
{
    mPausedTargets.insert(target);
}

void Scheduler::resumeTarget(const void* target)
{
    mPausedTargets.erase(target);
}

bool Scheduler::isTargetPaused(const void* target) const
{
    return mPausedTargets.count(target) != 0;
}

void Scheduler::update(float dtSeconds)
{
    if (mUpdating)
        return;
    mUpdating = true;
    // Entries are marked dead, never erased, while this runs; additions wait in their own lists.
    for (std::size_t i = 0; i < mUpdates.size(); ++i) {
        // Checked at each entry's turn, so a target paused or unscheduled by an earlier update in
        // this step is already skipped.
        if (!mUpdates[i].alive || isTargetPaused(mUpdates[i].target))
            continue;
        // Held for the call, so a node may take itself off the tree in its own update.
        const RefPtr<Node> target(mUpdates[i].target);
        target->update(dtSeconds);
    }
    // Timers are held by pointer, so one that is running stays put when its call-back adds another
    // and mTimers reallocates.
    const std::size_t timerCount = mTimers.size();
    for (std::size_t i = 0; i < timerCount; ++i) {
        Timer* timer = mTimers[i];
        if (timer->alive && !isTargetPaused(timer->target))
            runTimer(*timer, dtSeconds);
    }
    // Must come before the merge: with the flag still set, insertUpdate() would append to the very
    // list being walked, and compact() would do nothing.
    mUpdating = false;
    for (const UpdateEntry& entry : mPendingUpdates) {
        if (entry.alive)
            insertUpdate(entry);
    }
    mPendingUpdates.clear();
    compact();
}

void Scheduler::runTimer(Timer& timer, float dtSeconds)
{
    timer.elapsed += dtSeconds;
    // The delay replaces the first interval rather than adding to it: delay 2 and interval 0.5
    // give a first call after 2 s, then one every 0.5 s. Without a delay the first call still
    // waits one interval.
    const float due = timer.delayLeft > 0.0f ? timer.delayLeft : timer.interval;
    if (timer.elapsed < due - kTimeTolerance)
        return;
    const float sinceLastCall = timer.elapsed;
    // The overshoot is dropped, not carried over: interval 0.5 with frames of 0.2 s fires after
    // 0.6 s, passes 0.6, and counts from zero again.
    timer.elapsed = 0.0f;
    timer.delayLeft = 0.0f;
    // Settled before the call: repeat 2 goes 2, 1, 0 over three calls, and during the last one the
    // timer is already dead, so its name is free to schedule anew.
    if (timer.repeatsLeft == 0)
        timer.alive = false;
    else if (timer.repeatsLeft != kRepeatForever)
        --timer.repeatsLeft;
    // The call-back may unschedule or replace this very timer; it stays allocated until compact().
    timer.callback(sinceLastCall);
}

bool Scheduler::hasActiveWork() const
{
    for (const UpdateEntry& entry : mUpdates) {
        if (entry.alive && !isTargetPaused(entry.target))
            return true;
    }
    for (const UpdateEntry& entry : mPendingUpdates) {
        if (entry.alive && !isTargetPaused(entry.target))
            return true;
    }
    // A timer still waiting for a distant call counts too, since its time advances only through
    // update().
    for (const Timer* timer : mTimers) {
        if (timer->alive && !isTargetPaused(timer->target))
            return true;
    }
    return false;
}

void Scheduler::compact()
{
    if (mUpdating)
        return;
    mUpdates.erase(std::remove_if(mUpdates.begin(), mUpdates.end(), [](const UpdateEntry& e) { return !e.alive; }),
                   mUpdates.end());
    // A partition, as remove_if would leave unspecified pointers in the tail that is deleted next;
    // stable, so the surviving timers keep their firing order.
    auto dead = std::stable_partition(mTimers.begin(), mTimers.end(), [](const Timer* t) { return t->alive; });
    for (auto it = dead; it != mTimers.end(); ++it)
        delete *it;
    mTimers.erase(dead, mTimers.end());
}

} // namespace eng
