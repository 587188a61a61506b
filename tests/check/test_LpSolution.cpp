// Dual values and final basis of finished LPs: known duals of small LPs, and
// on the combined problem the duals predict how lambda moves with a
// right-hand side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "../solver/problem_builder.h"
#include "../solver/random_problems.h"
#include "check/LpCertificate.h"
#include "check/LpSolution.h"

using namespace vadro_test;

namespace {

struct DualCase {
    const char* name;
    ProblemData problem;
    std::vector<double> x;
    std::vector<double> y; // d(max cost . x) / d(b_i); a min objective is maximised negated
    double objective;
};

LpSolution SolveAlone(const ProblemData& problem)
{
    CProblemRecord record;
    FillRecord(problem, record);
    auto input = std::make_unique<SolverInput>();
    input->Clear(record.m_nConCount, record.m_nVarCount);
    input->nObjCount = 1;
    input->nVarCount = record.m_nVarCount;
    input->nConCount = record.m_nConCount;
    input->nSense[0] = record.m_nSense[0];
    for (int j = 0; j < input->nVarCount; ++j)
        input->dC[0][j] = record.m_matC(0, j);
    for (int i = 0; i < input->nConCount; ++i) {
        for (int j = 0; j < input->nVarCount; ++j)
            input->dA[i][j] = record.m_matA(i, j);
        input->bound[i] = {record.m_matB(i, 0), 0.0};
        input->nRelation[i] = record.m_nRelation[i];
    }
    auto t = std::make_unique<LpTableau>();
    CSolve::BuildTableau(*input, *t, 0, 0);
    LpSolution solution;
    CSolve::TwoPhaseSolve(*t, &solution);
    return solution;
}

TEST(LpSolution, DualValuesOfKnownOptima)
{
    const std::vector<DualCase> cases = {
        {"three <= rows", {{{kMax, {3, 2}}}, {{{1, 1}, kLe, 4}, {{1, 3}, kLe, 6}, {{1, 0}, kLe, 3}}},
         {3, 1}, {2, 0, 1}, 11},
        {"min over a >= row", {{{kMin, {2, 3}}}, {{{1, 1}, kGe, 4}}}, {4, 0}, {-2}, -8},
        {"equality row with a unit column", {{{kMax, {1, 2}}}, {{{1, 1}, kApprox, 3}, {{1, 0}, kLe, 1}}},
         {0, 3}, {2, 0}, 6},
        {"row turned for its negative rhs", {{{kMax, {1, 1}}}, {{{-1, -1}, kGe, -2}}}, {2, 0}, {-1}, 2},
        {"equality with an artificial", {{{kMax, {1, 3}}}, {{{2, 1}, kApprox, 4}, {{0, 1}, kLe, 2}}},
         {1, 2}, {0.5, 2.5}, 7},
    };
    for (const DualCase& c : cases) {
        SCOPED_TRACE(c.name);
        const LpSolution s = SolveAlone(c.problem);
        ASSERT_EQ(s.status, 0);
        ASSERT_TRUE(s.dualsKnown);
        for (std::size_t j = 0; j < c.x.size(); ++j)
            EXPECT_NEAR(s.x[j], c.x[j], 1e-12);
        for (std::size_t i = 0; i < c.y.size(); ++i)
            EXPECT_NEAR(s.y[i], c.y[i], 1e-12) << "row " << i;
        EXPECT_NEAR(s.objective, c.objective, 1e-12);
    }
}

TEST(LpSolution, BasisNamesStatedColumnsAndSlacks)
{
    // Optimum x = (3, 1), where row 1 (x1 + 3x2 <= 9) keeps a slack of 3.
    const LpSolution s =
        SolveAlone({{{kMax, {3, 2}}}, {{{1, 1}, kLe, 4}, {{1, 3}, kLe, 9}, {{1, 0}, kLe, 3}}});
    ASSERT_EQ(s.status, 0);
    std::vector<int> basis = s.basis;
    std::sort(basis.begin(), basis.end());
    // x1, x2 and the slack of row 1 (stated numbering cols + 1).
    EXPECT_EQ(basis, (std::vector<int>{0, 1, 2 + 1}));
}

// Moving one right-hand side of the combined problem by a little moves lambda
// by y_i times as much, as long as the basis stays optimal.
TEST(LpSolution, CombinedDualsPredictLambda)
{
    ProblemGenerator g(20251);
    int checked = 0;
    for (int trial = 0; trial < 300; ++trial) {
        const ProblemData problem = AnyProblem(g);
        const auto solver = SolveSpec(problem);
        const LpSolution& lp = solver->m_combined;
        if (lp.status != 0 || !lp.dualsKnown)
            continue;
        ASSERT_EQ(lp.cols, problem.objectives[0].c.size() + 1);
        EXPECT_NEAR(lp.objective, solver->m_result.dSatisfaction, 1e-9 * std::max(1.0, lp.objective));
        for (int i = 0; i < lp.rows; ++i) {
            const double step = 1e-7 * std::max(1.0, std::fabs(lp.b[i]));
            auto t = std::make_unique<LpTableau>();
            t->Reserve(lp.rows, lp.cols);
            t->nRows = lp.rows;
            t->nCols = lp.cols;
            std::copy(lp.cost.begin(), lp.cost.end(), t->dCost);
            for (int r = 0; r < lp.rows; ++r) {
                for (int j = 0; j < lp.cols; ++j)
                    t->dA[r][j] = lp.A(r, j);
                t->dB[r] = lp.b[r] + (r == i ? step : 0.0);
                t->nRowType[r] = lp.rowType[r];
            }
            LpSolution moved;
            if (CSolve::TwoPhaseSolve(*t, &moved) != 0 || moved.basis != lp.basis)
                continue; // the step crossed into another basis
            const double predicted = lp.objective + lp.y[i] * step;
            EXPECT_NEAR(moved.objective, predicted, 1e-6 * step * std::max(1.0, std::fabs(lp.y[i])) + 1e-12)
                << "trial " << trial << " row " << i;
            ++checked;
        }
    }
    EXPECT_GT(checked, 200);
}

// The plain solve reads each optimum's dual values from its final tableau,
// or solves them from the structural basic columns alone where a row has no
// slack or surplus: either way the same y as the solve over every row, to
// rounding, with an exact +0.0 on every row whose slack or surplus is basic,
// and a certificate that passes with them.
TEST(LpSolution, DualValuesReadOrSolvedCheaplyAreThoseOfEveryRow)
{
    ProblemGenerator g(20251);
    int compared = 0, basicSlackRows = 0;
    std::map<DualSolve, int> ways;
    for (int trial = 0; trial < 300; ++trial) {
        const ProblemData problem = trial % 10 == 9 ? LargestProblem(g, 1 + trial / 10 % 3) : AnyProblem(g);
        const auto solver = SolveSpec(problem);
        const LpSolution& lp = solver->m_combined;
        if (lp.status != 0 || !lp.dualsKnown || solver->m_certificate.exact)
            continue;
        const bool everyRowHasItsSlack =
            std::count(lp.rowType.begin(), lp.rowType.end(), 1) == 0 &&
            std::count(lp.dependent.begin(), lp.dependent.end(), 1) == 0;
        ASSERT_EQ(lp.tableauDualsKnown, everyRowHasItsSlack) << "trial " << trial;
        ASSERT_EQ(lp.dualSolve, everyRowHasItsSlack ? DualSolve::kFinalTableau : DualSolve::kStructuralBasis)
            << "trial " << trial;
        ++ways[lp.dualSolve];
        LpSolution overAllRows = lp;
        SolveDuals(overAllRows, DualSolve::kAllRows);
        ASSERT_TRUE(overAllRows.dualsKnown);
        double largest = 1.0;
        for (double v : overAllRows.y)
            largest = std::max(largest, std::fabs(v));
        for (int i = 0; i < lp.rows; ++i)
            EXPECT_NEAR(lp.y[i], overAllRows.y[i], 1e-9 * largest) << "trial " << trial << " row " << i;
        for (int column : lp.basis) {
            if (column < lp.cols)
                continue;
            const double y = lp.y[column - lp.cols];
            EXPECT_TRUE(y == 0.0 && !std::signbit(y)) << "trial " << trial << " row " << column - lp.cols;
            ++basicSlackRows;
        }
        EXPECT_TRUE(CheckLpSolution(lp).Verified()) << "trial " << trial;
        ++compared;
    }
    EXPECT_GT(compared, 150);
    EXPECT_GT(basicSlackRows, 1000);
    // The combined problem has no "=" row: "≈" rows reach it split.
    EXPECT_EQ(ways[DualSolve::kFinalTableau], compared);
}

// The dual values read from the tableau carry the stated rows' signs: y >= 0
// on "<=", <= 0 on ">=", whether or not the standard form turned the row
// around for a negative right-hand side, and they are those the solve over
// every row finds.
TEST(LpSolution, DualValuesFromTheTableauHaveTheStatedRowsSigns)
{
    // x1 + 2 x2 <= 4, -x1 - x2 <= -1 (turned around), 3 x1 + x2 <= 6,
    // x1 - x2 >= -1 (turned around), x2 >= 0.5
    const double a[5][2] = {{1, 2}, {-1, -1}, {3, 1}, {1, -1}, {0, 1}};
    const double b[5] = {4, -1, 6, -1, 0.5};
    const int type[5] = {0, 0, 0, 2, 2};
    struct Case {
        double cost[2];
        int row;      // the row whose dual value is known
        double value; // ... and that value
    };
    const Case cases[] = {
        {{1, 1}, 0, 0.4},   // maximise x1 + x2 at (1.6, 1.2): y = (0.4, 0, 0.2, 0, 0)
        {{-1, -1}, 1, 1.0}, // minimise x1 + x2: on the turned-around "<=" row
        {{-1, 1}, 3, -1.0}, // maximise x2 - x1: on the turned-around ">=" row
    };
    for (const Case& c : cases) {
        auto t = std::make_unique<LpTableau>();
        t->Reserve(5, 2);
        t->nRows = 5;
        t->nCols = 2;
        t->dCost[0] = c.cost[0];
        t->dCost[1] = c.cost[1];
        for (int i = 0; i < 5; ++i) {
            t->dA[i][0] = a[i][0];
            t->dA[i][1] = a[i][1];
            t->dB[i] = b[i];
            t->nRowType[i] = type[i];
        }
        LpSolution lp;
        lp.dualSolve = DualSolve::kFinalTableau;
        ASSERT_EQ(CSolve::TwoPhaseSolve(*t, &lp), 0);
        ASSERT_EQ(lp.dualSolve, DualSolve::kFinalTableau);
        EXPECT_NEAR(lp.y[c.row], c.value, 1e-12) << "cost " << c.cost[0] << ", " << c.cost[1];
        LpSolution overAllRows = lp;
        SolveDuals(overAllRows, DualSolve::kAllRows);
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(lp.y[i], overAllRows.y[i], 1e-12) << "cost " << c.cost[0] << ", " << c.cost[1] << " row " << i;
        EXPECT_TRUE(CheckLpSolution(lp).Verified());
    }
    // With a "=" row there is no slack to read its dual value from.
    auto t = std::make_unique<LpTableau>();
    t->Reserve(2, 2);
    t->nRows = 2;
    t->nCols = 2;
    t->dCost[0] = 1.0;
    t->dCost[1] = 1.0;
    const double row[2][2] = {{1, 2}, {1, 1}};
    for (int i = 0; i < 2; ++i) {
        t->dA[i][0] = row[i][0];
        t->dA[i][1] = row[i][1];
        t->dB[i] = 4.0;
        t->nRowType[i] = i; // "<=", then "="
    }
    LpSolution lp;
    lp.dualSolve = DualSolve::kFinalTableau;
    ASSERT_EQ(CSolve::TwoPhaseSolve(*t, &lp), 0);
    EXPECT_FALSE(lp.tableauDualsKnown);
    EXPECT_EQ(lp.dualSolve, DualSolve::kStructuralBasis);
    EXPECT_TRUE(CheckLpSolution(lp).Verified());
}

// An answer is proven by whichever way of finding its dual values passes,
// tried in turn; where none does, the dual values over every row stay, with
// their bits.
TEST(LpSolution, AnyWayOfTheDualValuesMayProveTheOptimum)
{
    const auto solver = SolveSpec({{{kMax, {1, 2}}, {kMin, {2, -1}}},
                                   {{{1, 1}, kLe, 6, 1}, {{1, 0}, kLe, 4, 1}, {{0, 1}, kGe, 1, 1}}});
    const LpSolution& solved = solver->m_combined;
    ASSERT_EQ(solved.status, 0);
    ASSERT_EQ(solved.dualSolve, DualSolve::kFinalTableau);
    LpSolution overAllRows = solved;
    SolveDuals(overAllRows, DualSolve::kAllRows);
    // A y one rounding step away from the solve's: the bits must come back.
    overAllRows.y[0] = std::nextafter(overAllRows.y[0], 1e300);
    const auto onlyWay = [](DualSolve how) { return [how](const LpSolution& lp) { return lp.dualSolve == how; }; };
    const auto never = [](const LpSolution&) { return false; };

    // Every way is reached from every first way.
    for (DualSolve first : {DualSolve::kAllRows, DualSolve::kStructuralBasis, DualSolve::kFinalTableau})
        for (DualSolve passing : {DualSolve::kAllRows, DualSolve::kStructuralBasis, DualSolve::kFinalTableau}) {
            LpSolution lp = solved;
            SolveDuals(lp, first);
            EXPECT_TRUE(HoldsWithAnyDuals(lp, onlyWay(passing)))
                << static_cast<int>(first) << " then " << static_cast<int>(passing);
            EXPECT_EQ(lp.dualSolve, passing);
        }

    // None passes: those over every row stay, from whichever way came first.
    LpSolution b = overAllRows;
    EXPECT_FALSE(HoldsWithAnyDuals(b, never));
    EXPECT_EQ(b.dualSolve, DualSolve::kAllRows);
    EXPECT_EQ(b.y, overAllRows.y);
    for (DualSolve first : {DualSolve::kStructuralBasis, DualSolve::kFinalTableau}) {
        LpSolution c = solved;
        SolveDuals(c, first);
        EXPECT_FALSE(HoldsWithAnyDuals(c, never));
        EXPECT_EQ(c.dualSolve, DualSolve::kAllRows);
        LpSolution fresh = solved;
        SolveDuals(fresh, DualSolve::kAllRows);
        EXPECT_EQ(c.y, fresh.y);
    }

    // Without tableau duals (a "=" row) the tableau is not tried.
    LpSolution d = solved;
    d.tableauDualsKnown = false;
    SolveDuals(d, DualSolve::kFinalTableau);
    EXPECT_EQ(d.dualSolve, DualSolve::kStructuralBasis);
    EXPECT_FALSE(HoldsWithAnyDuals(d, onlyWay(DualSolve::kFinalTableau)));
}

} // namespace
