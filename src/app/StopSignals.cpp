/*
 * Records the last stop signal in a flag that the program polls.
 */
#include "app/StopSignals.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace {

volatile std::sig_atomic_t stopSignal = 0;

extern "C" void onStopSignal(int signal) {
    stopSignal = signal;
}

}  // namespace

void StopSignals::Install() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // System calls that a signal interrupts are restarted where possible, instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaction(s, &action, nullptr);
}

bool StopSignals::Requested() {
    return stopSignal != 0;
}

int StopSignals::Which() {
    return stopSignal;
}
