#include <signal.h>
#include <unistd.h>

#include "common/interrupted_writes.h"

namespace common {

void removeFileAtInterruption(const char* path) { ::unlink(path); }

namespace {

constexpr int InterruptingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Removes what is being written, then ends as the signal would have ended the program, so that
// the shell sees an interrupted command (status 130 for Ctrl+C).
extern "C" void removeAndEnd(int signal) {
    removeNotedTemporaryFiles();
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

}  // namespace

void removeTemporaryFilesOnInterruption() {
    struct sigaction action {};
    action.sa_handler = removeAndEnd;
    sigemptyset(&action.sa_mask);
    for (const int signal : InterruptingSignals) sigaddset(&action.sa_mask, signal);
    for (const int signal : InterruptingSignals) {
        struct sigaction previous {};
        // A signal the caller's caller chose to ignore (nohup) stays ignored.
        if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) {
            continue;
        }
        ::sigaction(signal, &action, nullptr);
    }
}

}  // namespace common
