// The dense two-phase simplex engine.
//
// The engine maximises cost . x subject to the rows of an LpTableau, x >= 0.
// Every choice it makes is fixed, because the statuses and the optimum it
// lands on are shown to the user:
//   - entering column: the lowest j with the smallest reduced cost
//       z[j] = sum_{i<m} cost[basis[i]] * a[i][j] - cost[j]   (rows added in order);
//     in phase 1, once an artificial has been driven out at level zero, among
//     the non-artificial columns only;
//   - optimality: z[q] not below -1e-14;
//   - leaving row: the smallest ratio rhs[i] / a[i][q] over the rows whose
//     entry is a genuine pivot (see ChooseLeavingRow), the lowest row on a tie;
//   - at most PassLimit(rows, columns) passes per phase (400 for every
//     problem within the input dialog's limits).
// 1e-14 is the engine's one tolerance for these decisions. 1e-9 is the level
// below which an artificial column counts as being at level zero, a pivot
// entry as zero when driving it out or relative to its column's largest
// entry, and a negative right-hand side as rounding noise (see PivotOn,
// ChooseLeavingRow and DriveOutAtLevelZero).
#include "solver/solve.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "solver/kernels.h"

namespace {

constexpr double kLevelZero = 1e-9;

// The engine fault a test can inject (EngineFaultForTest): pivots still to
// go before the one that is skipped, -1 for none.
thread_local int t_pivotsBeforeSkip = -1;

bool SkipThisPivot()
{
    if (t_pivotsBeforeSkip < 0)
        return false;
    return t_pivotsBeforeSkip-- == 0;
}

enum PivotOutcome { kPivotDone, kPivotNegativeRhs };

// Where a finished pivot also leaves the reduced costs of the next pass, for
// the basis after it: z[j] for j < columns, as ComputeReducedCosts gives them.
struct ReducedCostsAfter {
    const double* cost;
    const int* basis;
    double* z;
};

// Divides row p by its entry in column q, then eliminates column q from
// every other row in ascending order. A right-hand side that ends below 0.0
// by no more than rounding noise (-1e-9 x max(1, |f x rhs[p]|)) is set to
// 0.0; a more negative one stops the pivot at once, leaving the later rows
// unchanged. The right-hand sides are done first: they need only column q as
// it was before the pivot, and they tell how far the rows are eliminated;
// then the matrix (kernels::Pivot), and with next the reduced costs of the
// next pass in the same sweep over the rows.
PivotOutcome PivotOn(TableauRows matrix, double rhs[kSolverRows], int columns, int rows,
                     int p, int q, const ReducedCostsAfter* next = nullptr)
{
    rhs[p] /= matrix[p][q];
    int reached = rows;
    PivotOutcome outcome = kPivotDone;
    for (int i = 0; i < rows; ++i) {
        if (i == p)
            continue;
        const double f = matrix[i][q];
        const double step = f * rhs[p];
        rhs[i] -= step;
        if (rhs[i] < 0.0) {
            if (rhs[i] < -kLevelZero * std::max(1.0, std::fabs(step))) {
                reached = i + 1;
                outcome = kPivotNegativeRhs;
                break;
            }
            rhs[i] = 0.0;
        }
    }
    if (next && outcome == kPivotDone)
        kernels::PivotAndReducedCosts(matrix, rows, columns, p, q, next->cost, next->basis, next->z);
    else
        kernels::Pivot(matrix, reached, columns, p, q);
    return outcome;
}

// z[j] for every column j < columns, each summed over the rows in ascending
// order from +0.0 (see kernels.h).
void ComputeReducedCosts(const double cost[kSolverCols], ConstTableauRows matrix,
                         const int basis[kSolverRows], int columns, int rows, double z[kSolverCols])
{
    kernels::ReducedCosts(cost, matrix, basis, columns, rows, z);
}

// The lowest column with the smallest reduced cost (kernels::FirstSmallest
// scans as the plain upward loop does, replacing q only when z[j] < z[q]).
int LowestSmallest(const double z[], int count)
{
    return kernels::FirstSmallest(z, count);
}

// The row that leaves when column q enters: the smallest ratio, the lowest
// row on a tie; -1 when there is none. A row takes part only when its entry
// is at least 1e-14 and at least 1e-9 of the column's largest |entry| (or of
// 1.0 if that is smaller). A degenerate tableau carries entries that are 0 in
// exact arithmetic but 1e-14 .. 1e-12 after rounding, e.g. the row "slack +
// surplus = 0" left by a "≈" row with D = 0 split into "≤ B" and "≥ B"; with
// a right-hand side of 0 such a row would win every ratio test, and a pivot
// on it makes the basis singular. Genuine pivots are many orders of
// magnitude above that bound.
int ChooseLeavingRow(ConstTableauRows matrix, const double rhs[kSolverRows], int rows, int q)
{
    // The column's entries lie a row apart: they are read once, into a
    // compact copy, with four running maxima so that no comparison waits on
    // the one before. The largest |entry| does not depend on the order: the
    // maxima start at 1.0 and a NaN never passes "<".
    double column[kSolverRows];
    double largest0 = 1.0, largest1 = 1.0, largest2 = 1.0, largest3 = 1.0;
    auto keepLarger = [](double& largest, double entry) {
        const double size = std::fabs(entry);
        largest = largest < size ? size : largest;
    };
    int r = 0;
    for (; r + 4 <= rows; r += 4) {
        column[r] = matrix[r][q];
        column[r + 1] = matrix[r + 1][q];
        column[r + 2] = matrix[r + 2][q];
        column[r + 3] = matrix[r + 3][q];
        keepLarger(largest0, column[r]);
        keepLarger(largest1, column[r + 1]);
        keepLarger(largest2, column[r + 2]);
        keepLarger(largest3, column[r + 3]);
    }
    for (; r < rows; ++r) {
        column[r] = matrix[r][q];
        keepLarger(largest0, column[r]);
    }
    const double columnLargest = std::max(std::max(largest0, largest1), std::max(largest2, largest3));
    const double smallest = std::max(kTolerance, kLevelZero * columnLargest);
    int p = -1;
    double best = 0.0;
    for (int i = 0; i < rows; ++i) {
        if (!(column[i] >= smallest))
            continue;
        const double ratio = rhs[i] / column[i];
        if (!(ratio >= 0.0))
            continue;
        if (p < 0 || ratio < best) {
            p = i;
            best = ratio;
        }
    }
    return p;
}

int CountFlags(const int artificialFlag[], int rows)
{
    return static_cast<int>(std::count(artificialFlag, artificialFlag + rows, 1));
}

int RowOfBasicColumn(const int basis[], int rows, int column)
{
    for (int i = 0; i < rows; ++i)
        if (basis[i] == column)
            return i;
    return -1;
}

// Row s holds an artificial column at level zero. Pivots it out on the
// non-artificial column with the largest |entry| of at least 1e-9 in row s
// (the lowest column on a tie) and returns kDriven; returns kRowDependent
// when no column qualifies: row s is then a combination of the other rows.
// The pivot cannot make a right-hand side negative: rhs[s] is 0.0, so every
// other row's right-hand side stays as it was.
enum DriveOutcome { kDriven, kRowDependent };

DriveOutcome DriveOutAtLevelZero(TableauRows matrix, double rhs[kSolverRows],
                                 int basis[kSolverRows], int columns, int rows, int keptColumns, int s)
{
    rhs[s] = 0.0;
    int k = -1;
    double largest = 0.0;
    for (int j = 0; j < keptColumns; ++j) {
        const double size = std::fabs(matrix[s][j]);
        if (size >= kLevelZero && size > largest) {
            k = j;
            largest = size;
        }
    }
    if (k < 0)
        return kRowDependent;
    PivotOn(matrix, rhs, columns, rows, s, k);
    basis[s] = k;
    return kDriven;
}

// Drops dependent row s from the tableau: every entry but that of its basic
// artificial column (1.0) becomes 0.0, and so does its right-hand side. The
// row then takes part in no pivot (its entry in every entering column is 0)
// and adds nothing to a reduced cost; its artificial stays basic at level 0
// and, as an artificial, never enters phase 2. The dropped entries are below
// 1e-9 (no column could drive the artificial out), and in phase 2 the
// artificial columns are 0.
void DropDependentRow(TableauRows matrix, double rhs[kSolverRows], const int basis[kSolverRows],
                      int columns, int s)
{
    std::fill_n(matrix[s], columns, 0.0);
    matrix[s][basis[s]] = 1.0;
    rhs[s] = 0.0;
}

// Whether some artificial column still basic at the end of phase 1 (a row
// flagged 1 whose starting column is basic) holds a value above 1e-9 of its
// own row's scale, max(1, |b|, sum |a_j x_j|) over the LP as stated at the
// current point x. Its value is how far that row is from holding, so the LP
// has no solution.
bool ArtificialAboveLevelZero(const LpSolution& stated, const double rhs[kSolverRows], const int basis[kSolverRows],
                              int rows, const int startBasis[kSolverRows], const int flags[kSolverRows])
{
    std::vector<double> x(stated.cols, 0.0);
    for (int i = 0; i < rows; ++i)
        if (basis[i] < stated.cols)
            x[basis[i]] = rhs[i];
    for (int r = 0; r < rows; ++r) {
        if (flags[r] != 1)
            continue;
        const int s = RowOfBasicColumn(basis, rows, startBasis[r]);
        if (s < 0)
            continue;
        double scale = std::max(1.0, std::fabs(stated.b[r]));
        double terms = 0.0;
        for (int j = 0; j < stated.cols; ++j)
            terms += std::fabs(stated.A(r, j) * x[j]);
        scale = std::max(scale, terms);
        if (rhs[s] > kLevelZero * scale)
            return true;
    }
    return false;
}

} // namespace

void SkipPivotForTest(int pivotsBefore)
{
    t_pivotsBeforeSkip = pivotsBefore;
}

void CSolve::BuildTableau(SolverInput& input, LpTableau& t, int objective, int relax)
{
    const int n = input.nVarCount;
    // Room for the procedure's whole problem: every "≈" row split, one row
    // per objective and the satisfaction column.
    const int approx = static_cast<int>(std::count(input.nRelation, input.nRelation + input.nConCount, 1));
    t.Reserve(input.nConCount + (relax == 1 ? approx : 0) + input.nObjCount, n + 1);
    t.nCols = n;
    t.nRows = input.nConCount;
    const double sense = input.nSense[objective] == 1 ? 1.0 : -1.0;
    for (int j = 0; j < n; ++j)
        t.dCost[j] = sense * input.dC[objective][j];
    for (int i = 0; i < input.nConCount; ++i) {
        std::copy_n(input.dA[i], n, t.dA[i]);
        t.dB[i] = input.bound[i].dB;
        t.nRowType[i] = input.nRelation[i];
    }
    if (relax != 1)
        return;
    for (int i = 0; i < input.nConCount; ++i) {
        const double b = input.bound[i].dB;
        const double d = input.bound[i].dD;
        if (input.nRelation[i] == 0) {
            t.dB[i] = b + d;
        } else if (input.nRelation[i] == 2) {
            t.dB[i] = b - d;
        } else if (input.nRelation[i] == 1 && t.nRows < kSolverRows) {
            // "≈" becomes "≤ B + D" here and "≥ B - D" in a new row, in t and in input.
            const int r = t.nRows++;
            t.dB[i] = b + d;
            t.nRowType[i] = 0;
            t.dB[r] = b - d;
            t.nRowType[r] = 2;
            std::copy_n(t.dA[i], t.nCols, t.dA[r]);
            input.nRelation[i] = 0;
            input.nRelation[r] = 2;
            input.bound[r] = input.bound[i];
            std::copy_n(input.dA[i], n, input.dA[r]);
        }
    }
}

void CSolve::MakeStandardForm(LpTableau& t, int artificialFlag[kSolverRows], int& artificialCount)
{
    const int m = t.nRows;
    for (int i = 0; i < m; ++i) {
        if (!(t.dB[i] < 0.0))
            continue;
        t.dB[i] = -t.dB[i];
        for (int j = 0; j < t.nCols; ++j)
            t.dA[i][j] = -t.dA[i][j];
        if (t.nRowType[i] != 1)
            t.nRowType[i] = 2 - t.nRowType[i];
    }
    auto appendUnitColumn = [&t, m](int row, double value, double cost) {
        for (int i = 0; i < m; ++i)
            t.dA[i][t.nCols] = i == row ? value : 0.0;
        t.dCost[t.nCols] = cost;
        return t.nCols++;
    };
    for (int i = 0; i < m; ++i)
        if (t.nRowType[i] == 0 || t.nRowType[i] == 2)
            appendUnitColumn(i, t.nRowType[i] == 0 ? 1.0 : -1.0, 0.0);
    std::fill_n(t.dCost, t.nCols, 0.0);

    // unitRow[j]: the row in which column j is a unit column (1.0 there, 0.0
    // in every other row), or -1. For each row the lowest such column is the
    // first one a scan over the columns would meet.
    int unitRow[kSolverCols];
    const int structural = t.nCols;
    for (int j = 0; j < structural; ++j) {
        unitRow[j] = -1;
        int nonZero = 0;
        for (int i = 0; i < m && nonZero < 2; ++i)
            if (t.dA[i][j] != 0.0) {
                ++nonZero;
                unitRow[j] = t.dA[i][j] == 1.0 ? i : -1;
            }
        if (nonZero != 1)
            unitRow[j] = -1;
    }
    for (int i = 0; i < m; ++i) {
        const int* found = std::find(unitRow, unitRow + structural, i);
        if (found != unitRow + structural) {
            t.nBasis[i] = static_cast<int>(found - unitRow);
            artificialFlag[i] = 0;
        } else {
            t.nBasis[i] = appendUnitColumn(i, 1.0, -1.0);
            artificialFlag[i] = 1;
            ++artificialCount;
        }
    }
}

int CSolve::FindBasicArtificial(const int startBasis[], const int basis[], int rows, const int artificialFlag[])
{
    for (int i = 0; i < rows; ++i) {
        if (artificialFlag[i] != 1)
            continue;
        for (int k = 0; k < rows; ++k)
            if (basis[k] == startBasis[i])
                return i;
    }
    return -1;
}

int CSolve::SimplexIterate(double cost[kSolverCols], TableauRows matrix, double rhs[kSolverRows],
                           int basis[kSolverRows], int columns, int rows, int phase, const int artificialFlag[],
                           LpSolution* stated)
{
    int startBasis[kSolverRows];
    // flags[r]: 1 while row r's artificial may still be basic, 2 once row r's
    // artificial has been found dependent and its row dropped.
    int flags[kSolverRows];
    if (phase == 1) {
        std::copy_n(basis, rows, startBasis);
        std::copy_n(artificialFlag, rows, flags);
    }
    const int keptColumns = columns - (phase == 1 ? CountFlags(artificialFlag, rows) : 0);
    auto infeasible = [&] {
        return stated && ArtificialAboveLevelZero(*stated, rhs, basis, rows, startBasis, flags);
    };
    // Drives the artificial of flagged row r out of the basis at level zero,
    // or drops its row when no column can take its place.
    auto driveOut = [&](int r) {
        const int s = RowOfBasicColumn(basis, rows, startBasis[r]);
        if (DriveOutAtLevelZero(matrix, rhs, basis, columns, rows, keptColumns, s) == kRowDependent) {
            DropDependentRow(matrix, rhs, basis, columns, s);
            flags[r] = 2;
            if (stated)
                stated->dependent[r] = 1;
        }
    };
    // Phase 1 can go no further (its pass limit, or no pivot row): its own
    // objective decides. Artificials above level zero: no solution; else
    // every one left is driven out or its row dropped, and phase 2 follows.
    auto endPhaseOne = [&] {
        if (infeasible())
            return static_cast<int>(kStatusInfeasible);
        for (int r; (r = FindBasicArtificial(startBasis, basis, rows, flags)) >= 0;)
            driveOut(r);
        return static_cast<int>(kStatusOptimal);
    };
    // After a level-zero drive-out only the non-artificial columns may enter:
    // an artificial just driven out through a column with a positive reduced
    // cost has the most negative one and would come straight back, and the
    // two pivots would alternate until the pass limit.
    int enteringColumns = columns;
    double z[kSolverCols];
    bool costsKnown = false; // z already holds this pass's reduced costs
    const int passLimit = PassLimit(rows, columns);
    for (int pass = 0; pass < passLimit; ++pass) {
        if (!costsKnown)
            ComputeReducedCosts(cost, matrix, basis, columns, rows, z);
        costsKnown = false;
        const int q = LowestSmallest(z, enteringColumns);
        if (!(z[q] < -kTolerance)) {
            if (phase != 1)
                return kStatusOptimal;
            if (infeasible())
                return kStatusInfeasible;
            const int r = FindBasicArtificial(startBasis, basis, rows, flags);
            if (r < 0)
                return kStatusOptimal;
            driveOut(r);
            enteringColumns = keptColumns;
            continue;
        }
        const int p = ChooseLeavingRow(matrix, rhs, rows, q);
        if (p < 0 && phase == 1)
            return endPhaseOne();
        if (p < 0) {
            if (stated)
                stated->rayColumn = q;
            return kStatusUnbounded;
        }
        if (SkipThisPivot()) {
            basis[p] = q; // the basis says the pivot happened; the tableau does not
            continue;
        }
        const ReducedCostsAfter next{cost, basis, z};
        if (PivotOn(matrix, rhs, columns, rows, p, q, &next) != kPivotDone)
            return kStatusRedundant;
        basis[p] = q;
        costsKnown = true;
    }
    return phase == 1 ? endPhaseOne() : kStatusRedundant;
}

int CSolve::TwoPhaseSolve(LpTableau& t)
{
    return TwoPhaseSolve(t, nullptr);
}

int CSolve::TwoPhaseSolve(LpTableau& t, LpSolution* solution)
{
    // Phase 1 judges against the LP as stated, so it is recorded even when
    // the caller wants no record; kept per thread, it then costs no allocation.
    thread_local LpSolution local;
    LpSolution& lp = solution ? *solution : local;
    // Room for one slack or surplus and one artificial column per row.
    if (t.nRows < 0 || t.nRows > kSolverRows || t.nCols < 0 || t.nCols + 2 * t.nRows > kSolverColumnsNeeded ||
        !t.Holds(t.nRows, t.nCols + 2 * t.nRows)) {
        lp = LpSolution{};
        lp.status = kStatusRedundant;
        t.nRows = 0; // nothing basic: whoever reads the refused tableau reads no basis
        return lp.status;
    }
    RecordStatedLp(t, lp);
    lp.status = SolveStatedLp(t, lp);
    if (solution && lp.status == kStatusOptimal)
        ReadLpAnswer(t, lp);
    if (solution && lp.status == kStatusUnbounded)
        ReadLpRay(t, lp);
    if (solution && lp.status == kStatusInfeasible)
        ReadLpFarkas(t, lp);
    return lp.status;
}

int CSolve::SolveStatedLp(LpTableau& t, LpSolution& stated)
{
    double saved[kSolverCols];
    std::copy_n(t.dCost, t.nCols, saved);
    std::fill_n(saved + t.nCols, t.nRows, 0.0);
    int artificialFlag[kSolverRows];
    int artificialCount = 0;
    MakeStandardForm(t, artificialFlag, artificialCount);
    stated.startBasis.assign(t.nBasis, t.nBasis + t.nRows);
    const int kept = t.nCols - artificialCount;

    const int phase1 = SimplexIterate(t.dCost, t.dA, t.dB, t.nBasis, t.nCols, t.nRows, 1, artificialFlag, &stated);
    if (phase1 != kStatusOptimal)
        return phase1; // no solution, or a pivot that left a negative right-hand side
    t.nCols = kept;
    std::copy_n(saved, kept, t.dCost);
    const int phase2 = SimplexIterate(t.dCost, t.dA, t.dB, t.nBasis, t.nCols, t.nRows, 2, artificialFlag, &stated);
    if (phase2 == kStatusUnbounded)
        return kStatusUnbounded;
    // A phase that stopped at its pass limit or on a negative right-hand side
    // left an unfinished tableau, which is no optimum.
    return phase2 == kStatusRedundant ? kStatusRedundant : kStatusOptimal;
}
