#pragma once
// Whether an answer hangs on rounding: data whose meaning changes with the
// digits beyond a double's 15th, where the program has taken the reading a
// user most likely meant and the answer is that reading's.
//
//   - Nearly proportional constraints: rows (A_i, B_i) and (A_k, B_k) with
//     (A_k, B_k) = r (A_i, B_i) to 1e-12 of the row's largest number, but not
//     exactly proportional in the decimals as typed (64.4 beside 6.44 x 10
//     written from doubles as 64.39999999999999). In doubles they are one
//     hyperplane and the engine drops one of them; in the decimals they are
//     two, meeting in a smaller set, where the optimum can be far away. Only
//     pairs that pin an equality count: one of them "≈", or a "≤" against a
//     "≥" once r's sign is taken into account. Two rows bounding the same
//     side differ by a sliver that moves the answer by rounding only.
//   - Decided within the tolerance: the exact solve (ExactSolve.h) of the
//     numbers as typed gives another status (every status the engine gives
//     is proven to 1e-9, by certificate, ray or Farkas multipliers, so the
//     problem lies within that of the other status), or the engine counted
//     a row as holding though it missed by up to 1e-9 of its scale or
//     dropped a row as dependent though it is not exactly so
//     (ToleranceDecisions.h), and the exact answer differs.
//   - Lambda moves: both have a combined optimum and the exact lambda is
//     more than 1e-9 (of max(1, lambda)) away from the answer's; likewise
//     an objective's worst value or stretch factor (rangesMove). Named
//     only with a cause: a pair or a decision as above, an objective row
//     that holds x at that objective's optimum, or an exact answer that changes when the numbers are
//     read as the doubles they are instead of the decimals as typed (a B
//     equal to the other terms of its row to the 16th digit, x what the
//     rounding leaves). An answer that differs without a cause is the
//     engine's error, and no note covers it.
// The exact solve runs only where a reason for doubt is found: a pair
// above, a decision within the tolerance, an LP without optimum, an
// objective whose stretch is 0 and whose worst value is its own optimum
// (its row holds x on that optimum as the doubles found it), or a number
// written from a double's arithmetic
// (16 or 17 significant digits, as 0.30000000000000004); and only within
// the input dialog's limits, where it is made for. A problem typed by hand
// pays for one more double solve in the analysis.
#include <string>
#include <utility>
#include <vector>

#include "input/ProblemRecord.h"
#include "solver/solve.h"

namespace vadro {

struct Conditioning {
    std::vector<std::pair<int, int>> proportional; // 0-based constraints, i < k, ascending
    bool decidedWithinTolerance = false;
    bool lambdaMoves = false;
    std::vector<int> rangesMove; // 0-based objectives whose worst value or stretch factor moves

    bool Any() const { return !proportional.empty() || decidedWithinTolerance || lambdaMoves || !rangesMove.empty(); }
};

// The nearly but not exactly proportional pairs of constraints (see above).
std::vector<std::pair<int, int>> NearlyProportionalConstraints(const CProblemRecord& problem);

// What makes result, the answer CSolve gave for problem, hang on rounding.
Conditioning AssessConditioning(const CProblemRecord& problem, const SolverResult& result);

// The note, e.g. "注意: 约束4与约束24在舍入误差范围内成比例, 结果对数据的第15位以后的数字敏感";
// empty when there is nothing to note. No line break.
std::string ConditioningText(const Conditioning& conditioning);

} // namespace vadro
