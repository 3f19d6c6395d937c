/*
 * Keeps one process-wide pointer to the most recently created application object, and launches in
 * two steps where the second is skipped if the first fails.
 */
#include "engine/base/Application.h"

#include "engine/base/Log.h"

namespace eng {
namespace {
Application* sApplication = nullptr;
} // namespace

Application::Application()
{
    if (sApplication)
        logWarning("a second application object was created; it replaces the first as the shared one");
    sApplication = this;
}

Application::~Application()
{
    // A replaced application that dies later must not clear its successor's registration.
    if (sApplication == this)
        sApplication = nullptr;
}

Application* Application::shared()
{
    return sApplication;
}

bool Application::initInstance()
{
    return true;
}

void Application::applicationDidChangeWindowSize(float) {}

bool Application::launch()
{
    return initInstance() && applicationDidFinishLaunching();
}

} // namespace eng
