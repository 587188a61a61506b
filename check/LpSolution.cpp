#include "check/LpSolution.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "check/WideRows.h"
#include "solver/SolverRecords.h"

namespace {

// The working arrays of the dual solve, kept per thread like the engine's
// tableaux: every LP of a solve needs them, and fresh ones would cost an
// allocation and a free each time.
struct DualWork {
    std::vector<int> owner;          // owner[k]: the stated row whose slack or surplus is column cols + k
    std::vector<int> kept;           // the stated rows whose y is solved for
    std::vector<int> basic;          // the basic columns over them
    std::vector<double> transposed;  // B^T over the kept rows, row-major
    std::vector<double> basicCost;   // c_B, then y over the kept rows
};

DualWork& ThreadDualWork()
{
    thread_local DualWork work;
    return work;
}

// The stated row whose slack or surplus column is engine column
// cols + k: the k-th row that is not an equality.
void FindSlackOwners(const LpSolution& lp, std::vector<int>& owner)
{
    owner.clear();
    for (int i = 0; i < lp.rows; ++i)
        if (lp.rowType[i] != 1)
            owner.push_back(i);
}

// SolveSquareSystem on raw arrays.
bool SolveSquare(double* M, double* r, int m)
{
    for (int k = 0; k < m; ++k) {
        int p = k;
        for (int i = k + 1; i < m; ++i)
            if (std::fabs(M[i * m + k]) > std::fabs(M[p * m + k]))
                p = i;
        if (!(std::fabs(M[p * m + k]) > 0.0))
            return false;
        if (p != k) {
            std::swap_ranges(M + p * m, M + (p + 1) * m, M + k * m);
            std::swap(r[p], r[k]);
        }
        for (int i = k + 1; i < m; ++i) {
            const double f = M[i * m + k] / M[k * m + k];
            if (f == 0.0)
                continue;
            wide_rows::SubtractMultiple(M + i * m + k, M + k * m + k, f, m - k);
            r[i] -= f * r[k];
        }
    }
    for (int k = m - 1; k >= 0; --k) {
        double sum = r[k];
        for (int j = k + 1; j < m; ++j)
            sum -= M[k * m + j] * r[j];
        r[k] = sum / M[k * m + k];
    }
    return true;
}

// y from B^T y = c_B, with B the columns work.basic over the rows
// work.kept; y_i = 0 on every other row.
bool SolveOverKeptRows(LpSolution& lp, DualWork& work)
{
    const std::vector<int>& kept = work.kept;
    const std::vector<int>& basic = work.basic;
    const int m = static_cast<int>(kept.size());
    if (static_cast<int>(basic.size()) != m)
        return false;
    // Row r of B^T is basic column basic[r] over the kept rows.
    std::vector<double>& transposed = work.transposed;
    std::vector<double>& basicCost = work.basicCost;
    transposed.resize(static_cast<std::size_t>(m) * m);
    basicCost.resize(static_cast<std::size_t>(m));
    for (int r = 0; r < m; ++r) {
        const int column = basic[r];
        basicCost[r] = column < lp.cols ? lp.cost[column] : 0.0;
        double* row = transposed.data() + static_cast<std::size_t>(r) * m;
        if (column < lp.cols) {
            for (int c = 0; c < m; ++c)
                row[c] = lp.A(kept[c], column);
        } else {
            for (int c = 0; c < m; ++c)
                row[c] = lp.BasisEntry(column, kept[c]);
        }
    }
    if (!SolveSquare(transposed.data(), basicCost.data(), m))
        return false;
    lp.y.assign(lp.rows, 0.0);
    for (int c = 0; c < m; ++c)
        lp.y[kept[c]] = basicCost[c];
    return true;
}

// y over the rows that were not dropped: B^T y = c_B.
bool ComputeDualsOverAllRows(LpSolution& lp)
{
    DualWork& work = ThreadDualWork();
    work.kept.clear();
    for (int i = 0; i < lp.rows; ++i)
        if (!lp.Dependent(i))
            work.kept.push_back(i);
    work.basic.clear();
    for (int column : lp.basis)
        if (column >= 0)
            work.basic.push_back(column);
    return SolveOverKeptRows(lp, work);
}

// The same y from the structural basic columns alone: every row whose slack
// or surplus is basic has y_i = 0, and the structural basic columns over the
// other rows that were not dropped form a square system of their own.
bool ComputeDualsOverStructuralBasis(LpSolution& lp)
{
    DualWork& work = ThreadDualWork();
    // kept: first a mark per row, then the rows whose y is unknown, in stated order.
    std::vector<int>& kept = work.kept;
    kept.assign(lp.rows, 1);
    work.basic.clear();
    for (int column : lp.basis) {
        if (column < 0)
            continue;
        if (column < lp.cols) {
            work.basic.push_back(column);
            continue;
        }
        // A slack of a dropped row has no entry in the rows kept: B is
        // singular, as the solve over all rows finds too.
        const int row = column - lp.cols;
        if (lp.Dependent(row))
            return false;
        kept[row] = 0;
    }
    int m = 0;
    for (int i = 0; i < lp.rows; ++i)
        if (kept[i] != 0 && !lp.Dependent(i))
            kept[m++] = i;
    kept.resize(m);
    return SolveOverKeptRows(lp, work);
}

bool ComputeDuals(LpSolution& lp)
{
    if (lp.dualSolve == DualSolve::kFinalTableau) {
        if (lp.tableauDualsKnown) {
            lp.y = lp.tableauY;
            return true;
        }
        lp.dualSolve = DualSolve::kStructuralBasis;
    }
    return lp.dualSolve == DualSolve::kStructuralBasis ? ComputeDualsOverStructuralBasis(lp)
                                                       : ComputeDualsOverAllRows(lp);
}

// tableauY from t (DualSolve::kFinalTableau), for an LP in which every
// stated row has its slack or surplus: with no "=" row, row i's slack or
// surplus is engine column cols + i, and where none was dropped the basis
// spans every row. The sum runs over the tableau's rows, so that it sweeps
// the slack columns, which lie side by side: only rows whose basic column
// is structural with a cost add anything.
void ReadTableauDuals(const LpTableau& t, LpSolution& lp)
{
    lp.tableauDualsKnown = false;
    if (t.nRows != lp.rows || t.nCols < lp.cols + lp.rows)
        return;
    lp.tableauY.assign(lp.rows, 0.0);
    double* y = lp.tableauY.data();
    for (int k = 0; k < t.nRows; ++k) {
        const int column = t.nBasis[k];
        if (column < 0 || column >= lp.cols || lp.cost[column] == 0.0)
            continue;
        const double c = lp.cost[column];
        const double* slacks = t.dA[k] + lp.cols;
        for (int i = 0; i < lp.rows; ++i)
            y[i] += c * slacks[i];
    }
    // 0.0 - y, not -y: a row whose surplus is basic keeps y = +0.0, as the
    // solved ways give it.
    for (int i = 0; i < lp.rows; ++i)
        if (lp.rowType[i] == 2)
            y[i] = 0.0 - y[i];
    lp.tableauDualsKnown = true;
}

} // namespace

void LpSolution::ForgetAnswer()
{
    x.clear();
    y.clear();
    basis.clear();
    objective = 0.0;
    dualsKnown = false;
    tableauY.clear();
    tableauDualsKnown = false;
    rayColumn = -1;
    ray.clear();
    startBasis.clear();
    farkas.clear();
}

void LpSolution::Forget()
{
    status = -1;
    rows = cols = 0;
    cost.clear();
    a.clear();
    b.clear();
    rowType.clear();
    dependent.clear();
    dualSolve = DualSolve::kAllRows;
    ForgetAnswer();
}

double LpSolution::BasisEntry(int column, int i) const
{
    if (column < cols)
        return A(i, column);
    if (column - cols != i)
        return 0.0;
    return rowType[i] == 0 ? 1.0 : -1.0;
}

bool SolveSquareSystem(std::vector<double>& M, std::vector<double>& r, int m)
{
    return SolveSquare(M.data(), r.data(), m);
}

void RecordStatedLp(const LpTableau& t, LpSolution& solution)
{
    // Field by field rather than from a fresh LpSolution, so that a solution
    // recorded again keeps its vectors' storage.
    solution.status = -1;
    solution.rows = t.nRows;
    solution.cols = t.nCols;
    solution.cost.assign(t.dCost, t.dCost + t.nCols);
    solution.a.resize(static_cast<std::size_t>(t.nRows) * t.nCols);
    for (int i = 0; i < t.nRows; ++i)
        std::copy_n(t.dA[i], t.nCols, solution.a.begin() + static_cast<std::ptrdiff_t>(i) * t.nCols);
    solution.b.assign(t.dB, t.dB + t.nRows);
    solution.rowType.assign(t.nRowType, t.nRowType + t.nRows);
    solution.dependent.assign(t.nRows, 0);
    solution.ForgetAnswer();
}

void ReadLpAnswer(const LpTableau& t, LpSolution& solution)
{
    // Through plain pointers and counts read once: on an LP of a few rows,
    // reading them through the vectors again at every step was much of the work.
    LpSolution& lp = solution;
    const int rows = lp.rows;
    const int cols = lp.cols;
    const int* rowType = lp.rowType.data();
    const char* dependent = lp.dependent.data();
    int equalities = 0;
    int dropped = 0;
    for (int i = 0; i < rows; ++i) {
        equalities += rowType[i] == 1 ? 1 : 0;
        dropped += dependent[i] != 0 ? 1 : 0;
    }
    // Engine column cols + k is the slack or surplus of the k-th row that is
    // not an equality: with no "=" row, of row k itself.
    const int* owner = nullptr;
    int owners = rows;
    if (equalities > 0) {
        std::vector<int>& table = ThreadDualWork().owner;
        FindSlackOwners(lp, table);
        owner = table.data();
        owners = static_cast<int>(table.size());
    }
    lp.x.assign(cols, 0.0);
    lp.basis.assign(rows, -1);
    double* x = lp.x.data();
    int* basis = lp.basis.data();
    const int read = std::min(rows, t.nRows);
    for (int i = 0; i < read; ++i) {
        const int column = t.nBasis[i];
        if (column < cols) {
            x[column] = t.dB[i];
            basis[i] = column;
        } else if (column < t.nCols && column - cols < owners) {
            const int k = column - cols;
            basis[i] = cols + (owner ? owner[k] : k);
        }
        // otherwise the artificial column of a dependent row: -1
    }
    const double* cost = lp.cost.data();
    double objective = 0.0;
    for (int j = 0; j < cols; ++j)
        objective += cost[j] * x[j];
    lp.objective = objective;
    if (equalities == 0 && dropped == 0)
        ReadTableauDuals(t, lp);
    else
        lp.tableauDualsKnown = false;
    SolveDuals(lp, lp.dualSolve);
}

void SolveDuals(LpSolution& solution, DualSolve how)
{
    solution.dualSolve = how;
    solution.dualsKnown = ComputeDuals(solution); // may set dualSolve to the way taken instead
    if (!solution.dualsKnown)
        solution.y.assign(solution.rows, 0.0);
}

void ReadLpRay(const LpTableau& t, LpSolution& solution)
{
    LpSolution& lp = solution;
    const int q = lp.rayColumn;
    lp.ray.assign(lp.cols, 0.0);
    if (q < 0 || q >= t.nCols)
        return;
    if (q < lp.cols)
        lp.ray[q] = 1.0;
    double largest = 1.0;
    for (int i = 0; i < t.nRows; ++i)
        largest = std::max(largest, std::fabs(t.dA[i][q]));
    const double noPivot = std::max(kTolerance, 1e-9 * largest);
    for (int i = 0; i < t.nRows; ++i) {
        const int column = t.nBasis[i];
        const double entry = t.dA[i][q];
        if (column < lp.cols && std::fabs(entry) >= noPivot)
            lp.ray[column] = -entry;
    }
}

void ReadLpFarkas(const LpTableau& t, LpSolution& solution)
{
    LpSolution& lp = solution;
    lp.farkas.assign(lp.rows, 0.0);
    if (static_cast<int>(lp.startBasis.size()) != lp.rows || t.nRows != lp.rows)
        return;
    for (int i = 0; i < lp.rows; ++i) {
        const int start = lp.startBasis[i];
        if (start < 0 || start >= t.nCols)
            continue;
        double y = 0.0;
        for (int k = 0; k < t.nRows; ++k)
            y += t.dCost[t.nBasis[k]] * t.dA[k][start];
        lp.farkas[i] = lp.b[i] < 0.0 ? -y : y;
    }
}
