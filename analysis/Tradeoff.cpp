/*
 * Solves a problem at given reference levels, finds the objectives that hold the answer back, and
 * prices one against another. The frontier sweep uses the same solve and analysis over a grid of
 * levels, but keeps only the resulting degree pairs. Both entry points work through the caller's
 * ReferenceLevelProblem.
 */
#include "analysis/Tradeoff.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "solver/SolveControl.h"

namespace vadro {
namespace {

// A degree equals its row's bound within this fraction of the numbers' size.
constexpr double kRelativeTolerance = 1e-9;

std::vector<int> BindingReferenceRows(const std::vector<double>& levels, const ResultAnalysis& a)
{
    std::vector<int> binding;
    if (a.combinedStatus != 0)
        return binding;
    // Indexes objectiveDegrees by level, so it needs at least as many entries as levels.
    for (size_t l = 0; l < levels.size(); ++l) {
        const Degree& mu = a.objectiveDegrees[l];
        if (!mu.defined)
            continue;
        // With level 0.9 and lambda 0.7 the row binds at degree 0.6.
        const double bound = levels[l] - (1.0 - a.lambda);
        // The floor of 1 keeps the tolerance from vanishing near zero; a degree of 50 allows 5e-8.
        const double scale = std::max({1.0, std::fabs(mu.value), std::fabs(a.lambda)});
        if (std::fabs(mu.value - bound) <= kRelativeTolerance * scale)
            binding.push_back(static_cast<int>(l));
    }
    return binding;
}

// Takes ordered pairs, so two binding rows give both directions: weights 0.6 and 0.3 give rates 2
// and 0.5. A zero weight can be gained but never divides.
std::vector<TradeoffRate> RatesBetween(const std::vector<int>& binding, const std::vector<double>& rowWeights)
{
    std::vector<TradeoffRate> rates;
    if (rowWeights.empty())
        return rates;
    for (int l : binding)
        for (int j : binding)
            if (l != j && rowWeights[j] > 0.0)
                rates.push_back({l, j, rowWeights[l] / rowWeights[j]});
    return rates;
}

} // namespace

TradeoffPoint SolveTradeoffPoint(ReferenceLevelProblem& reference, const std::vector<double>& levels,
                                 SolverResult& result)
{
    TradeoffPoint point;
    point.levels = levels;
    result = reference.Solve(levels);
    point.analysis = AnalyseResult(reference.Problem(), result);
    point.bindingObjectives = BindingReferenceRows(levels, point.analysis);
    point.rates = RatesBetween(point.bindingObjectives, reference.ObjectiveRowWeights(point.analysis.objectiveStretch));
    return point;
}

std::vector<FrontierPoint> EfficientFrontier(ReferenceLevelProblem& reference, int steps)
{
    std::vector<FrontierPoint> frontier;
    const CProblemRecord& problem = reference.Problem();
    if (problem.m_nObjCount != 2 || !reference.CombinedReached() || steps < 1)
        return frontier;
    const auto result = std::make_unique<SolverResult>();
    for (int sweep = 0; sweep < 2; ++sweep)
        for (int step = 0; step <= steps; ++step) {
            // Counts through both sweeps: with 20 steps the second starts at 22 of 42.
            ReportSolveStep(SolveStep::Frontier, sweep * (steps + 1) + step + 1, 2 * (steps + 1));
            const double t = static_cast<double>(step) / steps;
            *result = reference.Solve(sweep == 0 ? std::vector<double>{t, 1.0} : std::vector<double>{1.0, t});
            const ResultAnalysis a = AnalyseResult(problem, *result);
            // One failed point discards the whole frontier, never leaving a partial curve.
            if (a.combinedStatus != 0 || !a.objectiveDegrees[0].defined || !a.objectiveDegrees[1].defined)
                return {};
            const bool dominated = a.pareto.outcome == ParetoOutcome::Dominated;
            const std::vector<Degree>& mu = dominated ? a.pareto.objectiveDegrees : a.objectiveDegrees;
            frontier.push_back({mu[0].value, mu[1].value});
        }
    // Equal mu1 puts the higher mu2 first. Duplicates stay, such as the (1, 1) levels ending both
    // sweeps.
    std::sort(frontier.begin(), frontier.end(), [](const FrontierPoint& p, const FrontierPoint& q) {
        return p.mu1 < q.mu1 || (p.mu1 == q.mu1 && p.mu2 > q.mu2);
    });
    return frontier;
}

} // namespace vadro
