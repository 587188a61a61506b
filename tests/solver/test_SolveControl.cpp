// Stopping a solve and following its steps (SolveControl.h): without a
// control nothing changes; with one, every LP of every procedure listens.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

#include "problem_builder.h"
#include "random_problems.h"
#include "result_bits.h"
#include "analysis/Conflict.h"
#include "check/ExactSolve.h"
#include "analysis/ResultAnalysis.h"
#include "solver/SolveControl.h"
#include "analysis/Tradeoff.h"

using namespace vadro_test;
using vadro::SolveStep;

namespace {

ProblemData TwoObjectives()
{
    return {{{kMax, {1, 2}}, {kMin, {2, -1}}}, {{{1, 1}, kLe, 6, 1}, {{1, 0}, kLe, 4, 1}, {{0, 1}, kLe, 5, 1}}};
}

bool SameBytes(const SolverResult& a, const SolverResult& b)
{
    return SameResultBits(a, b);
}

// Collects every reported step in order. The control's callback points back at this log, so the
// log must outlive the control and stay where it is. Steps pile up over several solves until a
// test clears them.
struct StepLog {
    std::vector<vadro::SolveProgress> steps;
    vadro::SolveControl Control()
    {
        vadro::SolveControl control;
        control.progress = [this](const vadro::SolveProgress& p) { steps.push_back(p); };
        return control;
    }
};

TEST(SolveControl, StepsOfTheProcedureInOrder)
{
    StepLog log;
    const vadro::SolveControl control = log.Control();
    {
        // The control isn't passed to SolveSpec: the solve finds it through the scope, and only
        // until the block ends.
        const vadro::SolveControlScope scope(control);
        SolveSpec(TwoObjectives());
    }
    // Objectives are numbered from 1 and carry the total, while the combined step reports 0 and 0.
    const std::vector<vadro::SolveProgress> two{
        {SolveStep::Objective, 1, 2}, {SolveStep::Objective, 2, 2}, {SolveStep::Combined, 0, 0}};
    EXPECT_EQ(log.steps, two);

    log.steps.clear();
    {
        const vadro::SolveControlScope scope(control);
        SolveSpec({{{kMax, {3, 2}}}, {{{1, 1}, kLe, 4, 1}, {{1, 3}, kLe, 6, 1}}});
    }
    // With a single objective a Relaxed step comes between the objective and the combined problem.
    const std::vector<vadro::SolveProgress> one{
        {SolveStep::Objective, 1, 1}, {SolveStep::Relaxed, 0, 0}, {SolveStep::Combined, 0, 0}};
    EXPECT_EQ(log.steps, one);
    // Outside the scope nothing is reported.
    SolveSpec(TwoObjectives());
    EXPECT_EQ(log.steps.size(), one.size());
}

// A control that never cancels changes no byte of any answer.
TEST(SolveControl, FollowedSolvesGiveTheSameBytes)
{
    ProblemGenerator g(7);
    std::atomic<bool> never{false};
    vadro::SolveControl control;
    // The flag stays false and the callback does nothing, so the solve runs with both parts of a
    // control set but is neither stopped nor recorded.
    control.cancel = &never;
    control.progress = [](const vadro::SolveProgress&) {};
    for (int i = 0; i < 40; ++i) {
        const ProblemData p = AnyProblem(g);
        const auto plain = SolveSpec(p);
        std::unique_ptr<CSolve> followed;
        {
            const vadro::SolveControlScope scope(control);
            followed = SolveSpec(p);
        }
        EXPECT_TRUE(SameBytes(plain->m_result, followed->m_result)) << Describe(p);
        EXPECT_EQ(plain->m_nReturn, followed->m_nReturn);
        EXPECT_EQ(plain->m_certificate.verified, followed->m_certificate.verified);
    }
}

TEST(SolveControl, RaisedFlagStopsTheSolveAndTheNextOneIsWhole)
{
    ProblemGenerator g(11);
    ProblemData large = DenseProblem(g, 60, 60, kDefault);
    // Solved before any control is in place, as the reference for the solve that follows the
    // cancelled one.
    const auto plain = SolveSpec(large);
    std::atomic<bool> cancel{false};
    vadro::SolveControl control;
    control.cancel = &cancel;
    // Raised in the middle: as the combined problem begins.
    control.progress = [&cancel](const vadro::SolveProgress& p) {
        if (p.step == SolveStep::Combined)
            cancel = true;
    };
    {
        // The flag is still raised after the throw. Only the end of this block detaches the
        // control, and without that the next solve would be stopped as well.
        const vadro::SolveControlScope scope(control);
        EXPECT_THROW(SolveSpec(large), vadro::SolveCancelled);
    }
    // The thread's kept tableaux were left mid-solve: the next solve builds afresh.
    EXPECT_TRUE(SameBytes(SolveSpec(large)->m_result, plain->m_result));
}

// The pivot loop itself listens: one LP handed to the engine directly, with
// no step of a procedure around it, stops on a raised flag.
TEST(SolveControl, PivotLoopPollsTheFlag)
{
    ProblemGenerator g(13);
    CProblemRecord record;
    FillRecord(DenseProblem(g, 40, 40, kDefault), record);
    const auto solved = std::make_unique<CSolve>(record); // its m_input holds the problem
    LpTableau t;
    CSolve::BuildTableau(solved->m_input, t, 0, 0);
    // Taken before the solve, because a stopped run can leave t part-way through its pivots. The
    // later runs both start from this copy.
    const LpTableau fresh = t;
    std::atomic<bool> cancel{true};
    vadro::SolveControl control;
    control.cancel = &cancel;
    {
        const vadro::SolveControlScope scope(control);
        EXPECT_THROW(CSolve::TwoPhaseSolve(t), vadro::SolveCancelled);
        // The scope is still open, so the flag has to be lowered before the engine can run to its
        // end.
        cancel = false;
        t = fresh;
        LpTableau unfollowed = fresh;
        EXPECT_EQ(CSolve::TwoPhaseSolve(t), CSolve::TwoPhaseSolve(unfollowed));
    }
}

TEST(SolveControl, AnalysisAndConflictSearchReportTheirSteps)
{
    CProblemRecord record;
    FillRecord(TwoObjectives(), record);
    // Solved before the scope opens, so the log holds steps of the analysis only.
    const auto solved = std::make_unique<CSolve>(record);
    StepLog log;
    const vadro::SolveControl control = log.Control();
    const vadro::SolveControlScope scope(control);
    vadro::AnalyseResult(record, solved->m_result);
    // Asserted first because back() on an empty vector is undefined.
    ASSERT_FALSE(log.steps.empty());
    EXPECT_EQ(log.steps.back().step, SolveStep::Pareto);

    CProblemRecord infeasible;
    // Rows 0 and 1 ask for x1 <= 1 and x1 >= 2 with no stretch, so they contradict each other. The
    // row on x2 takes no part, and the expected conflict is {0, 1}, counted from 0.
    FillRecord({{{kMax, {1, 1}}}, {{{1, 0}, kLe, 1, 0}, {{1, 0}, kGe, 2, 0}, {{0, 1}, kLe, 3, 0}}}, infeasible);
    log.steps.clear();
    EXPECT_EQ(vadro::FindConflict(infeasible), (std::vector<int>{0, 1}));
    ASSERT_FALSE(log.steps.empty());
    EXPECT_EQ(log.steps.front().step, SolveStep::Conflict);
}

TEST(SolveControl, ExactSolveStopsToo)
{
    CProblemRecord record;
    FillRecord(TwoObjectives(), record);
    // Raised before the call, so ExactSolve must throw instead of returning an outcome, well
    // within its limit of 5000 milliseconds.
    std::atomic<bool> cancel{true};
    vadro::SolveControl control;
    control.cancel = &cancel;
    const vadro::SolveControlScope scope(control);
    SolverResult result{};
    EXPECT_THROW(ExactSolve(record, result, std::chrono::milliseconds(5000)), vadro::SolveCancelled);
}

TEST(SolveControl, FrontierSweepCountsItsPoints)
{
    CProblemRecord record;
    FillRecord(TwoObjectives(), record);
    vadro::ReferenceLevelProblem reference(record);
    vadro::ReferenceLevelProblem copy(reference);
    StepLog log;
    const vadro::SolveControl control = log.Control();
    std::vector<vadro::FrontierPoint> frontier;
    {
        const vadro::SolveControlScope scope(control);
        frontier = vadro::EfficientFrontier(copy, 4);
    }
    int sweepSteps = 0;
    // Other kinds of step may be logged in between, so only Frontier steps are counted. Their
    // index must run from 1 to 10 without a gap, each with the same total of 10.
    for (const vadro::SolveProgress& p : log.steps)
        if (p.step == SolveStep::Frontier) {
            ++sweepSteps;
            EXPECT_EQ(p.index, sweepSteps);
            EXPECT_EQ(p.count, 10);
        }
    EXPECT_EQ(sweepSteps, 10);
    // The copy answers as the original does.
    const std::vector<vadro::FrontierPoint> fromOriginal = vadro::EfficientFrontier(reference, 4);
    // The sizes must agree before the loop indexes both lists. The values are compared exactly:
    // neither the copying nor the control may change a bit of the sweep's arithmetic.
    ASSERT_EQ(frontier.size(), fromOriginal.size());
    for (size_t i = 0; i < frontier.size(); ++i) {
        EXPECT_EQ(frontier[i].mu1, fromOriginal[i].mu1);
        EXPECT_EQ(frontier[i].mu2, fromOriginal[i].mu2);
    }
}

} // namespace
