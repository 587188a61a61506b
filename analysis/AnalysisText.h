#pragma once
// The result analysis as words: the Pareto verdict in one sentence, a degree
// as shown to the user, and the whole analysis as a short plain-text table
// (UTF-8, lines joined by "\n", ending with one). Numbers in the C
// conventions ("%f") whatever the process locale. The desktop window and the
// command line word the analysis the same way through these.
#include <string>

#include "input/ProblemRecord.h"
#include "analysis/ResultAnalysis.h"

namespace vadro {

// One sentence on the Pareto check, e.g. "此解是帕累托有效解." .
std::string ParetoVerdictText(const ResultAnalysis& analysis);

// Empty when the combined problem ended with an optimum; otherwise why λ
// means nothing, in the report's words for the status, e.g.
// "总体目标为无界解, 满意度 λ 无意义", or "求解提前结束, 没有满意度".
std::string NoOptimumText(const ResultAnalysis& analysis);

// The constraints that cannot hold together, e.g. "约束4与约束7不能同时满足"
// ("约束1、约束3与约束7 …" for more, "约束2不能满足" for one); empty when
// there is no conflict.
std::string ConflictText(const ResultAnalysis& analysis);

// Why the procedure stopped before the combined problem: one line per
// objective without an optimum, e.g. "目标1无解: 约束条件不能同时满足", then
// the conflict (ConflictText) when there is one; lines joined by "\n", no
// final line break. Empty when the procedure did not stop early.
std::string EarlyStopText(const ResultAnalysis& analysis);

// "0.777778", "无定义" where undefined; a violated constraint's degree ends in " 违反".
std::string DegreeText(const Degree& degree);

// After an early stop the verdict and EarlyStopText. Otherwise
// λ (or NoOptimumText, and the degrees where the solve stopped marked as
// such), one line per objective and per constraint (degree, "*" on a
// binding row), the verdict, and for a dominated answer both points' objective
// values and the dominating point's variables.
std::string FormatAnalysisTable(const CProblemRecord& problem, const ResultAnalysis& analysis);

} // namespace vadro
