#pragma once
// The report of an answer at reference levels: the results report of that
// answer with one line after the satisfaction line naming the levels,
// "参考水平: μ1=1.00, μ2=0.80". With every level 1 the answer is the plain
// one and so is the report, byte for byte: no line is added.
#include <string>
#include <vector>

#include "input/ProblemRecord.h"
#include "solver/solve.h"

namespace vadro {

// "参考水平: μ1=1.00, μ2=0.80" (each level as "%.2f").
std::string ReferenceLevelLine(const std::vector<double>& levels);

// ComposeReport(problem, result), with ReferenceLevelLine(levels) after the
// satisfaction line unless every level is 1.
std::string ComposeReferenceReport(const CProblemRecord& problem, const SolverResult& result,
                                   const std::vector<double>& levels);

} // namespace vadro
