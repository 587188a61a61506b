#pragma once
// The check behind every optimum: an answer the engine reports is tested
// against the LP as stated (LpSolution.h), not against the tableau it came
// from, so that a fault of the engine cannot pass silently.
//
// For an LP solved to status 0, with x its values and y its dual values:
//   primal residual: the largest violation of a row, relative to the row's
//     scale max(1, |b_i|, sum_j |a_ij x_j|), and of x >= 0, relative to
//     max(1, max_j |x_j|);
//   dual residual: the largest violation of y's signs (y_i >= 0 on "<=",
//     y_i <= 0 on ">="), relative to max(1, max_i |y_i|), and of the dual
//     rows sum_i y_i a_ij >= cost_j, relative to max(1, |cost_j|,
//     sum_i |y_i a_ij|); infinite when no dual values could be computed;
//   gap: |cost . x - b . y| relative to max(1, sum_j |cost_j x_j|,
//     sum_i |b_i y_i|).
// The answer is verified when all three are at most 1e-9.
#include <utility>
#include <vector>

#include "check/LpSolution.h"

constexpr double kCertificateTolerance = 1e-9;

struct LpCheck {
    double primalResidual = 0.0;
    double dualResidual = 0.0;
    double gap = 0.0;

    bool Verified() const
    {
        return primalResidual <= kCertificateTolerance && dualResidual <= kCertificateTolerance &&
               gap <= kCertificateTolerance;
    }
};

// The three measures for solution, which must have status 0.
LpCheck CheckLpSolution(const LpSolution& solution);
// The same measures from the loops a wide LP takes, whatever its width:
// CheckLpSolution gives their bits on a narrow LP too (for the tests).
LpCheck CheckLpSolutionRowByRow(const LpSolution& solution);

// Whether solution, with status 2, comes with a ray that proves its
// objective unbounded: ray >= 0, every stated row holds along it
// (a_i . ray <= 0 on "<=", >= 0 on ">=", = 0 on "=") and cost . ray > 0,
// each within 1e-9 of the terms it sums (sum_j |a_ij ray_j|,
// sum_j |cost_j ray_j|). Relative to the terms, not to the row's largest
// coefficient: a row 1000 x1 + 1e-7 x2 <= 1 does bound x2, and a ray
// d = (0, 1) breaks it by all of its one term.
bool RayHolds(const LpSolution& solution);

// Whether solution, with status 1, comes with multipliers u that prove
// it has no solution (Farkas): u_i >= 0 on "<=" rows and <= 0 on ">=" rows
// within 1e-9 of max |u|, u . a_j >= 0 for every column j and u . b < 0,
// each within 1e-9 of the terms it sums. Then for any x >= 0,
// 0 <= u . A x <= u . b < 0.
bool FarkasHolds(const LpSolution& solution);

// Whether solution, with status 0, is optimal to within absolute of its
// objective's own units: |cost . x - b . y| <= absolute, the rounding
// of b . y ((rows + 2) x 2^-53 of sum_i |b_i y_i|) small enough to show it,
// and the terms b_i y_i of the y_i with the wrong sign (y_i < 0 on "<=",
// y_i > 0 on ">=") adding up to no more than wrongSignAllowance (absolute
// when not given), since b . y bounds the optimum only where the signs are
// right.
// For the combined problem the objective is lambda, a degree, so the gap
// is judged in degrees, not relative to right-hand sides of 1e9.
bool GapWithin(const LpSolution& solution, double absolute, double wrongSignAllowance = -1.0);

// Whether holds(solution) is true with solution's dual values, or else with
// them found one of the other ways (DualSolve, in the order
// OtherDualSolvesThan gives), which solution then keeps; where none passes,
// those over every row stay. So the verdict is the same whichever way comes
// first. For status 0.
template <class Holds>
bool HoldsWithAnyDuals(LpSolution& solution, Holds holds)
{
    if (holds(std::as_const(solution)))
        return true;
    const DualSolve first = solution.dualSolve;
    std::vector<double> firstY;
    if (first == DualSolve::kAllRows)
        firstY = solution.y; // a copy only for an answer that failed
    const bool firstKnown = solution.dualsKnown;
    DualSolve last = first;
    for (DualSolve how : OtherDualSolvesThan(first).way) {
        // Read from the tableau, or solved as the structural basis where it
        // could not be read: then it has been tried already or comes next.
        if (how == DualSolve::kFinalTableau && !solution.tableauDualsKnown)
            continue;
        SolveDuals(solution, how);
        last = how;
        if (holds(std::as_const(solution)))
            return true;
    }
    if (first == DualSolve::kAllRows) {
        solution.y = std::move(firstY);
        solution.dualsKnown = firstKnown;
        solution.dualSolve = first;
    } else if (last != DualSolve::kAllRows) {
        SolveDuals(solution, DualSolve::kAllRows);
    }
    return false;
}

// The worst measures over every LP a solve checked.
struct SolveCertificate {
    int checkedLps = 0;
    LpCheck worst;
    bool verified = true; // every checked optimum within the tolerance
    // Every unbounded LP came with a ray that holds and every LP without
    // solution with Farkas multipliers that hold. A failed proof is a reason
    // to re-solve exactly; where no exact re-solve can be had the engine's
    // status stands, as a status without an optimum asserts no numbers.
    bool proofsHold = true;
    // The answer came from the exact rational re-solve (ExactSolve.h), after
    // the double engine's answer failed its check; the measures above are
    // then 0, those of exact arithmetic.
    bool exact = false;

    void Add(const LpSolution& solution);
    // Add for an optimum, whose dual values, where they fail, are found
    // the other ways (LpSolution.h, DualSolve) and checked again: the answer
    // is verified when any passes, whichever way was asked first, so a
    // solve that prints its dual values and one that does not reach the
    // same verdict. Where none passes, those over every row stay.
    void AddOptimum(LpSolution& solution);
    // An LP the engine found unbounded: proven only if its ray holds.
    void AddRay(const LpSolution& solution);
    // An LP the engine found without solution: proven only if its Farkas
    // multipliers hold.
    void AddFarkas(const LpSolution& solution);

private:
    void Add(const LpCheck& check);
};
