/*
 * Counts references in place and deletes the object at zero; autorelease() leaves the count alone
 * and only defers one release.
 */
#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"

#include <cassert>

namespace eng {

Ref::~Ref() = default;

void Ref::retain()
{
    assert(mRefCount > 0 && "retain on a released object");
    ++mRefCount;
}

void Ref::release()
{
    assert(mRefCount > 0 && "release on a released object");
    // Nothing may touch the object after this line, since it may be gone.
    if (--mRefCount == 0)
        delete this;
}

Ref* Ref::autorelease()
{
    AutoreleasePool::shared().add(this);
    return this;
}

} // namespace eng
