// Numerically hard problems that once got wrong answers, each with its
// answer in exact arithmetic: what CSolve reports now, and that the exact
// re-solve (ExactSolve.h) gives the same.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "exact_comparison.h"
#include "problem_builder.h"
#include "check/ExactSolve.h"
#include "analysis/ResultAnalysis.h"

using namespace vadro_test;

namespace {

struct HardProblem {
    const char* name;
    bool exactly; // answered by the exact re-solve (the engine's own answer failed its check)
    ProblemData problem;
    std::vector<int> statuses;   // each objective alone, then the combined problem (when reached)
    double satisfaction;         // NAN: not checked
    std::vector<double> x;       // empty: not checked
    std::vector<double> stretch; // empty: not checked
    // The Pareto check (combined status 0 only); for Dominated, the second point.
    vadro::ParetoOutcome pareto = vadro::ParetoOutcome::NotRun;
    std::vector<double> secondPoint = {};
};

std::vector<HardProblem> HardProblems()
{
    using vadro::ParetoOutcome;
    return {
        // Stretch values of 1e-9: a right-hand-side clamp of 1e-9 x |step|
        // accepted a violation of 10 D and said lambda 0.999989.
        {"tiny stretch",
         true,
         {{{kMax, {2.42, 0.8, 8.82}}},
          {{{0, 6.69, 0}, kApprox, 152.4896, 1e-9}, {{0.64, 0.35, 5.29}, kLe, 215.6821, 1e-9}}},
         {0, 0},
         0.5,
         {},
         {},
         ParetoOutcome::Efficient},
        // 1e-10 x1 <= 1e-10 means x1 <= 1; a ratio-test floor of 1e-9 dropped the row.
        {"tiny coefficients",
         true,
         {{{kMax, {1, 0}}}, {{{1e-10, 0}, kLe, 1e-10, 0}, {{1, 0}, kLe, 5, 1}}},
         {0, 0},
         5.0,
         {1, 0},
         {},
         ParetoOutcome::Efficient},
        // x1 <= x2 in coefficients of 1e-11, dropped the same way.
        {"tiny coefficients, x1 <= x2",
         true,
         {{{kMax, {1, 0}}}, {{{1e-11, -1e-11}, kLe, 0, 0}, {{0, 1}, kLe, 3, 1}}},
         {0, 0},
         0.5,
         {3.5, 3.5},
         {1},
         ParetoOutcome::Efficient},
        // x2's 1e-7 against x1's 1000 bounds x2 by 1e7: not unbounded. One
        // objective with D = 0 has stretch 0, so the combined problem leaves
        // lambda free, as it does for every such problem.
        {"bounded taken for unbounded",
         true,
         {{{kMax, {1000, 1}}}, {{{1000, 1e-7}, kLe, 1, 0}}},
         {0, 2},
         NAN,
         {0, 1e7},
         {0}},
        // The crisp optimum is 1 (x1 <= 1 from 1e-4 x1 <= 1e-4).
        {"solvable refused, one objective",
         true,
         {{{kMax, {1, 0}}}, {{{1e-4, 0}, kLe, 1e-4, 0}, {{1e6, 0}, kLe, 1e7, 0}}},
         {0, 2},
         NAN,
         {1, 0},
         {0}},
        {"solvable refused, huge stretch",
         true,
         {{{kMax, {1, 1}}}, {{{1, 1}, kLe, 4, 0.5}, {{1, 0}, kLe, 3, 2e9}}},
         {0, 0},
         0.5,
         {4.25, 0},
         {0.5},
         ParetoOutcome::Efficient},
        // Both objectives alone reach the same values; their stretch factors
        // came out near 1e-15 and held lambda at 1 with degrees 1.667 and
        // 1.714 called binding. A stretch of rounding size is 0.
        {"noise taken for a stretch",
         false,
         {{{kMin, {6.57, 0, -1.47, -4.48}}, {kMin, {8.08, -8.01, -9.54, 3.15}}},
          {{{9.29, 7.18, 0, 9.73}, kGe, 131.9205, 0},
           {{1.08, 3.64, 7.47, 8.11}, kLe, 81.0669, 0.53},
           {{-1.56, 0, -1.99, 3.65}, kApprox, 5.2346, 0},
           {{3.38, 3.05, -3.38, 0}, kLe, 55.716, 0},
           {{4.24, 4.21, 0, 0}, kLe, 37.4805, 3.24}}},
         {0, 0, 0},
         1.0,
         {6.442462, 2.414361, 2.637077, 5.625376},
         {0, 0},
         ParetoOutcome::Efficient},
        // Objective 1 has stretch 0; x = (0.5, 2) keeps lambda and the other
        // objectives and raises it, so (0, 2) is not efficient.
        {"Pareto: a gain in an objective of stretch 0",
         false,
         {{{kMax, {1, 0}}, {kMax, {0, 1}}, {kMin, {0, 1}}}, {{{1, 0}, kLe, 0, 1}, {{0, 1}, kLe, 4, 0}}},
         {0, 0, 0, 0},
         0.5,
         {0, 2},
         {0, 4, 4},
         ParetoOutcome::Dominated,
         {0.5, 2}},
        // Right-hand sides near 5e8: the second phase once ended "条件多余".
        {"Pareto: huge right-hand sides",
         true,
         {{{kMin, {-5.19, -9.84}, 0, 0.23}},
          {{{2.9, 1.51}, kLe, 459306601.75, 1000}, {{6.86, 0}, kApprox, 167175730.4, 1000}},
          kObjStretch},
         {0, 0},
         NAN,
         {},
         {0.23},
         ParetoOutcome::Efficient},
    };
}

TEST(HardProblems, ReportTheirExactAnswers)
{
    for (const HardProblem& c : HardProblems()) {
        SCOPED_TRACE(c.name);
        CProblemRecord record;
        FillRecord(c.problem, record);
        const auto solve = std::make_unique<CSolve>(record);
        const SolverResult& r = solve->m_result;
        const auto exact = std::make_unique<SolverResult>();
        const ExactSolveOutcome outcome = ExactSolve(record, *exact);
        ASSERT_TRUE(outcome.finished);
        EXPECT_TRUE(solve->m_certificate.verified);
        EXPECT_EQ(solve->m_certificate.exact, c.exactly);
        const int k = r.nObjCount;
        const bool reached = static_cast<int>(c.statuses.size()) > k;
        EXPECT_EQ(solve->m_nReturn, reached ? 0 : 1);
        EXPECT_EQ(outcome.procedureReturn, solve->m_nReturn);
        for (std::size_t l = 0; l < c.statuses.size(); ++l) {
            EXPECT_EQ(r.nStatus[l], c.statuses[l]) << "status " << l;
            EXPECT_EQ(exact->nStatus[l], c.statuses[l]) << "exact status " << l;
        }
        if (!std::isnan(c.satisfaction)) {
            EXPECT_EQ(Printed(r.dSatisfaction), Printed(c.satisfaction));
            EXPECT_EQ(Printed(exact->dSatisfaction), Printed(c.satisfaction));
        }
        // x is the combined problem's, or objective 1's alone when lambda is free.
        const double* x = c.statuses.back() == 0 ? r.dX : r.dObjX[0];
        const double* exactX = c.statuses.back() == 0 ? exact->dX : exact->dObjX[0];
        for (std::size_t j = 0; j < c.x.size(); ++j) {
            EXPECT_EQ(Printed(x[j]), Printed(c.x[j])) << "x" << j + 1;
            EXPECT_EQ(Printed(exactX[j]), Printed(c.x[j])) << "exact x" << j + 1;
        }
        for (std::size_t l = 0; l < c.stretch.size(); ++l) {
            EXPECT_EQ(Printed(r.range[l].dStretch), Printed(c.stretch[l])) << "stretch " << l + 1;
            EXPECT_EQ(r.range[l].dStretch == 0.0, c.stretch[l] == 0.0) << "stretch " << l + 1;
        }
        const vadro::ResultAnalysis a = vadro::AnalyseResult(record, r);
        EXPECT_EQ(a.pareto.outcome, c.pareto);
        for (std::size_t j = 0; j < c.secondPoint.size(); ++j) {
            ASSERT_LT(j, a.pareto.x.size());
            EXPECT_EQ(Printed(a.pareto.x[j]), Printed(c.secondPoint[j])) << "second point x" << j + 1;
        }
    }
}

} // namespace
