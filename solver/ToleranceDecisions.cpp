/*
 * Counts noted decisions separately per thread, so a reset on one leaves the others alone.
 */
#include "solver/ToleranceDecisions.h"

namespace vadro {
namespace {
thread_local int t_decisions = 0;
} // namespace

void NoteToleranceDecision()
{
    ++t_decisions;
}

int ToleranceDecisions()
{
    return t_decisions;
}

void ResetToleranceDecisions()
{
    t_decisions = 0;
}

} // namespace vadro
