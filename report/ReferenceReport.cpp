/*
 * Adds the reference levels to a finished report by searching its text for the satisfaction line,
 * so it depends on the wording that ComposeReport gives that line.
 */
#include "report/ReferenceReport.h"

#include <algorithm>

#include "format/NumberFormat.h"
#include "report/report.h"

namespace vadro {

std::string ReferenceLevelLine(const std::vector<double>& levels)
{
    std::string line = "参考水平: ";
    for (size_t l = 0; l < levels.size(); ++l) {
        if (l > 0)
            line += ", ";
        line += "μ" + std::to_string(l + 1) + "=";
        AppendFixed(line, levels[l], 2);
    }
    return line;
}

std::string ComposeReferenceReport(const CProblemRecord& problem, const SolverResult& result,
                                   const std::vector<double>& levels)
{
    std::string report = ComposeReport(problem, result);
    // Also true for an empty list, which therefore gets the plain report.
    if (std::all_of(levels.begin(), levels.end(), [](double level) { return level == 1.0; }))
        return report;
    // The satisfaction line is the first one that starts with its name.
    const std::string satisfaction = "\n平均满意度";
    const size_t start = report.find(satisfaction);
    if (start == std::string::npos)
        return report;
    // Starts one past the match, whose first character is itself a line feed. The new line goes in
    // before the next one, or at the end of the report.
    const size_t end = report.find('\n', start + 1);
    report.insert(end == std::string::npos ? report.size() : end, "\n" + ReferenceLevelLine(levels));
    return report;
}

} // namespace vadro
