// The constraints that cannot hold together, found when the crisp
// constraints have no point, and the words that name them.
#include <gtest/gtest.h>

#include <memory>

#include "../solver/problem_builder.h"
#include "analysis/AnalysisText.h"
#include "analysis/Conflict.h"
#include "analysis/ResultAnalysis.h"

using namespace vadro_test;

namespace {

struct ConflictCase {
    const char* name;
    ProblemData problem;
    std::vector<int> conflict; // 0-based
    const char* words;
};

// Whether the crisp constraints listed have a point (by the engine).
bool HasPoint(const ProblemData& p, const std::vector<int>& rows)
{
    ProblemData subset{p.objectives, {}};
    for (int i : rows)
        subset.constraints.push_back(p.constraints[i]);
    if (subset.constraints.empty())
        return true;
    return SolveObjectiveAlone(subset).status != 1;
}

// count rows x1 + x2 <= 100 + i, which hold together, with the given rows in their places.
ProblemData ManyRows(int count, const std::vector<std::pair<int, ConstraintSpec>>& placed)
{
    ProblemData p{{{kMax, {1, 1}}}, {}};
    for (int i = 0; i < count; ++i)
        p.constraints.push_back({{1, 1}, kLe, 100.0 + i});
    for (const auto& [row, constraint] : placed)
        p.constraints[row] = constraint;
    return p;
}

TEST(Conflict, FindsAnIrreducibleSet)
{
    const ObjectiveSpec max11{kMax, {1, 1}};
    const std::vector<ConflictCase> cases = {
        {"feasible", {{max11}, {{{1, 1}, kLe, 4}, {{1, 0}, kGe, 1}}}, {}, ""},
        {"two rows", {{max11}, {{{1, 1}, kLe, 1}, {{1, 1}, kGe, 3}}}, {0, 1}, "约束1与约束2不能同时满足"},
        {"one row alone", {{max11}, {{{1, 1}, kLe, 4}, {{0, 0}, kGe, 5}}}, {1}, "约束2不能满足"},
        {"three rows, others aside",
         {{max11},
          {{{1, 0}, kLe, 1}, {{0, 1}, kLe, 8}, {{0, 1}, kLe, 1}, {{1, 1}, kGe, 3}, {{1, -1}, kLe, 9}}},
         {0, 2, 3},
         "约束1、约束3与约束4不能同时满足"},
        {"equality and its contradiction", {{max11}, {{{2, 1}, kApprox, 4}, {{2, 1}, kGe, 5}, {{1, 0}, kLe, 9}}},
         {0, 1}, "约束1与约束2不能同时满足"},
        {"the issue's example",
         {{{kMax, {4.41, 6.55}}, {kMax, {-1.92, 2.79}}, {kMin, {-8.98, 5.27}}, {kMin, {-0.26, -4.23}}},
          {{{-1.85, 0}, kLe, 1.7485, 0.79},
           {{0.14, -2.06}, kLe, 2.5738, 0.76},
           {{0, 7.34}, kGe, 10.1752, 0.18},
           {{1.23, 0.37}, kLe, 3.8903, 0},
           {{0.53, 1.44}, kApprox, 2.9819, 0.92},
           {{6.52, 0.45}, kGe, -3.5482, 0.26},
           {{1.23, 0.37}, kGe, 8.0703, 0}}},
         {4, 6},
         "约束5与约束7不能同时满足"},
        // Beyond the input dialog's limits the rows leave in blocks; the
        // conflict found is still irreducible, wherever its rows lie.
        {"two of 120 rows", ManyRows(120, {{7, {{1, 1}, kLe, 1}}, {95, {{1, 1}, kGe, 3}}}), {7, 95},
         "约束8与约束96不能同时满足"},
        {"three of 120 rows, first and last",
         ManyRows(120, {{0, {{1, 0}, kLe, 1}}, {59, {{0, 1}, kLe, 1}}, {119, {{1, 1}, kGe, 3}}}), {0, 59, 119},
         "约束1、约束60与约束120不能同时满足"},
        {"one of 61 rows alone", ManyRows(61, {{30, {{0, 0}, kGe, 5}}}), {30}, "约束31不能满足"},
    };
    for (const ConflictCase& c : cases) {
        SCOPED_TRACE(c.name);
        CProblemRecord record;
        FillRecord(c.problem, record);
        const std::vector<int> conflict = vadro::FindConflict(record);
        EXPECT_EQ(conflict, c.conflict);
        if (!conflict.empty()) {
            // No point together, and a point once any one of them is left out.
            EXPECT_FALSE(HasPoint(c.problem, conflict));
            for (std::size_t k = 0; k < conflict.size(); ++k) {
                std::vector<int> rest = conflict;
                rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(k));
                EXPECT_TRUE(HasPoint(c.problem, rest)) << "without constraint " << conflict[k] + 1;
            }
        }
        const auto solver = std::make_unique<CSolve>(record);
        const vadro::ResultAnalysis a = vadro::AnalyseResult(record, solver->m_result);
        EXPECT_EQ(a.conflict, c.conflict);
        EXPECT_EQ(vadro::ConflictText(a), c.words);
    }
}

TEST(Conflict, EarlyStopNamesEveryObjectiveWithoutOptimum)
{
    vadro::ResultAnalysis a;
    a.objectiveStatuses = {0, 2, 3};
    EXPECT_EQ(vadro::EarlyStopText(a), "目标2为无界解: 约束条件不限制它的改进\n目标3条件多余: 求解未能得到结果");
    a.available = true;
    EXPECT_EQ(vadro::EarlyStopText(a), "");
}

} // namespace
