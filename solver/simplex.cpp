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
// Phase 1 looks at the rows alone, so LPs of the same rows (every objective
// solved alone) share it: the first runs it, the others start from its end,
// the same tableau bit for bit (PhaseOneEnd).
// Beyond any tableau a problem within the input dialog's limits makes
// (TableauIsLarge), for the thousands of pivots of a problem file's largest
// problems: pivots are applied in batches (DeferredPivots), the entering
// column is Devex's, an artificial column never enters, rounding in the
// right-hand sides is judged against each pivot's largest step, and the
// optimal basic values are refined against the LP as stated (see
// DeferPivot, ChooseEnteringColumn and RefineBasicValues).
// 1e-14 is the engine's one tolerance for these decisions. 1e-9 is the level
// below which an artificial column counts as being at level zero, a pivot
// entry as zero when driving it out or relative to its column's largest
// entry, and a negative right-hand side as rounding noise (see PivotOn,
// ChooseLeavingRow and DriveOutAtLevelZero).
#include "solver/solve.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "solver/DeferredPivots.h"
#include "solver/SolveControl.h"
#include "solver/ToleranceDecisions.h"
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
// next pass in the same sweep over the rows. column is column q as it is
// before the pivot, read once (its entries lie a row apart).
PivotOutcome PivotOn(TableauRows matrix, double rhs[kSolverRows], int columns, int rows,
                     int p, int q, const double column[], const ReducedCostsAfter* next = nullptr)
{
    rhs[p] /= column[p];
    int reached = rows;
    PivotOutcome outcome = kPivotDone;
    for (int i = 0; i < rows; ++i) {
        if (i == p)
            continue;
        const double f = column[i];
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

// Up to this many entries, a scan for the smallest (the entering column,
// the ratio test) is the plain loop, here: the wide kernels give that
// loop's choice (kernels.h), and on the few columns and rows of a tiny LP
// their call and set-up cost more than the whole scan.
constexpr int kShortScan = 16;

// The lowest column with the smallest reduced cost: scanning upwards and
// replacing q only when z[j] < z[q] (kernels::FirstSmallest for more than
// kShortScan columns).
int LowestSmallest(const double z[], int count)
{
    if (count > kShortScan)
        return kernels::FirstSmallest(z, count);
    int q = 0;
    for (int j = 1; j < count; ++j)
        if (z[j] < z[q])
            q = j;
    return q;
}

// The ratio test: the row with the smallest rhs[i] / column[i] >= 0 among the
// entries of at least `smallest`, the lowest index on a tie; -1 when none.
// The ratios are taken for every row at once, in vectors, +infinity standing
// for a row that takes no part, and the lowest smallest found as the reduced
// costs' is (kernels::SmallestRatioRow): no branch waits on a division. Each
// ratio is the same division as row by row, so the choice is the same; only
// where the smallest is +infinity itself, which a taking part row could also
// give, are the rows gone through one by one. Up to kShortScan rows they
// are gone through one by one from the start.
int SmallestRatioRowOneByOne(const double column[], const double rhs[], int rows, double smallest)
{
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

int SmallestRatioRow(const double column[], const double rhs[], int rows, double smallest)
{
    if (rows <= kShortScan)
        return SmallestRatioRowOneByOne(column, rhs, rows, smallest);
    constexpr double kNoPart = std::numeric_limits<double>::infinity();
    const int p = kernels::SmallestRatioRow(column, rhs, rows, smallest);
    if (column[p] >= smallest && rhs[p] / column[p] < kNoPart && rhs[p] / column[p] >= 0.0)
        return p;
    return SmallestRatioRowOneByOne(column, rhs, rows, smallest);
}

// largest becomes |entry| where that is larger (a NaN never passes "<").
void KeepLarger(double& largest, double entry)
{
    const double size = std::fabs(entry);
    largest = largest < size ? size : largest;
}

// Column q of the tableau read into column[0 .. rows); returns its largest
// |entry|, at least 1.0. The entries lie a row apart: they are read once,
// into a compact copy, with four running maxima so that no comparison waits
// on the one before. The largest |entry| does not depend on the order: the
// maxima start at 1.0 and a NaN never passes "<".
double ReadColumn(ConstTableauRows matrix, int rows, int q, double column[])
{
    double largest0 = 1.0, largest1 = 1.0, largest2 = 1.0, largest3 = 1.0;
    int r = 0;
    for (; r + 4 <= rows; r += 4) {
        column[r] = matrix[r][q];
        column[r + 1] = matrix[r + 1][q];
        column[r + 2] = matrix[r + 2][q];
        column[r + 3] = matrix[r + 3][q];
        KeepLarger(largest0, column[r]);
        KeepLarger(largest1, column[r + 1]);
        KeepLarger(largest2, column[r + 2]);
        KeepLarger(largest3, column[r + 3]);
    }
    for (; r < rows; ++r) {
        column[r] = matrix[r][q];
        KeepLarger(largest0, column[r]);
    }
    return std::max(std::max(largest0, largest1), std::max(largest2, largest3));
}

// The same for a column of at most kShortScan rows, with one running
// maximum: the set-up of four costs more than the waits they save.
double ReadShortColumn(ConstTableauRows matrix, int rows, int q, double column[])
{
    double largest = 1.0;
    for (int r = 0; r < rows; ++r) {
        column[r] = matrix[r][q];
        KeepLarger(largest, column[r]);
    }
    return largest;
}

// The row that leaves when column q enters: the smallest ratio, the lowest
// row on a tie; -1 when there is none. A row takes part only when its entry
// is at least 1e-14 and at least 1e-9 of the column's largest |entry| (or of
// 1.0 if that is smaller). A degenerate tableau carries entries that are 0 in
// exact arithmetic but 1e-14 .. 1e-12 after rounding, e.g. the row "slack +
// surplus = 0" left by a "≈" row with D = 0 split into "≤ B" and "≥ B"; with
// a right-hand side of 0 such a row would win every ratio test, and a pivot
// on it makes the basis singular. Genuine pivots are many orders of
// magnitude above that bound. The column's entries are left in column[0 .. rows).
int ChooseLeavingRow(ConstTableauRows matrix, const double rhs[kSolverRows], int rows, int q, double column[])
{
    const double columnLargest =
        rows <= kShortScan ? ReadShortColumn(matrix, rows, q, column) : ReadColumn(matrix, rows, q, column);
    const double smallest = std::max(kTolerance, kLevelZero * columnLargest);
    return SmallestRatioRow(column, rhs, rows, smallest);
}

// Beyond the input dialog's limits (see TableauIsLarge).
//
// The leaving row for entering column `column` (as DeferredPivots gives it),
// by ChooseLeavingRow's rules; columnLargest gets the column's largest
// |entry| (at least 1.0).
int ChooseLeavingRowOf(const double column[], const double rhs[kSolverRows], int rows, double& columnLargest)
{
    columnLargest = 1.0;
    for (int i = 0; i < rows; ++i)
        columnLargest = std::max(columnLargest, std::fabs(column[i]));
    const double smallest = std::max(kTolerance, kLevelZero * columnLargest);
    return SmallestRatioRow(column, rhs, rows, smallest);
}

// The pivot on (p, q) of a large tableau: the right-hand sides now, the
// matrix later (DeferredPivots), the reduced costs z brought up to date for
// the basis after it (z[j] -= z[q] x pivot row[j], exact in exact
// arithmetic; the full sums are taken again whenever the pending pivots are
// applied).
//
// A right-hand side may end below 0.0 by rounding noise, which here is
// measured against the pivot's largest step, the column's largest |entry|
// times the step length rhs[p]: the ratio test takes an entry below 1e-9 of
// the column's largest for no pivot, and a row with such an entry moves by
// up to 1e-9 of that largest step. That noise is set to 0.0. Over the
// thousands of pivots of a large problem such rows meet degenerate rows
// (right-hand side 0) often, and a bound of 1e-9 in absolute terms, as on a
// small tableau, would stop the phase on a step of 1e-8 that is nothing but
// an entry the ratio test rightly ignored. A more negative value stops the
// pivot as PivotOn does.
PivotOutcome DeferPivot(DeferredPivots& deferred, TableauRows matrix, double rhs[kSolverRows], int columns,
                        int rows, int p, int q, const double column[], double columnLargest, double z[],
                        const double** dividedRow)
{
    rhs[p] /= column[p];
    const double noise = kLevelZero * std::max(1.0, columnLargest * rhs[p]);
    int reached = rows;
    for (int i = 0; i < rows; ++i) {
        if (i == p)
            continue;
        rhs[i] -= column[i] * rhs[p];
        if (rhs[i] < 0.0) {
            if (rhs[i] < -noise) {
                reached = i + 1;
                break;
            }
            rhs[i] = 0.0;
        }
    }
    const double* pivotRow = deferred.Add(matrix, p, q, column);
    *dividedRow = pivotRow;
    if (reached < rows) {
        deferred.Apply(matrix, reached);
        return kPivotNegativeRhs;
    }
    const double zq = z[q];
    for (int j = 0; j < columns; ++j)
        z[j] -= zq * pivotRow[j];
    return kPivotDone;
}

// The entering column of a large tableau: among the columns j < count whose
// reduced cost is below -1e-14, the one with the largest z[j]^2 / weight[j]
// (the lowest on a tie), -1 when there is none. The weights are Devex's
// estimates of the squared length of each column's edge, in the reference
// frame of the columns nonbasic at the start of the phase: the most negative
// reduced cost alone favours columns of large entries, and on a dense
// tableau of hundreds of rows that rule takes several times the pivots.
int ChooseEnteringColumn(const double z[], const double weight[], int count)
{
    int q = -1;
    double best = 0.0;
    for (int j = 0; j < count; ++j) {
        if (!(z[j] < -kTolerance))
            continue;
        const double score = z[j] * z[j] / weight[j];
        if (q < 0 || score > best) {
            q = j;
            best = score;
        }
    }
    return q;
}

// Devex's update after the pivot on (p, q): each column's weight grows to
// at least its entry in the divided pivot row squared times q's weight;
// the leaving column (leaving) takes q's weight over the pivot squared.
void UpdateEdgeWeights(double weight[], const double pivotRow[], int columns, int q, double pivot, int leaving)
{
    const double wq = weight[q];
    for (int j = 0; j < columns; ++j) {
        const double w = pivotRow[j] * pivotRow[j] * wq;
        weight[j] = weight[j] < w ? w : weight[j];
    }
    weight[leaving] = std::max(wq / (pivot * pivot), 1.0);
    weight[q] = 1.0;
}

// The pending pivots of a large tableau reach the tableau on every way out
// of a phase, so that whoever reads it next reads it whole.
struct ApplyOnExit {
    DeferredPivots* deferred;
    TableauRows matrix;
    ~ApplyOnExit()
    {
        if (deferred)
            deferred->Apply(matrix);
    }
};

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
    double column[kSolverRows];
    for (int i = 0; i < rows; ++i)
        column[i] = matrix[i][k];
    PivotOn(matrix, rhs, columns, rows, s, k, column);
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
    // The current point, read once the first artificial still basic is met
    // (most phases end with none), into storage kept per thread.
    thread_local std::vector<double> x;
    bool pointRead = false;
    for (int r = 0; r < rows; ++r) {
        if (flags[r] != 1)
            continue;
        const int s = RowOfBasicColumn(basis, rows, startBasis[r]);
        if (s < 0)
            continue;
        if (!pointRead) {
            x.assign(stated.cols, 0.0);
            for (int i = 0; i < rows; ++i)
                if (basis[i] < stated.cols)
                    x[basis[i]] = rhs[i];
            pointRead = true;
        }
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

// The end of phase 1 on the last LP, kept for the next: every objective
// solved alone has the same rows, and the standard form and phase 1 look at
// the rows only (phase 1's costs are those of the artificial columns), so an
// LP stated with the same rows has the same standard form and ends phase 1
// in the same tableau, bit for bit, after the same decisions within the
// tolerance (ToleranceDecisions.h), which are noted again. Its rows are
// compared in full before the kept end is used, and so is the version of
// the wide loops, which a test may change between solves. An LP that takes
// the kept end skips the standard form too: its unit columns would only be
// written over.
struct PhaseOneEnd {
    bool valid = false;
    // The LP as stated, rows only.
    int rows = 0;
    int cols = 0;
    std::vector<double> a;
    std::vector<double> b;
    std::vector<int> rowType;
    const char* kernels = nullptr;
    // What phase 1 left.
    int status = 0;
    int toleranceDecisions = 0;
    int columns = 0;
    RowBlock matrix;
    std::vector<double> rhs;
    std::vector<int> basis;
    std::vector<char> dependent;
    // The standard form's own: its relations (a row with a negative
    // right-hand side turned around), the first basis, which rows have an
    // artificial column (the last artificialCount columns, of cost -1).
    std::vector<int> standardRowType;
    std::vector<int> startBasis;
    std::vector<int> artificialFlag;
    int artificialCount = 0;

    // The same bits, not values that compare equal: -0.0 and 0.0 may part
    // ways in phase 1's arithmetic.
    bool SameRows(const LpSolution& stated) const
    {
        return valid && rows == stated.rows && cols == stated.cols && SameBits(a, stated.a) &&
               SameBits(b, stated.b) && rowType == stated.rowType && kernels == kernels::CurrentVersion();
    }
    static bool SameBits(const std::vector<double>& x, const std::vector<double>& y)
    {
        return x.size() == y.size() && (x.empty() || std::memcmp(x.data(), y.data(), x.size() * sizeof(double)) == 0);
    }
    void Keep(const LpSolution& stated, const LpTableau& t, const int flags[], int artificials, int phaseStatus,
              int decisions)
    {
        standardRowType.assign(t.nRowType, t.nRowType + t.nRows);
        startBasis = stated.startBasis;
        artificialFlag.assign(flags, flags + t.nRows);
        artificialCount = artificials;
        toleranceDecisions = decisions;
        rows = stated.rows;
        cols = stated.cols;
        a = stated.a;
        b = stated.b;
        rowType = stated.rowType;
        kernels = kernels::CurrentVersion();
        status = phaseStatus;
        columns = t.nCols;
        matrix.Shape(t.nRows, t.nCols);
        for (int i = 0; i < t.nRows; ++i)
            std::copy_n(t.dA[i], t.nCols, matrix[i]);
        rhs.assign(t.dB, t.dB + t.nRows);
        basis.assign(t.nBasis, t.nBasis + t.nRows);
        dependent = stated.dependent;
        valid = true;
    }
    int Restore(LpTableau& t, int flags[], int& artificials, LpSolution& stated) const
    {
        std::copy(standardRowType.begin(), standardRowType.end(), t.nRowType);
        stated.startBasis = startBasis;
        std::copy(artificialFlag.begin(), artificialFlag.end(), flags);
        artificials = artificialCount;
        t.nCols = columns;
        std::fill_n(t.dCost, columns - artificialCount, 0.0);
        std::fill_n(t.dCost + columns - artificialCount, artificialCount, -1.0);
        for (int i = 0; i < t.nRows; ++i)
            std::copy_n(matrix[i], columns, t.dA[i]);
        std::copy(rhs.begin(), rhs.end(), t.dB);
        std::copy(basis.begin(), basis.end(), t.nBasis);
        stated.dependent = dependent;
        for (int d = 0; d < toleranceDecisions; ++d)
            vadro::NoteToleranceDecision();
        return status;
    }
};

thread_local PhaseOneEnd t_phaseOneEnd;

// The standard form of t and phase 1 on it, or both as kept from an LP of
// the same rows. Rows that need no artificial column start phase 1 at its
// end: nothing is worth keeping (and no kept end has such rows); nor is the
// end of an LP whose rows come once (LpTableau::bRowsRecur), such as the
// combined problem's, worth its copy.
int StandardFormAndPhaseOne(LpTableau& t, int artificialFlag[], int& artificialCount, LpSolution& stated)
{
    // A phase 1 with a fault injected (SkipPivotForTest) is neither taken
    // from nor kept for another LP.
    const bool faultArmed = t_pivotsBeforeSkip >= 0;
    if (!faultArmed && t_phaseOneEnd.SameRows(stated))
        return t_phaseOneEnd.Restore(t, artificialFlag, artificialCount, stated);
    CSolve::MakeStandardForm(t, artificialFlag, artificialCount);
    stated.startBasis.assign(t.nBasis, t.nBasis + t.nRows);
    t_phaseOneEnd.valid = false;
    // Without an artificial column the first basis is feasible: phase 1
    // would find every reduced cost of its zero costs at 0 and end there.
    if (artificialCount == 0)
        return kStatusOptimal;
    const int decisionsBefore = vadro::ToleranceDecisions();
    const int status = CSolve::SimplexIterate(t.dCost, t.dA, t.dB, t.nBasis, t.nCols, t.nRows, 1, artificialFlag,
                                              &stated);
    if (!faultArmed && t.bRowsRecur)
        t_phaseOneEnd.Keep(stated, t, artificialFlag, artificialCount, status,
                           vadro::ToleranceDecisions() - decisionsBefore);
    return status;
}

// One step of iterative refinement of the basic values of an optimal large
// tableau, after phase 2: the residual of the standard form's rows at the
// basic values, r = b - B x_B, summed in long double from the LP as stated,
// and the correction d from B d = r, with B the basic columns of the
// standard form factorised afresh (Gaussian elimination with partial
// pivoting, O(rows^3), a few percent of the pivots' work). Thousands of
// pivots leave rounding in the right-hand sides that grows with them: on
// 500 rows of terms in the thousands, rows off by 1e-8 and more, which a
// stretch value D of 0.01 turns into degrees off by 1e-6; one step takes
// them back to the rounding of one solve. Nothing changes where the basis
// holds a dependent row's artificial or cannot be factorised.
void RefineBasicValues(LpTableau& t, const LpSolution& stated)
{
    const int m = t.nRows;
    const int n = stated.cols;
    if (stated.rows != m || std::count(stated.dependent.begin(), stated.dependent.end(), 1) > 0)
        return;
    // Row i of the standard form is the stated row times sign[i]; the slack
    // or surplus column n + s belongs to row slackRow[s], with +1 on a "≤"
    // row of the standard form and -1 on a "≥" row.
    std::vector<double> sign(m);
    std::vector<int> slackRow;
    for (int i = 0; i < m; ++i) {
        sign[i] = stated.b[i] < 0.0 ? -1.0 : 1.0;
        if (stated.rowType[i] != 1)
            slackRow.push_back(i);
    }
    std::vector<double> basisMatrix(static_cast<std::size_t>(m) * m, 0.0);
    std::vector<long double> residual(m);
    for (int i = 0; i < m; ++i)
        residual[i] = static_cast<long double>(sign[i]) * stated.b[i];
    for (int k = 0; k < m; ++k) {
        const int column = t.nBasis[k];
        const long double value = t.dB[k];
        if (column < n) {
            for (int i = 0; i < m; ++i) {
                const double entry = sign[i] * stated.A(i, column);
                basisMatrix[static_cast<std::size_t>(i) * m + k] = entry;
                residual[i] -= entry * value;
            }
        } else if (column - n < static_cast<int>(slackRow.size())) {
            const int i = slackRow[column - n];
            const int type = sign[i] < 0.0 ? 2 - stated.rowType[i] : stated.rowType[i];
            const double entry = type == 0 ? 1.0 : -1.0;
            basisMatrix[static_cast<std::size_t>(i) * m + k] = entry;
            residual[i] -= entry * value;
        } else {
            return; // an artificial column: no column of the standard form
        }
    }
    std::vector<double> correction(residual.begin(), residual.end());
    if (!SolveSquareSystem(basisMatrix, correction, m))
        return;
    for (int k = 0; k < m; ++k)
        t.dB[k] += correction[k];
}

// A row with a negative right-hand side, for the standard form: the row
// times -1, its relation turned around ("≤" and "≥" swap, "=" stays).
void TurnAround(double row[], double& rhs, int& rowType, int columns)
{
    rhs = -rhs;
    for (int j = 0; j < columns; ++j)
        row[j] = -row[j];
    if (rowType != 1)
        rowType = 2 - rowType;
}

// The unit state of column j over the rows taken so far, for
// MakeStandardForm: -2 while every entry is 0.0; the row of its one nonzero
// entry while that is the only one and is 1.0; -1 once it is neither. A
// column whose state ends at a row r >= 0 is a unit column of row r (1.0
// there, 0.0 in every other row). The states start from row 0 ...
void StartUnitStates(const double row[], int columns, int unitState[])
{
    for (int j = 0; j < columns; ++j)
        unitState[j] = row[j] == 0.0 ? -2 : row[j] == 1.0 ? 0 : -1;
}

// ... and take in row i: a nonzero entry keeps a column a unit column only
// as its first nonzero entry, and only when it is 1.0.
void TakeRowIntoUnitStates(const double row[], int i, int columns, int unitState[])
{
    for (int j = 0; j < columns; ++j)
        if (row[j] != 0.0)
            unitState[j] = unitState[j] == -2 && row[j] == 1.0 ? i : -1;
}

} // namespace

void SkipPivotForTest(int pivotsBefore)
{
    t_pivotsBeforeSkip = pivotsBefore;
}

void CSolve::BuildTableau(SolverInput& input, LpTableau& t, int objective, int relax)
{
    const int n = input.nVarCount;
    // Room for the procedure's whole problem: every "≈" row split (counted
    // only where they are split), one row per objective and the
    // satisfaction column.
    const int approx =
        relax == 1 ? static_cast<int>(std::count(input.nRelation, input.nRelation + input.nConCount, 1)) : 0;
    t.Reserve(input.nConCount + approx + input.nObjCount, n + 1);
    t.nCols = n;
    t.nRows = input.nConCount;
    // The relaxed rows and the combined problem's are solved once.
    t.bRowsRecur = relax == 0;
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
    // The standard form is built in two passes over the rows and one over
    // the problem's columns, each doing all that can be done at that point:
    // a tiny LP's cost lies in loop set-ups and calls, not in its entries.
    // The tableau's arrays are read into locals, so that a store through
    // one of them does not make the others be read again.
    const int m = t.nRows;
    const int problemColumns = t.nCols;
    const TableauRows a = t.dA;
    double* const rhs = t.dB;
    int* const rowType = t.nRowType;
    // First pass: a row with a negative right-hand side is turned around,
    // its slack or surplus column (if any) numbered, and its entries taken
    // into each column's unit state (see StartUnitStates).
    int slackOf[kSolverRows];
    int firstUnit[kSolverRows]; // the lowest unit column of each row, -1 for none
    int unitState[kSolverCols];
    int slackColumns = 0;
    int lessEqualRows = 0; // rows whose slack column is a unit column (+1.0)
    for (int i = 0; i < m; ++i) {
        double* row = a[i];
        if (rhs[i] < 0.0)
            TurnAround(row, rhs[i], rowType[i], problemColumns);
        const int type = rowType[i];
        slackOf[i] = type == 0 || type == 2 ? problemColumns + slackColumns++ : -1;
        lessEqualRows += type == 0 ? 1 : 0;
        firstUnit[i] = -1;
        if (i == 0)
            StartUnitStates(row, problemColumns, unitState);
        else
            TakeRowIntoUnitStates(row, i, problemColumns, unitState);
    }
    // Downwards, so that the lowest unit column of a row is the one kept
    // (without rows, no state was set). Every row that has neither a unit
    // column here nor a slack column of +1.0 gets an artificial column.
    int otherCovered = 0; // rows not "≤" that have a unit problem column
    for (int j = m > 0 ? problemColumns - 1 : -1; j >= 0; --j) {
        const int r = unitState[j];
        if (r < 0)
            continue;
        otherCovered += firstUnit[r] < 0 && rowType[r] != 0 ? 1 : 0;
        firstUnit[r] = j;
    }
    const int structural = problemColumns + slackColumns;
    const int columns = structural + (m - lessEqualRows - otherCovered);
    t.nCols = columns;
    std::fill_n(t.dCost, structural, 0.0);

    // Second pass: the starting basis, a row's lowest unit column (a problem
    // column before its slack column, which comes before every artificial
    // one) or else a new artificial column of cost -1, numbered in row
    // order; and every row's new columns, zero but for its own slack or
    // surplus column and its own artificial column.
    int artificial = structural;
    for (int i = 0; i < m; ++i) {
        const int type = rowType[i];
        const int unit = firstUnit[i] >= 0 ? firstUnit[i] : type == 0 ? slackOf[i] : -1;
        double* row = a[i];
        std::fill_n(row + problemColumns, columns - problemColumns, 0.0);
        if (slackOf[i] >= 0)
            row[slackOf[i]] = type == 0 ? 1.0 : -1.0;
        if (unit >= 0) {
            t.nBasis[i] = unit;
            artificialFlag[i] = 0;
        } else {
            row[artificial] = 1.0;
            t.dCost[artificial] = -1.0;
            t.nBasis[i] = artificial++;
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
    // Beyond the input dialog's limits the pivots are applied in batches
    // (DeferredPivots); within them the engine pivots as it always has.
    thread_local DeferredPivots t_deferred;
    DeferredPivots* deferred = TableauIsLarge(rows, columns) ? &t_deferred : nullptr;
    thread_local std::vector<double> t_weight;
    if (deferred) {
        deferred->Start(rows, columns);
        t_weight.assign(columns, 1.0);
    }
    const ApplyOnExit applyOnExit{deferred, matrix};
    auto applyPending = [&] {
        if (deferred)
            deferred->Apply(matrix);
    };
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
        applyPending();
        const int s = RowOfBasicColumn(basis, rows, startBasis[r]);
        if (rhs[s] != 0.0)
            vadro::NoteToleranceDecision();
        if (DriveOutAtLevelZero(matrix, rhs, basis, columns, rows, keptColumns, s) == kRowDependent) {
            vadro::NoteToleranceDecision();
            DropDependentRow(matrix, rhs, basis, columns, s);
            flags[r] = 2;
            if (stated)
                stated->dependent[r] = 1;
        }
    };
    // Phase 1 can go no further (its pass limit, or no pivot row): its own
    // objective decides. Artificials above level zero: no solution; else
    // every one left is driven out or its row dropped, and phase 2 follows.
    // Where no artificial is basic any more, none can be above level zero:
    // the search for one comes first, and the point is read only when it
    // finds one.
    auto endPhaseOne = [&] {
        int r = FindBasicArtificial(startBasis, basis, rows, flags);
        if (r >= 0 && infeasible())
            return static_cast<int>(kStatusInfeasible);
        for (; r >= 0; r = FindBasicArtificial(startBasis, basis, rows, flags))
            driveOut(r);
        return static_cast<int>(kStatusOptimal);
    };
    // After a level-zero drive-out only the non-artificial columns may enter:
    // an artificial just driven out through a column with a positive reduced
    // cost has the most negative one and would come straight back, and the
    // two pivots would alternate until the pass limit.
    // On a large tableau no artificial column enters at all: one that has
    // left the basis has done its work, and the phase-1 costs would draw it
    // back in again and again.
    int enteringColumns = deferred ? keptColumns : columns;
    double z[kSolverCols];
    bool costsKnown = false; // z already holds this pass's reduced costs
    bool costsSummed = false; // ... summed afresh over the tableau, not brought up to date pivot by pivot
    const int passLimit = PassLimit(rows, columns);
    for (int pass = 0; pass < passLimit; ++pass) {
        // A pivot on the largest tableau takes a few milliseconds: polling
        // every fourth keeps a cancel prompt without a cost of its own.
        if (pass % 4 == 0)
            vadro::PollSolveCancel();
        if (!costsKnown) {
            applyPending();
            ComputeReducedCosts(cost, matrix, basis, columns, rows, z);
            costsSummed = true;
        }
        costsKnown = false;
        const int devexChoice = deferred ? ChooseEnteringColumn(z, t_weight.data(), enteringColumns) : -1;
        const int q = deferred ? std::max(devexChoice, 0) : LowestSmallest(z, enteringColumns);
        if (deferred ? devexChoice < 0 : !(z[q] < -kTolerance)) {
            // Reduced costs brought up to date pivot by pivot carry their
            // rounding: the end of a phase is decided on the full sums.
            if (deferred && !costsSummed)
                continue;
            if (phase != 1)
                return kStatusOptimal;
            const int r = FindBasicArtificial(startBasis, basis, rows, flags);
            if (r < 0)
                return kStatusOptimal;
            if (infeasible())
                return kStatusInfeasible;
            driveOut(r);
            enteringColumns = keptColumns;
            continue;
        }
        double column[kSolverRows];
        double columnLargest = 1.0;
        if (deferred)
            deferred->ReadColumn(matrix, q, column);
        const int p = deferred ? ChooseLeavingRowOf(column, rhs, rows, columnLargest)
                               : ChooseLeavingRow(matrix, rhs, rows, q, column);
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
        if (deferred) {
            const double* pivotRow = nullptr;
            if (DeferPivot(*deferred, matrix, rhs, columns, rows, p, q, column, columnLargest, z, &pivotRow) !=
                kPivotDone)
                return kStatusRedundant;
            UpdateEdgeWeights(t_weight.data(), pivotRow, columns, q, column[p], basis[p]);
            basis[p] = q;
            costsSummed = false;
            // A full batch is applied, and the reduced costs summed afresh.
            costsKnown = !deferred->Full();
            continue;
        }
        const ReducedCostsAfter next{cost, basis, z};
        if (PivotOn(matrix, rhs, columns, rows, p, q, column, &next) != kPivotDone)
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
    // The problem's costs, for phase 2. Its slack and surplus columns cost
    // 0.0 there as in phase 1, where the standard form (or the kept end of
    // phase 1) gave them that cost and nothing changed it: only the
    // problem's own columns are put back.
    const int problemColumns = t.nCols;
    double saved[kSolverCols];
    std::copy_n(t.dCost, problemColumns, saved);
    int artificialFlag[kSolverRows];
    int artificialCount = 0;
    const int phase1 = StandardFormAndPhaseOne(t, artificialFlag, artificialCount, stated);
    const int kept = t.nCols - artificialCount;
    const bool large = TableauIsLarge(t.nRows, t.nCols);
    if (phase1 != kStatusOptimal)
        return phase1; // no solution, or a pivot that left a negative right-hand side
    t.nCols = kept;
    std::copy_n(saved, problemColumns, t.dCost);
    const int phase2 = SimplexIterate(t.dCost, t.dA, t.dB, t.nBasis, t.nCols, t.nRows, 2, artificialFlag, &stated);
    if (phase2 == kStatusUnbounded)
        return kStatusUnbounded;
    // A phase that stopped at its pass limit or on a negative right-hand side
    // left an unfinished tableau, which is no optimum.
    if (phase2 == kStatusRedundant)
        return kStatusRedundant;
    if (large)
        RefineBasicValues(t, stated);
    return kStatusOptimal;
}
