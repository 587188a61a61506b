// What makes an answer hang on rounding (Conditioning.h): nearly but not
// exactly proportional rows, decisions within the engine's tolerance, and
// the note that names them.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "../solver/problem_builder.h"
#include "analysis/Conditioning.h"
#include "solver/ToleranceDecisions.h"

using namespace vadro_test;

namespace {

using Pairs = std::vector<std::pair<int, int>>;

const ObjectiveSpec kMaxSum{kMax, {1, 1}};

// A row and ten times it as doubles write it: 6.44 x 10 is 64.4, but
// -1.44 x 10 is -14.399999999999999 and 39.2417 x 10 is 392.41700000000003.
const std::vector<double> kRow = {6.44, -1.44};
const std::vector<double> kTenTimes = {6.44 * 10, -1.44 * 10};
constexpr double kB = 39.2417;
constexpr double kTenTimesB = 39.2417 * 10;

std::unique_ptr<CProblemRecord> Record(const ProblemData& p)
{
    auto record = std::make_unique<CProblemRecord>();
    FillRecord(p, *record);
    return record;
}

struct ProportionalCase {
    const char* name;
    std::vector<ConstraintSpec> constraints;
    Pairs pairs;
};

TEST(Conditioning, NamesRowsProportionalOnlyToRounding)
{
    const std::vector<ProportionalCase> cases = {
        {"an equality and its multiple from doubles", {{kRow, kApprox, kB}, {kTenTimes, kApprox, kTenTimesB}}, {{0, 1}}},
        {"an equality beside an inequality", {{kRow, kLe, kB}, {kTenTimes, kApprox, kTenTimesB}}, {{0, 1}}},
        {"bounded from both sides", {{kRow, kLe, kB}, {kTenTimes, kGe, kTenTimesB}}, {{0, 1}}},
        {"both sides through a negative multiple",
         {{kRow, kLe, kB}, {{-6.44 * 10, 1.44 * 10}, kLe, -39.2417 * 10}}, {{0, 1}}},
        {"among other rows, numbered as entered",
         {{{1, 1}, kLe, 9}, {kRow, kApprox, kB}, {{1, 0}, kLe, 4}, {kTenTimes, kGe, kTenTimesB}}, {{1, 3}}},
        // No note:
        {"proportional in the decimals as typed", {{{1, 1}, kApprox, 2}, {{2, 2}, kApprox, 4}}, {}},
        {"both bounding the same side", {{kRow, kLe, kB}, {kTenTimes, kLe, kTenTimesB}}, {}},
        {"apart by more than rounding", {{kRow, kApprox, kB}, {kTenTimes, kApprox, kTenTimesB * (1 + 1e-10)}}, {}},
        {"other directions", {{{1, 2}, kApprox, 3}, {{2, 1}, kApprox, 3}}, {}},
        {"a row of zeros", {{{0, 0}, kLe, 0}, {{0, 0}, kGe, 0}}, {}},
    };
    for (const ProportionalCase& c : cases) {
        const auto record = Record({{kMaxSum}, c.constraints});
        EXPECT_EQ(vadro::NearlyProportionalConstraints(*record), c.pairs) << c.name;
    }
}

struct AssessCase {
    const char* name;
    ProblemData problem;
    Pairs pairs;
    bool decided;
    const char* note;
};

TEST(Conditioning, NotesWhatTheExactSolveWouldDecideOtherwise)
{
    const std::vector<AssessCase> cases = {
        // Exactly, the two lines meet at x = (12.8, 30), beyond x1 + x2 <= 20:
        // no solution, where the doubles have one line and an optimum.
        {"multiple from doubles",
         {{kMaxSum}, {{kRow, kApprox, kB}, {kTenTimes, kApprox, kTenTimesB}, {{1, 1}, kLe, 20, 1}}},
         {{0, 1}},
         true,
         "注意: 约束1与约束2在舍入误差范围内成比例, 约束条件能否同时满足或是否相关在舍入误差范围内判定, "
         "结果对数据的第15位以后的数字敏感"},
        // 0.1 + 0.2 is 0.30000000000000004 in doubles, 0.3 in decimals.
        {"feasible to rounding only",
         {{kMaxSum}, {{{1, 0}, kApprox, 0.1}, {{0, 1}, kApprox, 0.2}, {{1, 1}, kApprox, 0.1 + 0.2}}},
         {},
         true,
         "注意: 约束条件能否同时满足或是否相关在舍入误差范围内判定, 结果对数据的第15位以后的数字敏感"},
        // No note:
        {"ordinary", {{kMaxSum, {kMin, {2, -1}}}, {{{1, 1}, kLe, 6, 1}, {{1, 0}, kLe, 4, 1}, {{0, 1}, kLe, 5, 1}}},
         {}, false, ""},
        {"dependent as typed", {{kMaxSum}, {{{1, 1}, kApprox, 2}, {{2, 2}, kApprox, 4}, {{1, 0}, kLe, 1, 1}}},
         {}, false, ""},
        {"no solution by far", {{kMaxSum}, {{{1, 1}, kLe, 1}, {{1, 1}, kGe, 3}}}, {}, false, ""},
    };
    for (const AssessCase& c : cases) {
        const auto record = Record(c.problem);
        const auto solve = std::make_unique<CSolve>(*record);
        const vadro::Conditioning found = vadro::AssessConditioning(*record, solve->m_result);
        EXPECT_EQ(found.proportional, c.pairs) << c.name;
        EXPECT_EQ(found.decidedWithinTolerance, c.decided) << c.name;
        EXPECT_FALSE(found.lambdaMoves) << c.name;
        EXPECT_EQ(vadro::ConditioningText(found), c.note) << c.name;
    }
}

// The engine counts a decision within its tolerance when it drops a row,
// and none on a problem it decides exactly.
TEST(Conditioning, EngineCountsDecisionsWithinItsTolerance)
{
    const auto dependent = Record({{kMaxSum}, {{{1, 0}, kApprox, 0.1}, {{0, 1}, kApprox, 0.2}, {{1, 1}, kApprox, 0.1 + 0.2}}});
    const auto plain = Record({{kMaxSum}, {{{1, 1}, kLe, 6, 1}, {{1, 0}, kLe, 4, 1}}});
    vadro::ResetToleranceDecisions();
    const auto plainSolve = std::make_unique<CSolve>(*plain);
    EXPECT_EQ(vadro::ToleranceDecisions(), 0);
    const auto dependentSolve = std::make_unique<CSolve>(*dependent);
    EXPECT_GT(vadro::ToleranceDecisions(), 0);
}

// Every objective solved alone has the same rows, so all but the first
// start from the first one's end of phase 1, which may also be kept from
// the last solve of the same rows (a solve that stopped after the
// objectives alone). The decisions that phase 1 took are counted for each
// all the same, so whether the note names them does not hang on what the
// thread solved before.
TEST(Conditioning, DecisionsOfASharedPhaseOneAreCountedForEveryLp)
{
    // The third row is the sum of the first two: it is dropped in phase 1.
    // The objective grows without bound along x3, so the solve stops after
    // the objectives alone, and the next solve of the same problem finds
    // its phase 1 kept.
    const auto stopsEarly = Record({{{kMax, {1, 1, 1}}, {kMax, {1, 0, 1}}},
                                    {{{1, 0, 0}, kApprox, 0.1}, {{0, 1, 0}, kApprox, 0.2}, {{1, 1, 0}, kApprox, 0.1 + 0.2}}});
    vadro::ResetToleranceDecisions();
    const auto first = std::make_unique<CSolve>(*stopsEarly);
    ASSERT_EQ(first->m_nReturn, 1);
    ASSERT_EQ(first->m_result.nStatus[0], kStatusUnbounded);
    const int decisions = vadro::ToleranceDecisions();
    EXPECT_GT(decisions, 0);
    vadro::ResetToleranceDecisions();
    const auto again = std::make_unique<CSolve>(*stopsEarly);
    EXPECT_EQ(vadro::ToleranceDecisions(), decisions);
    const vadro::Conditioning found = vadro::AssessConditioning(*stopsEarly, again->m_result);
    EXPECT_TRUE(found.decidedWithinTolerance);
}

TEST(Conditioning, NoteNamesEveryKind)
{
    vadro::Conditioning c;
    EXPECT_EQ(vadro::ConditioningText(c), "");
    c.proportional = {{3, 23}, {4, 9}};
    EXPECT_EQ(vadro::ConditioningText(c), "注意: 约束4与约束24、约束5与约束10在舍入误差范围内成比例, "
                                          "结果对数据的第15位以后的数字敏感");
    c = {};
    c.lambdaMoves = true;
    EXPECT_EQ(vadro::ConditioningText(c), "注意: 满意度 λ 随舍入误差变动超过1e-9, 结果对数据的第15位以后的数字敏感");
    c.rangesMove = {0, 2};
    EXPECT_EQ(vadro::ConditioningText(c), "注意: 满意度 λ 随舍入误差变动超过1e-9, 目标1、目标3的最劣值或伸缩因子随舍入误差变动超过1e-9, "
                                          "结果对数据的第15位以后的数字敏感");
}

} // namespace
