/*
 * Finds constraints that cannot hold together by deleting from the full list. HasPoint loads the
 * chosen rows into a tableau and asks the solver only whether they are feasible; FindConflict
 * repeats that test with one row left out at a time, reusing one tableau.
 */
#include "solver/Conflict.h"

#include <algorithm>
#include <memory>

#include "solver/solve.h"

namespace vadro {
namespace {

// Whether the crisp constraints of problem listed in rows have a point x >= 0.
bool HasPoint(const CProblemRecord& problem, const std::vector<int>& rows, LpTableau& t)
{
    const int n = problem.m_nVarCount;
    t.Reserve(static_cast<int>(rows.size()), n);
    t.nCols = n;
    t.nRows = static_cast<int>(rows.size());
    // With zero costs any feasible point is optimal, so only the infeasible status matters.
    std::fill_n(t.dCost, n, 0.0);
    for (int r = 0; r < t.nRows; ++r) {
        const int i = rows[r];
        for (int j = 0; j < n; ++j)
            t.dA[r][j] = problem.m_matA(i, j);
        t.dB[r] = problem.m_matB(i, 0);
        t.nRowType[r] = problem.m_nRelation[i];
    }
    return CSolve::TwoPhaseSolve(t) != kStatusInfeasible;
}

} // namespace

std::vector<int> FindConflict(const CProblemRecord& problem)
{
    // An empty result thus means either no conflict or a problem too large to test.
    if (!CSolve::FitsCapacity(problem))
        return {};
    const auto tableau = std::make_unique<LpTableau>();
    std::vector<int> rows(problem.m_nConCount);
    for (int i = 0; i < problem.m_nConCount; ++i)
        rows[i] = i;
    if (HasPoint(problem, rows, *tableau))
        return {};
    // After a removal k stays, since the next row has moved into its place. If only 1 and 2 of {0,
    // 1, 2} clash, 0 goes and both others stay. No row left can be spared, yet a smaller conflict
    // may exist elsewhere.
    for (std::size_t k = 0; k < rows.size();) {
        std::vector<int> without = rows;
        without.erase(without.begin() + static_cast<std::ptrdiff_t>(k));
        if (!HasPoint(problem, without, *tableau))
            rows = std::move(without); // constraint not needed for the conflict
        else
            ++k;
    }
    return rows;
}

} // namespace vadro
