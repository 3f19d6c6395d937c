#pragma once

#include "engine/actions/ActionInstant.h"

#include <functional>

namespace eng {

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

} // namespace eng
