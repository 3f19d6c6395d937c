#pragma once

#include <cstddef>

// A small reference-counted pointer: the object pointer plus a separately allocated count.
// Every board cell of one figure holds a copy, so the block lives until its last cell lets go.
// Code that works on a cell's block takes a local copy first, so clearing the cell during the
// work cannot destroy the block under it.
template <class T>
class my_shared_ptr {
public:
    my_shared_ptr() = default;

    // Takes ownership of a new object; a null pointer gives an empty pointer. Not explicit, so a
    // fresh block can be written straight into a cell: cell = TileBlock::tile().
    my_shared_ptr(T* object)
    {
        if (object) {
            mObject = object;
            mCount = new int(1);
        }
    }

    my_shared_ptr(const my_shared_ptr& other) : mObject(other.mObject), mCount(other.mCount)
    {
        if (mCount)
            ++*mCount;
    }

    my_shared_ptr& operator=(const my_shared_ptr& other)
    {
        if (this != &other) {
            // Take the new reference before dropping the old one: both may share one object.
            if (other.mCount)
                ++*other.mCount;
            reset();
            mObject = other.mObject;
            mCount = other.mCount;
        }
        return *this;
    }

    ~my_shared_ptr() { reset(); }

    // Drops this reference; the last one destroys the object and its count.
    // Members are cleared before the delete, so an object whose destructor reaches back to this
    // pointer finds it already empty.
    void reset()
    {
        T* object = mObject;
        int* count = mCount;
        mObject = nullptr;
        mCount = nullptr;
        if (count && --*count == 0)
            destroy(object, count);
    }

    // Null whenever no count is held, whatever the object pointer says.
    T* get() const { return mCount ? mObject : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // Number of pointers sharing the object; 0 when empty.
    int use_count() const { return mCount ? *mCount : 0; }

    // Compared by the object they yield. The raw-pointer forms exist so that a comparison never
    // wraps the raw pointer in a temporary owner that would delete the object.
    friend bool operator==(const my_shared_ptr& a, const my_shared_ptr& b) { return a.get() == b.get(); }
    friend bool operator!=(const my_shared_ptr& a, const my_shared_ptr& b) { return a.get() != b.get(); }
    friend bool operator==(const my_shared_ptr& a, const T* b) { return a.get() == b; }
    friend bool operator!=(const my_shared_ptr& a, const T* b) { return a.get() != b; }
    friend bool operator==(const T* a, const my_shared_ptr& b) { return a == b.get(); }
    friend bool operator!=(const T* a, const my_shared_ptr& b) { return a != b.get(); }
    friend bool operator==(const my_shared_ptr& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator!=(const my_shared_ptr& a, std::nullptr_t) { return a.get() != nullptr; }
    friend bool operator==(std::nullptr_t, const my_shared_ptr& b) { return b.get() == nullptr; }
    friend bool operator!=(std::nullptr_t, const my_shared_ptr& b) { return b.get() != nullptr; }

private:
    // Out of line: inlined, GCC's use-after-free check cannot tell that two pointers sharing one
    // count never both see it reach zero, and warns.
    [[gnu::noinline]] static void destroy(T* object, int* count)
    {
        delete object;
        delete count;
    }

    T* mObject = nullptr;
    int* mCount = nullptr;
};
