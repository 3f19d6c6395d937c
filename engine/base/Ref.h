#pragma once

// Ownership of engine objects, said once for the whole engine:
// - Every engine object derives from Ref and carries an intrusive reference count that starts at 1.
// - Factories (`create...`, eng::create<T>) return autoreleased objects: the AutoreleasePool
//   releases them at the end of the current frame unless somebody retained them meanwhile.
// - A parent node retains its children, the director its scenes, the action manager its running
//   actions and their targets, a cache the objects it caches.
// - Inside the engine, a member or local that owns a reference is an eng::RefPtr (RefPtr.h).
// - Everywhere else a raw pointer to an engine object is non-owning. Game code never deletes one.
// Engine objects are not copyable.

#include <utility>

namespace eng {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    // Drops one reference; the object deletes itself when the count reaches zero.
    void release();
    // Hands one reference to the current AutoreleasePool, which releases it at the end of the frame.
    Ref* autorelease();

    unsigned refCount() const { return mRefCount; }

protected:
    Ref() = default;
    virtual ~Ref();

private:
    unsigned mRefCount = 1;
};

// One-step construction, for objects whose constructor cannot fail (actions): inside a class's
// own create(), `return autoreleased(new T(args...));`.
template <class T>
T* autoreleased(T* object)
{
    object->autorelease();
    return object;
}

// The usual two-step construction: `new T`, then `init(args...)`. Returns the object autoreleased,
// or nullptr (and nothing leaked) when init fails.
template <class T, class... Args>
T* create(Args&&... args)
{
    T* object = new T();
    if (!object->init(std::forward<Args>(args)...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

// The same with another init function: createWith<Menu>(&Menu::initWithArray, items).
template <class T, class Init, class... Args>
T* createWith(Init init, Args&&... args)
{
    T* object = new T();
    if (!(object->*init)(std::forward<Args>(args)...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace eng
