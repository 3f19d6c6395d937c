#pragma once

// Call-backs, each called once when the action runs: with no argument (CallFunc), with the node
// (CallFuncN), with the node and a data pointer given at creation (CallFuncND).

#include "engine/actions/ActionInstant.h"

#include <functional>

namespace eng {

// Calls `callback` once, e.g. at the end of a sequence.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> callback);

protected:
    void fire() override;

private:
    explicit CallFunc(std::function<void()> callback) : mCallback(std::move(callback)) {}

    std::function<void()> mCallback;
};

// Calls `callback` once with the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> callback);

protected:
    void fire() override;

private:
    explicit CallFuncN(std::function<void(Node*)> callback) : mCallback(std::move(callback)) {}

    std::function<void(Node*)> mCallback;
};

// Calls `callback` once with the node the action runs on and the `data` pointer given at
// creation. The data is not owned; whoever passes it keeps it alive until the call.
class CallFuncND : public ActionInstant {
public:
    static CallFuncND* create(std::function<void(Node*, void*)> callback, void* data);

    void* data() const { return mData; }

protected:
    void fire() override;

private:
    CallFuncND(std::function<void(Node*, void*)> callback, void* data) : mCallback(std::move(callback)), mData(data) {}

    std::function<void(Node*, void*)> mCallback;
    void* mData; // the caller's; handed to the call-back, never freed here
};

} // namespace eng
