// The work tableaux are kept from one solve to the next on a thread: nothing
// of an earlier solve may reach a later one, and solves on different threads
// do not share them.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <thread>
#include <vector>

#include "problem_builder.h"
#include "random_problems.h"
#include "result_bits.h"

using namespace vadro_test;

namespace {

std::unique_ptr<SolverResult> ResultOf(const ProblemData& p)
{
    return std::make_unique<SolverResult>(SolveSpec(p)->m_result);
}

// Equal field by field, the doubles by their bits.
bool SameResult(const SolverResult& a, const SolverResult& b)
{
    return SameResultBits(a, b);
}

// Problems of every size in turn, so that a small one follows a large one.
std::vector<ProblemData> MixedProblems(int count)
{
    ProblemGenerator g(77);
    std::vector<ProblemData> problems;
    for (int n = 0; n < count; ++n)
        problems.push_back(n % 3 == 0 ? LargestProblem(g, 1 + n % 3) : AnyProblem(g));
    return problems;
}

TEST(KeptTableaux, AnEarlierSolveChangesNoLaterResult)
{
    const std::vector<ProblemData> problems = MixedProblems(30);
    for (size_t n = 0; n < problems.size(); ++n) {
        // Each problem first on a thread that has solved nothing yet.
        std::unique_ptr<SolverResult> fresh;
        std::thread([&] { fresh = ResultOf(problems[n]); }).join();
        EXPECT_TRUE(SameResult(*ResultOf(problems[n]), *fresh)) << "problem " << n;
    }
}

// The objectives solved alone share one phase 1 (it looks at the rows
// only): each must end bit for bit where a phase 1 of its own would. An
// armed fault seam that never fires keeps every LP to its own phase 1.
TEST(KeptTableaux, ObjectivesSharingPhaseOneGetTheBitsOfTheirOwn)
{
    const std::vector<ProblemData> problems = MixedProblems(60);
    int withArtificials = 0;
    for (size_t n = 0; n < problems.size(); ++n) {
        const auto shared = ResultOf(problems[n]);
        SkipPivotForTest(std::numeric_limits<int>::max());
        const auto own = ResultOf(problems[n]);
        SkipPivotForTest(-1);
        EXPECT_TRUE(SameResult(*shared, *own)) << "problem " << n;
        for (const ConstraintSpec& con : problems[n].constraints)
            if (con.relation != kLe || con.b < 0.0) {
                ++withArtificials;
                break;
            }
    }
    EXPECT_GT(withArtificials, 30);
}

TEST(KeptTableaux, ThreadsSolvingAtOnceGetTheirOwnResults)
{
    const std::vector<ProblemData> problems = MixedProblems(12);
    std::vector<std::unique_ptr<SolverResult>> expected;
    for (const ProblemData& p : problems)
        expected.push_back(ResultOf(p));
    std::vector<std::unique_ptr<SolverResult>> got[2];
    auto solveAll = [&problems](std::vector<std::unique_ptr<SolverResult>>& out, bool reversed) {
        for (int round = 0; round < 5; ++round)
            for (size_t n = 0; n < problems.size(); ++n)
                out.push_back(ResultOf(problems[reversed ? problems.size() - 1 - n : n]));
    };
    std::thread first(solveAll, std::ref(got[0]), false);
    std::thread second(solveAll, std::ref(got[1]), true);
    first.join();
    second.join();
    for (size_t k = 0; k < got[0].size(); ++k) {
        const size_t n = k % problems.size();
        EXPECT_TRUE(SameResult(*got[0][k], *expected[n])) << "first thread, problem " << n;
        EXPECT_TRUE(SameResult(*got[1][k], *expected[problems.size() - 1 - n])) << "second thread, problem " << n;
    }
}

} // namespace
