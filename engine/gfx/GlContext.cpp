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

} // namespace

void GlContext::attach(GlProcLoader loader)
{
    currentLoader() = loader;
    GlExtensions::shared().probe();
}

void GlContext::detach()
{
    currentLoader() = nullptr;
}

bool GlContext::isCurrent()
{
    return currentLoader() != nullptr;
}

void* GlContext::procAddress(const char* name)
{
    GlProcLoader loader = currentLoader();
    return loader ? loader(name) : nullptr;
}

} // namespace eng
