#pragma once

#include <vector>

namespace eng {

class Ref;

// Holds one reference of every autoreleased object until drain(), which the director calls at the
// end of every frame. Objects released by drain() may autorelease others; those are drained too.
class AutoreleasePool {
public:
    static AutoreleasePool& shared();

    void add(Ref* object);
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return mObjects.size(); }

private:
    AutoreleasePool() = default;
    std::vector<Ref*> mObjects;
};

} // namespace eng
