#include "analysis/ResultAnalysis.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "analysis/Conflict.h"
#include "check/ExactSolve.h"
#include "check/LpCertificate.h"
#include "solver/SolveControl.h"

namespace vadro {
namespace {

// Two numbers of a row count as equal within this fraction of the row's scale.
constexpr double kRelativeTolerance = 1e-9;

// Sum over j < n of m(row, j) * x[j], added in index order as the solver does.
double RowDot(const CMatrix& m, int row, const double x[], int n)
{
    double sum = 0.0;
    for (int j = 0; j < n; ++j)
        sum += m(row, j) * x[j];
    return sum;
}

// Sum over j < n of |m(row, j) * x[j]|: the size of the terms behind a row's value.
double RowTermSize(const CMatrix& m, int row, const double x[], int n)
{
    double sum = 0.0;
    for (int j = 0; j < n; ++j)
        sum += std::fabs(m(row, j) * x[j]);
    return sum;
}

// The largest |m(row, j)|, j < n: what one unit of a variable moves the row by.
double RowCoefficientSize(const CMatrix& m, int row, int n)
{
    double largest = 0.0;
    for (int j = 0; j < n; ++j)
        largest = std::max(largest, std::fabs(m(row, j)));
    return largest;
}

// The size of row's numbers at x: the rhs, the terms of its value, one unit
// of a variable and the stretch. Rounding is judged relative to this, so that
// a row whose terms all vanish at x still has a scale.
double RowScale(const CMatrix& m, int row, const double x[], int n, double rhs, double stretch)
{
    return std::max({std::fabs(rhs), RowTermSize(m, row, x, n), RowCoefficientSize(m, row, n), std::fabs(stretch)});
}

bool IsMax(const CProblemRecord& problem, int l)
{
    return problem.m_nSense[l] == 1;
}

// s_l as objective l's row of the combined problem uses it.
double CombinedStretch(const CProblemRecord& problem, const SolverResult& result, int l)
{
    const double stretch = result.range[l].dStretch;
    if (problem.m_nMode == 1)
        return stretch * (problem.m_nObjCount * problem.m_matW(l, 0));
    return stretch;
}

Degree ObjectiveDegree(bool isMax, double value, double worst, double stretch)
{
    if (stretch == 0.0)
        return {};
    return {true, isMax ? (value - worst) / stretch : (worst - value) / stretch};
}

// The largest difference of two degrees of a row that is still rounding.
double DegreeTolerance(double scale, double stretch)
{
    return kRelativeTolerance * scale / std::fabs(stretch);
}

// One constraint at a point: its degree and, where D != 0, the uncapped
// degree that the combined row compares with lambda.
struct ConstraintMeasure {
    Degree degree;
    double uncapped = 0.0;
    double tolerance = 0.0; // of the uncapped degree; 0 where D = 0
};

ConstraintMeasure MeasureConstraint(int relation, double value, double b, double d, double scale)
{
    ConstraintMeasure m;
    if (d == 0.0) {
        // No stretch: the crisp test itself needs a tolerance for the answer's rounding.
        const double slack = kRelativeTolerance * scale;
        const bool holds = relation == 0 ? value <= b + slack
                           : relation == 2 ? value >= b - slack
                                           : std::fabs(value - b) <= slack;
        if (holds)
            m.degree = {true, 1.0};
        return m;
    }
    const double upper = (b + d - value) / d; // the "≤" side
    const double lower = (value - (b - d)) / d; // the "≥" side
    m.uncapped = relation == 0 ? upper : relation == 2 ? lower : std::min(upper, lower);
    m.tolerance = DegreeTolerance(scale, d);
    const bool holds = relation == 0 ? value <= b : relation == 2 ? value >= b : value == b;
    m.degree = {true, holds ? 1.0 : m.uncapped};
    return m;
}

// Whether result is the solve of problem (not a refused one).
bool SolvedAsGiven(const CProblemRecord& problem, const SolverResult& result)
{
    return CSolve::FitsCapacity(problem) && result.nObjCount == problem.m_nObjCount &&
           result.nVarCount == problem.m_nVarCount;
}

// Whether the combined problem was reached and its answer filled for problem.
bool AnswerAvailable(const CProblemRecord& problem, const SolverResult& result)
{
    if (!SolvedAsGiven(problem, result) || result.nConCount != problem.m_nConCount)
        return false;
    for (int l = 0; l < problem.m_nObjCount; ++l)
        if (result.nStatus[l] != 0)
            return false;
    return true;
}

void MeasureAnswer(const CProblemRecord& problem, const SolverResult& result, ResultAnalysis& a)
{
    const int n = problem.m_nVarCount;
    for (int l = 0; l < problem.m_nObjCount; ++l) {
        const double s = CombinedStretch(problem, result, l);
        const double w = result.range[l].dWorst;
        a.objectiveValues.push_back(result.dZ[l]);
        a.objectiveStretch.push_back(s);
        const Degree degree = ObjectiveDegree(IsMax(problem, l), result.dZ[l], w, s);
        a.objectiveDegrees.push_back(degree);
        // A degree that is not a finite number says nothing about the row: it never binds.
        if (a.combinedStatus == 0 && degree.defined && std::isfinite(degree.value) &&
            std::fabs(degree.value - a.lambda) <= DegreeTolerance(RowScale(problem.m_matC, l, result.dX, n, w, s), s))
            a.bindingObjectives.push_back(l);
    }
    for (int i = 0; i < problem.m_nConCount; ++i) {
        const double b = problem.m_matB(i, 0);
        const double d = problem.m_matD(i, 0);
        const ConstraintMeasure m = MeasureConstraint(problem.m_nRelation[i], result.dConValue[i], b, d,
                                                      RowScale(problem.m_matA, i, result.dX, n, b, d));
        a.constraintDegrees.push_back(m.degree);
        if (a.combinedStatus == 0 && m.tolerance > 0.0 && std::isfinite(m.degree.value) &&
            std::isfinite(m.tolerance) && std::fabs(m.uncapped - a.lambda) <= m.tolerance)
            a.bindingConstraints.push_back(i);
    }
}

void AppendRow(LpTableau& t, const CMatrix& coefficients, int row, int n, int type, double rhs)
{
    const int r = t.nRows++;
    for (int j = 0; j < n; ++j)
        t.dA[r][j] = coefficients(row, j);
    t.nRowType[r] = type;
    t.dB[r] = rhs;
}

// +1 when objective l's degree grows with its value in its own sense (s_l >= 0), else -1.
int DegreeDirection(const CProblemRecord& problem, double stretch, int l)
{
    const int sense = IsMax(problem, l) ? 1 : -1;
    return stretch < 0.0 ? -sense : sense;
}

// Whether the second point raises some objective above the answer by more than rounding.
bool RaisesSomeObjective(const CProblemRecord& problem, const SolverResult& result, const ResultAnalysis& a,
                         const std::vector<double>& x)
{
    const int n = problem.m_nVarCount;
    for (int l = 0; l < problem.m_nObjCount; ++l) {
        const double s = a.objectiveStretch[l];
        const double w = result.range[l].dWorst;
        const double scale = std::max(RowScale(problem.m_matC, l, result.dX, n, w, s),
                                      RowScale(problem.m_matC, l, x.data(), n, w, s));
        if (s != 0.0) {
            const double gain = a.pareto.objectiveDegrees[l].value - a.objectiveDegrees[l].value;
            if (gain > DegreeTolerance(scale, s))
                return true;
            continue;
        }
        const double gain = (IsMax(problem, l) ? 1 : -1) * (a.pareto.objectiveValues[l] - a.objectiveValues[l]);
        if (gain > kRelativeTolerance * scale)
            return true;
    }
    return false;
}

void CheckPareto(const CProblemRecord& problem, const SolverResult& result, ResultAnalysis& a)
{
    ReportSolveStep(SolveStep::Pareto);
    const auto tableau = std::make_unique<LpTableau>();
    BuildParetoTableau(problem, result, *tableau);
    ParetoCheck& p = a.pareto;
    LpSolution lp;
    p.status = CSolve::TwoPhaseSolve(*tableau, &lp);
    const int n = problem.m_nVarCount;
    if (p.status == kStatusOptimal)
        p.x.assign(lp.x.begin(), lp.x.begin() + n);
    if (p.status != kStatusOptimal || !CheckLpSolution(lp).Verified()) {
        // The engine gave up on the second phase, or its optimum fails its
        // certificate: the same LP exactly. The answer is a point of it by
        // construction, so its rows are loosened to hold there exactly, not
        // only within the rounding of lambda and the right-hand sides.
        const std::vector<double> answer(result.dX, result.dX + n);
        const ExactLpOutcome exact = ExactSolveLp(lp, &answer, ExactFallbackTimeLimit());
        if (exact.status >= 0)
            p.status = exact.status;
        if (exact.status == kStatusOptimal)
            p.x = exact.x;
    }
    if (p.status != kStatusOptimal) {
        p.outcome = ParetoOutcome::Failed;
        return;
    }
    for (int l = 0; l < problem.m_nObjCount; ++l) {
        const double value = RowDot(problem.m_matC, l, p.x.data(), n);
        p.objectiveValues.push_back(value);
        p.objectiveDegrees.push_back(
            ObjectiveDegree(IsMax(problem, l), value, result.range[l].dWorst, a.objectiveStretch[l]));
    }
    p.outcome = RaisesSomeObjective(problem, result, a, p.x) ? ParetoOutcome::Dominated : ParetoOutcome::Efficient;
}

} // namespace

void BuildParetoTableau(const CProblemRecord& problem, const SolverResult& result, LpTableau& t)
{
    const int n = problem.m_nVarCount;
    const int m = problem.m_nConCount;
    const double lambda = result.dSatisfaction;
    t.Reserve(2 * m + problem.m_nObjCount, n);
    t.nCols = n;
    t.nRows = 0;
    // The constraint rows in the combined problem's order: the entered rows
    // ("≈" as its "≤" side), then the "≥" sides of the "≈" rows.
    for (int i = 0; i < m; ++i) {
        const double b = problem.m_matB(i, 0);
        const double d = problem.m_matD(i, 0);
        if (problem.m_nRelation[i] == 2)
            AppendRow(t, problem.m_matA, i, n, 2, b - d + d * lambda);
        else
            AppendRow(t, problem.m_matA, i, n, 0, b + d - d * lambda);
    }
    for (int i = 0; i < m; ++i) {
        const double b = problem.m_matB(i, 0);
        const double d = problem.m_matD(i, 0);
        if (problem.m_nRelation[i] == 1)
            AppendRow(t, problem.m_matA, i, n, 2, b - d + d * lambda);
    }
    std::fill_n(t.dCost, n, 0.0);
    for (int l = 0; l < problem.m_nObjCount; ++l) {
        const double s = CombinedStretch(problem, result, l);
        // Degree not below the answer's <=> value not worse than the answer's.
        AppendRow(t, problem.m_matC, l, n, DegreeDirection(problem, s, l) > 0 ? 2 : 0, result.dZ[l]);
        // Every gain is sought: in degree where the stretch gives one, else
        // in value relative to the answer's (every gain is >= 0 here, so any
        // positive weights find a better point when there is one).
        const double sense = IsMax(problem, l) ? 1.0 : -1.0;
        const double unit = s != 0.0 ? s : std::max(1.0, std::fabs(result.dZ[l]));
        for (int j = 0; j < n; ++j)
            t.dCost[j] += sense * problem.m_matC(l, j) / unit;
    }
}

ResultAnalysis AnalyseResult(const CProblemRecord& problem, const SolverResult& result)
{
    ResultAnalysis a;
    if (!SolvedAsGiven(problem, result))
        return a;
    a.objectiveStatuses.assign(result.nStatus, result.nStatus + problem.m_nObjCount);
    const auto isInfeasible = [](int status) { return status == kStatusInfeasible; };
    if (std::all_of(a.objectiveStatuses.begin(), a.objectiveStatuses.end(), isInfeasible))
        a.conflict = FindConflict(problem);
    if (!AnswerAvailable(problem, result))
        return a;
    a.available = true;
    a.combinedStatus = result.nStatus[problem.m_nObjCount];
    a.lambda = result.dSatisfaction;
    MeasureAnswer(problem, result, a);
    if (a.combinedStatus == 0)
        CheckPareto(problem, result, a);
    return a;
}

} // namespace vadro
