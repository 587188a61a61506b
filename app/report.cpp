// Placeholder: the report composition is being written.
#include "app/report.h"

namespace vadro {
std::string ComposeReport(const CProblemRecord&, const SolverResult&) { return {}; }
std::string ReportFileBytes(const std::string&) { return {}; }
bool ReportNeedsWarning(const SolverResult&) { return false; }
} // namespace vadro
