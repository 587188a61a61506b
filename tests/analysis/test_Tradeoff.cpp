// Trade-off rates and the efficient frontier of the interactive trade-off.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "../solver/problem_builder.h"
#include "../solver/random_problems.h"
#include "analysis/Tradeoff.h"

using namespace vadro_test;
using vadro::ReferenceLevelProblem;

namespace {

// Finds the rate for one ordered pair of objectives in a solved trade-off point; the tests use it
// to check rates three ways: against known duals, against a finite step between two solved points,
// and beside a sampled frontier. Each test fills a record, builds a reference problem from it and
// only then solves. A pair without a rate gives NaN, which fails EXPECT_NEAR, so a missing rate
// cannot pass as a number.
double RateOf(const vadro::TradeoffPoint& point, int gained, int givenUp)
{
    for (const vadro::TradeoffRate& r : point.rates)
        if (r.gained == gained && r.givenUp == givenUp)
            return r.rate;
    return std::nan("");
}

// Mode 2 with OD = (2, 2): duals 2/11 and 1/11 of the objective rows, both
// stretches 2, so one unit of mu_1 costs 2 units of mu_2 and back 0.5.
TEST(Tradeoff, RatesAreTheRatiosOfTheObjectiveRowsDegreeDuals)
{
    CProblemRecord record;
    FillRecord({{{kMax, {1, 2}, 0, 2}, {kMin, {2, -1}, 0, 2}},
                {{{1, 1}, kLe, 6, 1}, {{1, 0}, kLe, 4, 1}, {{0, 1}, kLe, 5, 1}},
                kObjStretch},
               record);
    ReferenceLevelProblem reference(record);
    auto result = std::make_unique<SolverResult>();
    const vadro::TradeoffPoint point = vadro::SolveTradeoffPoint(reference, {1, 1}, *result);
    EXPECT_NEAR(result->dSatisfaction, 7.0 / 11, 1e-12);
    EXPECT_EQ(point.bindingObjectives, (std::vector<int>{0, 1}));
    EXPECT_NEAR(RateOf(point, 0, 1), 2.0, 1e-12);
    EXPECT_NEAR(RateOf(point, 1, 0), 0.5, 1e-12);
}

// On crisp constraints the rate is what a small step along the frontier
// shows: lower mu_bar_2 by a little, and mu_1 gains what mu_2 gives up
// divided by the rate.
TEST(Tradeoff, RateMatchesASmallStepAlongTheFrontierOnCrispConstraints)
{
    ProblemGenerator g(99);
    int checked = 0;
    for (int trial = 0; trial < 600 && checked < 30; ++trial) {
        ProblemData p = AnyProblem(g);
        if (p.objectives.size() < 2)
            continue;
        // At least two objectives are present here, so resizing only cuts the list and never pads
        // it with empty objectives.
        p.objectives.resize(2);
        p.mode = kDefault;
        for (auto& c : p.constraints)
            c.d = 0.0;
        CProblemRecord record;
        FillRecord(p, record);
        ReferenceLevelProblem reference(record);
        if (!reference.CombinedReached())
            continue;
        auto result = std::make_unique<SolverResult>();
        const vadro::TradeoffPoint at = vadro::SolveTradeoffPoint(reference, {1, 1}, *result);
        const double rate = RateOf(at, 0, 1);
        // Extreme rates leave too little to measure: at rate 1e3, a loss of 1e-6 in mu_2 buys only
        // 1e-9 of mu_1, close to rounding. At rate 2 it buys 5e-7.
        if (std::isnan(rate) || !(rate > 1e-3 && rate < 1e3))
            continue;
        const double delta = 1e-6;
        const vadro::TradeoffPoint moved = vadro::SolveTradeoffPoint(reference, {1, 1 - delta}, *result);
        // NaN needs its own test, because comparing it with the tolerance is false and would let
        // the point through.
        if (moved.bindingObjectives != at.bindingObjectives || std::isnan(RateOf(moved, 0, 1)) ||
            std::fabs(RateOf(moved, 0, 1) - rate) > 1e-9 * rate)
            continue; // the basis changed within the step: a degenerate answer
        const double gain1 = moved.analysis.objectiveDegrees[0].value - at.analysis.objectiveDegrees[0].value;
        const double gain2 = moved.analysis.objectiveDegrees[1].value - at.analysis.objectiveDegrees[1].value;
        ASSERT_GT(gain1, 0.0) << "trial " << trial;
        EXPECT_NEAR(-gain2 / gain1, rate, 1e-4 * std::max(1.0, rate)) << "trial " << trial;
        ++checked;
    }
    // The filters above may skip any trial, so without this floor the test could pass having
    // compared nothing.
    EXPECT_GT(checked, 10);
}

TEST(Tradeoff, FrontierOfTwoObjectivesRunsFromOneEndToTheOther)
{
    CProblemRecord record;
    FillRecord({{{kMax, {1, 2}}, {kMin, {2, -1}}},
                {{{1, 1}, kLe, 6, 1}, {{1, 0}, kLe, 4, 1}, {{0, 1}, kLe, 5, 1}},
                kDefault},
               record);
    ReferenceLevelProblem reference(record);
    const std::vector<vadro::FrontierPoint> frontier = vadro::EfficientFrontier(reference, 10);
    ASSERT_EQ(frontier.size(), 22u);
    for (size_t i = 1; i < frontier.size(); ++i)
        EXPECT_LE(frontier[i - 1].mu1, frontier[i].mu1);
    // Plain answer: both degrees 7/9.
    bool plainSeen = false;
    // Alone, objective 1 reaches 11 at (1, 5) and objective 2 reaches -5 at (0, 5), which spans 10
    // to 11 and -3 to -5. At x1 = 1/3, x2 = 47/9 they are 97/9 and -41/9, each 7/9 of the way.
    for (const vadro::FrontierPoint& f : frontier)
        plainSeen |= std::fabs(f.mu1 - 7.0 / 9) < 1e-12 && std::fabs(f.mu2 - 7.0 / 9) < 1e-12;
    EXPECT_TRUE(plainSeen);

    // A third objective leaves no single curve of mu1 against mu2, and the expected answer is an
    // empty frontier.
    CProblemRecord three;
    FillRecord({{{kMax, {1, 2}}, {kMin, {2, -1}}, {kMax, {1, 1}}}, {{{1, 1}, kLe, 6, 1}}, kDefault}, three);
    ReferenceLevelProblem threeObjectives(three);
    EXPECT_TRUE(vadro::EfficientFrontier(threeObjectives).empty());
}

} // namespace
