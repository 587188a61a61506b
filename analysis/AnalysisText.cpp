/*
 * Turns a finished ResultAnalysis into Chinese text; it formats stored results and solves nothing.
 * FormatAnalysisTable assembles the full table, taking its wording from ParetoVerdictText,
 * NoOptimumText and EarlyStopText. An empty string from the last two means there is nothing to
 * explain, and the table branches on that. The functions share no mutable state, so they can be
 * called in any order. Indices are stored from 0 and printed from 1.
 */
#include "analysis/AnalysisText.h"

#include "format/NumberFormat.h"
#include "format/TextColumns.h"

namespace vadro {
namespace {

constexpr int kLabelWidth = 8;  // "约束30" and room to spare
constexpr int kNumberWidth = 14; // "%f" of values up to 10^6 with sign, and a gap

std::string Label(const char* name, int index)
{
    return PadRight(name + FormatInt(index + 1), kLabelWidth);
}

// An optimal status has no case here and would read as unfinished, like any unlisted value;
// ParetoVerdictText asks only when the outcome is Failed.
const char* SecondPhaseStatusText(int status)
{
    switch (status) {
    case kStatusInfeasible: return "无解";
    case kStatusUnbounded: return "为无界解";
    case kStatusRedundant: return "条件多余";
    default: return "未结束";
    }
}

// "目标1   0.777778 *", with " 违反" after a violated constraint's degree.
std::string DegreeLine(const char* name, int index, const Degree& degree, bool binding)
{
    std::string line = Label(name, index);
    line += PadLeft(degree.defined ? FormatFixed(degree.value, 6) : "无定义", kNumberWidth);
    // The marks follow the padded number, so they cannot shift the column.
    if (degree.Violated())
        line += " 违反";
    if (binding)
        line += " *";
    return line + '\n';
}

bool Contains(const std::vector<int>& indices, int index)
{
    for (int i : indices)
        if (i == index)
            return true;
    return false;
}

// The first loop is bounded by a.objectiveValues alone, so a.pareto.objectiveValues must be at
// least as long. The x loop stops at the shorter of the variable count and the stored point.
std::string DominatingPointLines(const CProblemRecord& problem, const ResultAnalysis& a)
{
    std::string text = PadRight("", kLabelWidth) + PadLeft("本解", kNumberWidth) + PadLeft("另一解", kNumberWidth) + '\n';
    for (int l = 0; l < static_cast<int>(a.objectiveValues.size()); ++l)
        text += Label("目标", l) + PadLeft(FormatFixed(a.objectiveValues[l], 6), kNumberWidth) +
                PadLeft(FormatFixed(a.pareto.objectiveValues[l], 6), kNumberWidth) + '\n';
    text += "另一解:";
    for (int j = 0; j < problem.m_nVarCount && j < static_cast<int>(a.pareto.x.size()); ++j)
        text += (j ? ", X" : " X") + FormatInt(j + 1) + " = " + FormatFixed(a.pareto.x[j], 6);
    return text + '\n';
}

} // namespace

std::string ParetoVerdictText(const ResultAnalysis& analysis)
{
    switch (analysis.pareto.outcome) {
    case ParetoOutcome::Efficient:
        return "此解是帕累托有效解: 满意度不变时, 没有哪个解能使某个目标更优而其他目标不变差.";
    case ParetoOutcome::Dominated:
        return "此解不是帕累托有效解: 另一解满意度相同, 没有目标变差, 且至少一个目标更优.";
    case ParetoOutcome::Failed:
        return std::string("帕累托检验未能完成: 第二阶段") + SecondPhaseStatusText(analysis.pareto.status) + "!";
    case ParetoOutcome::NotRun:
        break;
    }
    // NotRun ends up here: with available set, the combined problem was reached but had no
    // optimum; without it, the procedure stopped earlier.
    return analysis.available ? "总体目标没有最优解, 未作帕累托检验." : "求解提前结束, 未作帕累托检验.";
}

std::string NoOptimumText(const ResultAnalysis& a)
{
    // Must precede the switch, or combinedStatus would choose the words even after an early stop.
    if (!a.available)
        return "求解提前结束, 没有满意度";
    switch (a.combinedStatus) {
    case kStatusOptimal: return "";
    case kStatusInfeasible: return "总体目标无解, 满意度 λ 无意义";
    case kStatusUnbounded: return "总体目标为无界解, 满意度 λ 无意义";
    case kStatusRedundant: return "目标或条件多余, 满意度 λ 无意义";
    default: return "总体目标没有最优解, 满意度 λ 无意义";
    }
}

std::string ConflictText(const ResultAnalysis& a)
{
    const int count = static_cast<int>(a.conflict.size());
    if (count == 0)
        return "";
    if (count == 1)
        return "约束" + FormatInt(a.conflict[0] + 1) + "不能满足";
    std::string text;
    for (int k = 0; k < count; ++k) {
        // Indices {0, 2, 6} give "约束1、约束3与约束7": no separator before the first, "与" before the
        // last, "、" between the others.
        if (k > 0)
            text += k == count - 1 ? "与" : "、";
        text += "约束" + FormatInt(a.conflict[k] + 1);
    }
    return text + "不能同时满足";
}

std::string EarlyStopText(const ResultAnalysis& a)
{
    if (a.available)
        return "";
    std::string text;
    for (int l = 0; l < static_cast<int>(a.objectiveStatuses.size()); ++l) {
        const char* why = nullptr;
        switch (a.objectiveStatuses[l]) {
        // continue acts on the for loop, so an optimal objective adds no line; the break in the
        // other cases leaves only the switch.
        case kStatusOptimal: continue;
        case kStatusInfeasible: why = "无解: 约束条件不能同时满足"; break;
        case kStatusUnbounded: why = "为无界解: 约束条件不限制它的改进"; break;
        default: why = "条件多余: 求解未能得到结果"; break;
        }
        if (!text.empty())
            text += '\n';
        text += "目标" + FormatInt(l + 1) + why;
    }
    const std::string conflict = ConflictText(a);
    // The line break is added only after objective lines, so a conflict on its own does not start
    // with an empty line.
    if (!conflict.empty())
        text += (text.empty() ? "" : "\n") + conflict;
    return text;
}

std::string DegreeText(const Degree& degree)
{
    // Returns before Violated is asked, so an undefined degree carries no mark here.
    if (!degree.defined)
        return "无定义";
    std::string text = FormatFixed(degree.value, 6);
    if (degree.Violated())
        text += " 违反";
    return text;
}

std::string FormatAnalysisTable(const CProblemRecord& problem, const ResultAnalysis& a)
{
    std::string text = "结果分析\n";
    if (!a.available) {
        text += ParetoVerdictText(a) + '\n';
        const std::string why = EarlyStopText(a);
        return why.empty() ? text : text + why + '\n';
    }
    const std::string noOptimum = NoOptimumText(a);
    // Empty text stands for an optimal combined status, the one case where λ is printed; otherwise
    // the degrees below are labelled as reference only.
    if (noOptimum.empty())
        text += "满意度 λ = " + FormatFixed(a.lambda, 6) + "\n\n";
    else
        text += noOptimum + "\n求解停止处的满意度, 仅供参考:\n\n";
    text += PadRight("", kLabelWidth) + PadLeft("满意度", kNumberWidth) + '\n';
    for (int l = 0; l < static_cast<int>(a.objectiveDegrees.size()); ++l)
        text += DegreeLine("目标", l, a.objectiveDegrees[l], Contains(a.bindingObjectives, l));
    for (int i = 0; i < static_cast<int>(a.constraintDegrees.size()); ++i)
        text += DegreeLine("约束", i, a.constraintDegrees[i], Contains(a.bindingConstraints, i));
    // The legend appears only when some row can carry the star.
    if (!a.bindingObjectives.empty() || !a.bindingConstraints.empty())
        text += "* 满意度等于 λ, 制约 λ 的行\n";
    text += "\n帕累托检验: " + ParetoVerdictText(a) + '\n';
    // The second point is read only for a Dominated outcome.
    if (a.pareto.outcome == ParetoOutcome::Dominated)
        text += '\n' + DominatingPointLines(problem, a);
    return text;
}

} // namespace vadro
