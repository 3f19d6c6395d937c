#pragma once

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace eng {

class Node;

// Drives per-frame node updates (lowest priority value first, then in the order scheduled) and
// keyed timers; updates run before timers. Targets are not retained: a node unschedules itself
// on clean-up and when it is destroyed. Everything may be scheduled or unscheduled from inside a
// call-back; additions run from the next frame.
class Scheduler {
public:
    static constexpr unsigned kRepeatForever = ~0u;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // Node::update(dt) every frame. Scheduling again changes the priority.
    void scheduleUpdate(Node* target, int priority, bool paused);
    void unscheduleUpdate(Node* target);
    bool isUpdateScheduled(const Node* target) const;

    // `callback(secondsSinceLastCall)` every `intervalSec` (every frame when 0) after `delaySec`,
    // `repeat` + 1 times in all (or forever). (target, key) names the timer; scheduling a name
    // in use replaces it. A timer fires at most once per frame.
    void schedule(std::function<void(float)> callback, const void* target, const std::string& key, float intervalSec,
                  unsigned repeat = kRepeatForever, float delaySec = 0.0f, bool paused = false);
    void unschedule(const void* target, const std::string& key);
    bool isScheduled(const void* target, const std::string& key) const;
    // Timers and the update of `target`; it is no longer remembered as paused either.
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    // Paused targets' updates and timers stand still; a target paused before it schedules
    // anything is remembered until it is resumed or unscheduled.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    void update(float dtSeconds);
    // Whether update() would call anything: an update or timer whose target is not paused.
    bool hasActiveWork() const;

private:
    struct UpdateEntry {
        Node* target;
        int priority;
        unsigned long order;
        bool alive;
    };
    struct Timer {
        std::function<void(float)> callback;
        const void* target;
        std::string key;
        float interval;
        unsigned repeatsLeft; // kRepeatForever = endless
        float delayLeft;
        float elapsed;
        bool alive;
    };

    UpdateEntry* findUpdate(const void* target);
    const UpdateEntry* findUpdate(const void* target) const;
    Timer* findTimer(const void* target, const std::string& key);
    const Timer* findTimer(const void* target, const std::string& key) const;
    void insertUpdate(const UpdateEntry& entry);
    void runTimer(Timer& timer, float dtSeconds);
    void compact();

    std::vector<UpdateEntry> mUpdates; // kept sorted by (priority, order)
    std::vector<UpdateEntry> mPendingUpdates; // scheduled during an update
    std::vector<Timer*> mTimers;
    std::unordered_set<const void*> mPausedTargets;
    unsigned long mNextOrder = 0;
    bool mUpdating = false;
};

} // namespace eng
