// Problems on which the plain two-phase method goes wrong, each with the
// result the engine must give. Most come from random samples checked
// against GLPK; their tableaux are degenerate, and every one of them used to
// end with a wrong answer reported as an optimum, or with 3 on a problem that
// has one:
//   - a pivot on a rounding residue (an entry of 1e-14 .. 1e-12 that is 0 in
//     exact arithmetic, often in the row "slack + surplus = 0" left by a "≈"
//     row with D = 0) made the basis singular;
//   - an artificial driven out at level zero came straight back in, and the
//     two pivots alternated until the pass limit.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "problemfile/ProblemFile.h"
#include "problem_builder.h"

using namespace vadro_test;

namespace {

enum Kind {
    kWholeProblem, // CSolve on the whole problem: statuses per objective, then combined
    kObjectiveAlone // the engine on objective 1 and the crisp constraints: one status
};

struct DegenerateCase {
    const char* name;
    Kind kind;
    std::string problem;         // a problem file's text, or "fixture:NAME" for tests/solver/fixtures/NAME
    std::vector<int> statuses;
    std::optional<double> lambda; // dSatisfaction, to the decimals given
    std::vector<double> x;        // dX (or the engine's x), to 4 decimals; empty: unchecked
};

void PrintTo(const DegenerateCase& c, std::ostream* os)
{
    *os << c.name;
}

// The largest problem the input dialog admits: 5 objectives, 30 variables and
// 30 "≈" constraints, which the relaxation splits into 60 rows, so the
// combined problem has 65 rows. Row i reads x_i + 0.5 x_(i+1) ≈ 1.5 (D 0.5),
// so x = 1 everywhere satisfies every row exactly.
std::string LargestProblem()
{
    std::string text;
    for (int l = 0; l < 5; ++l) {
        text += l % 2 == 0 ? "max" : "min";
        for (int j = 0; j < 30; ++j)
            text += " " + std::to_string((l * 7 + j * 3) % 11 - 5);
        text += "\n";
    }
    for (int i = 0; i < 30; ++i) {
        for (int j = 0; j < 30; ++j)
            text += j == i ? "1 " : j == (i + 1) % 30 ? "0.5 " : "0 ";
        text += "~= 1.5 0.5\n";
    }
    return text;
}

const DegenerateCase kCases[] = {
    {"WrongLambdaWithEveryStatusZero", kWholeProblem,
     "min -4.06 3.46\nmax 3.76 1.57\nmax 1.75 -4.47\nmax -3.15 -3.83\n"
     "0.04 -0.82 <= 0.41 0.81\n1.76 8.58 <= 19.28 1.37\n",
     {0, 0, 0, 0, 0}, 0.500511, {}},
    {"UnboundedObjectiveIsNotAnOptimum", kWholeProblem,
     "min 3 -4.44 -2.85\n1.27 7.05 -0.61 >= 1.76 2.96\n5.86 0 4.4 <= 15.32 1.66\n4.81 0.06 8.02 >= 8.08 0\n"
     "0.65 0 0.38 <= 1.94 2.83\n7.54 0.58 7.21 >= 12.87 1.27\n",
     {2, 0}, {}, {}},
    {"CombinedOptimumIsNotRedundant", kWholeProblem,
     "max 1.62 -3.74\nmin 3.63 -0.73\nmax -1.31 4.5\nmax -1.14 -1\nmax -2.73 -4.21\n0 -2.61 <= 3.71 0.35\n"
     "4.26 1.42 ~= 0 0.19\n0 6.17 <= 2.19 0.22\n0 -2.52 >= -0.2 2.1\n2.25 7.92 >= -1.94 0.41\n",
     {0, 0, 0, 0, 0, 0}, 1.0, {}},
    // Phase 2 used to pivot on 2.9e-14 (the stretch factor is 0).
    {"ZeroStretchFactor", kWholeProblem, "max 2.41 3.16\n8.12 1.6 <= 38.67 0\n-0.76 -2.99 <= -0.6 1.62\n", {0, 0},
     45.237384, {}},
    // The artificial of 6.36 x2 = 0 used to come back after its drive-out.
    {"NoReentryAfterDriveOut", kWholeProblem, "max -2.66 2.77\nmax -2.92 -4.28\n0 6.36 ~= 0 0.94\n", {0, 0, 0}, 1.0,
     {}},
    {"ThirtyVariablesWeights", kWholeProblem, "fixture:random-30x30-weights-lambda.vlp", {0, 0}, 0.504320, {}},
    {"ThirtyVariables", kWholeProblem, "fixture:random-30x30-lambda.vlp", {0, 0}, 0.503186, {}},
    // x1 enters; row 1 (entry 1e-14, right-hand side 0) has the smallest
    // ratio but no genuine pivot, so row 2 leaves and x1 = 1.
    {"RatioTestSkipsResidue", kObjectiveAlone, "max 1 0\n1e-14 2 <= 0 0\n1 0 <= 1 0\n", {0}, {}, {1, 0}},
    {"LargestProblemSolves", kWholeProblem, LargestProblem(), {0, 0, 0, 0, 0, 0}, 1.0,
     std::vector<double>(30, 1.0)},
    // A drive-out allowed to pick an artificial or an out-of-range column
    // turns both of these into redundant conditions.
    {"ApproxRowsUnboundedObjective", kWholeProblem, "min -1 1 -1 0\n0 1.5 1 3 ~= 6 0\n0 0.25 0 1 ~= 2 2\n", {2, 0},
     {}, {}},
    {"ApproxRowInfeasibleObjectives", kWholeProblem, "min 0 1 -1\nmax 1 2 1\nmin 2 3 1\n0 1.5 2 ~= -1 0.5\n",
     {1, 1, 1, 0}, {}, {}},
};

void ReadProblem(const std::string& source, CProblemRecord& record)
{
    std::string text = source;
    if (source.rfind("fixture:", 0) == 0) {
        std::ifstream in(VADRO_TEST_DIR "/solver/fixtures/" + source.substr(8), std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    vadro::ProblemFileError error;
    ASSERT_TRUE(vadro::ReadProblemFile(text, record, error)) << error.Describe(source);
}

class DegenerateProblem : public testing::TestWithParam<DegenerateCase> {};

TEST_P(DegenerateProblem, GivesTheRightResult)
{
    const DegenerateCase& c = GetParam();
    CProblemRecord record;
    ReadProblem(c.problem, record);
    if (c.kind == kObjectiveAlone) {
        const EngineRun run = SolveObjectiveAlone(record);
        EXPECT_EQ(std::vector<int>{run.status}, c.statuses);
        for (size_t j = 0; j < c.x.size(); ++j)
            EXPECT_NEAR(run.x.at(j), c.x[j], 5e-5) << "x" << j + 1;
        return;
    }
    const auto solver = std::make_unique<CSolve>(record);
    const SolverResult& r = solver->m_result;
    const std::vector<int> statuses(r.nStatus, r.nStatus + record.m_nObjCount + 1);
    EXPECT_EQ(statuses, c.statuses);
    if (c.lambda) {
        EXPECT_NEAR(r.dSatisfaction, *c.lambda, 5e-7);
    }
    for (size_t j = 0; j < c.x.size(); ++j)
        EXPECT_NEAR(r.dX[j], c.x[j], 5e-5) << "x" << j + 1;
}

INSTANTIATE_TEST_SUITE_P(Cases, DegenerateProblem, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
