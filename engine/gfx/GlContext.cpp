/*
 * Holds the host's loader, whose presence stands for a current context, and a counter that moves
 * when GL state may have changed. Both are function-local statics, shared by all callers.
 */
#include "engine/gfx/GlContext.h"

#include "engine/gfx/GlExtensions.h"

namespace eng {
namespace {

// The host's loader while its context is current, null otherwise. Main thread only.
GlProcLoader& currentLoader()
{
    static GlProcLoader loader = nullptr;
    return loader;
}

unsigned& changeCount()
{
    static unsigned count = 0;
    return count;
}

} // namespace

void GlContext::attach(GlProcLoader loader)
{
    currentLoader() = loader;
    stateChangedElsewhere();
    // Must follow the loader's assignment, because probe asks isCurrent and finds entry points
    // through procAddress.
    GlExtensions::shared().probe();
}

void GlContext::detach()
{
    // Probed extension pointers stay set, so code that frees GL objects must ask isCurrent as
    // well.
    currentLoader() = nullptr;
}

bool GlContext::isCurrent()
{
    return currentLoader() != nullptr;
}

void GlContext::stateChangedElsewhere()
{
    ++changeCount();
}

unsigned GlContext::stateChanges()
{
    return changeCount();
}

void* GlContext::procAddress(const char* name)
{
    GlProcLoader loader = currentLoader();
    return loader ? loader(name) : nullptr;
}

} // namespace eng
