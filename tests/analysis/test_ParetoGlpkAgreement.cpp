// The Pareto check's second LP against GLPK on seeded random problems: the
// LP is written out here from the problem and the answer on its own (lambda
// fixed at the answer's, every constraint at that degree, every objective no
// worse than at the answer, the sum of the defined degrees maximised), and
// GLPK's status and optimal degree sum must match the engine's.
#ifdef VADRO_HAVE_GLPK

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "../solver/lp_models.h"
#include "analysis/ResultAnalysis.h"
#include "../solver/random_problems.h"

using namespace vadro_test;
using vadro::ParetoOutcome;

namespace {

constexpr std::uint32_t kSeed = 7031;
constexpr int kProblemCount = 400;

// Seeded and deterministic on every platform.
using Generator = vadro_test::ProblemGenerator;

// Two to five objectives, each on a few of the variables only, so that an
// objective is often free to improve where the others do not care: the
// answers that are only weakly efficient. Right-hand sides around a point
// x0 >= 0 keep most problems feasible.
ProblemData RandomProblem(Generator& g)
{
    const int k = g.Between(2, 5);
    const int n = g.Between(2, 10);
    const int m = g.Between(1, 10);
    ProblemData p;
    p.mode = g.Between(1, 3);
    for (int l = 0; l < k; ++l) {
        ObjectiveSpec o{g.Below(2), {}, 1.0 / k, g.Decimal(0.5, 5)};
        for (int j = 0; j < n; ++j)
            o.c.push_back(g.Chance(50) ? 0.0 : g.Decimal(-5, 5));
        p.objectives.push_back(o);
    }
    std::vector<double> x0(n);
    for (double& v : x0)
        v = g.Chance(30) ? 0.0 : g.Decimal(0, 5);
    int approxRows = 0;
    for (int i = 0; i < m; ++i) {
        const int r = g.Below(4);
        const int relation = r < 2 ? kLe : r == 2 || approxRows + 1 >= n ? kGe : kApprox;
        approxRows += relation == kApprox;
        ConstraintSpec con{{}, relation, 0.0, g.Chance(20) && relation != kApprox ? 0.0 : g.Decimal(0.01, 3)};
        double ax0 = 0.0;
        for (int j = 0; j < n; ++j) {
            con.a.push_back(g.Chance(30) ? 0.0 : g.Decimal(-3, 9));
            ax0 += con.a[j] * x0[j];
        }
        const double slack = g.Decimal(0, 5);
        const double b = relation == kLe ? ax0 + slack : relation == kGe ? ax0 - slack : ax0;
        con.b = std::round(b * 100) / 100;
        p.constraints.push_back(con);
    }
    return p;
}

double Dot(const std::vector<double>& a, const double* x)
{
    double sum = 0.0;
    for (size_t j = 0; j < a.size(); ++j)
        sum += a[j] * x[j];
    return sum;
}

double Stretch(const ProblemData& p, const SolverResult& r, int l)
{
    const double s = r.range[l].dStretch;
    return p.mode == kWeights ? s * (static_cast<double>(p.objectives.size()) * p.objectives[l].weight) : s;
}

// The objectives' degrees at x, summed over those with a stretch.
double DegreeSum(const ProblemData& p, const SolverResult& r, const double* x)
{
    double sum = 0.0;
    for (size_t l = 0; l < p.objectives.size(); ++l) {
        const double s = Stretch(p, r, static_cast<int>(l));
        if (s == 0.0)
            continue;
        const double value = Dot(p.objectives[l].c, x);
        sum += (p.objectives[l].sense == kMax ? value - r.range[l].dWorst : r.range[l].dWorst - value) / s;
    }
    return sum;
}

LinearProgram SecondPhaseLp(const ProblemData& p, const SolverResult& r)
{
    const size_t n = p.objectives[0].c.size();
    const double lambda = r.dSatisfaction;
    LinearProgram lp{true, std::vector<double>(n, 0.0), {}};
    for (const ConstraintSpec& con : p.constraints) {
        // Degree >= lambda: A x <= B + D (1 - lambda), A x >= B - D (1 - lambda).
        if (con.relation != kGe)
            lp.rows.push_back({con.a, kLe, con.b + con.d * (1 - lambda)});
        if (con.relation != kLe)
            lp.rows.push_back({con.a, kGe, con.b - con.d * (1 - lambda)});
    }
    for (size_t l = 0; l < p.objectives.size(); ++l) {
        const double s = Stretch(p, r, static_cast<int>(l));
        const bool isMax = p.objectives[l].sense == kMax;
        // Degree (or, without a stretch, value) no worse than at the answer.
        const bool growsWithValue = isMax == (s >= 0.0);
        lp.rows.push_back({p.objectives[l].c, growsWithValue ? kGe : kLe, Dot(p.objectives[l].c, r.dX)});
        if (s != 0.0)
            for (size_t j = 0; j < n; ++j)
                lp.cost[j] += (isMax ? 1 : -1) * p.objectives[l].c[j] / s;
    }
    return lp;
}

bool Close(double a, double b)
{
    return std::fabs(a - b) <= 1e-6 * (1.0 + std::fabs(a) + std::fabs(b));
}

// The second phase's status, its optimal degree sum and the verdict agree
// with GLPK on every problem. (Before the engine's ratio test took a pivot's
// size relative to its column, pivots on rounding residues made it stop early
// or fall short of the optimum on about 1 of these problems in 100.)
TEST(ParetoGlpkAgreement, SecondPhaseOnRandomProblems)
{
    Generator g(kSeed);
    int checked = 0, dominated = 0;
    for (int index = 0; index < kProblemCount; ++index) {
        const ProblemData p = RandomProblem(g);
        CProblemRecord record;
        FillRecord(p, record);
        const auto solver = std::make_unique<CSolve>(record);
        const SolverResult& r = solver->m_result;
        if (solver->m_nReturn != 0 || r.nStatus[p.objectives.size()] != 0)
            continue;
        SCOPED_TRACE("problem " + std::to_string(index) + " of seed " + std::to_string(kSeed));
        const vadro::ResultAnalysis a = vadro::AnalyseResult(record, r);
        const GlpkOutcome peer = SolveWithGlpk(SecondPhaseLp(p, r));
        if (peer.status < 0)
            continue;
        ++checked;
        // The answer itself satisfies every row, so the LP always has a point.
        ASSERT_NE(peer.status, 1) << "GLPK finds no feasible point";
        ASSERT_EQ(a.pareto.status, peer.status);
        if (a.pareto.status != 0) {
            EXPECT_EQ(a.pareto.outcome, ParetoOutcome::Failed);
        }
        if (peer.status != 0 || a.pareto.status != 0)
            continue;
        const double engineSum = DegreeSum(p, r, a.pareto.x.data());
        const double glpkSum = DegreeSum(p, r, peer.x.data());
        EXPECT_TRUE(Close(engineSum, glpkSum)) << "degree sum " << engineSum << " vs GLPK " << glpkSum;
        // The verdict, where GLPK's gain over the answer is clearly there or clearly not.
        const double gain = glpkSum - DegreeSum(p, r, r.dX);
        if (gain > 1e-6) {
            EXPECT_EQ(a.pareto.outcome, ParetoOutcome::Dominated) << "gain " << gain;
        }
        if (std::fabs(gain) < 1e-12) {
            EXPECT_EQ(a.pareto.outcome, ParetoOutcome::Efficient) << "gain " << gain;
        }
        dominated += a.pareto.outcome == ParetoOutcome::Dominated;
    }
    std::printf("%d second phases checked: %d answers dominated\n", checked, dominated);
    // The generator must give both verdicts often enough to mean something.
    EXPECT_GT(checked, kProblemCount / 4);
    EXPECT_GT(dominated, checked / 10);
    EXPECT_LT(dominated, checked);
}

} // namespace

#endif // VADRO_HAVE_GLPK
