#include "driver/StopSignal.h"

#include <csignal>

namespace driver {
namespace {

volatile std::sig_atomic_t gPending = 0;

void onSignal(int signal)
{
    gPending = signal;
}

} // namespace

void StopSignal::install()
{
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no SA_RESTART: a blocked read must give up and let the run stop
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int StopSignal::pending()
{
    return gPending;
}

void StopSignal::clear()
{
    gPending = 0;
}

void StopSignal::raise(int signal)
{
    onSignal(signal);
}

} // namespace driver
