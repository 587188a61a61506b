// The worked examples of the engine (one objective on crisp constraints) and
// of the fuzzy procedure, in one table: statuses, and values to 4 decimals.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "problem_builder.h"

using namespace vadro_test;

namespace {

// Solves a table of small problems with known answers and compares the results through one
// parameterized test. Examples() builds the table, and the kind of a row sends it either to
// CheckEngine, which solves an objective alone, or to CheckFuzzy, which runs the whole procedure.
// An expectation left empty is skipped, so a row states just what its problem determines. The
// exceptions are the statuses, needed in both kinds, and solveReturn, which CheckFuzzy reads
// without testing that it is set.
enum Kind { kEngine, kFuzzy };

struct ExampleCase {
    std::string name;
    Kind kind = kEngine;
    ProblemData problem;
    std::vector<int> statuses;          // engine: one status; fuzzy: per objective, then combined
    std::vector<double> x;              // variables; empty: unchecked
    std::optional<double> value;        // engine: objective value at x
    std::optional<int> solveReturn;     // fuzzy: what Solve returned
    std::optional<double> lambda;       // fuzzy: dSatisfaction
    std::vector<double> z;              // fuzzy: dZ
    std::vector<double> worst;          // fuzzy: range[].dWorst
    std::vector<double> stretch;        // fuzzy: range[].dStretch
    std::vector<double> conValues;      // fuzzy: dConValue
    std::optional<double> x0AtMost;     // fuzzy: an upper bound on dX[0]
    std::optional<int> basicInRow0;     // engine: the column basic in row 0
};

// GoogleTest finds this overload through the namespace of ExampleCase, so a failure shows the case
// name instead of the raw bytes of the struct.
void PrintTo(const ExampleCase& c, std::ostream* os)
{
    *os << c.name;
}

// The length of expected sets how many values are read, so actual must point to at least that
// many; an empty expected reads nothing. The tolerance is half a unit of the fourth decimal.
void ExpectNear4(const std::vector<double>& expected, const double* actual, const char* what)
{
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], 5e-5) << what << "[" << i << "]";
    }
}

// With every d at 0 the optimum is x = (3, 1), value 3 * 3 + 2 * 1 = 11, which both the engine row
// and the fuzzy rows build on.
ProblemData ThreeConstraintMax(double d0, double d1, double d2)
{
    return {{{kMax, {3, 2}}}, {{{1, 1}, kLe, 4, d0}, {{1, 3}, kLe, 6, d1}, {{1, 0}, kLe, 3, d2}}};
}

// Both objectives share w and od. On the crisp rows the first is best at (1, 5) with 11, the
// second at (0, 5) with -5.
ProblemData TwoObjectives(int mode, double w, double od)
{
    return {{{kMax, {1, 2}, w, od}, {kMin, {2, -1}, w, od}},
            {{{1, 1}, kLe, 6, 1}, {{1, 0}, kLe, 4, 1}, {{0, 1}, kLe, 5, 1}},
            mode};
}

ProblemData NewProblem()
{
    const ObjectiveSpec zeroMin{kMin, {0, 0, 0}};
    const ConstraintSpec zeroLe{{0, 0, 0}, kLe, 0, 0};
    return {{zeroMin, zeroMin, zeroMin}, {zeroLe, zeroLe, zeroLe}};
}

std::vector<ExampleCase> Examples()
{
    std::vector<ExampleCase> cases;
    // The returned pointer lets a caller add expectations to the stored row. It holds only until
    // the next push_back, which may move the whole vector, so use it before adding another case.
    auto engine = [&](std::string name, ProblemData p, int status, std::vector<double> x = {},
                      std::optional<double> value = {}) {
        ExampleCase c;
        c.name = std::move(name);
        c.kind = kEngine;
        c.problem = std::move(p);
        c.statuses = {status};
        c.x = std::move(x);
        c.value = value;
        cases.push_back(std::move(c));
        return &cases.back();
    };
    // Presets solveReturn to 0; a case that stops early must overwrite it. The returned pointer
    // expires as in engine, which is why c is assigned anew for each case below.
    auto fuzzy = [&](std::string name, ProblemData p, std::vector<int> statuses) {
        ExampleCase c;
        c.name = std::move(name);
        c.kind = kFuzzy;
        c.problem = std::move(p);
        c.statuses = std::move(statuses);
        c.solveReturn = 0;
        cases.push_back(std::move(c));
        return &cases.back();
    };

    // ---- engine: status 0
    engine("ThreeLeRows", ThreeConstraintMax(0, 0, 0), 0, {3, 1}, 11);
    engine("ApproxWithUnitColumn", {{{kMax, {1, 2}}}, {{{1, 1}, kApprox, 3}, {{1, 0}, kLe, 1}}}, 0, {0, 3}, 6);
    engine("NegativeRhsTurned", {{{kMax, {1, 1}}}, {{{-1, -1}, kGe, -2}}}, 0, {2, 0}, 2);
    engine("UnitColumnsStartBasic", {{{kMax, {1, 1}}}, {{{1, 0}, kLe, 2}, {{0, 1}, kLe, 2}}}, 0, {2, 2}, 4);
    engine("MinWithGe", {{{kMin, {2, 3}}}, {{{1, 1}, kGe, 4}}}, 0, {4, 0}, 8);
    // Equal reduced costs: x1 enters; equal ratios: row 0 leaves.
    engine("TiesLowestColumnAndRow", {{{kMax, {1, 1}}}, {{{1, 1}, kLe, 2}, {{2, 1}, kLe, 4}}}, 0, {2, 0}, 2)
        ->basicInRow0 = 0;
    // ---- engine: no optimum
    engine("Unbounded", {{{kMax, {1, 1}}}, {{{1, -1}, kLe, 1}}}, 2);
    engine("InfeasibleNoPivotRow", {{{kMax, {1, 1}}}, {{{1, 0}, kGe, 3}, {{1, 0}, kLe, 1}}}, 1);
    // Phase 1 stops with the artificial of row 1 at 2: no solution.
    engine("InfeasibleContradictingRows", {{{kMax, {1, 1}}}, {{{1, 1}, kLe, 1}, {{1, 1}, kGe, 3}}}, 1);
    // Row 1 is twice row 0: it is dropped and the optimum found.
    engine("DependentEquality", {{{kMax, {1, 1}}}, {{{1, 1}, kApprox, 2}, {{2, 2}, kApprox, 4}}}, 0, {}, 2);
    // x1 + x2 = 2 with x1 >= 0.5 leaves x2 at most 1.5, so unlike the case above x can be checked
    // too.
    engine("DependentEqualityUniqueOptimum",
           {{{kMax, {0, 1}}}, {{{1, 1}, kApprox, 2}, {{2, 2}, kApprox, 4}, {{1, 0}, kGe, 0.5}}}, 0, {0.5, 1.5}, 1.5);

    // ---- fuzzy procedure
    ExampleCase* c = fuzzy("OneObjectiveThreeRows", ThreeConstraintMax(1, 2, 1), {0, 0});
    // Full relaxation gives (4, 1) with value 14, hence the stretch 14 - 11 = 3. At lambda 0.5
    // half of each D is used: x1 = 3.5, x1 + x2 = 4.5, and z = 11 + 0.5 * 3 = 12.5.
    c->worst = {11}; c->stretch = {3}; c->lambda = 0.5; c->x = {3.5, 1}; c->z = {12.5};
    c->conValues = {4.5, 6.5, 3.5};
    // Nothing bounds lambda once every D is 0, so the combined problem is unbounded.
    c = fuzzy("OneObjectiveNoStretch", ThreeConstraintMax(0, 0, 0), {0, 2});
    c->worst = {11}; c->stretch = {0};
    c = fuzzy("OneMinObjective", {{{kMin, {1, 1}}}, {{{1, 0}, kGe, 3, 1}}}, {0, 0});
    c->worst = {3}; c->stretch = {1}; c->lambda = 0.5; c->x = {2.5, 0}; c->z = {2.5};
    c = fuzzy("OneObjectiveApprox", {{{kMax, {1, 2}}}, {{{1, 1}, kApprox, 3, 1}, {{1, 0}, kLe, 1, 1}}}, {0, 0});
    c->worst = {6}; c->stretch = {2}; c->lambda = 0.5; c->x = {0, 3.5}; c->z = {7};
    c = fuzzy("OneObjectiveTurnedRow", {{{kMax, {1, 1}}}, {{{-1, 0}, kGe, -1, 1}, {{1, 1}, kLe, 5, 1}}}, {0, 0});
    // Only the sum 5.5 is determined: x1 may be anything from 0 to 1 + 0.5 * 1 = 1.5, so x stays
    // unchecked and x1 gets a bound.
    c->worst = {5}; c->stretch = {1}; c->lambda = 0.5; c->z = {5.5}; c->x0AtMost = 1.5;
    for (auto [name, mode, w] : {std::tuple{"TwoObjectivesDefault", kDefault, 0.0},
                                 std::tuple{"TwoObjectivesEqualWeights", kWeights, 0.5}}) {
        c = fuzzy(name, TwoObjectives(mode, w, 0), {0, 0, 0});
        // Worst values come from the other objective's optimum: 10 at (0, 5), -3 at (1, 5). At
        // lambda 7/9, x2 = 5 + 2/9 = 47/9, and both objectives just reach their levels, 10 + 7/9
        // and -3 - 14/9.
        c->worst = {10, -3}; c->stretch = {1, 2}; c->lambda = 7.0 / 9; c->x = {1.0 / 3, 47.0 / 9};
        c->z = {97.0 / 9, -41.0 / 9};
    }
    c = fuzzy("TwoObjectivesStretchCoefficients", TwoObjectives(kObjStretch, 0, 2), {0, 0, 0});
    // The stretches are now the given 2 and 2 instead of 1 and 2, which lowers lambda to 7/11: x1
    // + 2 x2 = 124/11 = 10 + 2 * 7/11.
    c->worst = {10, -3}; c->stretch = {2, 2}; c->lambda = 7.0 / 11; c->x = {6.0 / 11, 59.0 / 11};
    c = fuzzy("TwoMaxObjectivesTurnedObjectiveRow",
              {{{kMax, {1, 1}}, {kMax, {1, -1}}}, {{{1, 1}, kApprox, 6, 1}, {{1, 0}, kLe, 4, 1}}}, {0, 0, 0});
    // Every point with x1 + x2 = 6 is optimal for the first objective; -6 is the second one's
    // value at (0, 6). Its best is 2 at (4, 2), so the stretch is 8, and that point satisfies
    // everything at lambda 1.
    c->worst = {6, -6}; c->stretch = {0, 8}; c->lambda = 1; c->x = {4, 2}; c->z = {6, 2};
    c = fuzzy("NewProblemAllZero", NewProblem(), {0, 0, 0, 2});
    c->worst = {0, 0, 0}; c->stretch = {0, 0, 0}; c->lambda = 0; c->x = {0, 0, 0}; c->z = {0, 0, 0};
    c->conValues = {0, 0, 0};
    // Early stop: only the counts and the statuses of the objectives alone are written.
    c = fuzzy("BothObjectivesInfeasible",
              {{{kMax, {1, 0}}, {kMin, {0, 1}}}, {{{1, 0}, kGe, 3, 1}, {{1, 0}, kLe, 1, 1}}}, {1, 1, 0});
    c->solveReturn = 1; c->lambda = 0; c->x = {0, 0}; c->z = {0, 0}; c->worst = {0, 0}; c->stretch = {0, 0};
    c->conValues = {0, 0};
    return cases;
}

class ExampleTest : public ::testing::TestWithParam<ExampleCase> {};

void CheckEngine(const ExampleCase& c)
{
    const EngineRun run = SolveObjectiveAlone(c.problem);
    // A wrong status leaves this function here, before x is read, since x means nothing without an
    // optimum.
    ASSERT_EQ(run.status, c.statuses.at(0));
    ExpectNear4(c.x, run.x.data(), "x");
    if (c.value) {
        // Recomputed from the stated coefficients, so it checks x itself even where several x are
        // optimal and the case lists none.
        double value = 0.0;
        for (size_t j = 0; j < run.x.size(); ++j)
            value += c.problem.objectives[0].c[j] * run.x[j];
        EXPECT_NEAR(value, *c.value, 5e-5);
    }
    if (c.basicInRow0) {
        EXPECT_EQ(run.tableau->nBasis[0], *c.basicInRow0);
    }
}

void CheckFuzzy(const ExampleCase& c)
{
    const auto solver = SolveSpec(c.problem);
    const SolverResult& r = solver->m_result;
    const int k = static_cast<int>(c.problem.objectives.size());
    // Runs to k inclusive: the combined status follows those of the k objectives. A case listing
    // too few statuses throws in at().
    for (int s = 0; s <= k; ++s)
        EXPECT_EQ(r.nStatus[s], c.statuses.at(s)) << "status " << s;
    EXPECT_EQ(solver->m_nReturn, *c.solveReturn);
    if (c.lambda) {
        EXPECT_NEAR(r.dSatisfaction, *c.lambda, 5e-5);
    }
    ExpectNear4(c.x, r.dX, "dX");
    ExpectNear4(c.z, r.dZ, "dZ");
    ExpectNear4(c.conValues, r.dConValue, "dConValue");
    for (size_t l = 0; l < c.worst.size(); ++l)
        EXPECT_NEAR(r.range[l].dWorst, c.worst[l], 5e-5) << "dWorst " << l;
    for (size_t l = 0; l < c.stretch.size(); ++l)
        EXPECT_NEAR(r.range[l].dStretch, c.stretch[l], 5e-5) << "dStretch " << l;
    if (c.x0AtMost) {
        EXPECT_LE(r.dX[0], *c.x0AtMost + 5e-5);
    }
}

TEST_P(ExampleTest, GivesStatedStatusesAndValues)
{
    const ExampleCase& c = GetParam();
    if (c.kind == kEngine)
        CheckEngine(c);
    else
        CheckFuzzy(c);
}

// Case names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Examples, ExampleTest, ::testing::ValuesIn(Examples()),
                         [](const ::testing::TestParamInfo<ExampleCase>& info) { return info.param.name; });

} // namespace
