#pragma once
// What raising a constraint's numbers is worth in lambda, read from the dual
// values of the combined problem's final basis (LpSolution.h), the same
// duals that certify its optimum.
//
// Constraint i enters the combined problem as the row
//   "≤": A_i x + D_i lambda <= B_i + D_i       dual y_i >= 0
//   "≥": A_i x - D_i lambda >= B_i - D_i       dual y_i <= 0
//   "≈": both rows, y_i+ (the "≤" row) and y_i- (the "≥" row)
// with y = d lambda* / d rhs. Moving B_i moves the right-hand side of each
// of its rows by the same amount; moving D_i moves the right-hand side and,
// with lambda* as the multiplier of the lambda column, the row's lambda entry
// (d lambda* / d a = -y lambda*). Hence
//   b = d lambda* / d B_i = y_i                (y_i+ + y_i- for "≈")
//   d = d lambda* / d D_i = y_i (1 - lambda*) on a "≤" row, -y_i (1 - lambda*)
//       on a "≥" row, the sum of both for "≈"; never negative.
// A row that does not bind has y = 0, so b = d = 0; a y within rounding of 0
// (see DualRounding in the source) counts as 0, and so does 1 - lambda.
//
// b_range (right-hand-side ranging): the B_i for which the final basis stays
// feasible, so that b holds unchanged. With B the basis matrix of the stated
// rows and e the sum of the unit vectors of the constraint's rows, the basic
// values move as x_B + t B^-1 e; the range is B_i + [t_low, t_high], the
// largest interval around 0 keeping every basic value >= 0. An end without a
// bound is infinite.
#include <vector>

#include "input/ProblemRecord.h"
#include "check/LpSolution.h"
#include "solver/solve.h"

namespace vadro {

struct ConstraintMarginal {
    double b = 0.0;       // d lambda / d B_i
    double d = 0.0;       // d lambda / d D_i
    double bLow = 0.0;    // b_range, possibly -infinity
    double bHigh = 0.0;   // possibly +infinity
};

struct MarginalValues {
    // False without a combined optimum or without its duals: nothing below.
    bool available = false;
    double lambda = 0.0;
    std::vector<ConstraintMarginal> constraints; // one per entered constraint
};

// The marginal values of problem's combined problem, as stated and solved in
// combined (CSolve::m_combined); combinedStatus is the procedure's status of
// the combined problem (SolverResult::nStatus[nObjCount]). They are read
// from dual values solved over every row (DualSolve::kAllRows, as
// AnswerChecks::kCertifiedWithPrintedDuals leaves them), which are solved
// here on a copy where combined holds others.
MarginalValues ComputeMarginalValues(const CProblemRecord& problem, const LpSolution& combined, int combinedStatus);

// Solves problem (CSolve) and reads its combined problem's marginal values.
MarginalValues MarginalValuesOf(const CProblemRecord& problem);

// The constraint whose "b" is largest in size (the lowest on a tie); -1 when
// every "b" is 0 or nothing is available.
int StrongestConstraint(const MarginalValues& marginal);

} // namespace vadro
