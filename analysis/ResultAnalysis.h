#pragma once
// What a solved problem's answer means row by row, and whether another point
// does better for every objective at once.
//
// Notation as in the combined problem: constraint i has coefficients A_i,
// right-hand side B_i and stretch value D_i; objective l has coefficients
// C_l, worst value w_l and the stretch s_l that its row of the combined
// problem uses (dStretch, multiplied by nObjCount x W_l in weights mode).
//
// Degree of objective l at x:
//   max: (C_l x - w_l) / s_l        min: (w_l - C_l x) / s_l
//   undefined where s_l = 0. Not bounded by 1.
// Degree of constraint i at x:
//   1 where A_i x meets B_i crisply ("≤": A_i x ≤ B_i, "≥": A_i x ≥ B_i,
//   "≈": A_i x = B_i); otherwise
//   "≤": (B_i + D_i - A_i x) / D_i,  "≥": (A_i x - (B_i - D_i)) / D_i,
//   "≈": the smaller of the two; below 0 the constraint is violated;
//   undefined where D_i = 0 and B_i does not hold.
// Binding: the rows whose degree equals lambda, that is the rows of the
// combined problem that contain lambda and hold with equality at the answer.
// For a constraint the comparison uses the formula above without its cap at
// 1, so that a constraint met crisply with room to spare is not binding when
// lambda happens to be 1. Rows without lambda (D_i = 0, s_l = 0) never bind.
// Equality is judged relative to the row's scale: |degree - lambda| at most
// 1e-9 x max(|rhs|, sum |a_j x_j|, max |a_j|, |stretch|) / |stretch|, with
// a_j the row's coefficients and rhs B_i or w_l.
//
// Pareto check, only when the combined problem ended with status 0: with
// lambda fixed at the answer's lambda*, the LP in x >= 0
//   maximise  the sum of the objectives' degrees (those that are defined)
//             plus, for each objective whose degree is undefined, its value
//             in its own sense divided by max(1, |its value at the answer|)
//   subject to every constraint row of the combined problem at lambda*
//              (A_i x + D_i lambda* ≤ B_i + D_i, A_i x - D_i lambda* ≥ B_i - D_i),
//              every objective no worse than at the answer (its degree not
//              below the answer's; by value where the degree is undefined),
// solved with the program's own engine; when the engine gives up on it or
// its optimum fails its certificate (LpCertificate.h), solved exactly
// (ExactSolveLp, its rows loosened to hold at the answer). The answer is efficient unless the
// optimum raises some objective's degree (or, where that is undefined, its
// value in its own sense) by more than the tolerance above; then the second
// point dominates it: the same lambda, no objective worse, one better.
#include <vector>

#include "input/ProblemRecord.h"
#include "solver/solve.h"

namespace vadro {

struct Degree {
    bool defined = false;
    double value = 0.0; // meaningful only when defined

    bool Violated() const { return defined && value < 0.0; }
};

enum class ParetoOutcome {
    NotRun,    // the combined problem has no optimum (or nothing was solved)
    Efficient, // no point does better
    Dominated, // the second point is at least as good everywhere, better somewhere
    Failed,    // the second phase ended with a status other than 0
};

struct ParetoCheck {
    ParetoOutcome outcome = ParetoOutcome::NotRun;
    int status = -1; // the second phase's status (0..3); -1 when it did not run
    // The second phase's optimum, filled when status is 0 (so also for an
    // efficient answer, where it is no better than the answer itself).
    std::vector<double> x;               // one per variable
    std::vector<double> objectiveValues; // C_l x, in each objective's own sense
    std::vector<Degree> objectiveDegrees;
};

struct ResultAnalysis {
    // The status of every objective solved alone (0..3); empty for a refused
    // problem.
    std::vector<int> objectiveStatuses;
    // When the crisp constraints have no point (every objective alone without
    // a solution): a smallest set of constraints that cannot hold together,
    // 0-based, ascending (FindConflict). Empty otherwise.
    std::vector<int> conflict;
    // False when the procedure stopped before the combined problem (an
    // objective alone without optimum, or a refused problem): nothing below
    // is filled then.
    bool available = false;
    int combinedStatus = -1;
    double lambda = 0.0;
    std::vector<double> objectiveValues;  // the answer's C_l x
    std::vector<double> objectiveStretch; // s_l as the combined row uses it
    std::vector<Degree> objectiveDegrees;
    std::vector<Degree> constraintDegrees; // one per entered constraint
    // 0-based indices, ascending; empty unless the combined status is 0.
    std::vector<int> bindingObjectives;
    std::vector<int> bindingConstraints;
    ParetoCheck pareto;
};

// Degrees, binding rows and the Pareto check of result, the answer CSolve
// gave for problem. Solves one more LP when the combined status is 0.
ResultAnalysis AnalyseResult(const CProblemRecord& problem, const SolverResult& result);

// The second phase's LP, as AnalyseResult hands it to the engine: the
// variables' columns only (lambda is fixed), the cost row the sum of the
// defined degrees without their constant part. Exposed so that it can be
// checked against another solver.
void BuildParetoTableau(const CProblemRecord& problem, const SolverResult& result, LpTableau& t);

} // namespace vadro
