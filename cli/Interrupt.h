#pragma once
// Ctrl+C (SIGINT) and SIGTERM during a solve: the signal only raises a flag,
// which the solve polls (solver/SolveControl.h); the solve then unwinds,
// removing a staged OUT, and vadro-solve ends with 128 + the signal's number.
// A second signal of the same kind ends the program the default way at once.
#include <atomic>

namespace vadro::cli {

// Installs the handlers for SIGINT and SIGTERM (main() only).
void InstallInterruptHandlers();

// Raised by the handlers; the solve's cancellation flag.
std::atomic<bool>& InterruptFlag();

// 128 + the number of the signal that raised the flag (130 for SIGINT, 143
// for SIGTERM).
int InterruptExitStatus();

// Tests: raises the flag as signal would, or lowers it (signal 0).
void SetInterruptForTest(int signal);

} // namespace vadro::cli
