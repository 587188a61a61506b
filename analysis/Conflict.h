#pragma once
// Why the crisp constraints have no point: a smallest set of constraints
// that cannot hold together (an irreducible infeasible subset).
//
// Deletion filter: starting from every constraint, drop the constraints one
// at a time in order, and keep each drop that leaves the rest still without
// a point. What remains has no point, and every constraint of it is needed:
// without any one of them the others hold together. Each step is one
// phase-1 solve of the engine, so at most one more than the number of
// constraints.
#include <vector>

#include "input/ProblemRecord.h"

namespace vadro {

// 0-based indices of the constraints of problem's crisp constraint set
// ("≈" as "=") that conflict, ascending; empty when the constraints have a
// point or the problem does not fit the solver.
std::vector<int> FindConflict(const CProblemRecord& problem);

} // namespace vadro
