/*
 * Keeps one control pointer per thread, which SolveControlScope swaps in and later puts back;
 * polls and step reports read it, and do nothing while it is null.
 */
#include "solver/SolveControl.h"

namespace vadro {

namespace detail {

thread_local const SolveControl* t_solveControl = nullptr;

void ThrowSolveCancelled()
{
    throw SolveCancelled();
}

} // namespace detail

const char* SolveCancelled::what() const noexcept
{
    return "solve cancelled";
}

SolveControlScope::SolveControlScope(const SolveControl& control) : m_outer(detail::t_solveControl)
{
    detail::t_solveControl = &control;
}

SolveControlScope::~SolveControlScope()
{
    detail::t_solveControl = m_outer;
}

void ReportSolveStep(SolveStep step, int index, int count)
{
    // Polled first, so a cancelled solve throws before its next step is announced.
    PollSolveCancel();
    const SolveControl* control = detail::t_solveControl;
    if (control && control->progress)
        control->progress(SolveProgress{step, index, count});
}

} // namespace vadro
