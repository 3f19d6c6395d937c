#pragma once

#include "engine/base/RefPtr.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace eng {

class Action;
class Node;

// Steps the running actions of every node once per frame, in the order the nodes first got an
// action and, per node, in the order the actions were started. Retains each running action and
// its node until the action ends or is removed. Safe against actions, nodes and other actions
// being removed from inside an action's call-back; actions started during a frame's update run
// from the next frame.
class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    // Starts `action` on `target`. An action already running somewhere is refused with an error.
    // `paused` applies when the target has no running actions yet.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();

    Action* actionByTag(int tag, const Node* target) const;
    std::size_t numberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dtSeconds);
    // Whether update() would step anything: a node with actions that is not paused.
    bool hasRunningActions() const;

private:
    struct Entry {
        RefPtr<Node> target; // until the entry dies (null once released)
        std::vector<RefPtr<Action>> actions; // null where one was removed during an update
        bool paused;
        bool dead; // no actions left; freed by compact()
    };

    Entry* find(const Node* target) const;
    // Stops and releases the action at `index`.
    void removeAt(Entry& entry, std::size_t index);
    // An entry without actions dies: its target is forgotten (and released, unless an update is
    // running, which may still be using it).
    void dropEntryIfEmpty(Entry* entry);
    void compact();

    std::vector<Entry*> mEntries; // live and dead, in the order the targets got their first action
    std::unordered_map<const Node*, Entry*> mByTarget;
    // update()'s count of each entry's actions at the start of the frame, kept between frames
    // so a frame allocates nothing.
    std::vector<std::size_t> mActionCounts;
    bool mUpdating = false;
};

} // namespace eng
