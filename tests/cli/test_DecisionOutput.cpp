// Decision support in vadro-solve: --reference (the levels on the command
// line, their errors, the report, JSON and analysis of the answer at those
// levels) and the marginal values in --json and --analysis.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CommandRunner.h"

namespace {

const std::string kTwoObjectives = VADRO_TEST_DIR "/../examples/two-objectives.vlp";
// Ends the messages for errors in the command line itself. The leading newline closes the line
// with the reason.
const std::string kTryHelp = "\nTry 'vadro-solve --help'.\n";

// One bad command line. err is the complete text expected on standard error, not a part of it.
struct BadReference {
    const char* name;
    std::vector<std::string> args;
    std::string err;
};

void PrintTo(const BadReference& c, std::ostream* os)
{
    *os << c.name;
}

class ReferenceOptionErrors : public testing::TestWithParam<BadReference> {};

// Standard output must stay empty, so a caller that pipes the report never takes an error for an
// answer.
TEST_P(ReferenceOptionErrors, ExitTwoWithTheReason)
{
    const CommandRun run = RunCommand(GetParam().args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, GetParam().err);
}

// Items are split at commas and each must be a number in [0, 1] to its last character: "1," leaves
// an empty second item, and "0.5e" fails although it starts with a valid 0.5. The last case has no
// help hint, since its syntax is right and the count is wrong only against the two objectives of
// the problem.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReferenceOptionErrors,
    testing::Values(
        BadReference{"no_levels", {kTwoObjectives, "--reference"},
                     "vadro-solve: --reference needs one level per objective (L1,L2,...)" + kTryHelp},
        BadReference{"not_a_number", {"--reference", "1,x", kTwoObjectives},
                     "vadro-solve: --reference: 'x' is not a level in [0, 1]" + kTryHelp},
        BadReference{"above_one", {"--reference", "1,1.5", kTwoObjectives},
                     "vadro-solve: --reference: '1.5' is not a level in [0, 1]" + kTryHelp},
        BadReference{"empty_item", {"--reference", "1,", kTwoObjectives},
                     "vadro-solve: --reference: '' is not a level in [0, 1]" + kTryHelp},
        BadReference{"trailing_text", {"--reference", "0.5e,1", kTwoObjectives},
                     "vadro-solve: --reference: '0.5e' is not a level in [0, 1]" + kTryHelp},
        BadReference{"twice", {"--reference", "1,1", "--reference", "1,1", kTwoObjectives},
                     "vadro-solve: --reference given twice" + kTryHelp},
        BadReference{"with_write_problem", {"--reference", "1,1", "--write-problem", "x.vlp", kTwoObjectives},
                     "vadro-solve: --reference and --write-problem cannot be combined" + kTryHelp},
        BadReference{"one_level_too_few", {"--reference", "1", kTwoObjectives},
                     "vadro-solve: --reference: the problem has 2 objective(s) but 1 reference level(s) were "
                     "given\n"}),
    [](const testing::TestParamInfo<BadReference>& info) { return std::string(info.param.name); });

// Level 1 for every objective is the same as no option, so the report must not even name the
// levels. The plain run is asserted first, because two failed runs could also have equal output.
TEST(ReferenceOption, EveryLevelOneGivesThePlainReportByteForByte)
{
    const CommandRun plain = RunCommand({kTwoObjectives});
    const CommandRun ones = RunCommand({"--reference", "1,1", kTwoObjectives});
    ASSERT_EQ(plain.status, 0);
    EXPECT_EQ(ones.status, 0);
    EXPECT_EQ(ones.out, plain.out);
}

// The text searched for starts and ends with a newline, so the levels must stand on a line of
// their own directly below the satisfaction, with two decimals. 0.888889 is 8/9, the lambda the
// JSON test below expects for the same levels.
TEST(ReferenceOption, ReportNamesTheLevelsAfterTheSatisfactionLine)
{
    const CommandRun run = RunCommand({"--reference", "1,0.5", kTwoObjectives});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\n平均满意度0.888889\n参考水平: μ1=1.00, μ2=0.50\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("X1 =  0.666667"), std::string::npos) << run.out;
}

// Unlike the report, the JSON tells levels of 1 given on the command line from no option at all:
// [1.0, 1.0] against null. With that member erased, the two answers must be equal.
TEST(ReferenceOption, JsonNamesTheLevelsOrNull)
{
    const auto plain = nlohmann::json::parse(RunCommand({"--json", kTwoObjectives}).out);
    EXPECT_TRUE(plain.at("reference").is_null());
    const auto ones = nlohmann::json::parse(RunCommand({"--json", "--reference", "1,1", kTwoObjectives}).out);
    EXPECT_EQ(ones.at("reference"), nlohmann::json::parse("[1.0, 1.0]"));
    auto withoutReference = [](nlohmann::json j) {
        j.erase("reference");
        return j;
    };
    EXPECT_EQ(withoutReference(ones), withoutReference(plain));

    const auto half = nlohmann::json::parse(RunCommand({"--json", "--reference", "1,0.5", kTwoObjectives}).out);
    EXPECT_EQ(half.at("reference"), nlohmann::json::parse("[1.0, 0.5]"));
    EXPECT_NEAR(half.at("lambda").get<double>(), 8.0 / 9, 1e-12);
}

// The second objective's degree falls short of its level by as much as lambda falls short of 1:
// 0.5 - 0.388889 = 0.111111 = 1 - 0.888889.
TEST(ReferenceOption, AnalysisDescribesTheAnswerAtTheLevels)
{
    const CommandRun plain = RunCommand({"--analysis", kTwoObjectives});
    const CommandRun half = RunCommand({"--analysis", "--reference", "1,0.5", kTwoObjectives});
    ASSERT_EQ(half.status, 0) << half.err;
    // Must stop the test on failure: substr below throws when find returned npos.
    ASSERT_NE(half.out.find("\n结果分析\n"), std::string::npos) << half.out;
    const std::string plainTable = plain.out.substr(plain.out.find("\n结果分析\n"));
    const std::string halfTable = half.out.substr(half.out.find("\n结果分析\n"));
    EXPECT_NE(halfTable, plainTable);
    EXPECT_NE(halfTable.find("满意度 λ = 0.888889\n"), std::string::npos) << halfTable;
    EXPECT_NE(halfTable.find("目标2         0.388889"), std::string::npos) << halfTable;
}

// Redundant combined problem (every D = 0): no optimum, no marginal values.
const std::string kNoStretch = "# Vadro 1.0 problem\nmax 3 2\n1 1 <= 4 0\n1 3 <= 6 0\n1 0 <= 3 0\n";

// For each constraint, b and d are what the analysis table heads dλ/dB and dλ/dD, and b_range is
// its range of B. JSON has no infinity, so an open end is null.
TEST(MarginalOutput, JsonHoldsOneEntryPerConstraintOrNull)
{
    const auto j = nlohmann::json::parse(RunCommand({"--json", kTwoObjectives}).out);
    const auto& constraints = j.at("marginal").at("constraints");
    ASSERT_EQ(constraints.size(), 3u);
    EXPECT_EQ(constraints[0].at("b").get<double>(), 0.0);
    EXPECT_TRUE(constraints[0].at("b_range")[1].is_null()); // no upper bound
    EXPECT_NEAR(constraints[2].at("b").get<double>(), 5.0 / 9, 1e-12);
    EXPECT_NEAR(constraints[2].at("d").get<double>(), 10.0 / 81, 1e-12);
    EXPECT_NEAR(constraints[2].at("b_range")[0].get<double>(), 3.6, 1e-12);
    EXPECT_NEAR(constraints[2].at("b_range")[1].get<double>(), 6.0, 1e-12);

    // The argument "-" makes the command read the problem from standard input, here the second
    // argument of RunCommand. Without an optimum the whole member is null, not a list of zeros.
    const auto none = nlohmann::json::parse(RunCommand({"--json", "-"}, kNoStretch).out);
    EXPECT_TRUE(none.at("marginal").is_null());
}

// Compares the end of the output, so nothing may follow the sentence. The third row shows the
// fractions of the JSON test rounded to six places, 5/9 as 0.555556 and 10/81 as 0.123457, and the
// sentence gives the first of them again as 0.556.
TEST(MarginalOutput, AnalysisEndsWithTheTableAndTheSentence)
{
    const CommandRun run = RunCommand({"--analysis", kTwoObjectives});
    ASSERT_EQ(run.status, 0);
    const std::string tail = "\n\n边际值\n"
                             "                 dλ/dB         dλ/dD  B的范围\n"
                             "约束1         0.000000      0.000000  [5.333333, +∞]\n"
                             "约束2         0.000000      0.000000  [0.111111, +∞]\n"
                             "约束3         0.555556      0.123457  [3.600000, 6.000000]\n"
                             "放宽约束3的右端项一个单位, λ约提高0.556.\n";
    // The sizes are unsigned: with a shorter output the subtraction below would wrap round and
    // substr would throw.
    ASSERT_GE(run.out.size(), tail.size());
    EXPECT_EQ(run.out.substr(run.out.size() - tail.size()), tail);
}

// The first row does not bind: its dual value comes out of the solve as
// -4e-17, which is 0 within rounding and is shown, and written, as 0.
const std::string kSlackFirstRow =
    "# Vadro 1.0 problem\nmax -4 2\n-0 -1 <= 4 2.75\n9 -2 >= 2.12 2.88\n6 6 <= 7.08 1.9\nweights 1\n";

// Printed to six places, -4e-17 would appear as -0.000000, so the value has to become a plain zero
// before it is written. The second row is a >= constraint: raising its right-hand side tightens
// it, hence the negative dλ/dB.
TEST(MarginalOutput, AValueWithinRoundingOfZeroIsZero)
{
    const CommandRun analysis = RunCommand({"--analysis", "-"}, kSlackFirstRow);
    ASSERT_EQ(analysis.status, 0);
    const std::string table = "边际值\n"
                              "                 dλ/dB         dλ/dD  B的范围\n"
                              "约束1         0.000000      0.000000  [-2.408182, +∞]\n"
                              "约束2        -0.146723      0.073362  [-2.887245, 5.527778]\n"
                              "约束3         0.040756      0.020378  [-0.819908, +∞]\n";
    EXPECT_NE(analysis.out.find(table), std::string::npos) << analysis.out;

    const CommandRun json = RunCommand({"--json", "-"}, kSlackFirstRow);
    ASSERT_EQ(json.status, 0);
    // Searches the raw text because a parsed -0.0 compares equal to 0.0 and would hide a wrong
    // sign.
    EXPECT_NE(json.out.find("\"marginal\":{\"constraints\":[{\"b\":0.0,\"d\":0.0,"), std::string::npos) << json.out;
}

} // namespace
