// Failure paths of the engine that must not end in a wrong status or in an
// unfinished tableau reported as an optimum.
#include <gtest/gtest.h>

#include "problem_builder.h"

using namespace vadro_test;

namespace {

// Phase 1 ties rows 0 and 1 for x1, so row 0 leaves and the artificial of
// row 1 stays basic at level zero. Driving it out through an already basic
// column would change nothing; it must leave through a surplus column.
TEST(EngineFailurePaths, LevelZeroArtificialIsDrivenOut)
{
    const EngineRun run = SolveObjectiveAlone({{{kMax, {1, 1}}}, {{{1, 1}, kLe, 2}, {{1, 1}, kGe, 2}}});
    ASSERT_EQ(run.status, 0);
    EXPECT_DOUBLE_EQ(run.x[0] + run.x[1], 2.0);
}

// Both rows carry artificials; the second becomes a copy of the first once
// the first is pivoted, so no column can drive its artificial out: the row
// is dependent, is dropped, and the optimum is found on the first row.
TEST(EngineFailurePaths, LevelZeroArtificialWithoutPivotIsADependentRow)
{
    const EngineRun run = SolveObjectiveAlone({{{kMax, {1, 1}}}, {{{1, 1}, kApprox, 2}, {{3, 3}, kApprox, 6}}});
    ASSERT_EQ(run.status, 0);
    EXPECT_DOUBLE_EQ(run.x[0] + run.x[1], 2.0);
}

// Pivoting on x2 leaves 0.7 - 0.3 * (0.7 / 0.3) at about -1e-16 in row 1:
// rounding noise, not a negative right-hand side.
TEST(EngineFailurePaths, RoundingLevelNegativeRhsIsZero)
{
    const EngineRun run = SolveObjectiveAlone({{{kMin, {1, 1}}}, {{{-1, 0.3}, kGe, 0.7}, {{0, 0.3}, kLe, 0.7}}});
    ASSERT_EQ(run.status, 0);
    EXPECT_NEAR(run.x[0], 0.0, 1e-12);
    EXPECT_NEAR(run.x[1], 0.7 / 0.3, 1e-12);
}

// The entry 1e-15 of x1 in row 1 is below the pivot tolerance, so the ratio
// test ignores row 1 and the pivot drives its right-hand side to about -9e-7.
// Phase 2 stops there; the tableau is unfinished and no optimum.
TEST(EngineFailurePaths, PhaseTwoStopIsNoOptimum)
{
    const EngineRun run = SolveObjectiveAlone({{{kMax, {1, 0}}}, {{{1, 1}, kLe, 1e9}, {{1e-15, 1}, kLe, 1e-7}}});
    EXPECT_EQ(run.status, 3);
}

// The relaxed problem (x1 <= 3 - 5 is infeasible) has no solution, so the
// stretch factor comes from an unfinished tableau; the combined problem,
// which does reach an optimum of its own, takes the relaxed status.
TEST(EngineFailurePaths, RelaxedStatusCarriesIntoCombinedStatus)
{
    const auto solver = SolveSpec({{{kMax, {0, 1}}}, {{{1, 0}, kLe, 3, -5}, {{0, 1}, kLe, 4, 1}}});
    const SolverResult& r = solver->m_result;
    EXPECT_EQ(r.nStatus[0], 0);
    EXPECT_EQ(r.nStatus[1], 1);
    EXPECT_EQ(solver->m_nReturn, 0);
}

} // namespace
