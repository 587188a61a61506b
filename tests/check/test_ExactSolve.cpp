// The exact rational re-solve: numerically hard problems with their exact
// answers, the procedure's own examples, and agreement with the double
// engine on ordinary random problems to the digits the report prints.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../solver/problem_builder.h"
#include "../solver/exact_comparison.h"
#include "../solver/random_problems.h"
#include "check/ExactSolve.h"

using namespace vadro_test;

namespace {

struct Exact {
    ExactSolveOutcome outcome;
    std::unique_ptr<SolverResult> result = std::make_unique<SolverResult>();
};

Exact SolveExactly(const ProblemData& problem, std::chrono::milliseconds limit = kExactSolveTimeLimit)
{
    CProblemRecord record;
    FillRecord(problem, record);
    Exact exact;
    exact.outcome = ExactSolve(record, *exact.result, limit);
    return exact;
}

struct HardCase {
    const char* name;
    ProblemData problem;
    std::vector<int> statuses;     // each objective alone, then the combined problem
    double satisfaction;           // NAN: not checked
    std::vector<double> x;         // empty: not checked
    std::vector<double> stretch;   // empty: not checked
    std::vector<double> worst;     // empty: not checked
};

// Each answer worked out by hand from the LPs (the fuzzy model is linear in
// lambda where one basis stays optimal, so a single objective whose relaxed
// optimum grows linearly with D meets its worst value at lambda = 1/2).
std::vector<HardCase> HardCases()
{
    return {
        // Stretch values of 1e-9: both relaxed rows bind at the same basis,
        // so lambda is 1/2 exactly. The double engine accepted a violation
        // of 10 D and said 0.999989.
        {"tiny stretch",
         {{{kMax, {2.42, 0.8, 8.82}}},
          {{{0, 6.69, 0}, kApprox, 152.4896, 1e-9}, {{0.64, 0.35, 5.29}, kLe, 215.6821, 1e-9}}},
         {0, 0},
         0.5,
         {},
         {},
         {}},
        // 1e-10 x1 <= 1e-10 means x1 <= 1; with x1 <= 5 (D 1) idle the
        // stretch is 0 and lambda reaches the bound of the first row: x1 = 1
        // at every lambda, objective row 1 >= 1, constraint 2 gives
        // 1 <= 5 + (1 - lambda): lambda = 5.
        {"tiny coefficients",
         {{{kMax, {1, 0}}}, {{{1e-10, 0}, kLe, 1e-10, 0}, {{1, 0}, kLe, 5, 1}}},
         {0, 0},
         5.0,
         {1, 0},
         {0},
         {1}},
        // 1e-11 x1 - 1e-11 x2 <= 0 means x1 <= x2 <= 2 (D 1): crisp 2,
        // relaxed 3, lambda = 1/2 at x1 = x2 = 2.5.
        {"tiny row x1 <= x2",
         {{{kMax, {1, 0}}}, {{{1e-11, -1e-11}, kLe, 0, 0}, {{0, 1}, kLe, 2, 1}}},
         {0, 0},
         0.5,
         {2.5, 2.5},
         {1},
         {2}},
        // 1000 x1 + 1e-7 x2 <= 1: the optimum of 1000 x1 + x2 is 1e7 at x2 = 1e7
        // (the double engine said unbounded); D = 0, so lambda is in no
        // constraint row and the combined problem is unbounded.
        {"bounded, not unbounded",
         {{{kMax, {1000, 1}}}, {{{1000, 1e-7}, kLe, 1, 0}}},
         {0, 2},
         NAN,
         {},
         {0},
         {1e7}},
        // x1 <= 1 twice, at scales 1e-4 and 1e6: optimum 1 (the double
        // engine refused it as redundant).
        {"rows at scales 1e-4 and 1e6",
         {{{kMax, {1, 0}}}, {{{1e-4, 0}, kLe, 1e-4, 0}, {{1e6, 0}, kLe, 1e7, 0}}},
         {0, 2},
         NAN,
         {},
         {0},
         {1}},
        // x1 + x2 <= 4 (D 0.5) and x1 <= 3 (D 2e9): crisp 4, relaxed 4.5,
        // lambda = 1/2 (the double engine refused the combined problem).
        {"huge stretch value",
         {{{kMax, {1, 1}}}, {{{1, 1}, kLe, 4, 0.5}, {{1, 0}, kLe, 3, 2e9}}},
         {0, 0},
         0.5,
         {4.25, 0},
         {0.5},
         {4}},
        // Both objectives alone reach their optimum at the same point, so
        // both stretch factors are exactly 0 (the double engine made them
        // about 1e-14 and the analysis saw degrees of 1.667 and 1.714).
        {"stretch 0, not noise",
         {{{kMin, {6.57, 0, -1.47, -4.48}}, {kMin, {8.08, -8.01, -9.54, 3.15}}},
          {{{9.29, 7.18, 0, 9.73}, kGe, 131.9205, 0},
           {{1.08, 3.64, 7.47, 8.11}, kLe, 81.0669, 0.53},
           {{-1.56, 0, -1.99, 3.65}, kApprox, 5.2346, 0},
           {{3.38, 3.05, -3.38, 0}, kLe, 55.716, 0},
           {{4.24, 4.21, 0, 0}, kLe, 37.4805, 3.24}}},
         {0, 0, 0},
         1.0,
         {},
         {0, 0},
         {}},
        // Right-hand sides near 1e9 with D = 1000 and a stretch coefficient.
        {"right-hand sides near 1e9",
         {{{kMin, {-5.19, -9.84}, 0, 0.23}},
          {{{2.9, 1.51}, kLe, 459306601.75, 1000}, {{6.86, 0}, kApprox, 167175730.4, 1000}},
          kObjStretch},
         {0, 0},
         0.999973,
         {},
         {0.23},
         {}},
        // The procedure's own examples: two objectives in every mode.
        {"two objectives, default",
         {{{kMax, {1, 2}}, {kMin, {2, -1}}}, {{{1, 1}, kLe, 6, 1}, {{1, 0}, kLe, 4, 1}, {{0, 1}, kLe, 5, 1}}},
         {0, 0, 0},
         7.0 / 9,
         {1.0 / 3, 47.0 / 9},
         {1, 2},
         {10, -3}},
        {"two objectives, weights 0.5 0.5",
         {{{kMax, {1, 2}, 0.5}, {kMin, {2, -1}, 0.5}},
          {{{1, 1}, kLe, 6, 1}, {{1, 0}, kLe, 4, 1}, {{0, 1}, kLe, 5, 1}},
          kWeights},
         {0, 0, 0},
         7.0 / 9,
         {1.0 / 3, 47.0 / 9},
         {1, 2},
         {10, -3}},
        {"two objectives, weights 0.25 0.75",
         {{{kMax, {1, 2}, 0.25}, {kMin, {2, -1}, 0.75}},
          {{{1, 1}, kLe, 6, 1}, {{1, 0}, kLe, 4, 1}, {{0, 1}, kLe, 5, 1}},
          kWeights},
         // Stretches in the rows 2 x 0.25 x 1 = 0.5 and 2 x 0.75 x 2 = 3: x2 <= 5 + (1 - L)
         // and 2x1 - x2 <= -3 - 3L meet at x1 = 0, 3 + 3L = 6 - L: L = 3/4, x2 = 21/4.
         {0, 0, 0},
         0.75,
         {0, 5.25},
         {1, 2},
         {10, -3}},
        {"two objectives, stretch coefficients 2 2",
         {{{kMax, {1, 2}, 0, 2}, {kMin, {2, -1}, 0, 2}},
          {{{1, 1}, kLe, 6, 1}, {{1, 0}, kLe, 4, 1}, {{0, 1}, kLe, 5, 1}},
          kObjStretch},
         {0, 0, 0},
         7.0 / 11,
         {6.0 / 11, 59.0 / 11},
         {2, 2},
         {10, -3}},
        {"one objective, relaxed optimum 14",
         {{{kMax, {3, 2}}}, {{{1, 1}, kLe, 4, 1}, {{1, 3}, kLe, 6, 2}, {{1, 0}, kLe, 3, 1}}},
         {0, 0},
         0.5,
         {3.5, 1},
         {3},
         {11}},
        {"dependent rows are solved",
         {{{kMax, {1, 1}}}, {{{1, 1}, kApprox, 2, 0}, {{2, 2}, kApprox, 4, 0}}},
         {0, 2},
         NAN,
         {},
         {0},
         {2}},
        {"all zero: nothing bounds lambda",
         {{{kMin, {0, 0, 0}}, {kMin, {0, 0, 0}}, {kMin, {0, 0, 0}}},
          {{{0, 0, 0}, kLe, 0, 0}, {{0, 0, 0}, kLe, 0, 0}, {{0, 0, 0}, kLe, 0, 0}}},
         {0, 0, 0, 2},
         0.0,
         {0, 0, 0},
         {0, 0, 0},
         {0, 0, 0}},
        {"contradicting rows: no solution",
         {{{kMax, {1, 1}}, {kMin, {1, 0}}}, {{{1, 1}, kLe, 1, 0}, {{1, 1}, kGe, 3, 0}}},
         {1, 1},
         NAN,
         {},
         {},
         {}},
        {"unbounded objective",
         {{{kMax, {1, 1}}, {kMin, {1, 0}}}, {{{1, -1}, kLe, 1, 0}}},
         {2, 0},
         NAN,
         {},
         {},
         {}},
    };
}

TEST(ExactSolve, HardAndTextbookProblemsHaveTheirExactAnswers)
{
    for (const HardCase& c : HardCases()) {
        SCOPED_TRACE(c.name);
        const Exact exact = SolveExactly(c.problem);
        const SolverResult& r = *exact.result;
        ASSERT_TRUE(exact.outcome.finished);
        const int k = static_cast<int>(c.problem.objectives.size());
        const bool stoppedEarly = static_cast<int>(c.statuses.size()) == k;
        EXPECT_EQ(exact.outcome.procedureReturn, stoppedEarly ? 1 : 0);
        for (std::size_t l = 0; l < c.statuses.size(); ++l)
            EXPECT_EQ(r.nStatus[l], c.statuses[l]) << "status " << l;
        if (!std::isnan(c.satisfaction)) {
            EXPECT_EQ(Printed(r.dSatisfaction), Printed(c.satisfaction));
        }
        for (std::size_t j = 0; j < c.x.size(); ++j)
            EXPECT_EQ(Printed(r.dX[j]), Printed(c.x[j])) << "x" << j + 1;
        for (std::size_t l = 0; l < c.stretch.size(); ++l)
            EXPECT_EQ(r.range[l].dStretch, c.stretch[l]) << "stretch " << l + 1;
        for (std::size_t l = 0; l < c.worst.size(); ++l)
            EXPECT_EQ(Printed(r.range[l].dWorst), Printed(c.worst[l])) << "worst " << l + 1;
    }
}

TEST(ExactSolve, ValuesOfTheAnswerAreRead)
{
    // The constraint values and objective values belong to the combined
    // problem's x; an objective alone keeps its own x in dObjX.
    const Exact exact = SolveExactly(
        {{{kMax, {1, 2}}, {kMin, {2, -1}}}, {{{1, 1}, kLe, 6, 1}, {{1, 0}, kLe, 4, 1}, {{0, 1}, kLe, 5, 1}}});
    const SolverResult& r = *exact.result;
    EXPECT_EQ(r.nConCount, 3);
    EXPECT_EQ(r.dZ[0], 97.0 / 9);
    EXPECT_EQ(r.dZ[1], -41.0 / 9);
    EXPECT_EQ(r.dConValue[0], 50.0 / 9);
    EXPECT_EQ(r.dObjX[0][0], 1.0);
    EXPECT_EQ(r.dObjX[0][1], 5.0);
    EXPECT_EQ(r.dObjX[1][0], 0.0);
    EXPECT_EQ(r.dObjX[1][1], 5.0);
}

TEST(ExactSolve, TimeLimitEndsTheSolveWithNoAnswer)
{
    ProblemGenerator g(7);
    const Exact exact = SolveExactly(LargestProblem(g, kDefault), std::chrono::milliseconds(0));
    EXPECT_FALSE(exact.outcome.finished);
    EXPECT_EQ(exact.result->nObjCount, 5);
    EXPECT_EQ(exact.result->nVarCount, 30);
    EXPECT_EQ(exact.result->nStatus[0], 0);
    EXPECT_EQ(exact.result->dSatisfaction, 0.0);
}

TEST(ExactSolve, RationalsRoundToTheNearestDoubleTiesToEven)
{
    const mpz_class two53 = mpz_class(1) << 53;
    struct Case {
        mpq_class q;
        double expected;
    };
    const std::vector<Case> cases = {
        {mpq_class(1, 3), 1.0 / 3},
        {mpq_class(-2, 3), -2.0 / 3},
        {mpq_class(1, 10), 0.1},
        {mpq_class(0), 0.0},
        {mpq_class(two53 + 1), 9007199254740992.0},        // halfway: the even neighbour below
        {mpq_class(two53 + 3), 9007199254740996.0},        // halfway: the even neighbour above
        {mpq_class(-(two53 + 3)), -9007199254740996.0},
        {mpq_class(2 * two53 + 1, 2 * two53), 1.0},        // just above 1, nearer 1
        {mpq_class(2 * two53 - 1, 2 * two53), 1.0},        // halfway below 1: 1.0 is the even one
        {mpq_class(4 * two53 - 3, 4 * two53), 1.0 - std::ldexp(1.0, -53)}, // nearer the double below 1
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundToDouble(c.q), c.expected) << c.q.get_str();
}

TEST(ExactSolve, AgreesWithTheDoubleEngineOnOrdinaryProblems)
{
    int compared = 0, otherOptimum = 0;
    for (std::uint32_t seed = 0; seed < 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ProblemGenerator g(seed);
        const ProblemData p = AnyProblem(g);
        // Agreement, not speed: a limit no busy machine reaches.
        const Exact exact = SolveExactly(p, std::chrono::minutes(2));
        ASSERT_TRUE(exact.outcome.finished);
        const auto plain = SolveSpec(p);
        const SolverResult& e = *exact.result;
        const SolverResult& d = plain->m_result;
        ASSERT_EQ(exact.outcome.procedureReturn, plain->m_nReturn);
        for (int l = 0; l <= (plain->m_nReturn == 0 ? d.nObjCount : d.nObjCount - 1); ++l)
            ASSERT_EQ(e.nStatus[l], d.nStatus[l]) << "status " << l;
        if (plain->m_nReturn != 0 || d.nStatus[d.nObjCount] != 0)
            continue;
        ++compared;
        EXPECT_TRUE(SamePrinted(e.dSatisfaction, d.dSatisfaction)) << e.dSatisfaction << " " << d.dSatisfaction;
        for (int l = 0; l < d.nObjCount; ++l) {
            EXPECT_TRUE(SamePrinted(e.range[l].dWorst, d.range[l].dWorst)) << "worst " << l;
            EXPECT_TRUE(SamePrinted(e.range[l].dStretch, d.range[l].dStretch)) << "stretch " << l;
        }
        bool same = true;
        for (int j = 0; j < d.nVarCount; ++j)
            same = same && SamePrinted(e.dX[j], d.dX[j]);
        for (int l = 0; l < d.nObjCount; ++l)
            same = same && SamePrinted(e.dZ[l], d.dZ[l]);
        for (int i = 0; i < d.nConCount; ++i)
            same = same && SamePrinted(e.dConValue[i], d.dConValue[i]);
        if (!same) {
            // Another optimum of the same combined problem.
            ++otherOptimum;
            EXPECT_TRUE(ReachesDegree(p, e, d));
        }
    }
    EXPECT_GT(compared, 150);
    std::printf("%d optima compared, %d of them another x of the same lambda\n", compared, otherOptimum);
}

} // namespace
