#pragma once
// The result analysis as words: the Pareto verdict in one sentence, a degree
// as shown to the user, and the whole analysis as a short plain-text table
// (UTF-8, lines joined by "\n", ending with one). Numbers in the C
// conventions ("%f") whatever the process locale. The desktop window and the
// command line word the analysis the same way through these.
#include <string>

#include "input/ProblemRecord.h"
#include "solver/ResultAnalysis.h"

namespace vadro {

// One sentence on the Pareto check, e.g. "此解是帕累托有效解." .
std::string ParetoVerdictText(const ResultAnalysis& analysis);

// Empty when the combined problem ended with an optimum; otherwise why λ
// means nothing, in the report's words for the status, e.g.
// "总体目标为无界解, 满意度 λ 无意义", or "求解提前结束, 没有满意度".
std::string NoOptimumText(const ResultAnalysis& analysis);

// "0.777778", "无定义" where undefined; a violated constraint's degree ends in " 违反".
std::string DegreeText(const Degree& degree);

// λ (or NoOptimumText, and the degrees where the solve stopped marked as
// such), one line per objective and per constraint (degree, "*" on a
// binding row), the verdict, and for a dominated answer both points' objective
// values and the dominating point's variables.
std::string FormatAnalysisTable(const CProblemRecord& problem, const ResultAnalysis& analysis);

} // namespace vadro
