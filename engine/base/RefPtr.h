#pragma once

// RefPtr<T>: a member or local that keeps an engine object alive says so by its type. Copying
// retains, destruction and reassignment release; moving hands the reference on. Engine code
// uses it for what it owns; pointers handed to and from the game stay plain and non-owning
// (Ref.h says who owns what).

#include <cstddef>
#include <utility>

namespace eng {

template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // Retains `object`, which may be null.
    RefPtr(T* object) : mObject(object)
    {
        if (mObject)
            mObject->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.mObject) {}
    RefPtr(RefPtr&& other) noexcept : mObject(std::exchange(other.mObject, nullptr)) {}
    ~RefPtr()
    {
        if (mObject)
            mObject->release();
    }
    // By value: the new object is retained before the old one is released, so assigning an
    // object to the handle that holds it is safe.
    RefPtr& operator=(RefPtr other) noexcept
    {
        std::swap(mObject, other.mObject);
        return *this;
    }

    // Takes over a reference the caller holds already (a `new T` not autoreleased).
    static RefPtr adopt(T* object)
    {
        RefPtr handle;
        handle.mObject = object;
        return handle;
    }

    T* get() const { return mObject; }
    T* operator->() const { return mObject; }
    T& operator*() const { return *mObject; }
    explicit operator bool() const { return mObject != nullptr; }

    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.mObject == b.mObject; }
    friend bool operator!=(const RefPtr& a, const RefPtr& b) { return a.mObject != b.mObject; }

private:
    T* mObject = nullptr;
};

} // namespace eng
