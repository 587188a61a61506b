// Marginal values of the combined problem: worked examples, and the identity
// they promise: moving B_i (or D_i) by a small step inside its range moves
// lambda by the marginal value times the step, on a re-solve with the
// engine and with GLPK.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "../solver/problem_builder.h"
#include "../solver/random_problems.h"
#include "analysis/MarginalText.h"
#include "analysis/MarginalValues.h"
#ifdef VADRO_HAVE_GLPK
#include "../solver/lp_models.h"
#endif

using namespace vadro_test;
using vadro::MarginalValues;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct MarginalCase {
    std::string name;
    ProblemData problem;
    double lambda;
    std::vector<vadro::ConstraintMarginal> want; // b, d, b_range
};

void PrintTo(const MarginalCase& c, std::ostream* os)
{
    *os << c.name;
}

class MarginalExample : public testing::TestWithParam<MarginalCase> {};

MarginalValues MarginalsOf(const ProblemData& p)
{
    CProblemRecord record;
    FillRecord(p, record);
    return vadro::MarginalValuesOf(record);
}

void ExpectSameEnd(double got, double want, const std::string& what)
{
    if (std::isinf(want))
        EXPECT_EQ(got, want) << what;
    else
        EXPECT_NEAR(got, want, 1e-9) << what;
}

// Worked by hand from the binding rows of each answer.
TEST_P(MarginalExample, MatchesTheWorkedValues)
{
    const MarginalCase& c = GetParam();
    const MarginalValues m = MarginalsOf(c.problem);
    ASSERT_TRUE(m.available);
    EXPECT_NEAR(m.lambda, c.lambda, 1e-12);
    ASSERT_EQ(m.constraints.size(), c.want.size());
    for (size_t i = 0; i < c.want.size(); ++i) {
        const std::string row = "constraint " + std::to_string(i + 1);
        EXPECT_NEAR(m.constraints[i].b, c.want[i].b, 1e-12) << row;
        EXPECT_NEAR(m.constraints[i].d, c.want[i].d, 1e-12) << row;
        ExpectSameEnd(m.constraints[i].bLow, c.want[i].bLow, row + " low");
        ExpectSameEnd(m.constraints[i].bHigh, c.want[i].bHigh, row + " high");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MarginalExample,
    testing::Values(
        // x2 + lambda <= 6 holds lambda back: y = 5/9; x1 + x2 has 2/3 to spare.
        MarginalCase{"TwoObjectivesLessEqual",
                     {{{kMax, {1, 2}}, {kMin, {2, -1}}},
                      {{{1, 1}, kLe, 6, 1}, {{1, 0}, kLe, 4, 1}, {{0, 1}, kLe, 5, 1}},
                      kDefault},
                     7.0 / 9,
                     {{0, 0, 6 - 2.0 / 3, kInf}, {0, 0, 4 - 35.0 / 9, kInf}, {5.0 / 9, 10.0 / 81, 3.6, 6}}},
        // lambda = (4 - B) / 2: raising B tightens the "≥" row; dD = (B - 2) / 4.
        // The basis holds while x1 = (B + 2) / 2 >= 0 and lambda = (4 - B) / 2 >= 0.
        MarginalCase{"OneObjectiveGreaterEqual",
                     {{{kMin, {1, 1}}}, {{{1, 0}, kGe, 3, 1}}, kDefault},
                     0.5,
                     {{-0.5, 0.25, -2, 4}}},
        // "≈": only its "≤" side binds, with x1 + 2 x2 - 2 lambda >= 6, so
        // lambda = (B + D - 3) / (1 + D); B may rise until the "≥" side binds
        // (B = 4) and fall until lambda = 0 (B = 2); x1 <= 1 has 1.5 to spare.
        MarginalCase{"OneObjectiveApprox",
                     {{{kMax, {1, 2}}}, {{{1, 1}, kApprox, 3, 1}, {{1, 0}, kLe, 1, 1}}, kDefault},
                     0.5,
                     {{0.5, 0.25, 2, 4}, {0, 0, -0.5, kInf}}}),
    [](const testing::TestParamInfo<MarginalCase>& info) { return info.param.name; });

TEST(MarginalValues, NoneWithoutACombinedOptimum)
{
    // Every D = 0: the stretch is 0 and the combined problem is redundant.
    const MarginalValues m =
        MarginalsOf({{{kMax, {3, 2}}}, {{{1, 1}, kLe, 4, 0}, {{1, 3}, kLe, 6, 0}, {{1, 0}, kLe, 3, 0}}, kDefault});
    EXPECT_FALSE(m.available);
    EXPECT_EQ(vadro::StrongestConstraint(m), -1);
    EXPECT_EQ(vadro::FormatMarginalTable(m), "边际值\n总体目标没有最优解, 没有边际值.\n");
}

TEST(MarginalValues, SentenceNamesTheConstraintWorthMost)
{
    const MarginalValues m = MarginalsOf({{{kMax, {1, 2}}, {kMin, {2, -1}}},
                                          {{{1, 1}, kLe, 6, 1}, {{1, 0}, kLe, 4, 1}, {{0, 1}, kLe, 5, 1}},
                                          kDefault});
    EXPECT_EQ(vadro::MarginalSentence(m), "放宽约束3的右端项一个单位, λ约提高0.556");
    EXPECT_EQ(vadro::RangeText(1.5, kInf), "[1.500000, +∞]");
}

// The combined LP as stated, with constraint i's B moved by step (and D by
// dStep), re-solved by the engine; lambda, or NaN without an optimum.
double EngineLambdaMoved(const LpSolution& lp, const CProblemRecord& record, int i, double step, double dStep)
{
    const auto t = std::make_unique<LpTableau>();
    t->Reserve(lp.rows, lp.cols);
    t->nRows = lp.rows;
    t->nCols = lp.cols;
    for (int j = 0; j < lp.cols; ++j)
        t->dCost[j] = lp.cost[j];
    for (int r = 0; r < lp.rows; ++r) {
        for (int j = 0; j < lp.cols; ++j)
            t->dA[r][j] = lp.A(r, j);
        t->dB[r] = lp.b[r];
        t->nRowType[r] = lp.rowType[r];
    }
    std::vector<int> rows{i};
    if (record.m_nRelation[i] == 1) {
        int k = 0;
        for (int r = 0; r < i; ++r)
            k += record.m_nRelation[r] == 1;
        rows.push_back(record.m_nConCount + k);
    }
    const int n = record.m_nVarCount;
    for (int r : rows) {
        const bool le = lp.rowType[r] == 0;
        t->dB[r] += step + (le ? dStep : -dStep);
        t->dA[r][n] += le ? dStep : -dStep;
    }
    if (CSolve::TwoPhaseSolve(*t) != kStatusOptimal)
        return std::nan("");
    double lambda = 0.0;
    for (int r = 0; r < t->nRows; ++r)
        if (t->nBasis[r] == n)
            lambda += t->dB[r];
    return lambda;
}

// Non-degenerate answers only: B strictly inside its range, so that a small
// step keeps the basis on both sides.
TEST(MarginalValues, ASmallStepInsideTheRangeMovesLambdaByTheMarginalValue)
{
    ProblemGenerator g(4242);
    int checked = 0;
    for (int trial = 0; trial < 300; ++trial) {
        const ProblemData p = g.Chance(20) ? LargestProblem(g, g.Between(1, 3)) : AnyProblem(g);
        CProblemRecord record;
        FillRecord(p, record);
        const auto solved = std::make_unique<CSolve>(record);
        const int k = record.m_nObjCount;
        const MarginalValues m = vadro::ComputeMarginalValues(record, solved->m_combined, solved->m_result.nStatus[k]);
        if (!m.available)
            continue;
#ifdef VADRO_HAVE_GLPK
        const double glpkLambda = SolveWithGlpk(CombinedLp(p, solved->m_result)).value;
#endif
        for (int i = 0; i < record.m_nConCount; ++i) {
            const double b = record.m_matB(i, 0);
            const auto& c = m.constraints[i];
            const double room = std::min(b - c.bLow, c.bHigh - b);
            if (!(room > 1e-4 * std::max(1.0, std::fabs(b))))
                continue;
            const double step = std::min(room / 4, 1e-3 * std::max(1.0, std::fabs(b)));
            const double tolerance = 1e-7 * std::max(1.0, std::fabs(m.lambda));
            for (double h : {step, -step}) {
                const double moved = EngineLambdaMoved(solved->m_combined, record, i, h, 0.0);
                ASSERT_FALSE(std::isnan(moved)) << "trial " << trial << " constraint " << i + 1;
                EXPECT_NEAR((moved - m.lambda) / h, c.b, tolerance / std::fabs(h) + 1e-6 * std::fabs(c.b))
                    << "trial " << trial << " constraint " << i + 1;
#ifdef VADRO_HAVE_GLPK
                ProblemData q = p;
                q.constraints[i].b += h;
                const GlpkOutcome peer = SolveWithGlpk(CombinedLp(q, solved->m_result));
                ASSERT_EQ(peer.status, 0) << "trial " << trial << " constraint " << i + 1;
                EXPECT_NEAR((peer.value - glpkLambda) / h, c.b, tolerance / std::fabs(h) + 1e-6 * std::fabs(c.b))
                    << "GLPK, trial " << trial << " constraint " << i + 1;
#endif
            }
            // D moves lambda at the rate "d": D is also a coefficient, so
            // lambda is not linear in it; a central difference over a step
            // far smaller than the room leaves only a second-order error.
            // (Below D = 0 there is no problem to compare with.)
            const double dStep = std::min(step / 100, record.m_matD(i, 0));
            const double up = EngineLambdaMoved(solved->m_combined, record, i, 0.0, dStep);
            const double down = EngineLambdaMoved(solved->m_combined, record, i, 0.0, -dStep);
            if (dStep > 0.0 && !std::isnan(up) && !std::isnan(down)) {
                EXPECT_NEAR((up - down) / (2 * dStep), c.d, tolerance / dStep + 1e-4 * std::fabs(c.d))
                    << "trial " << trial << " constraint " << i + 1 << " D";
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 300);
}

// How far row r of lp is from binding at its answer, relative to the row's
// own numbers; a row this far from its bound has dual value 0.
bool ClearlySlack(const LpSolution& lp, int r)
{
    double ax = 0.0, terms = 0.0;
    for (int j = 0; j < lp.cols; ++j) {
        ax += lp.A(r, j) * lp.x[j];
        terms += std::fabs(lp.A(r, j) * lp.x[j]);
    }
    const double slack = lp.rowType[r] == 0 ? lp.b[r] - ax : lp.rowType[r] == 2 ? ax - lp.b[r] : 0.0;
    return slack > 1e-6 * std::max({1.0, std::fabs(lp.b[r]), terms});
}

bool IsPlusZero(double v)
{
    return v == 0.0 && !std::signbit(v);
}

// The seeded problems vadro-solve's outputs are compared on
// (tests/solver/tools/write_random_problems). A constraint that does not
// bind is worth exactly 0, not the 1e-17 the solve leaves in its dual (which
// printed as "-0.000000"), and so is every "d" at lambda = 1; every other
// value is the sum of its rows' duals, bit for bit.
TEST(MarginalValues, ValuesWithinRoundingOfZeroAreZeroAndNoOtherChanges)
{
    ProblemGenerator g(20261215u);
    int slackRows = 0, slackRowsWithNoise = 0, fullSatisfaction = 0, stretchNoise = 0, kept = 0;
    for (int index = 0; index < 300; ++index) {
        const ProblemData p = index % 10 == 9 ? LargestProblem(g, 1 + index / 10 % 3) : AnyProblem(g);
        CProblemRecord record;
        FillRecord(p, record);
        const auto solved = std::make_unique<CSolve>(record, AnswerChecks::kCertifiedWithPrintedDuals);
        const LpSolution& lp = solved->m_combined;
        const MarginalValues m =
            vadro::ComputeMarginalValues(record, lp, solved->m_result.nStatus[record.m_nObjCount]);
        if (!m.available)
            continue;
        const bool atOne = std::fabs(1.0 - m.lambda) <= 1e-12;
        fullSatisfaction += atOne;
        for (int i = 0; i < record.m_nConCount; ++i) {
            const std::string where = "problem " + std::to_string(index) + " constraint " + std::to_string(i + 1);
            std::vector<int> rows{i};
            if (record.m_nRelation[i] == 1) {
                int k = 0;
                for (int r = 0; r < i; ++r)
                    k += record.m_nRelation[r] == 1;
                rows.push_back(record.m_nConCount + k);
            }
            double rawB = 0.0, rawD = 0.0;
            bool slack = true;
            for (int r : rows) {
                rawB += lp.y[r];
                rawD += (lp.rowType[r] == 0 ? lp.y[r] : -lp.y[r]) * (1.0 - m.lambda);
                slack = slack && ClearlySlack(lp, r);
            }
            const vadro::ConstraintMarginal& c = m.constraints[i];
            if (slack) {
                ++slackRows;
                slackRowsWithNoise += rawB != 0.0;
                EXPECT_TRUE(IsPlusZero(c.b)) << where << ": " << c.b;
                EXPECT_TRUE(IsPlusZero(c.d)) << where << ": " << c.d;
            }
            if (atOne) {
                stretchNoise += rawD != 0.0;
                EXPECT_TRUE(IsPlusZero(c.d)) << where << ": " << c.d;
            }
            if (c.b != 0.0) {
                ++kept;
                EXPECT_EQ(c.b, rawB) << where;
            }
            if (c.d != 0.0) {
                EXPECT_EQ(c.d, rawD) << where;
            }
        }
        const std::string table = vadro::FormatMarginalTable(m);
        EXPECT_EQ(table.find(" -0.000000 "), std::string::npos) << "problem " << index << "\n" << table;
    }
    // The seeded set holds every case this is about.
    EXPECT_GT(slackRowsWithNoise, 400) << "of " << slackRows;
    EXPECT_GT(fullSatisfaction, 10);
    EXPECT_GT(stretchNoise, 100);
    EXPECT_GT(kept, 500);
}

} // namespace
