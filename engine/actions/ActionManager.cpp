/*
 * Keeps the actions running on each node and steps them once per update(). mEntries owns one heap
 * entry per node with its actions, and mByTarget finds the live entry for a node. While update()
 * walks the lists, nothing is erased from them: removed actions leave null slots and emptied
 * entries are marked dead. compact() then clears both away and releases the nodes. Call-backs may
 * therefore add, remove or pause actions in the middle of a step.
 */
#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/nodes/Node.h"

#include <algorithm>

namespace eng {

ActionManager::~ActionManager()
{
    // Entries are raw pointers that compact() deletes; removeAllActions() ends by calling it.
    removeAllActions();
}

ActionManager::Entry* ActionManager::find(const Node* target) const
{
    auto it = mByTarget.find(target);
    return it == mByTarget.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) {
        logError("runAction: the action and its node must both exist");
        return;
    }
    if (!action->isStopped()) {
        logError("runAction: this action already runs on a node; create a new one for the second node");
        return;
    }
    Entry* entry = find(target);
    if (!entry) {
        // `paused` counts only for a new entry; a node that already has one keeps its present
        // state.
        entry = new Entry{RefPtr<Node>(target), {}, paused, false};
        mEntries.push_back(entry);
        mByTarget[target] = entry;
    }
    // Stored before it starts, so the manager already holds a reference when startWithTarget()
    // runs.
    entry->actions.emplace_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAt(Entry& entry, std::size_t index)
{
    // Moving the reference out empties the slot before stop() runs, so a call-back that removes
    // the same action again finds nothing. The local reference keeps the action alive until stop()
    // has returned.
    RefPtr<Action> action = std::move(entry.actions[index]);
    if (!action)
        return;
    // During an update the null slot stays, because update() is walking these indices; compact()
    // erases it later.
    if (!mUpdating)
        entry.actions.erase(entry.actions.begin() + static_cast<std::ptrdiff_t>(index));
    if (!action->isStopped())
        action->stop();
}

void ActionManager::dropEntryIfEmpty(Entry* entry)
{
    if (entry->dead)
        return;
    if (std::any_of(entry->actions.begin(), entry->actions.end(), [](const RefPtr<Action>& a) { return bool(a); }))
        return;
    entry->dead = true;
    // Off the map before the node can be released, so a lookup made while the node is destroyed
    // finds no entry. An action added to the node later in the same update gets a fresh entry.
    auto it = mByTarget.find(entry->target.get());
    if (it != mByTarget.end() && it->second == entry)
        mByTarget.erase(it);
    // During an update the node stays retained until compact(), since the call-back that emptied
    // the entry may still be using it.
    if (!mUpdating)
        entry->target = nullptr;
}

void ActionManager::removeAction(Action* action)
{
    if (!action || !action->target())
        return;
    Entry* entry = find(action->target());
    if (!entry)
        return;
    auto it = std::find_if(entry->actions.begin(), entry->actions.end(),
                           [action](const RefPtr<Action>& a) { return a.get() == action; });
    if (it == entry->actions.end())
        return;
    removeAt(*entry, static_cast<std::size_t>(it - entry->actions.begin()));
    dropEntryIfEmpty(entry);
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    Entry* entry = find(target);
    if (!entry)
        return;
    // Removes just the first action with this tag; others sharing it keep running.
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] && entry->actions[i]->tag() == tag) {
            removeAt(*entry, i);
            break;
        }
    }
    dropEntryIfEmpty(entry);
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    Entry* entry = find(target);
    if (!entry)
        return;
    // From the back, so erasing outside an update keeps the indices valid; an action's stop()
    // may run node code, hence the bound check.
    for (std::size_t i = entry->actions.size(); i-- > 0;) {
        if (i < entry->actions.size())
            removeAt(*entry, i);
    }
    dropEntryIfEmpty(entry);
}

void ActionManager::removeAllActions()
{
    // Held, so a target freed on the way is not looked up again by a reused address.
    std::vector<RefPtr<Node>> targets;
    for (const Entry* entry : mEntries) {
        if (!entry->dead)
            targets.push_back(entry->target);
    }
    for (const RefPtr<Node>& target : targets)
        removeAllActionsFromTarget(target.get());
    compact();
}

Action* ActionManager::actionByTag(int tag, const Node* target) const
{
    if (const Entry* entry = find(target)) {
        for (const RefPtr<Action>& action : entry->actions) {
            if (action && action->tag() == tag)
                return action.get();
        }
    }
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const
{
    const Entry* entry = find(target);
    if (!entry)
        return 0;
    // Slots emptied during an update are still in the vector, so its size would count too many.
    return static_cast<std::size_t>(
        std::count_if(entry->actions.begin(), entry->actions.end(), [](const RefPtr<Action>& a) { return bool(a); }));
}

void ActionManager::pauseTarget(Node* target)
{
    // Without an entry there is nothing to mark: pausing a node that has no actions is not
    // remembered here, and a later addAction() goes by its own `paused` argument.
    if (Entry* entry = find(target))
        entry->paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    if (Entry* entry = find(target))
        entry->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    const Entry* entry = find(target);
    return entry && entry->paused;
}

bool ActionManager::hasRunningActions() const
{
    for (const Entry* entry : mEntries) {
        if (!entry->dead && !entry->paused && !entry->actions.empty())
            return true;
    }
    return false;
}

void ActionManager::update(float dtSeconds)
{
    // A call-back that calls update() again gets no nested pass, which would step actions twice in
    // one frame.
    if (mUpdating)
        return;
    mUpdating = true;
    // Entries and actions added from call-backs lie beyond these counts and wait for next frame.
    const std::size_t entryCount = mEntries.size();
    mActionCounts.resize(entryCount);
    for (std::size_t i = 0; i < entryCount; ++i)
        mActionCounts[i] = mEntries[i]->actions.size();

    for (std::size_t i = 0; i < entryCount; ++i) {
        Entry* entry = mEntries[i];
        // With three actions, if the first removes the second, slot 1 is null and skipped, and
        // slot 2 is still stepped this frame. Testing dead and paused each time lets a call-back
        // halt the rest of its node's actions at once.
        for (std::size_t j = 0; j < mActionCounts[i] && !entry->dead && !entry->paused; ++j) {
            // Held for the step, as its call-backs may remove it.
            const RefPtr<Action> action = entry->actions[j];
            if (!action)
                continue;
            action->step(dtSeconds);
            // The slot differs if the step's own call-backs removed the action. The entry is not
            // dropped here even when this was its last action; compact() does that, and until then
            // a new action can reuse it.
            if (action->isDone() && entry->actions[j] == action)
                removeAt(*entry, j);
        }
    }
    mUpdating = false;
    compact();
}

void ActionManager::compact()
{
    if (mUpdating)
        return;
    // Released last, as releasing a node may destroy it and, through it, other nodes.
    std::vector<RefPtr<Node>> released;
    std::size_t kept = 0;
    // Live entries slide forward in their order: with A, dead B and C, C moves to index 1 and the
    // list is cut to two.
    for (Entry* entry : mEntries) {
        entry->actions.erase(std::remove_if(entry->actions.begin(), entry->actions.end(),
                                            [](const RefPtr<Action>& a) { return !a; }),
                             entry->actions.end());
        // Reached when the last action finished by itself in update(), which leaves the entry
        // empty but not yet dead.
        if (!entry->dead && entry->actions.empty()) {
            entry->dead = true;
            mByTarget.erase(entry->target.get());
        }
        if (!entry->dead) {
            mEntries[kept++] = entry;
            continue;
        }
        // Already null when the entry was emptied outside an update, as dropEntryIfEmpty()
        // released the node then.
        if (entry->target)
            released.push_back(std::move(entry->target));
        delete entry;
    }
    mEntries.resize(kept);
    // By now the list and map hold live entries alone, so node destructors that call back into the
    // manager meet no deleted entry.
    released.clear();
}

} // namespace eng
