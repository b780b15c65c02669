#include "engine/platform/TerminationRequest.h"

#include <csignal>

namespace engine {

namespace {

// Written by the signal handler, so only a lock-free atomic type will do.
volatile std::sig_atomic_t s_signal = 0;

extern "C" void noteTermination(int signalNumber) {
    s_signal = signalNumber;
}

}  // namespace

void TerminationRequest::install() {
    struct sigaction action {};
    action.sa_handler = &noteTermination;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls resume: the frame loop, not a failed read, notices the request.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool TerminationRequest::isRequested() {
    return s_signal != 0;
}

int TerminationRequest::signalNumber() {
    return s_signal;
}

}  // namespace engine
