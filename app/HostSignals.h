// Stopping the host from outside: SIGTERM, SIGHUP and SIGINT end the run as "quit" does.
#pragma once

// Installs the handlers once, before anything the run must clean up is made. A stop signal
// only records itself: the host's loops see it between frames, end the game and remove what
// the run made (the --fresh folder with its key store) on the ordinary way out. A second
// signal of the same kind while that goes on ends the process at once.
void installStopSignals();

// The signal that asked the host to stop, or 0.
[[nodiscard]] int stopSignal();
// A descriptor that turns readable once a stop signal came, for a poll that would otherwise
// wait on standard input for ever; -1 before installStopSignals.
[[nodiscard]] int stopSignalDescriptor();
