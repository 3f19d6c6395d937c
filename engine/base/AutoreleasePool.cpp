/*
 * Collects references handed over for a later release and drops them batch by batch, oldest first.
 */
#include "engine/base/AutoreleasePool.h"

#include "engine/base/Ref.h"

#include <algorithm>

namespace eng {

AutoreleasePool& AutoreleasePool::shared()
{
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* object)
{
    mObjects.push_back(object);
}

void AutoreleasePool::drain()
{
    while (!mObjects.empty()) {
        // Releasing can run destructors that call add(); swapping into a local batch first keeps
        // this loop's iterators valid.
        std::vector<Ref*> batch;
        batch.swap(mObjects);
        for (Ref* object : batch)
            object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const
{
    return std::find(mObjects.begin(), mObjects.end(), object) != mObjects.end();
}

} // namespace eng
