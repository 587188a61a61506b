// The certificate behind every optimum: verified on correct answers, and a
// fault injected into the engine is caught instead of reported as an optimum.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "problem_builder.h"
#include "random_problems.h"
#include "solver/LpCertificate.h"

using namespace vadro_test;

namespace {

// max 3x1 + 2x2 subject to x1 + x2 <= 4, x1 + 3x2 <= 6, x1 <= 3 at its
// optimum x = (3, 1), y = (2, 0, 1).
LpSolution ThreeRowOptimum()
{
    LpSolution s;
    s.status = 0;
    s.rows = 3;
    s.cols = 2;
    s.cost = {3, 2};
    s.a = {1, 1, 1, 3, 1, 0};
    s.b = {4, 6, 3};
    s.rowType = {0, 0, 0};
    s.x = {3, 1};
    s.y = {2, 0, 1};
    s.basis = {0, 3, 1};
    s.objective = 11;
    s.dualsKnown = true;
    return s;
}

TEST(LpCertificate, EachMeasureCatchesItsFault)
{
    struct Case {
        const char* name;
        void (*spoil)(LpSolution&);
        bool primal, dual, gap; // which measures must exceed the tolerance
    };
    const Case cases[] = {
        {"correct answer", [](LpSolution&) {}, false, false, false},
        {"row violated", [](LpSolution& s) { s.x = {3, 1.5}; }, true, false, true},
        {"negative x", [](LpSolution& s) { s.x = {4.5, -0.5}; }, true, false, true},
        {"dual sign wrong", [](LpSolution& s) { s.y = {3, -1, 0}; }, false, true, true},
        {"dual row violated", [](LpSolution& s) { s.y = {1, 0, 1}; }, false, true, true},
        {"gap only", [](LpSolution& s) { s.x = {0, 0}; }, false, false, true},
        {"no duals", [](LpSolution& s) { s.dualsKnown = false; }, false, true, true},
        {"NaN value", [](LpSolution& s) { s.x[0] = std::numeric_limits<double>::quiet_NaN(); }, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LpSolution s = ThreeRowOptimum();
        c.spoil(s);
        const LpCheck check = CheckLpSolution(s);
        EXPECT_EQ(!(check.primalResidual <= kCertificateTolerance), c.primal) << check.primalResidual;
        EXPECT_EQ(!(check.dualResidual <= kCertificateTolerance), c.dual) << check.dualResidual;
        EXPECT_EQ(!(check.gap <= kCertificateTolerance), c.gap) << check.gap;
        EXPECT_EQ(check.Verified(), !c.primal && !c.dual && !c.gap);
        SolveCertificate certificate;
        certificate.Add(ThreeRowOptimum());
        certificate.Add(s);
        EXPECT_EQ(certificate.verified, check.Verified());
        EXPECT_EQ(certificate.checkedLps, 2);
    }
}

TEST(LpCertificate, EveryOptimumOfRandomProblemsIsVerified)
{
    ProblemGenerator g(424242);
    int optima = 0;
    for (int n = 0; n < 3000; ++n) {
        const ProblemData p = n % 10 == 9 ? LargestProblem(g, 1 + n % 3) : AnyProblem(g);
        const auto solver = SolveSpec(p);
        const SolveCertificate& c = solver->m_certificate;
        EXPECT_TRUE(c.verified) << "problem " << n << ": primal " << c.worst.primalResidual << ", dual "
                                << c.worst.dualResidual << ", gap " << c.worst.gap;
        optima += c.checkedLps;
    }
    EXPECT_GT(optima, 3000);
}

// A pivot skipped on purpose leaves the tableau out of step with its basis.
// Whatever the engine then reports as an optimum is either right, or the
// certificate refuses it and the exact re-solve answers; and some of the
// faults are caught.
TEST(LpCertificate, SkippedPivotIsCaught)
{
    const ProblemData problem{{{kMax, {1, 2}}, {kMin, {2, -1}}},
                              {{{1, 1}, kLe, 6, 1}, {{1, 0}, kLe, 4, 1}, {{0, 1}, kLe, 5, 1}, {{1, 2}, kGe, 2, 1}}};
    const auto right = SolveSpec(problem);
    ASSERT_TRUE(right->m_certificate.verified);
    int caught = 0;
    for (int skip = 0; skip < 12; ++skip) {
        SkipPivotForTest(skip);
        const auto broken = SolveSpec(problem);
        SkipPivotForTest(-1);
        const SolverResult& r = broken->m_result;
        if (broken->m_nReturn != 0 || r.nStatus[2] != 0)
            continue;
        if (broken->m_certificate.exact)
            ++caught; // and answered by the exact re-solve, rightly
        EXPECT_TRUE(broken->m_certificate.verified);
        EXPECT_NEAR(r.dSatisfaction, right->m_result.dSatisfaction, 1e-9) << "skip " << skip;
        EXPECT_NEAR(r.dX[0], right->m_result.dX[0], 1e-9) << "skip " << skip;
        EXPECT_NEAR(r.dX[1], right->m_result.dX[1], 1e-9) << "skip " << skip;
    }
    EXPECT_GT(caught, 0);
}

} // namespace
