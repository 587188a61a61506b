// The combined problem with reference levels: worked examples, the identity
// with the plain combined problem at every level 1, the guarantee
// mu_l >= mu_bar_l - (1 - lambda) at every answer, and the frontier's
// monotonicity.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "../solver/problem_builder.h"
#include "../solver/random_problems.h"
#include "analysis/ReferenceLevels.h"
#include "analysis/ResultAnalysis.h"

using namespace vadro_test;
using vadro::ReferenceLevelProblem;

namespace {

ProblemData TwoObjectives()
{
    return {{{kMax, {1, 2}}, {kMin, {2, -1}}},
            {{{1, 1}, kLe, 6, 1}, {{1, 0}, kLe, 4, 1}, {{0, 1}, kLe, 5, 1}},
            kDefault};
}

ProblemData OneObjective()
{
    return {{{kMax, {3, 2}}}, {{{1, 1}, kLe, 4, 1}, {{1, 3}, kLe, 6, 2}, {{1, 0}, kLe, 3, 1}}, kDefault};
}

struct ReferenceCase {
    std::string name;
    ProblemData problem;
    std::vector<double> levels;
    double lambda;
    std::vector<double> x;
};

void PrintTo(const ReferenceCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReferenceExample : public ::testing::TestWithParam<ReferenceCase> {};

// Worked by hand: the binding rows stay those of the plain answer, and the
// moved right-hand side shifts lambda and x along them.
TEST_P(ReferenceExample, SolvesToTheWorkedAnswer)
{
    const ReferenceCase& c = GetParam();
    CProblemRecord record;
    FillRecord(c.problem, record);
    const SolverResult r = vadro::SolveWithReferenceLevels(record, c.levels);
    const int k = static_cast<int>(c.problem.objectives.size());
    ASSERT_EQ(r.nStatus[k], kStatusOptimal);
    EXPECT_NEAR(r.dSatisfaction, c.lambda, 1e-12);
    for (size_t j = 0; j < c.x.size(); ++j)
        EXPECT_NEAR(r.dX[j], c.x[j], 1e-12) << "x" << j + 1;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReferenceExample,
    ::testing::Values(ReferenceCase{"PlainTwoObjectives", TwoObjectives(), {1, 1}, 7.0 / 9, {1.0 / 3, 47.0 / 9}},
                      ReferenceCase{"SecondObjectiveHalf", TwoObjectives(), {1, 0.5}, 8.0 / 9, {2.0 / 3, 46.0 / 9}},
                      ReferenceCase{"FirstObjectiveHalf", TwoObjectives(), {0.5, 1}, 8.0 / 9, {1.0 / 6, 46.0 / 9}},
                      ReferenceCase{"OneObjectiveHalf", OneObjective(), {0.5}, 0.75, {3.25, 1}}),
    [](const ::testing::TestParamInfo<ReferenceCase>& info) { return info.param.name; });

bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Every level 1 is the plain combined problem: the same statuses and the
// same bits in every value the report shows, on problems of every shape.
TEST(ReferenceLevels, EveryLevelOneIsThePlainCombinedProblemBitForBit)
{
    ProblemGenerator g(20261215);
    int compared = 0;
    for (int trial = 0; trial < 400; ++trial) {
        const ProblemData p = trial % 8 == 0 ? LargestProblem(g, g.Between(1, 3)) : AnyProblem(g);
        CProblemRecord record;
        FillRecord(p, record);
        const auto plain = std::make_unique<CSolve>(record);
        ReferenceLevelProblem reference(record);
        const SolverResult r = reference.Solve(vadro::NeutralReferenceLevels(record));
        const SolverResult& q = plain->m_result;
        const int k = q.nObjCount, n = q.nVarCount;
        for (int l = 0; l <= k; ++l)
            ASSERT_EQ(r.nStatus[l], q.nStatus[l]) << "trial " << trial << " status " << l;
        ASSERT_TRUE(SameBits(r.dSatisfaction, q.dSatisfaction)) << "trial " << trial;
        for (int j = 0; j < n; ++j)
            ASSERT_TRUE(SameBits(r.dX[j], q.dX[j])) << "trial " << trial << " x" << j + 1;
        for (int l = 0; l < k; ++l)
            ASSERT_TRUE(SameBits(r.dZ[l], q.dZ[l])) << "trial " << trial << " z" << l + 1;
        for (int i = 0; i < q.nConCount; ++i)
            ASSERT_TRUE(SameBits(r.dConValue[i], q.dConValue[i])) << "trial " << trial << " row " << i + 1;
        compared += plain->m_nReturn == 0;
    }
    EXPECT_GT(compared, 200); // most trials reach the combined problem
}

// Whatever the levels, an optimum gives every objective with a stretch at
// least its level less (1 - lambda), and every constraint degree lambda. The
// check is made in the row's own units (|s_l| x degree), where the engine's
// rounding lives: a stretch that is itself rounding noise makes degrees
// meaningless, not the row.
TEST(ReferenceLevels, EveryAnswerMeetsItsLevelsLessOneMinusLambda)
{
    ProblemGenerator g(7);
    int checked = 0;
    for (int trial = 0; trial < 300; ++trial) {
        const ProblemData p = AnyProblem(g);
        CProblemRecord record;
        FillRecord(p, record);
        ReferenceLevelProblem reference(record);
        if (!reference.CombinedReached())
            continue;
        std::vector<double> levels;
        for (int l = 0; l < record.m_nObjCount; ++l)
            levels.push_back(g.Decimal(0, 1));
        const SolverResult r = reference.Solve(levels);
        if (r.nStatus[record.m_nObjCount] != kStatusOptimal)
            continue;
        const vadro::ResultAnalysis a = vadro::AnalyseResult(record, r);
        const double lambda = r.dSatisfaction;
        for (int l = 0; l < record.m_nObjCount; ++l) {
            if (!a.objectiveDegrees[l].defined)
                continue;
            const double s = std::fabs(a.objectiveStretch[l]);
            const double scale = std::max({1.0, std::fabs(r.dZ[l]), std::fabs(r.range[l].dWorst), s});
            EXPECT_GE(s * (a.objectiveDegrees[l].value - (levels[l] - (1 - lambda))), -1e-9 * scale)
                << "trial " << trial << " objective " << l + 1;
        }
        for (int i = 0; i < record.m_nConCount; ++i) {
            if (a.constraintDegrees[i].defined && record.m_matD(i, 0) != 0.0) {
                EXPECT_GE(a.constraintDegrees[i].value, std::min(lambda, 1.0) - 1e-7 * std::max(1.0, lambda))
                    << "trial " << trial << " constraint " << i + 1;
            }
        }
        ++checked;
    }
    EXPECT_GT(checked, 100);
}

// Two objectives, mu_bar_2 = 1, mu_bar_1 swept upwards: lambda and the
// level guaranteed to objective 2, 1 - (1 - lambda), never rise. On crisp
// constraints the answer's efficient point moves along the frontier:
// objective 2's degree never rises either. (With stretchable constraints it
// can: a lower lambda also stretches the constraints further, which may give
// both objectives more.)
TEST(ReferenceLevels, RaisingTheFirstLevelNeverRaisesTheSecondObjective)
{
    ProblemGenerator g(11);
    int swept = 0, crispSwept = 0;
    for (int trial = 0; trial < 400; ++trial) {
        ProblemData p = AnyProblem(g);
        if (p.objectives.size() < 2)
            continue;
        p.objectives.resize(2);
        for (auto& o : p.objectives)
            o.weight = 0.5;
        const bool crisp = trial % 2 == 0;
        if (crisp)
            for (auto& c : p.constraints)
                c.d = 0.0;
        CProblemRecord record;
        FillRecord(p, record);
        ReferenceLevelProblem reference(record);
        if (!reference.CombinedReached() || reference.PlainResult().nStatus[2] != kStatusOptimal)
            continue;
        double lastLambda = std::numeric_limits<double>::infinity();
        double lastMu2 = std::numeric_limits<double>::infinity();
        for (int step = 0; step <= 20; ++step) {
            const SolverResult r = reference.Solve({step / 20.0, 1.0});
            if (r.nStatus[2] != kStatusOptimal)
                break;
            const double tolerance = 1e-9 * std::max(1.0, std::fabs(r.dSatisfaction));
            EXPECT_LE(r.dSatisfaction, lastLambda + tolerance) << "trial " << trial << " step " << step;
            lastLambda = r.dSatisfaction;
            const vadro::ResultAnalysis a = vadro::AnalyseResult(record, r);
            if (!crisp || !a.objectiveDegrees[1].defined || std::fabs(a.objectiveStretch[1]) < 1e-6 ||
                a.pareto.outcome == vadro::ParetoOutcome::Failed)
                continue;
            const bool dominated = a.pareto.outcome == vadro::ParetoOutcome::Dominated;
            const double mu2 = (dominated ? a.pareto.objectiveDegrees : a.objectiveDegrees)[1].value;
            EXPECT_LE(mu2, lastMu2 + 1e-7 * std::max(1.0, std::fabs(mu2))) << "trial " << trial << " step " << step;
            lastMu2 = mu2;
        }
        ++swept;
        crispSwept += crisp;
    }
    EXPECT_GT(swept, 20);
    EXPECT_GT(crispSwept, 10);
}

TEST(ReferenceLevels, RefusesLevelsThatDoNotFitTheProblem)
{
    CProblemRecord record;
    FillRecord(TwoObjectives(), record);
    struct Bad {
        std::vector<double> levels;
        const char* says;
    };
    const Bad cases[] = {
        {{1}, "2 objective(s) but 1 reference level(s)"},
        {{1, 1, 1}, "2 objective(s) but 3 reference level(s)"},
        {{1, 1.5}, "reference level 2 is not a number in [0, 1]"},
        {{-0.1, 1}, "reference level 1 is not a number in [0, 1]"},
        {{std::numeric_limits<double>::quiet_NaN(), 1}, "reference level 1 is not a number in [0, 1]"},
    };
    for (const Bad& c : cases) {
        std::string why;
        EXPECT_FALSE(vadro::ValidReferenceLevels(record, c.levels, &why));
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
    }
    EXPECT_TRUE(vadro::ValidReferenceLevels(record, {0, 1}));
}

} // namespace
