#pragma once
// The combined problem with reference levels for the objectives (the
// interactive satisficing method): the decision maker names, for every
// objective l, a reference level mu_bar_l in [0, 1] for its degree
// mu_l(x) (as ResultAnalysis defines it, with the stretch s_l of the
// objective's combined row), and the answer is
//   maximise lambda
//   subject to mu_l(x) >= mu_bar_l - (1 - lambda)   every objective with s_l != 0,
//              every constraint at degree >= lambda as in the combined problem,
//              x >= 0, lambda >= 0.
// In the rows of the combined problem only the objective rows' right-hand
// sides move:
//   max: C_l x - s_l lambda >= w_l + s_l (mu_bar_l - 1)
//   min: C_l x + s_l lambda <= w_l - s_l (mu_bar_l - 1)
// A row whose level is exactly 1 is the combined problem's own row, so with
// every level 1 the LP, and the answer bit for bit, are the combined
// problem's. The objectives alone, the worst values and the stretch factors
// do not depend on the levels: they are solved once per problem.
#include <memory>
#include <string>
#include <vector>

#include "input/ProblemRecord.h"
#include "solver/solve.h"

namespace vadro {

// Whether levels holds one number in [0, 1] per objective of problem; on
// false, *why (if given) says what is wrong.
bool ValidReferenceLevels(const CProblemRecord& problem, const std::vector<double>& levels, std::string* why = nullptr);

// Every level 1: the plain combined problem.
std::vector<double> NeutralReferenceLevels(const CProblemRecord& problem);

class ReferenceLevelProblem {
public:
    // Solves problem once as CSolve does (the problem must fit the solver).
    explicit ReferenceLevelProblem(const CProblemRecord& problem);
    // A copy solves nothing: it shares no storage with other, so both can be
    // solved at once on two threads.
    ReferenceLevelProblem(const ReferenceLevelProblem& other);
    ~ReferenceLevelProblem();

    const CProblemRecord& Problem() const { return m_problem; }
    // CSolve's own answer: the combined problem with every level 1.
    const SolverResult& PlainResult() const;
    // False when an objective alone had no optimum: there is no combined
    // problem, and Solve gives the plain result unchanged.
    bool CombinedReached() const;

    // The answer at levels (ValidReferenceLevels must hold): the plain
    // result with the combined problem's status and values (lambda, x, the
    // objectives' and constraints' values) replaced by this LP's.
    SolverResult Solve(const std::vector<double>& levels);
    // pi_l = |y_l| x |stretch_l| for every objective row of the last Solve,
    // y_l its dual value (d lambda / d rhs_l): what one unit of objective
    // l's degree is worth in lambda. Empty when the last Solve ended
    // without an optimum or its duals are not known.
    std::vector<double> ObjectiveRowWeights(const std::vector<double>& stretch) const;
    // The last Solve's LP as stated, with its answer, dual values and basis.
    const LpSolution& LastSolution() const;

private:
    struct Work;
    CProblemRecord m_problem;
    std::unique_ptr<Work> m_work;
};

// One solve at levels, for a caller with no use for the kept problem.
SolverResult SolveWithReferenceLevels(const CProblemRecord& problem, const std::vector<double>& levels);

} // namespace vadro
