#pragma once
// The fuzzy multi-objective procedure once more, in exact rational
// arithmetic: the answer to fall back on when the double engine's answer
// fails its check.
//
// The problem is taken as entered, every double converted exactly to a
// rational. The procedure is Solve's (fuzzy.cpp) step by step: each
// objective alone on the crisp constraints, the payoff table, worst values
// and stretch factors (first index on ties, 0 below 1e-12 of the objective's
// values as in Solve), the relaxed problem of a single
// objective, the combined problem maximising lambda in every combination
// mode, and the values read from each final tableau as Solve reads them. The
// engine makes the double engine's choices (standard form, starting basis,
// lowest column with the smallest reduced cost, smallest ratio with the
// lowest row on a tie, level-zero drive-out of artificial columns and
// dropping of dependent rows); where it would take a degenerate pivot
// without end it switches to Bland's rule, which cannot cycle. Comparisons
// are exact, so no tolerance decides anything.
//
// Statuses are those of exact arithmetic: 0 optimum, 1 no solution, 2
// unbounded; 3 never comes from the engine. Every number of the result is
// the exact value rounded once to the nearest double.
#include <chrono>
#include <vector>

#include <gmpxx.h>

#include "input/ProblemRecord.h"
#include "check/LpSolution.h"
#include "solver/SolverRecords.h"

struct ExactSolveOutcome {
    // false: the record does not fit the solver, or the time limit ran out;
    // the result is then zeroed but for its counts.
    bool finished = false;
    // As Solve's: 0 the procedure ran to the end, 1 it stopped early because
    // an objective solved alone has no optimum.
    int procedureReturn = 0;
};

constexpr std::chrono::milliseconds kExactSolveTimeLimit{5000};

// How the problem's numbers are taken: as the decimals the user typed (the
// shortest decimal that reads back as each double), or as the doubles
// themselves, binary fractions. The two differ beyond a double's 16th
// digit; where the answers differ, the answer hangs on those digits.
enum class NumberReading { kTyped, kDoubles };

// Solves problem exactly into result (every field, as Solve fills it).
ExactSolveOutcome ExactSolve(const CProblemRecord& problem, SolverResult& result,
                             std::chrono::milliseconds limit = kExactSolveTimeLimit,
                             NumberReading reading = NumberReading::kTyped);

// One LP, as an engine's caller states it (LpSolution.h: maximise
// cost . x over the rows, x >= 0), solved exactly, every number taken as
// the double it is. With point given (one value per column), each row is
// first loosened just as far as it must be to hold at point, exactly: an
// LP whose right-hand sides were computed from point in doubles is then
// feasible at point, as it is meant to be, and not infeasible by rounding.
struct ExactLpOutcome {
    int status = -1;       // 0 optimum, 1 no solution, 2 unbounded; -1 the time ran out, or a number is not finite
    std::vector<double> x; // the optimum, rounded once to double (status 0)
};
ExactLpOutcome ExactSolveLp(const LpSolution& stated, const std::vector<double>* point,
                            std::chrono::milliseconds limit = kExactSolveTimeLimit);

// The time limit CSolve gives the exact re-solve of an answer that failed
// its check: kExactSolveTimeLimit, unless a test set another on this thread.
std::chrono::milliseconds ExactFallbackTimeLimit();
// A negative limit restores kExactSolveTimeLimit; 0 lets no re-solve finish,
// so that a test sees the double engine's own answer and its warning.
void SetExactFallbackTimeLimitForTest(std::chrono::milliseconds limit);

// q rounded to the nearest double, ties to even (the conversion every number
// of an exact answer goes through).
double RoundToDouble(const mpq_class& q);

// The number the user typed for v, exactly: the shortest decimal that reads
// back as v (the double 44.21 is 44.21, not the binary fraction nearest it).
// 0 for a number that is not finite.
mpq_class EnteredRational(double v);
