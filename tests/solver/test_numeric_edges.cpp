// Problems on which the engine's numerical safeguards decide the outcome:
// the relative noise bound of a negative right-hand side, the floor of 1.0
// under a column's largest entry, every row of the column counted in that
// largest entry, and the level below which a row cannot drive an artificial
// out. Each outcome is what the engine gives with the safeguard in place.
#include <gtest/gtest.h>

#include <cmath>

#include "problem_builder.h"
#include "check/ExactSolve.h"

using namespace vadro_test;

namespace {

struct EdgeCase {
    const char* name;
    ProblemData problem;
    std::vector<int> statuses; // per objective, then combined (absent after an early stop)
    double value;              // objective 1 alone, when its status is 0
};

TEST(NumericEdges, OutcomesWithTheSafeguardsInPlace)
{
    // The engine's own outcomes: no exact re-solve of a failed check.
    SetExactFallbackTimeLimitForTest(std::chrono::milliseconds(0));
    const std::vector<EdgeCase> cases = {
        // 4.7 x1 + 7.7 x2 = 8373635318.6: eliminating leaves rounding of a
        // size relative to the terms, far above 1e-9 in absolute terms.
        {"noise relative to the step",
         {{{kMax, {3.54, 3.67}}}, {{{0, -7.76}, kLe, 623052447.1, 0}, {{4.7, 7.7}, kApprox, 8373635318.6, 0}}},
         {0, 2},
         3.54 * 8373635318.6 / 4.7},
        // 5e-11 is below 1e-9 of the column's largest entry, which is at
        // least 1.0: not a pivot; the pivot on 1e-3 then leaves row 1 at
        // -5e-8, which is no rounding.
        {"column largest starts at 1.0", {{{kMax, {1, 0}}}, {{{5e-11, 1}, kLe, 0, 0}, {{1e-3, 0}, kLe, 1, 0}}}, {3}, 0},
        // The largest entry 1e6 is in the last row: 5e-4 is below 1e-9 of it.
        {"every row in the column largest", {{{kMax, {1, 0}}}, {{{5e-4, 1}, kLe, 0, 0}, {{1e6, 0}, kLe, 1e6, 0}}}, {3}, 0},
        // The second row is three times the first up to rounding: its
        // leftover entries are below 1e-9, so it is dependent, not a pivot.
        {"dependent up to rounding", {{{kMax, {1, 1}}}, {{{0.1, 0.7}, kApprox, 0.3, 0}, {{0.3, 2.1}, kApprox, 0.9, 0}}},
         {0, 2},
         3},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto solver = SolveSpec(c.problem);
        const SolverResult& r = solver->m_result;
        for (std::size_t k = 0; k < c.statuses.size(); ++k)
            EXPECT_EQ(r.nStatus[k], c.statuses[k]) << "status " << k;
        if (r.nStatus[0] == 0) {
            double value = 0.0;
            for (std::size_t j = 0; j < c.problem.objectives[0].c.size(); ++j)
                value += c.problem.objectives[0].c[j] * r.dObjX[0][j];
            EXPECT_NEAR(value, c.value, 1e-9 * std::max(1.0, std::fabs(c.value)));
            EXPECT_TRUE(solver->m_certificate.verified);
        }
    }
    SetExactFallbackTimeLimitForTest(std::chrono::milliseconds(-1));
}

} // namespace
