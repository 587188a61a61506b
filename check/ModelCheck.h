#pragma once
// The check of an answer in the fuzzy model's own units, from x and the
// problem as entered (not from any LP the engine was given):
//   each objective alone (status 0): every crisp row holds within 1e-9 of
//     its own scale, the largest of its coefficients' |a_ij|, |B_i| and
//     sum_j |a_ij x_j|, so that a row of tiny coefficients counts as much
//     as any other;
//   the combined problem (status 0): every constraint reaches degree
//     lambda - 1e-9, measured in units of its stretch value D
//     (A_i x <= B_i + D_i (1 - lambda) + 1e-9 D_i, and the like; a row with
//     D = 0 must hold as a crisp row), and every objective whose stretch is
//     not 0 reaches degree lambda - 1e-9 in units of that stretch (as the
//     combined problem states it, so in weights mode scaled by k x W_l).
// Each comparison also allows the rounding of the sums it computes
// ((n + 2) x 2^-53 of the magnitudes added), which no answer can avoid;
// where that rounding alone exceeds 1e-9 of D or of the stretch (tiny D
// beside huge terms), a double answer cannot show its degree, and the
// check fails, so that the exact re-solve answers. Beyond the input
// dialog's limits, where there is no exact re-solve, the degree is judged
// against that rounding bound instead.
#include "input/ProblemRecord.h"
#include "solver/SolverRecords.h"

// Whether result (procedureReturn as Solve returned it) holds for problem.
bool AnswerHoldsInModelUnits(const CProblemRecord& problem, const SolverResult& result, int procedureReturn);
// The same verdict through the copies of the rows a wide problem is checked
// over, whatever its width: AnswerHoldsInModelUnits gives it on a narrow
// problem too, straight from the record's rows (for the tests).
bool AnswerHoldsInModelUnitsOverCopiedRows(const CProblemRecord& problem, const SolverResult& result,
                                           int procedureReturn);
