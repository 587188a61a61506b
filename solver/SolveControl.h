#pragma once
// Stopping a long solve from outside, and hearing which step it is at.
//
// The engine and the procedures stay synchronous. A caller that runs them
// where someone may want them stopped (a worker thread of the desktop
// program, vadro-solve under Ctrl+C) installs a SolveControl for the solves
// of its own thread with a SolveControlScope:
//   - cancel: polled every few pivots of the simplex engine (the exact one
//     included) and between the procedure's LPs; once it reads true,
//     PollSolveCancel throws SolveCancelled, which unwinds the whole solve.
//     Whatever the solve would have returned is then simply not there: the
//     caller discards it. The thread's kept tableaux are rebuilt by the next
//     solve, so a cancelled one leaves nothing behind.
//   - progress: called, on the solving thread, as each step begins.
// Without a scope (every caller that does not ask for it) nothing is polled
// or reported, and no result changes: polling reads a flag and computes
// nothing the engine uses.
//
// The control reaches the engine through the thread rather than through
// every signature between the command and the pivot loop: the same LPs are
// solved by the procedure, the analysis, the conflict search, the marginal
// values, the reference levels and the exact re-solve.
#include <atomic>
#include <exception>
#include <functional>

namespace vadro {

enum class SolveStep {
    Objective,  // one objective alone: index 1..count
    Relaxed,    // the relaxed problem of a single objective
    Combined,   // the combined problem (maximise λ)
    Pareto,     // the Pareto second phase of the analysis
    Conflict,   // the search for constraints that cannot hold together
    Marginal,   // the marginal values' solve
    Exact,      // the exact rational re-solve
    Frontier,   // the trade-off frontier sweep: index 1..count
};

struct SolveProgress {
    SolveStep step = SolveStep::Objective;
    int index = 0; // 1-based where the step counts, else 0
    int count = 0;

    bool operator==(const SolveProgress&) const = default;
};

struct SolveControl {
    const std::atomic<bool>* cancel = nullptr;
    std::function<void(const SolveProgress&)> progress;
};

class SolveCancelled : public std::exception {
public:
    const char* what() const noexcept override;
};

// Installs control for this thread's solves while it lives; scopes nest.
class SolveControlScope {
public:
    explicit SolveControlScope(const SolveControl& control);
    ~SolveControlScope();
    SolveControlScope(const SolveControlScope&) = delete;
    SolveControlScope& operator=(const SolveControlScope&) = delete;

private:
    const SolveControl* m_outer;
};

namespace detail {
extern thread_local const SolveControl* t_solveControl;
[[noreturn]] void ThrowSolveCancelled();
} // namespace detail

// Throws SolveCancelled when this thread's control asks the solve to stop.
inline void PollSolveCancel()
{
    const SolveControl* control = detail::t_solveControl;
    if (control && control->cancel && control->cancel->load(std::memory_order_relaxed))
        detail::ThrowSolveCancelled();
}

// Polls, then tells this thread's control that step begins.
void ReportSolveStep(SolveStep step, int index = 0, int count = 0);

} // namespace vadro
