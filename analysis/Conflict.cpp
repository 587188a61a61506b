#include "analysis/Conflict.h"

#include <algorithm>
#include <memory>

#include "solver/SolveControl.h"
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
    if (!CSolve::FitsCapacity(problem))
        return {};
    ReportSolveStep(SolveStep::Conflict);
    const auto tableau = std::make_unique<LpTableau>();
    std::vector<int> rows(problem.m_nConCount);
    for (int i = 0; i < problem.m_nConCount; ++i)
        rows[i] = i;
    if (HasPoint(problem, rows, *tableau))
        return {};
    // Rows are tried for removal in order, one at a time within the input
    // dialog's limits. A larger problem tries blocks of rows first, an eighth
    // of them at a time, and halves a block that cannot go as a whole: a
    // conflict is a few rows, so most of the rows leave in a few solves
    // instead of one solve each. A row kept once stays needed, since taking
    // rows away never makes it unneeded again.
    const std::size_t firstBlock =
        problem.m_nConCount > kDialogMaxConstraints ? std::max<std::size_t>(1, rows.size() / 8) : 1;
    std::size_t block = firstBlock;
    for (std::size_t k = 0; k < rows.size();) {
        const std::size_t count = std::min(block, rows.size() - k);
        std::vector<int> without = rows;
        const auto first = without.begin() + static_cast<std::ptrdiff_t>(k);
        without.erase(first, first + static_cast<std::ptrdiff_t>(count));
        if (!HasPoint(problem, without, *tableau)) {
            rows = std::move(without); // constraints not needed for the conflict
        } else if (count > 1) {
            block = (count + 1) / 2;
        } else {
            ++k;
            block = firstBlock;
        }
    }
    return rows;
}

} // namespace vadro
