#pragma once

#include "engine/actions/ActionInstant.h"

#include <functional>

namespace eng {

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
