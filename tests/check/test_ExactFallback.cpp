// The check in the model's units, and the exact re-solve that answers when
// an answer fails it.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>

#include "../solver/problem_builder.h"
#include "../solver/random_problems.h"
#include "check/ExactSolve.h"
#include "check/ModelCheck.h"

using namespace vadro_test;

namespace {

const ProblemData kTinyStretch{{{kMax, {2.42, 0.8, 8.82}}},
                               {{{0, 6.69, 0}, kApprox, 152.4896, 1e-9}, {{0.64, 0.35, 5.29}, kLe, 215.6821, 1e-9}}};
const ProblemData kTinyCoefficients{{{kMax, {1, 0}}}, {{{1e-10, 0}, kLe, 1e-10, 0}, {{1, 0}, kLe, 5, 1}}};
const ProblemData kTwoObjectives{{{kMax, {1, 2}}, {kMin, {2, -1}}},
                                 {{{1, 1}, kLe, 6, 1}, {{1, 0}, kLe, 4, 1}, {{0, 1}, kLe, 5, 1}}};

struct ModelCase {
    const char* name;
    ProblemData problem;
    bool holds; // the double engine's own answer, in the model's units
};

TEST(ModelCheck, JudgesTheEnginesAnswerInTheModelsUnits)
{
    const ModelCase cases[] = {
        {"ordinary", kTwoObjectives, true},
        // lambda 0.999989 with constraint 2 at degree -0.826: 1.8 D beyond.
        {"tiny stretch", kTinyStretch, false},
        // x1 = 5 for objective 1 alone, where 1e-10 x1 <= 1e-10 means x1 <= 1.
        {"tiny coefficients", kTinyCoefficients, false},
    };
    SetExactFallbackTimeLimitForTest(std::chrono::milliseconds(0));
    for (const ModelCase& c : cases) {
        SCOPED_TRACE(c.name);
        CProblemRecord record;
        FillRecord(c.problem, record);
        const auto solve = std::make_unique<CSolve>(record);
        EXPECT_EQ(AnswerHoldsInModelUnits(record, solve->m_result, solve->m_nReturn), c.holds);
        EXPECT_EQ(solve->m_certificate.verified, c.holds);
        EXPECT_FALSE(solve->m_certificate.exact);
    }
    SetExactFallbackTimeLimitForTest(std::chrono::milliseconds(-1));
}

// A problem narrower than a vector is checked straight from the record's
// rows, one constraint against every answer; the verdict is the one the
// copied rows give. Answers moved by a few units in the last place up to a
// thousandth, x and lambda alike, fall on both sides of every tolerance.
TEST(ModelCheck, NarrowProblemsGetTheVerdictOfTheCopiedRows)
{
    ProblemGenerator g(20270105);
    int held = 0, failed = 0;
    const double moves[] = {0.0, 4e-16, -4e-16, 1e-12, -1e-12, 1e-9, -1e-9, 1e-7, -1e-7, 1e-3, -1e-3};
    for (int trial = 0; trial < 3000; ++trial) {
        ProblemData p = AnyProblem(g);
        if (p.objectives[0].c.size() >= 8)
            continue;
        CProblemRecord record;
        FillRecord(p, record);
        const auto solve = std::make_unique<CSolve>(record, AnswerChecks::kUnchecked);
        SolverResult r = solve->m_result;
        const int n = record.m_nVarCount;
        for (int l = 0; l < record.m_nObjCount; ++l)
            r.dObjX[l][g.Below(n)] *= 1.0 + moves[g.Below(static_cast<int>(std::size(moves)))];
        r.dX[g.Below(n)] *= 1.0 + moves[g.Below(static_cast<int>(std::size(moves)))];
        r.dSatisfaction += moves[g.Below(static_cast<int>(std::size(moves)))];
        const bool holds = AnswerHoldsInModelUnits(record, r, solve->m_nReturn);
        ASSERT_EQ(holds, AnswerHoldsInModelUnitsOverCopiedRows(record, r, solve->m_nReturn)) << "trial " << trial;
        ++(holds ? held : failed);
    }
    EXPECT_GT(held, 300);
    EXPECT_GT(failed, 300);
}

TEST(ModelCheck, ExactAnswersHold)
{
    // Not the tiny stretch: beside terms of 200, the rounding of a sum in
    // doubles is more than 1e-9 of D = 1e-9, so no answer rounded to
    // doubles can show its degrees, and the check says so.
    for (const ProblemData& p : {kTinyCoefficients, kTwoObjectives}) {
        CProblemRecord record;
        FillRecord(p, record);
        const auto exact = std::make_unique<SolverResult>();
        const ExactSolveOutcome outcome = ExactSolve(record, *exact);
        ASSERT_TRUE(outcome.finished);
        EXPECT_TRUE(AnswerHoldsInModelUnits(record, *exact, outcome.procedureReturn));
    }
}

TEST(ExactFallback, AFailedCheckIsAnsweredExactly)
{
    const auto tiny = SolveSpec(kTinyStretch);
    EXPECT_TRUE(tiny->m_certificate.exact);
    EXPECT_TRUE(tiny->m_certificate.verified);
    EXPECT_EQ(tiny->m_result.nStatus[1], 0);
    EXPECT_NEAR(tiny->m_result.dSatisfaction, 0.5, 1e-9);

    const auto coefficients = SolveSpec(kTinyCoefficients);
    EXPECT_TRUE(coefficients->m_certificate.exact);
    EXPECT_EQ(coefficients->m_result.dSatisfaction, 5.0);
    EXPECT_EQ(coefficients->m_result.dX[0], 1.0);
}

TEST(ExactFallback, AnEngineThatGivesUpIsAnsweredExactly)
{
    // Status 3 from the engine ("条件多余!"): the optimum is 1.
    const auto solve = SolveSpec({{{kMax, {1, 0}}}, {{{1e-4, 0}, kLe, 1e-4, 0}, {{1e6, 0}, kLe, 1e7, 0}}});
    EXPECT_TRUE(solve->m_certificate.exact);
    EXPECT_EQ(solve->m_result.nStatus[0], 0);
    EXPECT_EQ(solve->m_result.range[0].dWorst, 1.0);
    EXPECT_EQ(solve->m_result.nStatus[1], 2);
}

TEST(ExactFallback, OrdinaryAnswersKeepTheDoubleEngines)
{
    const auto solve = SolveSpec(kTwoObjectives);
    EXPECT_FALSE(solve->m_certificate.exact);
    EXPECT_TRUE(solve->m_certificate.verified);
    EXPECT_GT(solve->m_certificate.checkedLps, 0);
}

} // namespace
