// The certificate behind every optimum: verified on correct answers, and a
// fault injected into the engine is caught instead of reported as an optimum.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "../solver/problem_builder.h"
#include "../solver/random_problems.h"
#include "../solver/result_bits.h"
#include "check/LpCertificate.h"
#include "solver/SolverRecords.h"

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

// A dual row's violation is measured against the terms it sums,
// sum_i |y_i a_ij|, not against their signed sum: two equality rows of
// 1000 with y = (1, -0.75) sum to 250 in every column, with terms of 1750,
// and the last column's cost of 251 is missed by 1, 1 / 1750 of its terms.
// Short rows and rows long enough for vectors are summed apart, so both
// sides of that line are tried.
TEST(LpCertificate, DualRowViolationIsRelativeToItsTerms)
{
    for (int cols : {1, 3, 7, 8, 9, 16}) {
        SCOPED_TRACE(cols);
        LpSolution s;
        s.status = 0;
        s.rows = 2;
        s.cols = cols;
        s.cost.assign(cols, 250.0);
        s.cost.back() = 251.0;
        s.a.assign(2 * static_cast<size_t>(cols), 1000.0);
        s.b = {1000.0, 1000.0};
        s.rowType = {1, 1};
        s.x.assign(cols, 0.0);
        s.x[0] = 1.0;
        s.y = {1.0, -0.75};
        s.basis = {0, -1};
        s.objective = s.cost[0];
        s.dualsKnown = true;
        EXPECT_DOUBLE_EQ(CheckLpSolution(s).dualResidual, 1.0 / 1750.0);
    }
}

// A measure's bits, with every NaN the same: which NaN a sum ends with is
// the hardware's choice.
bool SameMeasure(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

// An LP narrower than a vector is checked in one sweep over its rows; its
// measures must be those of the row-by-row loops, bit for bit, whatever the
// values: answers right and wrong, zeros of both signs, x below zero, dual
// values of the wrong sign, NaN and infinities, dual values unknown.
TEST(LpCertificate, NarrowLpsGetTheMeasuresOfTheRowByRowLoops)
{
    std::mt19937 random(20261218);
    const double odd[] = {0.0, -0.0, 1e-300, -1e300, std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN()};
    auto value = [&random, &odd](int oddOneIn) {
        if (random() % oddOneIn == 0)
            return odd[random() % 6];
        const double v = std::ldexp(static_cast<double>(random() % 2001) - 1000.0, static_cast<int>(random() % 21) - 10);
        return random() % 4 == 0 ? 0.0 : v;
    };
    int compared = 0;
    for (int trial = 0; trial < 4000; ++trial) {
        LpSolution s;
        s.status = 0;
        s.rows = 1 + static_cast<int>(random() % 12);
        s.cols = 1 + static_cast<int>(random() % 7);
        const int oddOneIn = trial % 2 == 0 ? 1000000 : 40;
        for (int j = 0; j < s.cols; ++j) {
            s.cost.push_back(value(oddOneIn));
            s.x.push_back(random() % 8 == 0 ? -std::fabs(value(oddOneIn)) : std::fabs(value(oddOneIn)));
        }
        for (int i = 0; i < s.rows; ++i) {
            for (int j = 0; j < s.cols; ++j)
                s.a.push_back(value(oddOneIn));
            s.b.push_back(value(oddOneIn));
            s.rowType.push_back(static_cast<int>(random() % 3));
            s.y.push_back(value(oddOneIn));
        }
        s.dualsKnown = random() % 10 != 0;
        const LpCheck narrow = CheckLpSolution(s);
        const LpCheck rowByRow = CheckLpSolutionRowByRow(s);
        EXPECT_TRUE(SameMeasure(narrow.primalResidual, rowByRow.primalResidual))
            << "trial " << trial << ": " << narrow.primalResidual << " " << rowByRow.primalResidual;
        EXPECT_TRUE(SameMeasure(narrow.dualResidual, rowByRow.dualResidual))
            << "trial " << trial << ": " << narrow.dualResidual << " " << rowByRow.dualResidual;
        EXPECT_TRUE(SameMeasure(narrow.gap, rowByRow.gap))
            << "trial " << trial << ": " << narrow.gap << " " << rowByRow.gap;
        ++compared;
    }
    EXPECT_EQ(compared, 4000);
}

// An LP larger than any the engine states is checked all the same (its
// sums no longer fit the room kept for them on the stack). Every row and
// every column sums to a value other than zero, so that a sum written past
// its room would not pass unseen.
TEST(LpCertificate, LargerLpThanTheEngineStatesIsChecked)
{
    LpSolution s;
    s.status = 0;
    s.rows = kSolverRows + 3;
    s.cols = kSolverColumnsNeeded + 3;
    const auto cols = static_cast<size_t>(s.cols);
    s.cost.assign(cols, 0.0);
    s.a.assign(static_cast<size_t>(s.rows) * cols, 0.0);
    std::fill_n(s.a.begin(), cols, 1.0); // row 0: every column
    for (int i = 1; i < s.rows; ++i)
        s.a[i * cols] = 1.0; // every row: column 0
    s.a.back() = 1.0;
    s.b.assign(s.rows, 2.0);
    s.b[0] = 10.0;
    s.rowType.assign(s.rows, 0);
    s.x.assign(cols, 0.0);
    s.x[0] = 1.0;
    s.x.back() = 3.0; // the last row sums to 4, 2 beyond its bound of 2
    s.y.assign(s.rows, 0.0);
    s.y[0] = 1.0; // every column's dual row sums to 1, above its cost of 0
    s.dualsKnown = true;
    s.objective = 0.0;
    const LpCheck check = CheckLpSolution(s);
    EXPECT_DOUBLE_EQ(check.primalResidual, 0.5);
    EXPECT_EQ(check.dualResidual, 0.0);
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

// A solve with its answer unchecked (for measuring what the checks cost)
// gives the engine's answer bit for bit, and never passes for certified;
// even when a skipped pivot makes that answer wrong, nothing re-solves it.
TEST(LpCertificate, UncheckedSolveIsNeverVerified)
{
    ProblemGenerator g(515151);
    for (int n = 0; n < 40; ++n) {
        const ProblemData p = n % 4 == 3 ? LargestProblem(g, 1 + n % 3) : AnyProblem(g);
        CProblemRecord record;
        FillRecord(p, record);
        const auto certified = std::make_unique<CSolve>(record);
        const auto unchecked = std::make_unique<CSolve>(record, AnswerChecks::kUnchecked);
        EXPECT_FALSE(unchecked->m_certificate.verified) << "problem " << n;
        EXPECT_EQ(unchecked->m_certificate.checkedLps, 0) << "problem " << n;
        EXPECT_EQ(unchecked->m_combined.status, -1) << "problem " << n;
        if (!certified->m_certificate.verified || certified->m_certificate.exact)
            continue;
        const SolverResult& a = certified->m_result;
        const SolverResult& b = unchecked->m_result;
        EXPECT_EQ(unchecked->m_nReturn, certified->m_nReturn) << "problem " << n;
        EXPECT_TRUE(SameResultBits(a, b)) << "problem " << n;
    }
    const ProblemData problem{{{kMax, {1, 2}}, {kMin, {2, -1}}},
                              {{{1, 1}, kLe, 6, 1}, {{1, 0}, kLe, 4, 1}, {{0, 1}, kLe, 5, 1}, {{1, 2}, kGe, 2, 1}}};
    CProblemRecord record;
    FillRecord(problem, record);
    for (int skip = 0; skip < 12; ++skip) {
        SkipPivotForTest(skip);
        const auto broken = std::make_unique<CSolve>(record, AnswerChecks::kUnchecked);
        SkipPivotForTest(-1);
        EXPECT_FALSE(broken->m_certificate.verified) << "skip " << skip;
        EXPECT_FALSE(broken->m_certificate.exact) << "skip " << skip;
    }
}

// One LP straight through the engine, with its record (status, ray, Farkas multipliers).
struct StatedRow {
    std::vector<double> a;
    int type;
    double b;
};

LpSolution SolveStated(const std::vector<double>& cost, const std::vector<StatedRow>& rows)
{
    const auto t = std::make_unique<LpTableau>();
    t->Reserve(static_cast<int>(rows.size()), static_cast<int>(cost.size()));
    t->nCols = static_cast<int>(cost.size());
    t->nRows = static_cast<int>(rows.size());
    for (int j = 0; j < t->nCols; ++j)
        t->dCost[j] = cost[j];
    for (int i = 0; i < t->nRows; ++i) {
        for (int j = 0; j < t->nCols; ++j)
            t->dA[i][j] = rows[i].a[j];
        t->nRowType[i] = rows[i].type;
        t->dB[i] = rows[i].b;
    }
    LpSolution solution;
    CSolve::TwoPhaseSolve(*t, &solution);
    return solution;
}

TEST(LpCertificate, UnboundedAndInfeasibleComeWithTheirProof)
{
    struct Case {
        const char* name;
        std::vector<double> cost;
        std::vector<StatedRow> rows;
        int status;
        bool proven;
    };
    const Case cases[] = {
        {"unbounded along x2", {1, 1}, {{{1, -1}, 0, 1}}, 2, true},
        {"unbounded, a variable in no row", {1, 1}, {{{1, 0}, 0, 4}, {{1, 0}, 2, 1}}, 2, true},
        // 1e-7 x2 beside 1000 x1 bounds x2 by 1e7; the engine's ray
        // (0, 1) breaks the row by all of its one term.
        {"bounded taken for unbounded", {1000, 1}, {{{1000, 1e-7}, 0, 1}}, 2, false},
        {"contradicting rows", {1, 1}, {{{1, 0}, 2, 3}, {{1, 0}, 0, 1}}, 1, true},
        // The second row reaches the engine negated (negative right-hand side).
        {"contradicting rows, one negated", {1, 1}, {{{1, 1}, 2, 3}, {{-1, -1}, 2, -1}}, 1, true},
        {"contradicting equalities", {1, 0}, {{{1, 1}, 1, 2}, {{2, 2}, 1, 5}}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LpSolution s = SolveStated(c.cost, c.rows);
        ASSERT_EQ(s.status, c.status);
        EXPECT_EQ(c.status == 2 ? RayHolds(s) : FarkasHolds(s), c.proven);
    }
}

TEST(LpCertificate, SpoiledProofsAreRefused)
{
    LpSolution unbounded = SolveStated({1, 1}, {{{1, -1}, 0, 1}});
    ASSERT_TRUE(RayHolds(unbounded));
    unbounded.cost = {-1, -1}; // the ray no longer gains
    EXPECT_FALSE(RayHolds(unbounded));
    LpSolution infeasible = SolveStated({1, 1}, {{{1, 0}, 2, 3}, {{1, 0}, 0, 1}});
    ASSERT_TRUE(FarkasHolds(infeasible));
    for (double& u : infeasible.farkas)
        u = -u; // wrong signs, and u . b > 0
    EXPECT_FALSE(FarkasHolds(infeasible));
    infeasible.farkas = {0, 0};
    EXPECT_FALSE(FarkasHolds(infeasible));
}

TEST(LpCertificate, GapInTheObjectivesOwnUnits)
{
    LpSolution s = ThreeRowOptimum();
    EXPECT_TRUE(GapWithin(s, 1e-9));
    s.objective = 11 - 2e-9; // no better than b . y by 2e-9: within 1e-9 relative, not absolute
    EXPECT_LE(CheckLpSolution(s).gap, kCertificateTolerance);
    EXPECT_FALSE(GapWithin(s, 1e-9));
    // max x1 subject to x1 + x2 <= 1e10 + 1, x2 >= 1e10: optimum 1 with
    // y = (1, -1), b . y = 1 exactly, but the terms of 1e10 round by 1e-6,
    // so no double sum can show a gap of 1e-9.
    LpSolution wide;
    wide.status = 0;
    wide.rows = 2;
    wide.cols = 2;
    wide.cost = {1, 0};
    wide.a = {1, 1, 0, 1};
    wide.b = {1e10 + 1, 1e10};
    wide.rowType = {0, 2};
    wide.x = {1, 1e10};
    wide.y = {1, -1};
    wide.objective = 1;
    wide.dualsKnown = true;
    EXPECT_TRUE(CheckLpSolution(wide).Verified());
    EXPECT_FALSE(GapWithin(wide, 1e-9));
    EXPECT_TRUE(GapWithin(wide, 1e-4));
}

// A dual value of the wrong sign bounds nothing, however small: max x1
// subject to x1 <= 1 and -x2 >= -1e12 (x2 <= 1e12) has y = (1, 0) and the
// optimum 1. An answer stopped short at x1 = 1 - 1e-4 with a residue
// y_2 = 1e-16 on the ">=" row passes the dual residual (relative to max |y|)
// and closes the gap: that residue is worth -1e-4 of b . y.
TEST(LpCertificate, WrongSignedDualValuesCountAgainstTheGap)
{
    LpSolution s;
    s.status = 0;
    s.rows = 2;
    s.cols = 2;
    s.cost = {1, 0};
    s.a = {1, 0, 0, -1};
    s.b = {1, -1e12};
    s.rowType = {0, 2};
    s.x = {1, 0};
    s.y = {1, 0};
    s.objective = 1;
    s.dualsKnown = true;
    EXPECT_TRUE(GapWithin(s, 1e-9));
    s.x = {1 - 1e-4, 0};
    s.y = {1, 1e-16};
    s.objective = 1 - 1e-4;
    EXPECT_TRUE(CheckLpSolution(s).Verified());
    EXPECT_FALSE(GapWithin(s, 1e-9));
}

} // namespace
