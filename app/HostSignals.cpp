// The host's stop signals: a flag and a pipe that the handler writes, read by the host's loops.
#include "HostSignals.h"

#include <csignal>
#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t s_stopSignal = 0;
int s_pipe[2] = { -1, -1 };

extern "C" void onStopSignal(int signal)
{
    s_stopSignal = signal;
    if (s_pipe[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(s_pipe[1], &byte, 1);
    }
}

} // namespace

void installStopSignals()
{
    if (s_pipe[0] >= 0)
        return;
    if (::pipe2(s_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        s_pipe[0] = s_pipe[1] = -1;
    struct sigaction action { };
    action.sa_handler = onStopSignal;
    // A second one is not caught again: whoever sends it wants the process gone now.
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int signal : { SIGTERM, SIGHUP, SIGINT })
        ::sigaction(signal, &action, nullptr);
}

int stopSignal()
{
    return s_stopSignal;
}

int stopSignalDescriptor()
{
    return s_pipe[0];
}
