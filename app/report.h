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

// The report as saved: GBK bytes with CR LF line breaks.
std::string ReportFileBytes(const std::string& utf8Report);

// True when any of nStatus[0] … nStatus[nObjCount] is not 0 (the report then
// comes with the warning "解可能有错!").
bool ReportNeedsWarning(const SolverResult& result);

} // namespace vadro
