#include "solver/MarginalValues.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

namespace vadro {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The stated rows of constraint i: its own row, and for "≈" the "≥" row split
// off after the entered ones (the k-th "≈" constraint's at m + k).
std::vector<int> RowsOfConstraint(const CProblemRecord& problem, int i)
{
    std::vector<int> rows{i};
    if (problem.m_nRelation[i] != 1)
        return rows;
    int k = 0;
    for (int r = 0; r < i; ++r)
        k += problem.m_nRelation[r] == 1;
    rows.push_back(problem.m_nConCount + k);
    return rows;
}

// Value of basic column `column` at the answer: x_j, or the row's slack or surplus.
double BasicValue(const LpSolution& lp, int column)
{
    if (column < lp.cols)
        return lp.x[column];
    const int i = column - lp.cols;
    double ax = 0.0;
    for (int j = 0; j < lp.cols; ++j)
        ax += lp.A(i, j) * lp.x[j];
    return lp.rowType[i] == 0 ? lp.b[i] - ax : ax - lp.b[i];
}

// [t_low, t_high]: how far the right-hand sides of rows may move together
// before a basic value turns negative. The whole line when the basis cannot
// be factorised or a row of the constraint was dropped as dependent.
std::pair<double, double> RhsRange(const LpSolution& lp, const std::vector<int>& rows)
{
    std::vector<int> kept;
    for (int i = 0; i < lp.rows; ++i)
        if (!lp.Dependent(i))
            kept.push_back(i);
    const int m = static_cast<int>(kept.size());
    std::vector<double> B(static_cast<size_t>(m) * m);
    std::vector<double> direction(m, 0.0);
    for (int r = 0; r < m; ++r) {
        for (int c = 0; c < m; ++c)
            B[r * m + c] = lp.BasisEntry(lp.basis[kept[c]], kept[r]);
        for (int row : rows)
            direction[r] += row == kept[r] ? 1.0 : 0.0;
    }
    if (!SolveSquareSystem(B, direction, m))
        return {-kInfinity, kInfinity};
    double low = -kInfinity, high = kInfinity;
    for (int c = 0; c < m; ++c) {
        const double move = direction[c];
        if (move == 0.0)
            continue;
        const double value = std::max(BasicValue(lp, lp.basis[kept[c]]), 0.0);
        const double limit = -value / move;
        if (move > 0.0)
            low = std::max(low, limit);
        else
            high = std::min(high, limit);
    }
    return {low, high};
}

} // namespace

MarginalValues ComputeMarginalValues(const CProblemRecord& problem, const LpSolution& combined, int combinedStatus)
{
    MarginalValues marginal;
    const int n = problem.m_nVarCount;
    if (combinedStatus != kStatusOptimal || combined.status != kStatusOptimal || !combined.dualsKnown ||
        combined.cols != n + 1)
        return marginal;
    marginal.available = true;
    marginal.lambda = combined.x[n];
    const double slackOfLambda = 1.0 - marginal.lambda;
    for (int i = 0; i < problem.m_nConCount; ++i) {
        ConstraintMarginal c;
        const std::vector<int> rows = RowsOfConstraint(problem, i);
        for (int row : rows) {
            const double y = combined.y[row];
            c.b += y;
            c.d += (combined.rowType[row] == 0 ? y : -y) * slackOfLambda;
        }
        const auto [low, high] = RhsRange(combined, rows);
        c.bLow = problem.m_matB(i, 0) + low;
        c.bHigh = problem.m_matB(i, 0) + high;
        marginal.constraints.push_back(c);
    }
    return marginal;
}

MarginalValues MarginalValuesOf(const CProblemRecord& problem)
{
    if (!CSolve::FitsCapacity(problem))
        return {};
    const auto solved = std::make_unique<CSolve>(problem);
    if (solved->m_nReturn != 0)
        return {};
    return ComputeMarginalValues(problem, solved->m_combined, solved->m_result.nStatus[problem.m_nObjCount]);
}

int StrongestConstraint(const MarginalValues& marginal)
{
    int strongest = -1;
    for (size_t i = 0; i < marginal.constraints.size(); ++i) {
        const double size = std::fabs(marginal.constraints[i].b);
        if (size > 0.0 && (strongest < 0 || size > std::fabs(marginal.constraints[strongest].b)))
            strongest = static_cast<int>(i);
    }
    return strongest;
}

} // namespace vadro
