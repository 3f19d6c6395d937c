#pragma once

#include "engine/base/Ref.h"

namespace eng {

class Node;

// Something that changes a node over time. Started on a node with Node::runAction, which hands
// it to the action manager; the manager steps it every frame until it is done and then stops it.
// One action object runs on one node at a time.
class Action : public Ref {
public:
    // The node the action runs on; nullptr before start and after stop. Not retained by the
    // action (the action manager retains it).
    Node* target() const { return mTarget; }
    int tag() const { return mTag; }
    void setTag(int tag) { mTag = tag; }

    // Called when the action starts on `target`, and again on every restart by a repeat.
    virtual void startWithTarget(Node* target);
    // Called once when the action ends or is stopped early.
    virtual void stop();
    // Advances by `dtSeconds`. Returns the part of it left unused because the action finished
    // within this step (0 while it goes on), so a repeat hands that time on without drift.
    virtual float step(float dtSeconds) = 0;
    virtual bool isDone() const = 0;
    // No target: not started yet, or stopped (perhaps by a call-back inside this very step, after
    // which composites touch their parts no more).
    bool isStopped() const { return mTarget == nullptr; }

protected:
    Action() = default;

private:
    Node* mTarget = nullptr;
    int mTag = -1;
};

} // namespace eng
