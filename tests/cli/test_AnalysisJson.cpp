// The analysis members of the JSON answer, written out and parsed back.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli/AnalysisJson.h"
#include "input/ProblemRecord.h"
#include "analysis/ResultAnalysis.h"

using nlohmann::json;
using vadro::ParetoOutcome;
using vadro::ResultAnalysis;

namespace {

// Written as text and read back, as a reader of vadro-solve's output sees it.
json RoundTrip(const ResultAnalysis& a)
{
    return json::parse(vadro::AnalysisJsonMembers(a).dump());
}

// Filled by hand, not solved: two objectives and three constraints. A degree marked false has no
// value. The tests below alter a copy of this answer, so a change here reaches them too.
ResultAnalysis DominatedAnswer()
{
    ResultAnalysis a;
    a.available = true;
    a.combinedStatus = 0;
    a.lambda = 0.5;
    a.objectiveDegrees = {{true, 0.1 + 0.2}, {false, 0.0}};
    a.constraintDegrees = {{true, 1.0}, {true, -0.25}, {false, 0.0}};
    a.bindingObjectives = {0};
    a.bindingConstraints = {1, 2};
    a.pareto.outcome = ParetoOutcome::Dominated;
    a.pareto.status = 0;
    a.pareto.x = {4.0, 1.0 / 3.0};
    a.pareto.objectiveValues = {4.0, 2.0 / 3.0};
    return a;
}

TEST(AnalysisJson, DominatedAnswerHasEveryMember)
{
    const json j = RoundTrip(DominatedAnswer());
    EXPECT_EQ(j.size(), 4u);
    EXPECT_TRUE(j["conflict"].is_null());
    // Full precision: 0.1 + 0.2 comes back as the same double, not 0.3.
    EXPECT_EQ(j["degrees"]["objectives"][0].get<double>(), 0.1 + 0.2);
    // The false flag decides, not the number: {false, 0.0} is written as null, never as 0.
    EXPECT_TRUE(j["degrees"]["objectives"][1].is_null());
    EXPECT_EQ(j["degrees"]["constraints"], json::parse("[1.0, -0.25, null]"));
    // Binding rows keep the numbers stored in the lists: 0 stays 0.
    EXPECT_EQ(j["binding"]["objectives"], json::parse("[0]"));
    EXPECT_EQ(j["binding"]["constraints"], json::parse("[1, 2]"));
    const json& p = j["pareto"];
    EXPECT_EQ(p["efficient"], false);
    EXPECT_EQ(p["status"], 0);
    EXPECT_EQ(p["x"][1].get<double>(), 1.0 / 3.0);
    EXPECT_EQ(p["objective_values"][1].get<double>(), 2.0 / 3.0);
}

struct ParetoCase {
    const char* name;
    ParetoOutcome outcome;
    int status;
    const char* expected;
};

// GoogleTest finds this by overload lookup; without it a failure would show the struct's raw
// bytes.
void PrintTo(const ParetoCase& c, std::ostream* os)
{
    *os << c.name;
}

class ParetoMember : public ::testing::TestWithParam<ParetoCase> {};

// The starting answer still holds x and objective values. The whole object is compared, so the
// test also requires that this point is left out unless the outcome is Dominated.
TEST_P(ParetoMember, SaysWhatTheCheckFound)
{
    ResultAnalysis a = DominatedAnswer();
    a.pareto.outcome = GetParam().outcome;
    a.pareto.status = GetParam().status;
    EXPECT_EQ(RoundTrip(a)["pareto"], json::parse(GetParam().expected));
}

// "efficient" has three states: a failed check and one that never ran both give null. The status
// tells them apart: 2 is kept, while -1 becomes null.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ParetoMember,
    ::testing::Values(ParetoCase{"Efficient", ParetoOutcome::Efficient, 0, R"({"efficient": true, "status": 0})"},
                      ParetoCase{"SecondPhaseUnbounded", ParetoOutcome::Failed, 2,
                                 R"({"efficient": null, "status": 2})"},
                      ParetoCase{"NotRun", ParetoOutcome::NotRun, -1, R"({"efficient": null, "status": null})"}),
    [](const ::testing::TestParamInfo<ParetoCase>& info) { return std::string(info.param.name); });

// A default-constructed analysis still writes a pareto object, with nulls inside it, while degrees
// and binding are null as a whole.
TEST(AnalysisJson, NothingSolvedGivesNulls)
{
    const json j = RoundTrip(ResultAnalysis{});
    EXPECT_TRUE(j["degrees"].is_null());
    EXPECT_TRUE(j["binding"].is_null());
    EXPECT_EQ(j["pareto"], json::parse(R"({"efficient": null, "status": null})"));
}

// Stored constraint indices are shifted by one on output: 3 and 6 become 4 and 7.
TEST(AnalysisJson, ConflictNumbersConstraintsFromOne)
{
    ResultAnalysis a;
    a.objectiveStatuses = {1, 1};
    a.conflict = {3, 6};
    EXPECT_EQ(RoundTrip(a)["conflict"], json::parse(R"({"constraints": [4, 7]})"));
}

// Status 2 with cleared lists must give empty arrays, not the null of an analysis where nothing
// was solved. The three constraint degrees stay.
TEST(AnalysisJson, CombinedProblemWithoutOptimumHasDegreesButNoBindingRows)
{
    ResultAnalysis a = DominatedAnswer();
    a.combinedStatus = 2;
    a.bindingObjectives.clear();
    a.bindingConstraints.clear();
    a.pareto = {};
    const json j = RoundTrip(a);
    EXPECT_EQ(j["degrees"]["constraints"].size(), 3u);
    EXPECT_EQ(j["binding"], json::parse(R"({"objectives": [], "constraints": []})"));
}

} // namespace
