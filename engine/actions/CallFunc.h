#pragma once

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

} // namespace eng
