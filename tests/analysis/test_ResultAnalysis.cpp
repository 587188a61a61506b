// The result analysis on worked examples: every degree, the binding rows and
// the Pareto check's verdict, with the values worked out by hand.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "../solver/problem_builder.h"
#include "analysis/AnalysisText.h"
#include "check/ExactSolve.h"
#include "analysis/ResultAnalysis.h"

using namespace vadro_test;
using vadro::AnalyseResult;
using vadro::ParetoOutcome;
using vadro::ResultAnalysis;

namespace {

constexpr double kUndefined = std::numeric_limits<double>::quiet_NaN();

struct AnalysisCase {
    std::string name;
    ProblemData problem;
    double lambda;
    std::vector<double> objectiveDegrees;  // NaN: undefined
    std::vector<double> constraintDegrees; // NaN: undefined
    std::vector<int> bindingObjectives;
    std::vector<int> bindingConstraints;
    ParetoOutcome outcome;
    std::vector<double> dominatingValues; // the second point's objective values when dominated
};

void PrintTo(const AnalysisCase& c, std::ostream* os)
{
    *os << c.name;
}

ProblemData TwoObjectives(int mode, double w, double od)
{
    return {{{kMax, {1, 2}, w, od}, {kMin, {2, -1}, w, od}},
            {{{1, 1}, kLe, 6, 1}, {{1, 0}, kLe, 4, 1}, {{0, 1}, kLe, 5, 1}},
            mode};
}

ProblemData TwoObjectivesWeighted(double w0, double w1)
{
    ProblemData p = TwoObjectives(kWeights, 0, 0);
    p.objectives[0].weight = w0;
    p.objectives[1].weight = w1;
    return p;
}

// max x1 and min x1 pull x1 to the middle (lambda = 0.5); max x2 is reached
// to degree 0.5 at x2 = 2 already, and nothing keeps it from x2 = 4. (The
// coefficients 2 keep x1 and x2 out of the engine's starting basis, so that
// the objectives alone end at (4, 0), (0, 0) and (0, 4).)
ProblemData ThirdObjectiveLeftBehind()
{
    return {{{kMax, {1, 0}}, {kMin, {1, 0}}, {kMax, {0, 1}}}, {{{2, 0}, kLe, 8, 0}, {{0, 2}, kLe, 8, 0}}};
}

// The same with two objectives: a stretch coefficient of 8 holds max x1 to
// degree 0.5 at its limit x1 = 4, while max x2 (coefficient 1) is left at
// x2 = lambda although x2 = 4 is allowed.
ProblemData SecondObjectiveLeftBehind()
{
    return {{{kMax, {1, 0}, 0, 8}, {kMax, {0, 1}, 0, 1}}, {{{2, 0}, kLe, 8, 0}, {{0, 2}, kLe, 8, 0}}, kObjStretch};
}

class AnalysisExamples : public ::testing::TestWithParam<AnalysisCase> {};

void ExpectDegrees(const std::vector<double>& expected, const std::vector<vadro::Degree>& actual, const char* what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i) {
        if (std::isnan(expected[i])) {
            EXPECT_FALSE(actual[i].defined) << what << " " << i;
        } else {
            EXPECT_TRUE(actual[i].defined) << what << " " << i;
            EXPECT_NEAR(actual[i].value, expected[i], 1e-9) << what << " " << i;
        }
    }
}

TEST_P(AnalysisExamples, DegreesBindingRowsAndVerdict)
{
    const AnalysisCase& c = GetParam();
    CProblemRecord record;
    FillRecord(c.problem, record);
    const auto solver = std::make_unique<CSolve>(record);
    const ResultAnalysis a = AnalyseResult(record, solver->m_result);
    ASSERT_TRUE(a.available);
    EXPECT_NEAR(a.lambda, c.lambda, 1e-9);
    ExpectDegrees(c.objectiveDegrees, a.objectiveDegrees, "objective");
    ExpectDegrees(c.constraintDegrees, a.constraintDegrees, "constraint");
    EXPECT_EQ(a.bindingObjectives, c.bindingObjectives);
    EXPECT_EQ(a.bindingConstraints, c.bindingConstraints);
    EXPECT_EQ(a.pareto.outcome, c.outcome) << "second phase status " << a.pareto.status;
    if (c.outcome != ParetoOutcome::Dominated)
        return;
    ASSERT_EQ(a.pareto.objectiveValues.size(), c.dominatingValues.size());
    for (size_t l = 0; l < c.dominatingValues.size(); ++l)
        EXPECT_NEAR(a.pareto.objectiveValues[l], c.dominatingValues[l], 1e-9) << "objective " << l;
    // No objective of the dominating point is worse than at the answer.
    for (size_t l = 0; l < a.objectiveDegrees.size(); ++l) {
        if (a.objectiveDegrees[l].defined) {
            EXPECT_GE(a.pareto.objectiveDegrees[l].value, a.objectiveDegrees[l].value - 1e-9);
        }
    }
}

const double k79 = 7.0 / 9.0;
const double k711 = 7.0 / 11.0;

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, AnalysisExamples,
    ::testing::Values(
        // lambda 0.5 at x = (3.5, 1): objective (12.5 - 11) / 3; constraints
        // (4 + 1 - 4.5) / 1, (6 + 2 - 6.5) / 2, (3 + 1 - 3.5) / 1.
        AnalysisCase{"OneObjective",
                     {{{kMax, {3, 2}}}, {{{1, 1}, kLe, 4, 1}, {{1, 3}, kLe, 6, 2}, {{1, 0}, kLe, 3, 1}}},
                     0.5, {0.5}, {0.5, 0.75, 0.5}, {0}, {0, 2}, ParetoOutcome::Efficient, {}},
        // x = (1/3, 47/9), z = (97/9, -41/9): (97/9 - 10) / 1 and (-3 + 41/9) / 2
        // are both 7/9; x1 + x2 = 50/9 and x1 = 1/3 hold crisply; x2 = 47/9
        // gives (5 + 1 - 47/9) / 1 = 7/9. With lambda fixed, the degree sum
        // 2.5 x2 is largest at x2 = 47/9, where x1 = 1/3 is the only choice.
        AnalysisCase{"TwoObjectivesDefault", TwoObjectives(kDefault, 0, 0), k79, {k79, k79}, {1, 1, k79},
                     {0, 1}, {2}, ParetoOutcome::Efficient, {}},
        // A negative stretch coefficient: the objective's row
        // x1 + 2 x2 + 2 lambda >= 12 (worst value 12) lets lambda grow as the
        // value falls; the constraint's row x1 + x2 + lambda <= 7 stops it at
        // 7 with x = 0, where the objective's degree is (0 - 12) / -2 = 6.
        AnalysisCase{"NegativeStretch", {{{kMax, {1, 2}, 0, -2}}, {{{1, 1}, kLe, 6, 1}}, kObjStretch}, 7, {6}, {1},
                     {}, {0}, ParetoOutcome::Efficient, {}},
        // With stretch -1 the first objective's degree grows as x1 falls:
        // x1 = 0 and x2 = 4.5 keep lambda and raise the second objective.
        AnalysisCase{"NegativeStretchNotEfficient",
                     {{{kMax, {1, 0}, 0, -1}, {kMax, {0, 1}, 0, 1}}, {{{1, 0}, kLe, 4, 1}, {{0, 1}, kLe, 4, 1}},
                      kObjStretch},
                     0.5, {0.5, 0.5}, {1, 0.5}, {0, 1}, {1}, ParetoOutcome::Dominated, {0, 4.5}},
        // D = 0 everywhere: 0.7 x1 + 0.1 x2 = 0.8 holds at x = (1, 1) up to
        // rounding, so its degree is 1; nothing bounds lambda.
        AnalysisCase{"ZeroStretchRowHoldsWithinRounding",
                     {{{kMax, {1, 1}}, {kMin, {1, 1}}},
                      {{{1, 0}, kLe, 1, 0}, {{0, 1}, kLe, 1, 0}, {{0.7, 0.1}, kApprox, 0.8, 0}}},
                     0, {kUndefined, kUndefined}, {1, 1, 1}, {}, {}, ParetoOutcome::NotRun, {}},
        // Both objectives have stretch 0 (undefined degrees): a min objective
        // gains when its value falls, and the second point lowers both.
        AnalysisCase{"ZeroStretchMinObjectivesGainDownwards",
                     {{{kMin, {3.28, -3.0}}, {kMin, {4.19, -3.57}}},
                      {{{3.43, -1.75}, kLe, 7.06, -0.68},
                       {{5.28, -7.47}, kGe, 3.23, -0.76},
                       {{0, 0}, kLe, 0.41, 2.94},
                       {{0, 0}, kLe, 6.83, 1.19},
                       {{-8.33, 0}, kLe, 6.18, -1.8}}},
                     1.1394557823129252, {kUndefined, kUndefined}, {1, 1.1394557823129259, 1, 1, 1}, {}, {1, 2},
                     ParetoOutcome::Dominated, {1.9406751185322613, 2.479094130076273}},
        // Weights (0.75, 0.25): stretches 1 x 2 x 0.75 = 1.5 and 2 x 2 x 0.25 = 1.
        // x = (13/18, 47/9), z = (201/18, -68/18): (201/18 - 10) / 1.5 and
        // (-3 + 68/18) / 1 are 7/9 again; the degree sum -4/3 x1 + 7/3 x2 is
        // largest at the answer itself.
        AnalysisCase{"TwoObjectivesWeights", TwoObjectivesWeighted(0.75, 0.25), k79, {k79, k79}, {1, 1, k79},
                     {0, 1}, {2}, ParetoOutcome::Efficient, {}},
        // Stretch 2 for both: x = (6/11, 59/11), (124/11 - 10) / 2 = (-3 + 47/11) / 2 = 7/11.
        AnalysisCase{"TwoObjectivesStretchCoefficients", TwoObjectives(kObjStretch, 0, 2), k711,
                     {k711, k711}, {1, 1, k711}, {0, 1}, {2}, ParetoOutcome::Efficient, {}},
        // The objectives alone end at (1, 5) and (4, 2): worst values (6, -4),
        // stretches (0, 6), so the first objective's degree is undefined. At
        // lambda = 1, x = (4, 2), the second objective reaches (2 + 4) / 6 = 1;
        // the first two rows are tight and bind; the third (x1 >= 1) holds
        // with room to spare, so its degree 1 equals lambda without holding
        // it back.
        AnalysisCase{"ApproxRowAndZeroStretch",
                     {{{kMax, {1, 1}}, {kMax, {1, -1}}},
                      {{{1, 1}, kApprox, 6, 1}, {{1, 0}, kLe, 4, 1}, {{1, 0}, kGe, 1, 1}}},
                     1.0, {kUndefined, 1.0}, {1, 1, 1}, {1}, {0, 1}, ParetoOutcome::Efficient, {}},
        // Worst values (0, 4, 0), stretches 4: lambda 0.5 at x1 = 2; the third
        // objective sits at x2 = 2 (degree 0.5) though x2 = 4 gives degree 1.
        AnalysisCase{"WeaklyEfficientThreeObjectives", ThirdObjectiveLeftBehind(), 0.5, {0.5, 0.5, 0.5},
                     {1, 1}, {0, 1, 2}, {}, ParetoOutcome::Dominated, {2, 2, 4}},
        // Worst values 0, stretches (8, 1): lambda 0.5 with x1 = 4; the second
        // objective at x2 = 0.5 (degree 0.5) could reach 4 (degree 4).
        AnalysisCase{"WeaklyEfficientTwoObjectives", SecondObjectiveLeftBehind(), 0.5, {0.5, 0.5}, {1, 1},
                     {0, 1}, {}, ParetoOutcome::Dominated, {4, 4}}),
    [](const ::testing::TestParamInfo<AnalysisCase>& info) { return info.param.name; });

// Constraint degrees by the definitions, at a made-up answer: one variable x1
// = value, one constraint. The combined status is set to 1 so that only the
// degrees are computed.
struct ConstraintCase {
    std::string name;
    int relation;
    double b, d, value;
    double degree; // NaN: undefined
    bool violated;
};

void PrintTo(const ConstraintCase& c, std::ostream* os)
{
    *os << c.name;
}

class ConstraintDegrees : public ::testing::TestWithParam<ConstraintCase> {};

TEST_P(ConstraintDegrees, FollowTheDefinition)
{
    const ConstraintCase& c = GetParam();
    CProblemRecord record;
    FillRecord({{{kMax, {1, 0}}}, {{{1, 0}, c.relation, c.b, c.d}}}, record);
    SolverResult result{};
    result.nObjCount = 1;
    result.nVarCount = 2;
    result.nConCount = 1;
    result.nStatus[1] = 1;
    result.dX[0] = c.value;
    result.dConValue[0] = c.value;
    const ResultAnalysis a = AnalyseResult(record, result);
    ASSERT_TRUE(a.available);
    ASSERT_EQ(a.constraintDegrees.size(), 1u);
    const vadro::Degree& degree = a.constraintDegrees[0];
    if (std::isnan(c.degree)) {
        EXPECT_FALSE(degree.defined);
    } else {
        ASSERT_TRUE(degree.defined);
        EXPECT_DOUBLE_EQ(degree.value, c.degree);
    }
    EXPECT_EQ(degree.Violated(), c.violated);
    EXPECT_TRUE(a.bindingConstraints.empty()) << "nothing binds without an optimum";
    EXPECT_EQ(a.pareto.outcome, ParetoOutcome::NotRun);
}

INSTANTIATE_TEST_SUITE_P(
    Definitions, ConstraintDegrees,
    ::testing::Values(ConstraintCase{"LeCrisp", kLe, 4, 2, 3, 1, false},
                      ConstraintCase{"LeStretched", kLe, 4, 2, 5, 0.5, false},
                      ConstraintCase{"LeViolated", kLe, 4, 2, 7, -0.5, true},
                      ConstraintCase{"GeStretched", kGe, 4, 2, 3.5, 0.75, false},
                      ConstraintCase{"GeViolated", kGe, 4, 2, 1, -0.5, true},
                      ConstraintCase{"ApproxExact", kApprox, 4, 2, 4, 1, false},
                      ConstraintCase{"ApproxAbove", kApprox, 4, 2, 4.5, 0.75, false},
                      ConstraintCase{"ApproxBelow", kApprox, 4, 2, 3, 0.5, false},
                      ConstraintCase{"ApproxFarBelow", kApprox, 4, 2, 1, -0.5, true},
                      ConstraintCase{"NoStretchHolds", kLe, 4, 0, 4, 1, false},
                      ConstraintCase{"NoStretchBroken", kGe, 4, 0, 3, kUndefined, false}),
    [](const ::testing::TestParamInfo<ConstraintCase>& info) { return info.param.name; });

TEST(ResultAnalysis, NothingToAnalyseAfterAnEarlyStop)
{
    // x1 >= 3 and x1 <= 1: no objective alone has a solution.
    CProblemRecord record;
    FillRecord({{{kMax, {1, 1}}, {kMax, {1, 0}}}, {{{1, 0}, kGe, 3, 0}, {{1, 0}, kLe, 1, 0}}}, record);
    const auto solver = std::make_unique<CSolve>(record);
    ASSERT_EQ(solver->m_nReturn, 1);
    const ResultAnalysis a = AnalyseResult(record, solver->m_result);
    EXPECT_FALSE(a.available);
    EXPECT_TRUE(a.objectiveDegrees.empty());
    EXPECT_EQ(a.pareto.outcome, ParetoOutcome::NotRun);
    EXPECT_EQ(a.objectiveStatuses, (std::vector<int>{1, 1}));
    EXPECT_EQ(a.conflict, (std::vector<int>{0, 1}));
    EXPECT_EQ(vadro::FormatAnalysisTable(record, a),
              "结果分析\n求解提前结束, 未作帕累托检验.\n"
              "目标1无解: 约束条件不能同时满足\n目标2无解: 约束条件不能同时满足\n"
              "约束1与约束2不能同时满足\n");
}

TEST(ResultAnalysis, CombinedProblemWithoutOptimumGetsDegreesOnly)
{
    // Every D = 0: the stretch is 0 and the combined problem has no optimum.
    CProblemRecord record;
    FillRecord({{{kMax, {3, 2}}}, {{{1, 1}, kLe, 4, 0}, {{1, 3}, kLe, 6, 0}, {{1, 0}, kLe, 3, 0}}}, record);
    const auto solver = std::make_unique<CSolve>(record);
    ASSERT_NE(solver->m_result.nStatus[1], 0);
    const ResultAnalysis a = AnalyseResult(record, solver->m_result);
    ASSERT_TRUE(a.available);
    EXPECT_EQ(a.combinedStatus, solver->m_result.nStatus[1]);
    ASSERT_EQ(a.objectiveDegrees.size(), 1u);
    EXPECT_FALSE(a.objectiveDegrees[0].defined);
    EXPECT_EQ(a.constraintDegrees.size(), 3u);
    EXPECT_TRUE(a.bindingObjectives.empty());
    EXPECT_TRUE(a.bindingConstraints.empty());
    EXPECT_EQ(a.pareto.outcome, ParetoOutcome::NotRun);
    EXPECT_EQ(a.pareto.status, -1);
    // The table says why λ means nothing instead of showing it as an answer.
    const std::string table = vadro::FormatAnalysisTable(record, a);
    EXPECT_EQ(table.rfind("结果分析\n" + vadro::NoOptimumText(a) + "\n求解停止处的满意度, 仅供参考:\n", 0), 0u) << table;
    EXPECT_EQ(table.find("满意度 λ ="), std::string::npos) << table;
}

TEST(ResultAnalysis, RowsWithoutAFiniteDegreeNeverBind)
{
    // Coefficients near the largest double overflow every degree and every
    // tolerance of the engine's own answer (the exact re-solve, which would
    // replace it, is held off); such a row says nothing about λ and must not
    // be listed as binding.
    CProblemRecord record;
    FillRecord({{{kMax, {1e308, 1e308}}}, {{{1, 1}, kLe, 4, 1}}}, record);
    SetExactFallbackTimeLimitForTest(std::chrono::milliseconds(0));
    const auto solver = std::make_unique<CSolve>(record);
    SetExactFallbackTimeLimitForTest(std::chrono::milliseconds(-1));
    const ResultAnalysis a = AnalyseResult(record, solver->m_result);
    ASSERT_TRUE(a.available);
    for (int l : a.bindingObjectives)
        EXPECT_TRUE(a.objectiveDegrees[l].defined && std::isfinite(a.objectiveDegrees[l].value)) << "objective " << l;
    for (int i : a.bindingConstraints)
        EXPECT_TRUE(a.constraintDegrees[i].defined && std::isfinite(a.constraintDegrees[i].value))
            << "constraint " << i;
    EXPECT_TRUE(a.bindingConstraints.empty());
}

TEST(AnalysisTable, NoOptimumInTheReportsWords)
{
    ResultAnalysis a;
    a.available = false;
    EXPECT_EQ(vadro::NoOptimumText(a), "求解提前结束, 没有满意度");
    a.available = true;
    const std::pair<int, const char*> cases[] = {{kStatusOptimal, ""},
                                                 {kStatusInfeasible, "总体目标无解, 满意度 λ 无意义"},
                                                 {kStatusUnbounded, "总体目标为无界解, 满意度 λ 无意义"},
                                                 {kStatusRedundant, "目标或条件多余, 满意度 λ 无意义"}};
    for (const auto& [status, text] : cases) {
        a.combinedStatus = status;
        EXPECT_EQ(vadro::NoOptimumText(a), text) << "status " << status;
    }
}

TEST(AnalysisTable, DominatedAnswerWithBothPoints)
{
    CProblemRecord record;
    FillRecord(SecondObjectiveLeftBehind(), record);
    const auto solver = std::make_unique<CSolve>(record);
    const std::string table = vadro::FormatAnalysisTable(record, AnalyseResult(record, solver->m_result));
    EXPECT_EQ(table, "结果分析\n"
                     "满意度 λ = 0.500000\n"
                     "\n"
                     "                满意度\n"
                     "目标1         0.500000 *\n"
                     "目标2         0.500000 *\n"
                     "约束1         1.000000\n"
                     "约束2         1.000000\n"
                     "* 满意度等于 λ, 制约 λ 的行\n"
                     "\n"
                     "帕累托检验: 此解不是帕累托有效解: 另一解满意度相同, 没有目标变差, 且至少一个目标更优.\n"
                     "\n"
                     "                  本解        另一解\n"
                     "目标1         4.000000      4.000000\n"
                     "目标2         0.500000      4.000000\n"
                     "另一解: X1 = 4.000000, X2 = 4.000000\n");
}

} // namespace
