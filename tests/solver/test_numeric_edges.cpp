// Problems on which the engine's numerical safeguards decide the outcome:
// the relative noise bound of a negative right-hand side, the floor of 1.0
// under a column's largest entry, every row of the column counted in that
// largest entry, and the level below which a row cannot drive an artificial
// out. Each outcome is what the engine gives with the safeguard in place.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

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

// One LP of rows a_i . x <= b_i, maximising cost . x, solved by the engine
// alone; the row that holds x1 at the end.
int RowHoldingX1(const std::vector<std::vector<double>>& a, const std::vector<double>& b,
                 const std::vector<double>& cost, int* status)
{
    auto t = std::make_unique<LpTableau>();
    const int rows = static_cast<int>(a.size()), cols = static_cast<int>(cost.size());
    t->Reserve(rows, cols);
    t->nRows = rows;
    t->nCols = cols;
    for (int j = 0; j < cols; ++j)
        t->dCost[j] = cost[j];
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < cols; ++j)
            t->dA[i][j] = a[i][j];
        t->dB[i] = b[i];
        t->nRowType[i] = 0;
    }
    *status = CSolve::TwoPhaseSolve(*t);
    for (int i = 0; i < t->nRows; ++i)
        if (t->nBasis[i] == 0)
            return i;
    return -1;
}

// The ratio test's rules where a choice is close: the lowest row on a tie,
// -0.0 tied with 0.0, and a ratio that overflows to +infinity still a bound
// (the row takes part; nothing smaller beats it).
TEST(NumericEdges, RatioTestTiesAndInfiniteRatios)
{
    struct RatioCase {
        const char* name;
        std::vector<std::vector<double>> a;
        std::vector<double> b;
        int status;
        int row;
    };
    const std::vector<RatioCase> cases = {
        {"tie: the lowest row", {{2, 1}, {1, 0}, {1, 1}}, {4, 2, 7}, 0, 0},
        {"tie after a row that takes no part", {{-1, 1}, {3, 0}, {1, 0}}, {1, 6, 2}, 0, 1},
        {"-0.0 ties with 0.0", {{1, 0}, {1, 0}}, {0.0, -0.0}, 0, 0},
        {"-0.0 first", {{1, 0}, {1, 0}}, {-0.0, 0.0}, 0, 0},
        {"a ratio of +infinity is a bound", {{1e-8, 0}, {-1, 0}}, {1e301, 1}, 0, 0},
        {"no row bounds x1", {{-1, 0}, {0, 1}}, {1, 1}, 2, -1},
    };
    for (const RatioCase& c : cases) {
        int status = -1;
        const int row = RowHoldingX1(c.a, c.b, {1, 0}, &status);
        EXPECT_EQ(status, c.status) << c.name;
        if (c.status != 2) {
            EXPECT_EQ(row, c.row) << c.name;
        }
    }
}

} // namespace
