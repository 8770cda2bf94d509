#include "QuitSignals.h"

#include <signal.h>

namespace {

volatile sig_atomic_t received = 0;

void Note(int signal) {
    if (received != 0) {
        // A second request: the player means it.
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        return;
    }
    received = signal;
}

}  // namespace

void QuitSignals::Install() {
    struct sigaction action {};
    action.sa_handler = Note;
    sigemptyset(&action.sa_mask);
    // Reads and writes interrupted by the signal go on as if nothing happened.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool QuitSignals::Requested() {
    return received != 0;
}

const char* QuitSignals::Name() {
    switch (received) {
        case SIGTERM:
            return "SIGTERM";
        case SIGINT:
            return "SIGINT";
        default:
            return "";
    }
}
