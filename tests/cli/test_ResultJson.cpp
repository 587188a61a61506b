// vadro-solve --json: the output parsed back for problems of every status and
// every mode, compared with an in-process solve of the same problem; and the
// JSON builder's handling of numbers that are not finite.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "CommandRunner.h"
#include "cli/ResultJson.h"
#include "problemfile/ProblemFile.h"
#include "check/ExactSolve.h"
#include "solver/solve.h"

namespace {

// No exact re-solve while it lives: the double engine's own answers and warnings.
struct ExactFallbackOff {
    ExactFallbackOff() { SetExactFallbackTimeLimitForTest(std::chrono::milliseconds(0)); }
    ~ExactFallbackOff() { SetExactFallbackTimeLimitForTest(std::chrono::milliseconds(-1)); }
};

namespace fs = std::filesystem;
using nlohmann::json;

std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// A problem, its mode and the statuses it must end with (-1: the combined
// problem is not solved because an objective alone has no optimum).
struct JsonCase {
    const char* name;
    std::string problem;
    int mode;
    std::vector<int> objectiveStatuses;
    int combinedStatus;
};

void PrintTo(const JsonCase& c, std::ostream* out) { *out << c.name; }

const std::string kTwoObjectives = "max 1 2\nmin 2 -1\n1 1 <= 6 1\n1 0 <= 4 1\n0 1 <= 5 1\n";

const JsonCase kJsonCases[] = {
    {"optimal_default", kTwoObjectives, 3, {0, 0}, 0},
    {"optimal_weights", kTwoObjectives + "weights 0.5 0.5\n", 1, {0, 0}, 0},
    {"optimal_stretch", kTwoObjectives + "stretch 2 2\n", 2, {0, 0}, 0},
    {"combined_unbounded", "min 0 0 0\nmin 0 0 0\nmin 0 0 0\n0 0 0 <= 0 0\n0 0 0 <= 0 0\n0 0 0 <= 0 0\n", 3, {0, 0, 0}, 2},
    // The negative stretch values leave the relaxed problem without a point.
    {"combined_relaxed_infeasible", "max -3 1\n2 -2 <= -1 -1\n3 3 >= 1 -2\n2 1 ~= 1 -1\n", 3, {0}, 1},
    {"combined_infeasible", "min 0 1\n3 1 >= 1 -1\n0 1 ~= 5 -1\n", 3, {0}, 1},
    {"objective_infeasible", "min 1 1\nmax 1 1\n1 0 >= 3 1\n1 0 <= 1 1\n", 3, {1, 1}, -1},
    {"objective_unbounded", "max 1 1\nmin 1 1\n1 0 <= 4 1\n", 3, {2, 0}, -1},
    {"objective_infeasible_weights", "max 1 -2\n-1 -2 ~= 0 1\n-1 -3 >= 5 -2\nweights 1\n", 1, {1}, -1},
    // The entry 1e-15 is below the pivot tolerance: phase 2 stops on a negative right-hand side.
    {"objective_redundant", "max 1 0\n1 1 <= 1e9 0\n1e-15 1 <= 1e-7 0\n", 3, {3}, -1},
};

class JsonOutput : public testing::TestWithParam<JsonCase> {};

void ExpectSameDouble(const json& value, double want, const std::string& where);

// value is the solver's double, bit for bit; null when the solver stopped
// before computing it.
void ExpectSolverValue(const json& value, double want, bool computed, const std::string& where)
{
    if (!computed) {
        EXPECT_TRUE(value.is_null()) << where << ": " << value.dump();
        return;
    }
    ExpectSameDouble(value, want, where);
}

void ExpectSameDouble(const json& value, double want, const std::string& where)
{
    ASSERT_TRUE(value.is_number()) << where << ": " << value.dump();
    EXPECT_EQ(Bits(value.get<double>()), Bits(want)) << where << ": " << value.dump() << " for " << want;
}

TEST_P(JsonOutput, ReadsBackAsTheSolversResult)
{
    // The double engine's own statuses, 3 included: no exact re-solve.
    const ExactFallbackOff engineOnly;
    const JsonCase& c = GetParam();
    const CommandRun run = RunCommand({"--json", "-"}, c.problem);
    const CommandRun report = RunCommand({"-"}, c.problem);
    EXPECT_EQ(run.status, report.status) << run.err;
    EXPECT_EQ(run.err, report.err);
    ASSERT_FALSE(run.out.empty());
    EXPECT_EQ(run.out.back(), '\n');
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << "one line";
    const json j = json::parse(run.out);

    CProblemRecord record;
    vadro::ProblemFileError error;
    ASSERT_TRUE(vadro::ReadProblemFile(c.problem, record, error));
    const auto solve = std::make_unique<CSolve>(record);
    const SolverResult& r = solve->m_result;
    const bool solved = c.combinedStatus >= 0;

    EXPECT_EQ(j.at("objective_count"), record.m_nObjCount);
    EXPECT_EQ(j.at("variable_count"), record.m_nVarCount);
    EXPECT_EQ(j.at("constraint_count"), record.m_nConCount);
    EXPECT_EQ(j.at("mode"), c.mode);
    EXPECT_EQ(j.at("mode_name"), vadro::cli::ModeName(c.mode));
    ASSERT_EQ(j.at("objectives").size(), c.objectiveStatuses.size());
    for (size_t k = 0; k < c.objectiveStatuses.size(); ++k) {
        const json& o = j["objectives"][k];
        const std::string where = "objective " + std::to_string(k + 1);
        EXPECT_EQ(o.at("status"), c.objectiveStatuses[k]) << where;
        EXPECT_EQ(o.at("status_name"), vadro::cli::StatusName(c.objectiveStatuses[k])) << where;
        ExpectSolverValue(o.at("value"), r.dZ[k], solved, where + " value");
        ExpectSolverValue(o.at("worst"), r.range[k].dWorst, solved, where + " worst");
        ExpectSolverValue(o.at("stretch"), r.range[k].dStretch, solved, where + " stretch");
    }
    if (c.combinedStatus < 0) {
        EXPECT_TRUE(j.at("stopped_early").get<bool>());
        EXPECT_TRUE(j.at("combined_status").is_null());
        EXPECT_EQ(j.at("combined_status_name"), "not solved");
    } else {
        EXPECT_FALSE(j.at("stopped_early").get<bool>());
        EXPECT_EQ(j.at("combined_status"), c.combinedStatus);
        EXPECT_EQ(j.at("combined_status_name"), vadro::cli::StatusName(c.combinedStatus));
    }
    // No row binds λ without an optimum of the combined problem.
    if (!solved) {
        EXPECT_TRUE(j.at("binding").is_null());
    } else if (c.combinedStatus != 0) {
        EXPECT_EQ(j.at("binding"), json::parse(R"({"objectives": [], "constraints": []})"));
    }
    ExpectSolverValue(j.at("lambda"), r.dSatisfaction, solved, "lambda");
    ASSERT_EQ(j.at("x").size(), static_cast<size_t>(record.m_nVarCount));
    for (int v = 0; v < record.m_nVarCount; ++v)
        ExpectSolverValue(j["x"][v], r.dX[v], solved, "x" + std::to_string(v + 1));
    ASSERT_EQ(j.at("constraints").size(), static_cast<size_t>(record.m_nConCount));
    for (int i = 0; i < record.m_nConCount; ++i)
        ExpectSolverValue(j["constraints"][i].at("value"), r.dConValue[i], solved,
                          "constraint " + std::to_string(i + 1));
}

// The problem as read, every number exactly as in the record.
TEST_P(JsonOutput, EchoesTheProblemAsRead)
{
    const JsonCase& c = GetParam();
    const json problem = json::parse(RunCommand({"--json", "-"}, c.problem).out).at("problem");
    CProblemRecord record;
    vadro::ProblemFileError error;
    ASSERT_TRUE(vadro::ReadProblemFile(c.problem, record, error));
    const int n = record.m_nVarCount;
    ASSERT_EQ(problem.at("objectives").size(), static_cast<size_t>(record.m_nObjCount));
    for (int k = 0; k < record.m_nObjCount; ++k) {
        const json& o = problem["objectives"][k];
        EXPECT_EQ(o.at("sense"), record.m_nSense[k] == 1 ? "max" : "min");
        ASSERT_EQ(o.at("c").size(), static_cast<size_t>(n));
        for (int v = 0; v < n; ++v)
            ExpectSameDouble(o["c"][v], record.m_matC(k, v), "c");
    }
    const char* relations[] = {"<=", "~=", ">="};
    ASSERT_EQ(problem.at("constraints").size(), static_cast<size_t>(record.m_nConCount));
    for (int i = 0; i < record.m_nConCount; ++i) {
        const json& con = problem["constraints"][i];
        EXPECT_EQ(con.at("relation"), relations[record.m_nRelation[i]]);
        for (int v = 0; v < n; ++v)
            ExpectSameDouble(con.at("a")[v], record.m_matA(i, v), "a");
        ExpectSameDouble(con.at("b"), record.m_matB(i, 0), "b");
        ExpectSameDouble(con.at("d"), record.m_matD(i, 0), "d");
    }
    EXPECT_EQ(problem.contains("weights"), c.mode == 1);
    EXPECT_EQ(problem.contains("stretch"), c.mode == 2);
    if (c.mode != 3) {
        const json& values = problem.at(c.mode == 1 ? "weights" : "stretch");
        const CMatrix& want = c.mode == 1 ? record.m_matW : record.m_matOD;
        ASSERT_EQ(values.size(), static_cast<size_t>(record.m_nObjCount));
        for (int k = 0; k < record.m_nObjCount; ++k)
            ExpectSameDouble(values[k], want(k, 0), c.mode == 1 ? "weight" : "stretch");
    }
}

INSTANTIATE_TEST_SUITE_P(Problems, JsonOutput, testing::ValuesIn(kJsonCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JsonOutput, OutputFileHoldsTheSameJson)
{
    const fs::path dir = fs::path(VADRO_BINARY_DIR) / "cli-test-output" / "json";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string out = (dir / "results.json").string();
    {
        std::ofstream(out) << "old";
    }
    const CommandRun toFile = RunCommand({"--json", "-o", out, "-"}, kTwoObjectives);
    const CommandRun toStdout = RunCommand({"-", "--json"}, kTwoObjectives);
    EXPECT_EQ(toFile.status, 0) << toFile.err;
    EXPECT_EQ(toFile.out, "");
    std::ifstream in(out, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), toStdout.out);
    // A refused problem leaves the old file alone.
    {
        std::ofstream(out) << "old";
    }
    EXPECT_EQ(RunCommand({"--json", "-o", out, "-"}, kTwoObjectives + "weights 0.7 0.2\n").status, 2);
    std::ifstream again(out, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), {}), "old");
    fs::remove_all(dir);
}

// The members' names and order are the documented schema.
TEST(JsonOutput, MembersInTheDocumentedOrder)
{
    const nlohmann::ordered_json j = nlohmann::ordered_json::parse(RunCommand({"--json", "-"}, kTwoObjectives).out);
    std::vector<std::string> names;
    for (const auto& member : j.items())
        names.push_back(member.key());
    const std::vector<std::string> want = {"program",       "version",         "objective_count",     "variable_count",
                                           "constraint_count", "mode",          "mode_name",           "stopped_early",
                                           "combined_status", "combined_status_name", "lambda",       "objectives",
                                           "constraints",   "x",               "problem",             "degrees",
                                           "binding",       "pareto",          "conflict",            "certificate",
                                           "reference",     "marginal",        "conditioning"};
    EXPECT_EQ(names, want);
    EXPECT_EQ(j.at("program"), "vadro-solve");
}

// Numbers that are not finite cannot be JSON numbers: they are written as null.
TEST(ResultJson, NumbersThatAreNotFiniteAreNull)
{
    CProblemRecord record;
    vadro::ProblemFileError error;
    ASSERT_TRUE(vadro::ReadProblemFile("max 1 2\n1 1 <= 6 1\n", record, error));
    auto result = std::make_unique<SolverResult>();
    *result = {};
    result->nObjCount = 1;
    result->nVarCount = 2;
    result->nConCount = 1;
    result->dSatisfaction = std::numeric_limits<double>::quiet_NaN();
    result->dZ[0] = std::numeric_limits<double>::infinity();
    result->dX[1] = -std::numeric_limits<double>::infinity();
    result->dConValue[0] = 0.1;
    const json j = json::parse(vadro::cli::ResultJson(record, *result).dump());
    EXPECT_TRUE(j.at("lambda").is_null());
    EXPECT_TRUE(j.at("objectives")[0].at("value").is_null());
    EXPECT_TRUE(j.at("x")[1].is_null());
    EXPECT_EQ(j.at("x")[0], 0.0);
    EXPECT_EQ(j.at("constraints")[0].at("value"), 0.1);
}

// Members added by a caller come after the documented ones.
TEST(ResultJson, CallersCanAddMembers)
{
    CProblemRecord record;
    vadro::ProblemFileError error;
    ASSERT_TRUE(vadro::ReadProblemFile(kTwoObjectives, record, error));
    const auto solved = std::make_unique<CSolve>(record);
    vadro::cli::Json j = vadro::cli::ResultJson(record, solved->m_result);
    j["extra"] = {1, 2};
    EXPECT_EQ(std::prev(j.end()).key(), "extra");
    EXPECT_EQ(j.at("lambda").get<double>(), solved->m_result.dSatisfaction);
}

} // namespace

// The analysis members in the answer of vadro-solve: the two-objective
// example is held back by both objectives and constraint 3, all at λ = 7/9,
// and its answer is Pareto-efficient.
TEST(JsonOutput, CarriesTheResultAnalysis)
{
    const json j = json::parse(RunCommand({"--json", "-"}, kTwoObjectives).out);
    const double lambda = j.at("lambda").get<double>();
    EXPECT_NEAR(lambda, 7.0 / 9.0, 1e-12);
    const json& degrees = j.at("degrees");
    ASSERT_EQ(degrees.at("objectives").size(), 2u);
    EXPECT_NEAR(degrees.at("objectives")[0].get<double>(), lambda, 1e-12);
    EXPECT_NEAR(degrees.at("constraints")[2].get<double>(), lambda, 1e-12);
    EXPECT_EQ(j.at("binding").at("objectives"), json({0, 1}));
    EXPECT_EQ(j.at("binding").at("constraints"), json({2}));
    EXPECT_EQ(j.at("pareto").at("efficient"), true);
    EXPECT_EQ(j.at("pareto").at("status"), 0);
}

// Every optimum comes with its check; a fault of the engine, injected on
// purpose, turns the answer into the warning instead of a silent result.
TEST(JsonOutput, CertificateVerifiesOptimaAndCatchesAFault)
{
    const json good = json::parse(RunCommand({"--json", "-"}, kTwoObjectives).out);
    EXPECT_EQ(good.at("certificate").at("verified"), true);
    EXPECT_LE(good["certificate"].at("primal_residual").get<double>(), 1e-9);
    EXPECT_LE(good["certificate"].at("dual_residual").get<double>(), 1e-9);
    EXPECT_LE(good["certificate"].at("gap").get<double>(), 1e-9);
    EXPECT_EQ(good["certificate"].at("exact"), false);
    int caught = 0;
    for (int skip = 0; skip < 8; ++skip) {
        SkipPivotForTest(skip);
        const CommandRun run = RunCommand({"--json", "-"}, kTwoObjectives);
        SkipPivotForTest(-1);
        const json j = json::parse(run.out);
        if (j.at("certificate").at("exact") == true) {
            // Caught, and answered by the exact re-solve: the right answer.
            ++caught;
            EXPECT_EQ(j.at("certificate").at("verified"), true);
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(j.at("lambda"), 7.0 / 9);
            EXPECT_EQ(j.at("x"), json({1.0 / 3, 47.0 / 9}));
        }
    }
    EXPECT_GT(caught, 0);
}

// When the exact re-solve does not finish either, the warning stays.
TEST(JsonOutput, FaultWithoutTheExactReSolveKeepsTheWarning)
{
    const ExactFallbackOff engineOnly;
    int caught = 0;
    for (int skip = 0; skip < 8; ++skip) {
        SkipPivotForTest(skip);
        const CommandRun run = RunCommand({"--json", "-"}, kTwoObjectives);
        SkipPivotForTest(-1);
        const json j = json::parse(run.out);
        EXPECT_EQ(j.at("certificate").at("exact"), false);
        if (j.at("certificate").at("verified") == false) {
            ++caught;
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.err, "解可能有错!\n");
        }
    }
    EXPECT_GT(caught, 0);
}

// Right-hand sides of 1e-7 and 1e9 in one problem: the double engine gives up
// (status 3), the exact re-solve answers: max x1 with x1 <= 1e-7 / 1e-15.
// The combined problem has no optimum, so there is no certificate to show.
TEST(JsonOutput, ExactReSolveAnswersWhereTheEngineGivesUp)
{
    const CommandRun run = RunCommand({"--json", "-"}, "max 1 0\n1 1 <= 1e9 0\n1e-15 1 <= 1e-7 0\n");
    const json j = json::parse(run.out);
    EXPECT_TRUE(j.at("certificate").is_null());
    EXPECT_EQ(j.at("objectives")[0].at("status"), 0);
    EXPECT_EQ(j.at("objectives")[0].at("worst"), 1e8); // the exact answer; the engine's was 1e9
    EXPECT_EQ(j.at("combined_status"), 2); // D = 0: nothing bounds lambda
}

// No combined optimum, no certificate: neither after an early stop nor when
// the combined problem has no optimum; with one, the certificate is there.
TEST(JsonOutput, CertificateOnlyWithACombinedOptimum)
{
    const json stopped = json::parse(RunCommand({"--json", "-"}, "max 1 1\n1 0 >= 3 1\n1 0 <= 1 1\n").out);
    EXPECT_EQ(stopped.at("stopped_early"), true);
    EXPECT_TRUE(stopped.at("certificate").is_null());
    const json unbounded = json::parse(RunCommand({"--json", "-"}, "min 0 0\nmin 0 0\n0 0 <= 0 0\n").out);
    EXPECT_EQ(unbounded.at("combined_status"), 2);
    EXPECT_TRUE(unbounded.at("certificate").is_null());
    const json solved = json::parse(RunCommand({"--json", "-"}, kTwoObjectives).out);
    EXPECT_EQ(solved.at("combined_status"), 0);
    EXPECT_EQ(solved.at("certificate").at("verified"), true);
}

TEST(JsonOutput, ConflictOfContradictingConstraints)
{
    const CommandRun run = RunCommand({"--json", "-"}, "max 1 1\nmin 1 0\n1 1 <= 1 0\n1 0 <= 5 0\n1 1 >= 3 0\n");
    EXPECT_EQ(run.status, 1);
    const json j = json::parse(run.out);
    EXPECT_EQ(j.at("objectives")[0].at("status"), 1);
    EXPECT_EQ(j.at("objectives")[1].at("status"), 1);
    EXPECT_EQ(j.at("conflict"), json::parse(R"({"constraints": [1, 3]})"));
    EXPECT_TRUE(json::parse(RunCommand({"--json", "-"}, kTwoObjectives).out).at("conflict").is_null());
    const CommandRun words = RunCommand({"--analysis", "-"}, "max 1 1\n1 1 <= 1 0\n1 1 >= 3 0\n");
    EXPECT_NE(words.out.find("目标1无解: 约束条件不能同时满足\n约束1与约束2不能同时满足\n"), std::string::npos) << words.out;
}

// A row and ten times it as doubles write it: one hyperplane to the engine,
// two in the decimals as typed. The note names them in --json and at the end
// of --analysis; it is a note, not the warning. Other problems have null.
TEST(JsonOutput, ConditioningNamesRowsProportionalOnlyToRounding)
{
    const std::string problem = "max 1 1\n6.44 -1.44 ~= 39.2417 0\n1 1 <= 20 1\n"
                                "64.4 -14.399999999999999 ~= 392.41700000000003 0\n";
    const CommandRun run = RunCommand({"--json", "-"}, problem);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(json::parse(run.out).at("conditioning"),
              json::parse(R"({"proportional": [[1, 3]], "decided_within_tolerance": true, "lambda_moves": false,
                                   "ranges_move": []})"));
    EXPECT_TRUE(json::parse(RunCommand({"--json", "-"}, kTwoObjectives).out).at("conditioning").is_null());

    const CommandRun words = RunCommand({"--analysis", "-"}, problem);
    EXPECT_EQ(words.status, 0) << words.err;
    EXPECT_EQ(words.err, "");
    const std::string note = "\n注意: 约束1与约束3在舍入误差范围内成比例, 约束条件能否同时满足或是否相关在舍入误差范围内判定, "
                             "结果对数据的第15位以后的数字敏感\n";
    ASSERT_GE(words.out.size(), note.size());
    EXPECT_EQ(words.out.substr(words.out.size() - note.size()), note) << words.out;
    EXPECT_EQ(RunCommand({"--analysis", "-"}, kTwoObjectives).out.find("注意"), std::string::npos);
    EXPECT_EQ(RunCommand({"-"}, problem).out.find("注意"), std::string::npos); // the report itself is unchanged
}
