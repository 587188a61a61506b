/*
 * Turns SIGINT and SIGTERM into a flag the solve can poll, and keeps the signal's number for the
 * exit status.
 */
#include "cli/Interrupt.h"

#include <csignal>

namespace vadro::cli {
namespace {

std::atomic<bool> g_interrupted{false};
volatile std::sig_atomic_t g_signal = 0;

static_assert(std::atomic<bool>::is_always_lock_free, "the flag is raised inside a signal handler");

extern "C" void OnInterrupt(int signal)
{
    // The number goes in before the flag, so whoever sees the flag raised finds the number already
    // set.
    g_signal = signal;
    g_interrupted.store(true);
}

} // namespace

void InstallInterruptHandlers()
{
    struct sigaction action = {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    // A second Ctrl+C, should the first not be heard, ends the program at once.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

std::atomic<bool>& InterruptFlag()
{
    return g_interrupted;
}

int InterruptExitStatus()
{
    // With no signal recorded this falls back to SIGINT: 128 + 2 = 130.
    return 128 + (g_signal != 0 ? static_cast<int>(g_signal) : SIGINT);
}

void SetInterruptForTest(int signal)
{
    g_signal = signal;
    g_interrupted.store(signal != 0);
}

} // namespace vadro::cli
