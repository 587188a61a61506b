#pragma once
// What the interactive trade-off shows at one set of reference levels, and
// the efficient frontier of a two-objective problem.
//
// At levels mu_bar the answer (ReferenceLevels.h) is analysed as any answer
// is (ResultAnalysis.h: degrees, the Pareto second phase). An objective
// binds when its reference row holds with equality: mu_l = mu_bar_l - (1 -
// lambda), within the analysis's tolerance.
//
// Trade-off rates. With y_l the dual value of objective l's row in the
// reference LP (d lambda / d rhs_l) and s_l its stretch, the degree form of
// the row, mu_l(x) - lambda >= mu_bar_l - 1, has the dual value
// pi_l = |y_l| s_l. Along the efficient frontier through the answer, with
// the constraints held at their present degree and every other binding row
// held, gaining one unit of mu_l gives up
//   -d mu_j / d mu_l = pi_l / pi_j
// of mu_j (the Lagrange conditions of "maximise mu_j with mu_l fixed" are
// those of the reference LP divided by pi_j), as in the interactive
// satisficing method. Defined for binding objectives l != j with pi_j > 0.
//
// Frontier (two objectives): the degrees (mu_1, mu_2) at the efficient
// answers of the sweeps mu_bar = (t, 1) and (1, t), t = 0, 1/steps, ..., 1 (the
// dominating point where the Pareto check finds one), sorted by mu_1.
#include <vector>

#include "analysis/ReferenceLevels.h"
#include "analysis/ResultAnalysis.h"

namespace vadro {

struct TradeoffRate {
    int gained;   // l, 0-based
    int givenUp;  // j, 0-based
    double rate;  // units of mu_j given up per unit of mu_l gained
};

struct TradeoffPoint {
    std::vector<double> levels;
    ResultAnalysis analysis;          // of the answer at levels
    std::vector<int> bindingObjectives; // 0-based, ascending: rows of the reference LP that hold
    std::vector<TradeoffRate> rates;  // between the binding objectives; empty without duals
};

// The answer at levels, with its analysis and trade-off rates; result
// receives the answer itself (for its report).
TradeoffPoint SolveTradeoffPoint(ReferenceLevelProblem& reference, const std::vector<double>& levels,
                                 SolverResult& result);

struct FrontierPoint {
    double mu1 = 0.0;
    double mu2 = 0.0;
};

// Empty unless the problem has two objectives, both with a stretch, and a
// combined optimum.
std::vector<FrontierPoint> EfficientFrontier(ReferenceLevelProblem& reference, int steps = 20);

} // namespace vadro
