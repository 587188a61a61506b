// CSolve against GLPK on seeded random generic problems (see
// glpk_comparison.h for what is compared).
#ifdef VADRO_HAVE_GLPK

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <random>
#include <sstream>

#include "glpk_comparison.h"
#include "random_problems.h"

using namespace vadro_test;

namespace {

// Two classes of problem stay as designed, and the test recognises each of
// them from the problem itself:
//   - "≈" rows that are linearly dependent (their coefficient rows have a
//     lower rank than their number; an all-zero "≈" row counts): the equality
//     that adds nothing keeps its artificial column basic at level zero, and
//     the engine reports 3, "redundant conditions", where GLPK solves them;
//   - an LP that GLPK finds infeasible may end with 3 instead of 1 when
//     phase 1 runs out of passes, and the user still gets the warning.
// Two other classes used to disagree and are mended in the engine:
//   - a pivot on a rounding residue: after a "≈" row with D = 0 is split into
//     "≤ B" and "≥ B" and a level-zero artificial is driven out, one row of
//     the pair reads "slack + surplus = 0" with entries of 1e-14 to 1e-12
//     elsewhere that are exactly 0 in exact arithmetic; with a right-hand side
//     of 0 its ratio won, the basis became singular, and a wrong lambda,
//     a wrong optimum or an unbounded objective reported as optimal followed.
//     Every ratio test now skips an entry below 1e-9 of its column's largest;
//   - an artificial driven out at level zero through a column with a positive
//     reduced cost re-entered in the next pass, and the two pivots alternated
//     until the pass limit: 3 on a feasible problem. After a level-zero
//     drive-out, no artificial column enters again in that phase.
constexpr std::uint32_t kSeed = 20261217;
#if defined(__SANITIZE_ADDRESS__)
#define VADRO_SANITIZED_BUILD 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VADRO_SANITIZED_BUILD 1
#endif
#endif
#ifdef VADRO_SANITIZED_BUILD
constexpr int kProblemCount = 5000; // the sanitizers make every solve several times slower
#else
constexpr int kProblemCount = 20000;
#endif

// Seeded and deterministic on every platform.
using Generator = vadro_test::ProblemGenerator;

// Mostly small problems, some of medium size and some at the bounds, so the
// test stays quick under the sanitizers.
void ChooseSizes(Generator& g, int& k, int& n, int& m)
{
    k = g.Between(1, 5);
    const int size = g.Below(10);
    if (size < 7) {
        n = g.Between(2, 8);
        m = g.Between(1, 8);
    } else if (size < 9) {
        n = g.Between(2, 18);
        m = g.Between(1, 18);
    } else {
        n = g.Between(25, 30);
        m = g.Between(25, 30);
    }
}

// Right-hand sides are mostly chosen around a random point x0 >= 0, so that
// most problems are feasible; one in ten takes random ones.
ProblemData RandomProblem(Generator& g)
{
    int k, n, m;
    ChooseSizes(g, k, n, m);
    ProblemData p;
    p.mode = g.Between(1, 3);
    for (int l = 0; l < k; ++l) {
        ObjectiveSpec o{g.Below(2), {}, 1.0 / k, g.Chance(90) ? g.Decimal(0.5, 5) : 0.0};
        for (int j = 0; j < n; ++j)
            o.c.push_back(g.Decimal(-5, 5));
        p.objectives.push_back(o);
    }
    std::vector<double> x0(n);
    for (double& v : x0)
        v = g.Chance(30) ? 0.0 : g.Decimal(0, 5);
    const bool randomRhs = g.Chance(10);
    int approxRows = 0;
    for (int i = 0; i < m; ++i) {
        const int r = g.Below(4);
        // Fewer "≈" rows than variables, so that most problems have independent
        // equalities; dependent ones are recognised by rank (see above).
        const int relation = r < 2 ? kLe : r == 2 || approxRows + 1 >= n ? kGe : kApprox;
        approxRows += relation == kApprox;
        // A "≈" row with D = 0 splits into "≤ B" and "≥ B" (see the note above).
        const bool noStretch = g.Chance(20);
        ConstraintSpec con{{}, relation, 0.0, noStretch ? 0.0 : g.Decimal(0.01, 3)};
        double ax0 = 0.0;
        for (int j = 0; j < n; ++j)
            con.a.push_back(g.Chance(20) ? 0.0 : g.Decimal(-3, 9));
        if (std::all_of(con.a.begin(), con.a.end(), [](double a) { return a == 0.0; }))
            con.a[g.Below(n)] = g.Decimal(1, 9); // an empty row is redundant, not generic
        for (int j = 0; j < n; ++j)
            ax0 += con.a[j] * x0[j];
        const double slack = g.Decimal(0, 5);
        const double satisfied = con.relation == kLe ? ax0 + slack : con.relation == kGe ? ax0 - slack : ax0;
        con.b = randomRhs ? g.Decimal(-10, 30) : std::round(satisfied * 100) / 100;
        p.constraints.push_back(con);
    }
    return p;
}

// VADRO_AGREEMENT_PROBLEMS raises the number of problems for a longer run by hand.
int ProblemCount()
{
    const char* text = std::getenv("VADRO_AGREEMENT_PROBLEMS");
    return text ? std::max(1, std::atoi(text)) : kProblemCount;
}

TEST(GlpkAgreement, RandomGenericProblems)
{
    const int count = ProblemCount();
    Generator g(kSeed);
    int optimalCombined = 0, earlyStops = 0, disagreeing = 0, shown = 0;
    std::map<std::string, int> tally;
    for (int index = 0; index < count; ++index) {
        const ProblemData p = RandomProblem(g);
        const auto solver = SolveSpec(p);
        Comparison comparison(p);
        comparison.Run(*solver);
        earlyStops += solver->m_nReturn != 0;
        optimalCombined += solver->m_nReturn == 0 && solver->m_result.nStatus[p.objectives.size()] == 0;
        if (comparison.Findings().empty())
            continue;
        ++disagreeing;
        for (const std::string& kind : comparison.Kinds())
            ++tally[kind];
        if (shown++ < 5) {
            std::string text;
            for (const std::string& finding : comparison.Findings())
                text += "  " + finding + "\n";
            ADD_FAILURE() << "problem " << index << " of seed " << kSeed << ":\n" << Describe(p) << text;
        }
    }
    std::printf("%d problems: %d early stops, %d combined optima, %d disagree\n", count, earlyStops, optimalCombined,
                disagreeing);
    for (const auto& [kind, n] : tally)
        std::printf("  %s: %d\n", kind.c_str(), n);
    EXPECT_EQ(disagreeing, 0);
    EXPECT_GT(optimalCombined, count / 3); // the generator must mostly make solvable problems
}

} // namespace

#endif // VADRO_HAVE_GLPK
