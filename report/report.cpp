/*
 * Builds the results report as a list of lines, joins them, and converts the text for a file. Up
 * to the heading "目标方程:" the sections print the solver's result; the equations after it are
 * written from the problem record, with that record's own counts. ReportNeedsWarning is a separate
 * check on the same result values and tells whether the answer should be shown with a warning.
 */
#include "report/report.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "codec/TextCodec.h"
#include "format/NumberFormat.h"

namespace vadro {
namespace {

using Lines = std::vector<std::string>;

// Loop bounds never leave the arrays they index, whatever a count holds.
int Bounded(int count, int capacity)
{
    return std::clamp(count, 0, capacity);
}

// "prefix%dinfix" with number.
std::string Numbered(std::string_view prefix, int number, std::string_view infix = {})
{
    std::string text(prefix);
    AppendInt(text, number);
    text += infix;
    return text;
}

// Adds a line only for a status that has a message, so a result without such statuses leaves this
// section empty.
void AppendDiagnosis(Lines& lines, const SolverResult& result)
{
    const int objectives = Bounded(result.nObjCount, kSolverObjectives);
    for (int i = 0; i < objectives; ++i) {
        switch (result.nStatus[i]) {
        case kStatusInfeasible: lines.push_back(Numbered("目标", i + 1, "无解!")); break;
        case kStatusUnbounded: lines.push_back(Numbered("目标", i + 1, "为无界解!")); break;
        case kStatusRedundant: lines.push_back("条件多余!"); break;
        default: break;
        }
    }
    // The entry right after the last objective's holds the status of the overall solution: with 2
    // objectives, nStatus[0] and nStatus[1] are theirs and nStatus[2] is the overall one.
    switch (result.nStatus[objectives]) {
    case kStatusInfeasible: lines.push_back("总体目标无解!"); break;
    case kStatusUnbounded: lines.push_back("总体目标为无界解!"); break;
    case kStatusRedundant: lines.push_back("目标或条件多余!"); break;
    default: break;
    }
}

void AppendSatisfaction(Lines& lines, const SolverResult& result)
{
    // ComposeReferenceReport searches for this name at the start of a line, so the wording must be
    // changed in both places.
    lines.push_back("平均满意度" + FormatFixed(result.dSatisfaction, 6));
    // λ is not bounded by 1: a level above it means the objectives could go further.
    if (result.dSatisfaction > 1.0)
        lines.push_back("目标可更进一步优化!如有需要可调整可目标的伸缩因子!");
}

// One "<name><number> =  <value>" line per entry.
void AppendValues(Lines& lines, std::string_view name, const double* values, int count)
{
    for (int i = 0; i < count; ++i)
        lines.push_back(Numbered(name, i + 1, " =  ") + FormatFixed(values[i], 6));
}

void AppendWorstValues(Lines& lines, const SolverResult& result)
{
    const int objectives = Bounded(result.nObjCount, kSolverObjectives);
    // Each objective's worst value and stretch factor share one line, unlike the one value per
    // line of AppendValues.
    for (int i = 0; i < objectives; ++i) {
        std::string line = Numbered("目标", i + 1, "的最劣值");
        AppendFixed(line, result.range[i].dWorst, 6);
        line += "        伸缩因子";
        AppendFixed(line, result.range[i].dStretch, 6);
        lines.push_back(line);
    }
}

// "<c1>*x1+<c2>*x2+…+<cn>*xn", each coefficient with the given decimals.
void AppendTerms(std::string& line, const CMatrix& matrix, int row, int varCount, int decimals)
{
    for (int j = 0; j < varCount; ++j) {
        AppendFixed(line, matrix(row, j), decimals);
        line += "*x";
        AppendInt(line, j + 1);
        // The plus is set whatever sign follows: coefficients 1 and -2 with 4 decimals give
        // "1.0000*x1+-2.0000*x2".
        if (j + 1 < varCount)
            line += '+';
    }
}

void AppendObjectiveEquations(Lines& lines, const CProblemRecord& problem)
{
    const int objectives = Bounded(problem.m_nObjCount, kMaxObjectives);
    for (int i = 0; i < objectives; ++i) {
        std::string line = Numbered(problem.m_nSense[i] == 0 ? "min F" : "max F", i + 1, "(x) = ");
        // Objective coefficients are shown with 6 decimals, those of the constraints with 4.
        AppendTerms(line, problem.m_matC, i, problem.m_nVarCount, 6);
        lines.push_back(line);
    }
}

std::string NonNegativityLine(int varCount)
{
    std::string line;
    // Stops before the last variable, which is added below with the relation instead of a comma: 3
    // variables give "X1,X2,X3≥ 0".
    for (int j = 1; j < varCount; ++j)
        line += Numbered("X", j, ",");
    return Numbered(line + "X", varCount, "≥ 0");
}

} // namespace

std::string ConstraintEquationLine(const CProblemRecord& problem, int constraint, int varCount)
{
    std::string line = Numbered("s.t.(", constraint + 1, ") = ");
    AppendTerms(line, problem.m_matA, constraint, varCount, 4);
    const double b = problem.m_matB(constraint, 0);
    const double d = problem.m_matD(constraint, 0);
    // The index is checked before the relation array is read; outside it, -1 picks no case and the
    // line ends after the terms.
    const int relation = constraint >= 0 && constraint < kMaxConstraints ? problem.m_nRelation[constraint] : -1;
    // The stretch value d widens the limit in the direction the relation allows. With b = 6 and d
    // = 1, code 0 prints "≤6.00~7.00", code 1 "≈6.00±1.00" and code 2 "≥5.00~6.00".
    switch (relation) {
    case 0: line += "≤" + FormatFixed(b, 2) + "~" + FormatFixed(b + d, 2); break;
    case 1: line += "≈" + FormatFixed(b, 2) + "±" + FormatFixed(d, 2); break;
    case 2: line += "≥" + FormatFixed(b - d, 2) + "~" + FormatFixed(b, 2); break;
    default: break;
    }
    return line;
}

std::string ComposeReport(const CProblemRecord& problem, const SolverResult& result)
{
    // The empty first entry makes the report open with a line break.
    Lines lines{""};
    AppendDiagnosis(lines, result);
    lines.push_back("");
    AppendSatisfaction(lines, result);
    lines.push_back("");
    // The counts of the value sections come from the result and are held to the size of the
    // solver's arrays, not to the limits of the problem record.
    AppendValues(lines, "目标", result.dZ, Bounded(result.nObjCount, kSolverObjectives));
    lines.push_back("");
    AppendWorstValues(lines, result);
    lines.push_back("");
    AppendValues(lines, "条件", result.dConValue, Bounded(result.nConCount, kSolverRows));
    lines.push_back("");
    AppendValues(lines, "X", result.dX, Bounded(result.nVarCount, kResultCols));
    lines.push_back("");
    lines.push_back("目标方程:");
    AppendObjectiveEquations(lines, problem);
    lines.push_back("约束条件方程组:");
    const int constraints = Bounded(problem.m_nConCount, kMaxConstraints);
    for (int i = 0; i < constraints; ++i)
        lines.push_back(ConstraintEquationLine(problem, i, problem.m_nVarCount));
    lines.push_back("");
    lines.push_back(NonNegativityLine(problem.m_nVarCount));

    std::string text;
    // Line feeds go between the lines only, so the text does not end with one.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += '\n';
        text += lines[i];
    }
    return text;
}

// Line ends are converted first, while the text is still UTF-8; each encoding is then tried on
// that same text, GBK before GB18030.
std::string ReportFileBytes(const std::string& utf8Report)
{
    const std::string crlf = text::ToCrLf(utf8Report);
    std::string bytes;
    if (text::Utf8ToGbk(crlf, bytes))
        return bytes;
    // Only text edited into the report can lack a GBK form; GB18030 writes the
    // same bytes for every GBK character and keeps the rest instead of losing it.
    if (text::Utf8ToGb18030(crlf, bytes))
        return bytes;
    return crlf; // not UTF-8 at all: keep the bytes as they are

}

// Adds the certificate to the test of the bare result: an answer with clean statuses and finite
// numbers still needs a warning when it was not verified.
bool ReportNeedsWarning(const CSolve& solve)
{
    return ReportNeedsWarning(solve.m_result) || !solve.m_certificate.verified;
}

bool ReportNeedsWarning(const SolverResult& result)
{
    const int objectives = Bounded(result.nObjCount, kSolverObjectives);
    // The loop includes the index objectives itself, because the overall status is stored there.
    for (int i = 0; i <= objectives; ++i)
        if (result.nStatus[i] != 0)
            return true;
    // Price coefficients near the largest double can overflow on the way to
    // an optimum; "inf" or "nan" in the report is never a result.
    auto allFinite = [](const double* values, int count) {
        return std::all_of(values, values + count, [](double v) { return std::isfinite(v); });
    };
    if (!std::isfinite(result.dSatisfaction))
        return true;
    // The worst values and stretch factors are printed as well, so they are tested along with the
    // results.
    for (int l = 0; l < objectives; ++l)
        if (!std::isfinite(result.range[l].dWorst) || !std::isfinite(result.range[l].dStretch))
            return true;
    // Uses the same bounded counts as ComposeReport, so exactly the entries that are printed get
    // tested. With a count of 0 the range is empty and passes.
    return !allFinite(result.dZ, objectives) || !allFinite(result.dConValue, Bounded(result.nConCount, kSolverRows)) ||
           !allFinite(result.dX, Bounded(result.nVarCount, kResultCols));
}

} // namespace vadro
