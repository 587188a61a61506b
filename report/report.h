#pragma once
// The results report: one plain text composed from the solved problem record
// and the solver's SolverResult. Lines are separated by "\n" here (UTF-8);
// ReportFileBytes gives the bytes that saving the report writes: GBK, CR LF,
// no line break after the last line. Numbers are formatted in the C
// conventions whatever the process locale.
#include <string>

#include "input/ProblemRecord.h"
#include "solver/solve.h"

namespace vadro {

// The report text in UTF-8, lines joined by "\n", no line break at the end.
std::string ComposeReport(const CProblemRecord& problem, const SolverResult& result);

// The echo of constraint i as "s.t.(i+1) = 1.0000*x1+…+2.0000*xn≤4.00~5.00"
// over the first varCount variables; the input dialog's constraint summary
// shows the same line.
std::string ConstraintEquationLine(const CProblemRecord& problem, int constraint, int varCount);

// The report as saved: GBK bytes with CR LF line breaks. (A character typed
// into the text that GBK cannot hold is written in its GB18030 form, which
// is the same as GBK for every GBK character, rather than lost.)
std::string ReportFileBytes(const std::string& utf8Report);

// True when any of nStatus[0] … nStatus[nObjCount] is not 0, or when a
// number the report shows is not finite (the report then comes with the
// warning "解可能有错!"; it is composed the same either way).
bool ReportNeedsWarning(const SolverResult& result);
// The same, or when some optimum of the solve failed its check against the
// LP as stated (CSolve::m_certificate): the answer may be wrong.
bool ReportNeedsWarning(const CSolve& solve);

} // namespace vadro
