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

// Every status and every number must be GLPK's. Classes that once disagreed
// and are mended in the engine, and which the generator keeps making:
//   - an infeasible LP ended with 3 when phase 1 ran out of passes: phase 1
//     now decides from its own objective (the generator adds contradicting
//     rows to a few percent of the problems);
//   - linearly dependent "≈" rows ended with 3: the dependent row is dropped
//     (the generator adds a multiple of a "≈" row, or the sum of two);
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
// Unbounded objectives come from a variable that no constraint holds.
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
constexpr int kLargerProblemCount = 40;
#else
constexpr int kProblemCount = 20000;
constexpr int kLargerProblemCount = 300;
#endif
constexpr std::uint32_t kLargerSeed = 20261218;
constexpr int kLargestProblemCount = 24;
constexpr std::uint32_t kLargestSeed = 20261220;
constexpr int kMixedProblemCount = 4;
constexpr std::uint32_t kMixedSeed = 20261221;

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

// Beyond the input dialog's limits, as only a problem file holds them: 31 to
// 200 variables, constraints or both.
void ChooseLargerSizes(Generator& g, int& k, int& n, int& m)
{
    k = g.Between(1, 5);
    const int shape = g.Below(3);
    n = shape == 2 ? g.Between(2, 30) : g.Between(31, 200);
    m = shape == 1 ? g.Between(1, 30) : g.Between(31, 200);
}

// The largest problems a file holds: 300, 400 or 500 variables, as many
// constraints or up to two fewer (so that an edge row fits now and then).
// Thousands of pivots per LP, the engine's batched pivots and its rounding
// bounds for large tableaux (simplex.cpp) at work.
void ChooseLargestSizes(Generator& g, int& k, int& n, int& m)
{
    k = g.Between(1, 5);
    n = 300 + 100 * g.Below(3);
    m = n - g.Below(3);
}

// Sizes from chooseSizes, the rest as GenericProblem makes it.
ProblemData RandomProblem(Generator& g, void (*chooseSizes)(Generator&, int&, int&, int&), size_t maxRows)
{
    int k, n, m;
    chooseSizes(g, k, n, m);
    return GenericProblem(g, k, n, m, maxRows);
}

// Ordinary mixed problems of 500 variables and 500 constraints, 5 objectives.
ProblemData MixedLargestProblem(Generator& g)
{
    return MixedProblem(g, kMaxObjectives, 500, 500);
}

// VADRO_AGREEMENT_PROBLEMS raises the number of problems for a longer run by hand.
int ProblemCount()
{
    const char* text = std::getenv("VADRO_AGREEMENT_PROBLEMS");
    return text ? std::max(1, std::atoi(text)) : kProblemCount;
}

// Within the input dialog's limits.
ProblemData DialogSizedProblem(Generator& g)
{
    return RandomProblem(g, ChooseSizes, kDialogMaxConstraints);
}

ProblemData LargerProblem(Generator& g)
{
    return RandomProblem(g, ChooseLargerSizes, kMaxConstraints);
}

ProblemData LargestFileProblem(Generator& g)
{
    return RandomProblem(g, ChooseLargestSizes, kMaxConstraints);
}

void ExpectAgreement(int count, std::uint32_t seed, ProblemData (*makeProblem)(Generator&))
{
    Generator g(seed);
    int optimalCombined = 0, earlyStops = 0, disagreeing = 0, shown = 0;
    int infeasible = 0, unbounded = 0, dependent = 0, unverified = 0;
    std::map<std::string, int> tally;
    for (int index = 0; index < count; ++index) {
        const ProblemData p = makeProblem(g);
        const auto solver = SolveSpec(p);
        Comparison comparison(p);
        comparison.Run(*solver);
        earlyStops += solver->m_nReturn != 0;
        const int* status = solver->m_result.nStatus;
        infeasible += std::count(status, status + p.objectives.size(), 1) > 0;
        unbounded += std::count(status, status + p.objectives.size(), 2) > 0;
        dependent += HasDependentApproxRows(p);
        unverified += !solver->m_certificate.verified;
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
            ADD_FAILURE() << "problem " << index << " of seed " << seed << ":\n" << Describe(p) << text;
        }
    }
    std::printf("%d problems: %d early stops, %d combined optima, %d disagree\n", count, earlyStops, optimalCombined,
                disagreeing);
    std::printf("  with an objective alone infeasible: %d, unbounded: %d; with dependent \"≈\" rows: %d\n",
                infeasible, unbounded, dependent);
    for (const auto& [kind, n] : tally)
        std::printf("  %s: %d\n", kind.c_str(), n);
    EXPECT_EQ(disagreeing, 0);
    EXPECT_EQ(unverified, 0); // every optimum passes its check against the LP as stated
    EXPECT_GT(optimalCombined, count / 3); // the generator must mostly make solvable problems
    // ... and a few percent of each edge class, where the run is long enough
    // for a few percent to be more than chance (not the sanitizers' short run
    // of the larger problems).
    if (count >= 100) {
        EXPECT_GT(infeasible, count / 50);
        EXPECT_GT(unbounded, count / 50);
        EXPECT_GT(dependent, count / 50);
    }
}

TEST(GlpkAgreement, RandomGenericProblems)
{
    ExpectAgreement(ProblemCount(), kSeed, DialogSizedProblem);
}

// The same rules beyond the input dialog's limits.
TEST(GlpkAgreement, RandomLargerProblems)
{
    ExpectAgreement(kLargerProblemCount, kLargerSeed, LargerProblem);
}

// The same rules at the largest sizes a problem file holds. Each problem
// takes seconds, so the sanitizers' build, several times slower, leaves
// this class out.
TEST(GlpkAgreement, RandomLargestProblems)
{
#ifdef VADRO_SANITIZED_BUILD
    GTEST_SKIP() << "seconds per problem without the sanitizers";
#endif
    ExpectAgreement(kLargestProblemCount, kLargestSeed, LargestFileProblem);
}

// Ordinary mixed problems at the largest size (mostly "≤" and "≥", few "≈",
// no edge rows), as a user writes them into a file: every objective alone
// and the combined problem have an optimum, and each must be GLPK's.
TEST(GlpkAgreement, RandomMixedLargestProblems)
{
#ifdef VADRO_SANITIZED_BUILD
    GTEST_SKIP() << "seconds per problem without the sanitizers";
#endif
    ExpectAgreement(kMixedProblemCount, kMixedSeed, MixedLargestProblem);
}

} // namespace

#endif // VADRO_HAVE_GLPK

// Numerically hard problems, judged against the exact solver (ExactSolve.h)
// rather than GLPK, whose tolerances these problems defeat as they did the
// engine's: stretch values down to 1e-9, coefficients from 1e-6 to 1e6 in
// one row, right-hand sides up to 1e9. Every status must be the exact one,
// every number printed as the exact answer prints it, or, where the
// combined problem has several optima, the answer must reach the exact
// lambda in the model's own units (ModelCheck.h). A difference is allowed
// only where the conditioning note (Conditioning.h) names what makes the
// answer hang on rounding; any other is a fault.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "exact_comparison.h"
#include "random_problems.h"
#include "analysis/Conditioning.h"
#include "check/ExactSolve.h"
#include "check/ModelCheck.h"
#include "result_bits.h"

namespace {

using vadro_test::ProblemGenerator;

// Two decimals times a power of ten from 1e-6 to 1e6, either sign.
double WideCoefficient(ProblemGenerator& g)
{
    const double mantissa = g.Decimal(1, 9.99) * (g.Chance(25) ? -1 : 1);
    return mantissa * std::pow(10.0, g.Between(-6, 6));
}

// Six significant digits: what a user types for a large or small number.
double Typed(double v)
{
    if (v == 0.0)
        return 0.0;
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(v))) - 5);
    return std::round(v / unit) * unit;
}

vadro_test::ProblemData HardProblem(ProblemGenerator& g)
{
    using namespace vadro_test;
    const int k = g.Between(1, 3);
    const int n = g.Between(2, 5);
    const int m = g.Between(1, 5);
    // Weights as a user can type them: decimals that sum to exactly 1.
    const double weights[3][3] = {{1, 0, 0}, {0.5, 0.5, 0}, {0.25, 0.25, 0.5}};
    ProblemData p;
    p.mode = g.Between(1, 3);
    for (int l = 0; l < k; ++l) {
        ObjectiveSpec o{g.Below(2), {}, weights[k - 1][l], g.Chance(50) ? g.Decimal(0.5, 5) : WideCoefficient(g)};
        o.objStretch = std::fabs(o.objStretch);
        for (int j = 0; j < n; ++j)
            o.c.push_back(g.Chance(20) ? 0.0 : WideCoefficient(g));
        p.objectives.push_back(o);
    }
    // Right-hand sides around a point x0 >= 0, whose size sets how huge B gets.
    const double size = std::pow(10.0, g.Between(0, 8));
    std::vector<double> x0(n);
    for (double& v : x0)
        v = g.Chance(30) ? 0.0 : g.Decimal(0, 9.99) * size;
    for (int i = 0; i < m; ++i) {
        ConstraintSpec con{{}, g.Below(3), 0.0, 0.0};
        double ax0 = 0.0;
        for (int j = 0; j < n; ++j) {
            con.a.push_back(g.Chance(20) ? 0.0 : WideCoefficient(g));
            ax0 += con.a[j] * x0[j];
        }
        const double slack = g.Chance(30) ? 0.0 : g.Decimal(0, 1) * std::fabs(ax0);
        con.b = Typed(con.relation == kLe ? ax0 + slack : con.relation == kGe ? ax0 - slack : ax0);
        const int stretch = g.Below(10);
        con.d = stretch < 3 ? g.Decimal(1, 9.99) * std::pow(10.0, g.Between(-9, -6))
                : stretch < 5 ? 0.0
                              : Typed(g.Decimal(0.01, 1) * std::max(1.0, std::fabs(con.b)));
        p.constraints.push_back(con);
    }
    return p;
}

// What differs between the answer CSolve gives and the exact one.
std::vector<std::string> DifferencesFromExact(const CProblemRecord& record, const CSolve& solve,
                                              const SolverResult& e, int exactReturn)
{
    using vadro_test::SamePrinted;
    std::vector<std::string> found;
    const SolverResult& d = solve.m_result;
    if (solve.m_nReturn != exactReturn)
        return {"procedure return " + std::to_string(solve.m_nReturn) + ", exact " + std::to_string(exactReturn)};
    const int solved = exactReturn == 0 ? d.nObjCount + 1 : d.nObjCount;
    for (int l = 0; l < solved; ++l)
        if (d.nStatus[l] != e.nStatus[l])
            found.push_back("status " + std::to_string(l) + ": " + std::to_string(d.nStatus[l]) + ", exact " +
                            std::to_string(e.nStatus[l]));
    if (!found.empty() || exactReturn != 0 || e.nStatus[d.nObjCount] != 0)
        return found;
    if (!SamePrinted(e.dSatisfaction, d.dSatisfaction))
        found.push_back("lambda " + std::to_string(d.dSatisfaction) + ", exact " + std::to_string(e.dSatisfaction));
    for (int l = 0; l < d.nObjCount; ++l)
        if (!SamePrinted(e.range[l].dWorst, d.range[l].dWorst) || !SamePrinted(e.range[l].dStretch, d.range[l].dStretch))
            found.push_back("worst or stretch of objective " + std::to_string(l + 1));
    bool same = true;
    for (int j = 0; j < d.nVarCount; ++j)
        same = same && SamePrinted(e.dX[j], d.dX[j]);
    // Another x of the same lambda is another optimum if it reaches lambda
    // in every row, in units of D and of the stretch.
    if (!same && !AnswerHoldsInModelUnits(record, d, solve.m_nReturn))
        found.push_back("x differs and misses lambda in the model's units");
    return found;
}

TEST(ExactAgreement, NumericallyHardProblems)
{
    constexpr std::uint32_t kHardSeed = 20261215;
    // VADRO_HARD_PROBLEMS sets another count for a run by hand.
    const int kHardCount = std::getenv("VADRO_HARD_PROBLEMS") ? std::atoi(std::getenv("VADRO_HARD_PROBLEMS")) : 2000;
    ProblemGenerator g(kHardSeed);
    int differing = 0, unexplained = 0, namedAgreeing = 0, shown = 0, reSolved = 0, optimalCombined = 0, tinyStretch = 0;
    std::map<std::string, int> kinds; // what differs first, by kind and whether the note names it
    for (int index = 0; index < kHardCount; ++index) {
        const vadro_test::ProblemData p = HardProblem(g);
        CProblemRecord record;
        vadro_test::FillRecord(p, record);
        const auto solve = std::make_unique<CSolve>(record);
        const auto exact = std::make_unique<SolverResult>();
        // Agreement, not speed: a limit no busy machine reaches.
        const ExactSolveOutcome outcome = ExactSolve(record, *exact, std::chrono::minutes(2));
        ASSERT_TRUE(outcome.finished) << "problem " << index;
        EXPECT_TRUE(solve->m_certificate.verified) << "problem " << index;
        reSolved += solve->m_certificate.exact;
        optimalCombined += outcome.procedureReturn == 0 && exact->nStatus[exact->nObjCount] == 0;
        for (const vadro_test::ConstraintSpec& con : p.constraints)
            if (con.d > 0.0 && con.d < 1e-5) {
                ++tinyStretch;
                break;
            }
        const std::vector<std::string> found = DifferencesFromExact(record, *solve, *exact, outcome.procedureReturn);
        const bool named = vadro::AssessConditioning(record, solve->m_result).Any();
        if (found.empty()) {
            namedAgreeing += named;
            continue;
        }
        ++differing;
        unexplained += !named;
        ++kinds[found.front().substr(0, found.front().find_first_of(":,0123456789")) +
                (named ? "(named by the note)" : "(unexplained)")];
        if (!named && shown++ < 5) {
            std::string text;
            for (const std::string& f : found)
                text += "  " + f + "\n";
            ADD_FAILURE() << "hard problem " << index << " of seed " << kHardSeed << ", not named by the note:\n"
                          << vadro_test::Describe(p) << text;
        }
    }
    std::printf("%d hard problems: %d combined optima, %d with a stretch below 1e-5, %d answered by the exact "
                "re-solve, %d differ from the exact answer, %d of them not named by the conditioning note; "
                "%d agree and have the note\n",
                kHardCount, optimalCombined, tinyStretch, reSolved, differing, unexplained, namedAgreeing);
    for (const auto& [kind, count] : kinds)
        std::printf("  %s: %d\n", kind.c_str(), count);
    // Data that a double cannot tell from other data (rows proportional to
    // the 16th digit, feasibility by less than the tolerance) make answers
    // that differ from the exact one; the note names them. Nothing else may.
    EXPECT_EQ(unexplained, 0);
    EXPECT_GT(optimalCombined, kHardCount / 4);
    EXPECT_GT(tinyStretch, kHardCount / 4);
    EXPECT_GT(reSolved, 0); // the class reaches answers the engine alone gets wrong
}

} // namespace

// Whichever way a solve finds its dual values first (read from the final
// tableau for the plain report, solved over every row for --json and
// --analysis, which print what they give), it reaches one answer and one
// verdict: the report
// and the JSON of a problem never disagree, not even where the answer is the
// exact re-solve's.
TEST(ExactAgreement, DualValuesSolvedEitherWayGiveOneAnswer)
{
    ProblemGenerator g(20261215);
    int reSolved = 0;
    for (int index = 0; index < 2000; ++index) {
        const vadro_test::ProblemData p = HardProblem(g);
        CProblemRecord record;
        vadro_test::FillRecord(p, record);
        const auto plain = std::make_unique<CSolve>(record);
        const auto printed = std::make_unique<CSolve>(record, AnswerChecks::kCertifiedWithPrintedDuals);
        const std::string where = "hard problem " + std::to_string(index);
        EXPECT_EQ(plain->m_nReturn, printed->m_nReturn) << where;
        EXPECT_EQ(plain->m_certificate.verified, printed->m_certificate.verified) << where;
        EXPECT_EQ(plain->m_certificate.exact, printed->m_certificate.exact) << where;
        EXPECT_EQ(plain->m_certificate.proofsHold, printed->m_certificate.proofsHold) << where;
        const SolverResult& a = plain->m_result;
        const SolverResult& b = printed->m_result;
        EXPECT_TRUE(SameResultBits(a, b)) << where;
        reSolved += plain->m_certificate.exact;
    }
    EXPECT_GT(reSolved, 0);
}
