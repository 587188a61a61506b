#include "analysis/Conditioning.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

#include "format/NumberFormat.h"
#include "check/ExactSolve.h"
#include "check/ModelCheck.h"
#include "solver/ToleranceDecisions.h"

namespace vadro {
namespace {

// Rows as near each other as this, relative to their largest number, are
// one hyperplane to a double: a few units of the 16th digit, with room for
// the rounding of a row scaled by hand or by a spreadsheet.
constexpr double kProportionalTolerance = 1e-12;
// How far lambda may move before the move is worth a word: the degree the
// certificate shows lambda optimal to.
constexpr double kLambdaMove = 1e-9;

// Row i as a hyperplane: its coefficients, then its right-hand side.
std::vector<double> Hyperplane(const CProblemRecord& p, int i)
{
    std::vector<double> v;
    for (int j = 0; j < p.m_nVarCount; ++j)
        v.push_back(p.m_matA(i, j));
    v.push_back(p.m_matB(i, 0));
    return v;
}

int LargestEntry(const std::vector<double>& v)
{
    int p = 0;
    for (int j = 1; j < static_cast<int>(v.size()); ++j)
        if (std::fabs(v[j]) > std::fabs(v[p]))
            p = j;
    return p;
}

// The ratio r with w = r v to kProportionalTolerance of their size, or 0.
double NearRatio(const std::vector<double>& v, int p, const std::vector<double>& w)
{
    const double r = w[p] / v[p];
    if (r == 0.0 || !std::isfinite(r))
        return 0.0;
    double size = 0.0;
    for (std::size_t j = 0; j < v.size(); ++j)
        size = std::max({size, std::fabs(w[j]), std::fabs(r * v[j])});
    for (std::size_t j = 0; j < v.size(); ++j)
        if (std::fabs(w[j] - r * v[j]) > kProportionalTolerance * size)
            return 0.0; // most pairs end at the first entry
    return r;
}

bool ExactlyProportional(const std::vector<double>& v, int p, const std::vector<double>& w)
{
    const mpq_class vp = EnteredRational(v[p]);
    const mpq_class wp = EnteredRational(w[p]);
    for (std::size_t j = 0; j < v.size(); ++j)
        if (EnteredRational(w[j]) * vp != EnteredRational(v[j]) * wp)
            return false;
    return true;
}

// Whether the two rows, one hyperplane, hold it as an equality: one is
// "≈", or one bounds it from each side once a negative ratio turns the
// second.
bool PinEquality(int relation, int otherRelation, double ratio)
{
    if (relation == 1 || otherRelation == 1)
        return true;
    const int turned = ratio < 0.0 ? 2 - otherRelation : otherRelation;
    return relation != turned;
}

// Whether v was written from a double's arithmetic rather than typed: its
// shortest decimal has 16 or 17 significant digits (0.1 + 0.2 is
// 0.30000000000000004). Such data say more digits than a double holds, and
// the decimals as written may mean something else than the double.
bool WrittenFromDoubles(double v)
{
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text, v);
    if (error != std::errc())
        return false;
    int digits = 0;
    bool leading = true;
    for (const char* c = text; c < end && *c != 'e'; ++c) {
        if (*c < '0' || *c > '9')
            continue;
        leading = leading && *c == '0';
        digits += !leading;
    }
    return digits >= 16;
}

bool AnyWrittenFromDoubles(const CProblemRecord& p)
{
    for (int i = 0; i < p.m_nConCount; ++i) {
        for (int j = 0; j < p.m_nVarCount; ++j)
            if (WrittenFromDoubles(p.m_matA(i, j)))
                return true;
        if (WrittenFromDoubles(p.m_matB(i, 0)) || WrittenFromDoubles(p.m_matD(i, 0)))
            return true;
    }
    for (int l = 0; l < p.m_nObjCount; ++l)
        for (int j = 0; j < p.m_nVarCount; ++j)
            if (WrittenFromDoubles(p.m_matC(l, j)))
                return true;
    return false;
}

bool Near(double value, double exact)
{
    return std::fabs(value - exact) <= kLambdaMove * std::max(1.0, std::fabs(exact));
}

bool StoppedEarly(const SolverResult& r, int objectives)
{
    return std::any_of(r.nStatus, r.nStatus + objectives, [](int s) { return s != kStatusOptimal; });
}

// Whether the exact answer has other statuses than result.
bool StatusesDiffer(const SolverResult& result, const SolverResult& exact, int exactReturn, int objectives)
{
    const bool early = StoppedEarly(result, objectives);
    if (early != (exactReturn != 0))
        return true;
    const int solved = early ? objectives : objectives + 1;
    return !std::equal(result.nStatus, result.nStatus + solved, exact.nStatus);
}

// Whether a combined optimum found in both differs beyond rounding: in
// lambda, a worst value or stretch factor, or an x that misses the exact
// lambda in the model's units.
bool AnswersDiffer(const CProblemRecord& problem, const SolverResult& result, const SolverResult& exact)
{
    if (!Near(result.dSatisfaction, exact.dSatisfaction))
        return true;
    for (int l = 0; l < problem.m_nObjCount; ++l)
        if (!Near(result.range[l].dWorst, exact.range[l].dWorst) ||
            !Near(result.range[l].dStretch, exact.range[l].dStretch))
            return true;
    for (int j = 0; j < problem.m_nVarCount; ++j)
        if (!Near(result.dX[j], exact.dX[j]))
            return !AnswerHoldsInModelUnits(problem, result, 0);
    return false;
}

// The objectives whose worst value or stretch factor differ beyond rounding.
std::vector<int> RangesOff(const SolverResult& result, const SolverResult& exact, int objectives)
{
    std::vector<int> off;
    for (int l = 0; l < objectives; ++l)
        if (!Near(result.range[l].dWorst, exact.range[l].dWorst) ||
            !Near(result.range[l].dStretch, exact.range[l].dStretch))
            off.push_back(l);
    return off;
}

// Whether the exact answer from the numbers as typed (exact, with its
// procedure return) differs from the exact answer from the doubles
// themselves: then the answer hangs on the digits in which the two readings
// differ, beyond the 16th.
bool ReadingMatters(const CProblemRecord& problem, const SolverResult& exact, int exactReturn)
{
    const auto binary = std::make_unique<SolverResult>();
    const ExactSolveOutcome outcome = ExactSolve(problem, *binary, kExactSolveTimeLimit, NumberReading::kDoubles);
    if (!outcome.finished)
        return false;
    const int k = problem.m_nObjCount;
    if (StatusesDiffer(*binary, exact, exactReturn, k) || outcome.procedureReturn != exactReturn)
        return true;
    if (exactReturn != 0 || exact.nStatus[k] != kStatusOptimal)
        return false;
    return !Near(binary->dSatisfaction, exact.dSatisfaction) || !RangesOff(*binary, exact, k).empty();
}

// Whether some objective's row in the combined problem has no stretch and
// a worst value that is the objective's own optimum: the row then holds x
// on that optimum, as the doubles found it (a worst value rounded in its
// last digit can free or bind a variable that the row's other terms pin
// only to that digit). A stretch of 0 beside a worse worst value, as a
// stretch coefficient of 0 gives, pins nothing.
bool HoldsAnObjectiveAtItsOptimum(const CProblemRecord& problem, const SolverResult& result)
{
    for (int l = 0; l < problem.m_nObjCount; ++l) {
        if (result.range[l].dStretch != 0.0)
            continue;
        double best = 0.0;
        for (int j = 0; j < problem.m_nVarCount; ++j)
            best += problem.m_matC(l, j) * result.dObjX[l][j];
        const double worst = result.range[l].dWorst;
        if (std::fabs(best - worst) <= 1e-12 * std::max({1.0, std::fabs(best), std::fabs(worst)}))
            return true;
    }
    return false;
}

// The engine's own doubts about problem: decisions within its tolerance
// on a solve of it, counted afresh (the answer in hand may be the exact
// re-solve's, which counts none).
bool EngineDecidedWithinTolerance(const CProblemRecord& problem)
{
    ResetToleranceDecisions();
    const auto again = std::make_unique<CSolve>(problem, AnswerChecks::kUnchecked);
    return ToleranceDecisions() > 0;
}

} // namespace

std::vector<std::pair<int, int>> NearlyProportionalConstraints(const CProblemRecord& problem)
{
    std::vector<std::pair<int, int>> pairs;
    std::vector<std::vector<double>> rows;
    for (int i = 0; i < problem.m_nConCount; ++i)
        rows.push_back(Hyperplane(problem, i));
    for (int i = 0; i < problem.m_nConCount; ++i) {
        const int p = LargestEntry(rows[i]);
        if (rows[i][p] == 0.0)
            continue;
        for (int k = i + 1; k < problem.m_nConCount; ++k) {
            const double r = NearRatio(rows[i], p, rows[k]);
            if (r != 0.0 && PinEquality(problem.m_nRelation[i], problem.m_nRelation[k], r) &&
                !ExactlyProportional(rows[i], p, rows[k]))
                pairs.emplace_back(i, k);
        }
    }
    return pairs;
}

Conditioning AssessConditioning(const CProblemRecord& problem, const SolverResult& result)
{
    Conditioning c;
    if (!CSolve::FitsCapacity(problem))
        return c;
    c.proportional = NearlyProportionalConstraints(problem);
    // Beyond the dialog's limits the exact solve takes longer than anyone
    // would wait for a note.
    if (!problem.FitsInputDialog())
        return c;
    const int k = problem.m_nObjCount;
    const bool early = StoppedEarly(result, k);
    // Reasons for doubt: an LP without optimum (decided at a tolerance where
    // it is a near thing), an objective row without stretch (it holds x on
    // that objective's optimum as the doubles found it), data written from
    // doubles, and the engine's own decisions within its tolerance.
    const bool noOptimum = std::any_of(result.nStatus, result.nStatus + (early ? k : k + 1),
                                       [](int s) { return s != kStatusOptimal; });
    const bool crispObjective = !early && HoldsAnObjectiveAtItsOptimum(problem, result);
    const bool withinTolerance = EngineDecidedWithinTolerance(problem);
    if (c.proportional.empty() && !withinTolerance && !noOptimum && !crispObjective && !AnyWrittenFromDoubles(problem))
        return c;
    const auto exact = std::make_unique<SolverResult>();
    const ExactSolveOutcome outcome = ExactSolve(problem, *exact);
    if (!outcome.finished)
        return c;
    if (StatusesDiffer(result, *exact, outcome.procedureReturn, k)) {
        c.decidedWithinTolerance = true;
        return c;
    }
    if (early || result.nStatus[k] != kStatusOptimal)
        return c;
    const bool lambdaOff = !Near(result.dSatisfaction, exact->dSatisfaction);
    const std::vector<int> rangesOff = RangesOff(result, *exact, k);
    const bool answerOff = lambdaOff || !rangesOff.empty() || AnswersDiffer(problem, result, *exact);
    if (!answerOff)
        return c;
    // The answer differs; the note names it only where there is a cause.
    // Otherwise the double answer is simply wrong, and that is no matter
    // for a note.
    const bool cause = !c.proportional.empty() || withinTolerance || crispObjective ||
                       ReadingMatters(problem, *exact, outcome.procedureReturn);
    if (!cause)
        return c;
    c.decidedWithinTolerance = withinTolerance;
    c.lambdaMoves = lambdaOff;
    c.rangesMove = rangesOff;
    return c;
}

std::string ConditioningText(const Conditioning& c)
{
    if (!c.Any())
        return "";
    std::string text = "注意: ";
    for (std::size_t n = 0; n < c.proportional.size(); ++n) {
        if (n > 0)
            text += "、";
        text += "约束" + FormatInt(c.proportional[n].first + 1) + "与约束" + FormatInt(c.proportional[n].second + 1);
    }
    if (!c.proportional.empty())
        text += "在舍入误差范围内成比例, ";
    if (c.decidedWithinTolerance)
        text += "约束条件能否同时满足或是否相关在舍入误差范围内判定, ";
    if (c.lambdaMoves)
        text += "满意度 λ 随舍入误差变动超过1e-9, ";
    for (std::size_t n = 0; n < c.rangesMove.size(); ++n)
        text += (n > 0 ? "、目标" : "目标") + FormatInt(c.rangesMove[n] + 1);
    if (!c.rangesMove.empty())
        text += "的最劣值或伸缩因子随舍入误差变动超过1e-9, ";
    return text + "结果对数据的第15位以后的数字敏感";
}

} // namespace vadro
