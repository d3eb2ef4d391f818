/*
 * Turns SIGINT, SIGTERM and SIGHUP into a flag that the program polls, the handler doing no more
 * than one store.
 */
#include "platform/StopRequests.h"

#include <csignal>
#include <initializer_list>

namespace platform {

namespace {

volatile std::sig_atomic_t caught = 0;

void OnStop(int signal) { caught = signal; }

} // namespace

void CatchStopRequests()
{
    struct sigaction action = {};
    action.sa_handler = OnStop;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
}

const char16_t* StopRequested(int* exitCode)
{
    // Read once, so that code and name agree even if another signal lands meanwhile; SIGINT (2)
    // gives 130.
    const int signal = caught;
    *exitCode = 128 + signal;
    switch (signal) {
    case 0: return nullptr;
    case SIGINT: return u"SIGINT";
    case SIGTERM: return u"SIGTERM";
    default: return u"SIGHUP";
    }
}

} // namespace platform
