// The wide and scalar forms of the tableau loops.
//
// The wide form is written once, as templates over the vector width w, with
// vector types of w doubles (the vector extension GCC and clang share), and
// compiled three times under target attributes: for AVX-512 with w = 8, for AVX2 with w = 4 and for baseline
// x86-64 (SSE2) with w = 2. (target_clones would compile one width for every
// instruction set, and vectors wider than the registers come out as slow
// code.) The widest version the CPU runs (__builtin_cpu_supports, which also
// asks whether the system saves the wide registers) is chosen at the first
// call; any other can be chosen by name, so that each can be checked against
// the scalar form on one machine. Each lane of a vector operation is one IEEE
// operation on doubles, exactly the one the scalar loop does for that column,
// so only the number of columns done per instruction differs.
//
// Column counts that are not a multiple of the vector width end with one
// vector over the last w columns, overlapping columns done by the whole
// vectors. The overlapped lanes are computed again from the same inputs (the
// pivot reads the last w columns of every row before it changes any, and
// writes them last), so they receive the same bits a second time.
#include "solver/kernels.h"
#include "solver/VectorLanes.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

#include <algorithm>
#include <atomic>
#include <iterator>
#include <limits>
#include <string_view>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VADRO_X86_VERSIONS 1
#define VADRO_TARGET(isa) __attribute__((target(isa)))
#else
#define VADRO_TARGET(isa)
#endif

// Inlined into each version, so that they are compiled for its instruction set.
#define VADRO_ALWAYS_INLINE inline __attribute__((always_inline))

// A path of a version kept in a function of its own, with the version's own
// arguments: GCC would otherwise pass them in a clone of its own making,
// which the version cannot simply jump to.
#if defined(__GNUC__) && !defined(__clang__)
#define VADRO_OWN_FUNCTION __attribute__((noipa))
#else
#define VADRO_OWN_FUNCTION __attribute__((noinline))
#endif

namespace kernels {
namespace {

using vector_lanes::Lanes;

// (Both take the vector by reference: a vector returned by value would be a
// return whose ABI depends on the instruction set, which GCC warns about.)
//
// GCC honours an alignment of 8 bytes declared on a typedef of the vector
// and keeps it through every use; through that type it schedules the loops as
// tightly as before, while a copy costs it a few percent more instructions in
// the pivot. Other compilers get the copy.
#if defined(__GNUC__) && !defined(__clang__)
template <typename V>
struct Unaligned {
    typedef V Type __attribute__((aligned(8), may_alias));
};

template <typename V>
VADRO_ALWAYS_INLINE void Load(V& v, const double* p)
{
    v = *reinterpret_cast<const typename Unaligned<V>::Type*>(p);
}

template <typename V>
VADRO_ALWAYS_INLINE void Store(double* p, const V& v)
{
    *reinterpret_cast<typename Unaligned<V>::Type*>(p) = v;
}
#else
template <typename V>
VADRO_ALWAYS_INLINE void Load(V& v, const double* p)
{
    __builtin_memcpy(&v, p, sizeof v);
}

template <typename V>
VADRO_ALWAYS_INLINE void Store(double* p, const V& v)
{
    __builtin_memcpy(p, &v, sizeof v);
}
#endif

// ---------------------------------------------------------------- scalar form

void ScalarEliminateColumn(TableauRows matrix, int rows, int columns, int p, int q)
{
    const double* pivotRow = matrix[p];
    for (int i = 0; i < rows; ++i) {
        if (i == p)
            continue;
        double* row = matrix[i];
        const double f = row[q];
        for (int j = 0; j < columns; ++j)
            row[j] -= f * pivotRow[j];
    }
}

void ScalarDivideRow(double* row, double pivot, int columns)
{
    for (int j = 0; j < columns; ++j)
        row[j] /= pivot;
}

void ScalarPivot(TableauRows matrix, int rows, int columns, int p, int q)
{
    ScalarDivideRow(matrix[p], matrix[p][q], columns);
    ScalarEliminateColumn(matrix, rows, columns, p, q);
}

void ScalarReducedCosts(const double cost[], ConstTableauRows matrix, const int basis[], int columns,
                        int rows, double z[])
{
    for (int j = 0; j < columns; ++j)
        z[j] = 0.0;
    for (int i = 0; i < rows; ++i) {
        const double c = cost[basis[i]];
        for (int j = 0; j < columns; ++j)
            z[j] += c * matrix[i][j];
    }
    for (int j = 0; j < columns; ++j)
        z[j] -= cost[j];
}

// Not inlined: the wide versions call it for a tableau of one column, and
// its array of a row count's length would give every call of theirs a frame.
[[gnu::noinline]] void ScalarPivotAndReducedCosts(TableauRows matrix, int rows, int columns, int p, int q,
                                                  const double cost[], const int basis[], double z[])
{
    ScalarPivot(matrix, rows, columns, p, q);
    int after[kSolverRows];
    std::copy_n(basis, rows, after);
    after[p] = q;
    ScalarReducedCosts(cost, matrix, after, columns, rows, z);
}

void ScalarApplyPivotsToRow(double* row, int i, int columns, int count, const int rowOf[],
                            ConstTableauRows pivotRows, ConstTableauRows multipliers)
{
    for (int k = 0; k < count; ++k) {
        const double* pivotRow = pivotRows[k];
        if (i == rowOf[k]) {
            std::copy_n(pivotRow, columns, row);
            continue;
        }
        const double f = multipliers[k][i];
        for (int j = 0; j < columns; ++j)
            row[j] -= f * pivotRow[j];
    }
}

void ScalarApplyPivots(TableauRows matrix, int rows, int columns, int count, const int rowOf[],
                       ConstTableauRows pivotRows, ConstTableauRows multipliers, int lastRows)
{
    for (int i = 0; i < rows; ++i)
        ScalarApplyPivotsToRow(matrix[i], i, columns, i < lastRows || i == rowOf[count - 1] ? count : count - 1,
                               rowOf, pivotRows, multipliers);
}

int ScalarFirstSmallest(const double z[], int count)
{
    int q = 0;
    for (int j = 1; j < count; ++j)
        if (z[j] < z[q])
            q = j;
    return q;
}

constexpr double kNoPart = std::numeric_limits<double>::infinity();

void ScalarRatios(const double column[], const double rhs[], int rows, double smallest, double ratios[])
{
    for (int i = 0; i < rows; ++i) {
        const bool entry = column[i] >= smallest;
        const double ratio = rhs[i] / (entry ? column[i] : 1.0);
        ratios[i] = entry && ratio >= 0.0 ? ratio : kNoPart;
    }
}

int ScalarSmallestRatioRow(const double column[], const double rhs[], int rows, double smallest)
{
    double ratios[kSolverRows];
    ScalarRatios(column, rhs, rows, smallest, ratios);
    return ScalarFirstSmallest(ratios, rows);
}

// ---------------------------------------------------------------- wide form

// How many vectors of the pivot row one pass over the rows keeps in registers.
template <int w>
constexpr int kPivotVectors = w == 8 ? 8 : 4;

// The k vectors of columns from j0: the pivot row's divided, then
// subtracted, f[i] times, from every other row i < rows. With rowCost (the
// cost of each row's basic column after the pivot), also the reduced costs
// of these columns for the next pass, summed over the new rows in ascending
// order from +0.0 as ReducedCosts would: z = (... + rowCost[i] * row[i]) - cost.
template <int w, int k, bool withCosts>
VADRO_ALWAYS_INLINE void PivotBlock(TableauRows matrix, int rows, int p, double pivot, const double f[],
                                    int j0, const double rowCost[], const double cost[], double z[])
{
    using V = typename Lanes<w>::Vector;
    double* pivotRow = matrix[p] + j0;
    V divided[k];
    for (int v = 0; v < k; ++v) {
        Load(divided[v], pivotRow + v * w);
        divided[v] /= pivot;
    }
    for (int v = 0; v < k; ++v)
        Store(pivotRow + v * w, divided[v]);
    V sum[withCosts ? k : 1] = {};
    for (int i = 0; i < rows; ++i) {
        if (i == p) {
            if constexpr (withCosts)
                for (int v = 0; v < k; ++v)
                    sum[v] += rowCost[i] * divided[v];
            continue;
        }
        double* row = matrix[i] + j0;
        const double c = f[i];
        for (int v = 0; v < k; ++v) {
            V updated;
            Load(updated, row + v * w);
            updated -= c * divided[v];
            Store(row + v * w, updated);
            if constexpr (withCosts)
                sum[v] += rowCost[i] * updated;
        }
    }
    if constexpr (withCosts)
        for (int v = 0; v < k; ++v) {
            V costs;
            Load(costs, cost + j0 + v * w);
            Store(z + j0 + v * w, sum[v] - costs);
        }
}

// PivotBlock for k = count, 1 <= count <= kPivotVectors<w>.
template <int w, bool withCosts, int k = 1>
VADRO_ALWAYS_INLINE void PivotBlockOf(int count, TableauRows matrix, int rows, int p, double pivot,
                                      const double f[], int j0, const double rowCost[], const double cost[],
                                      double z[])
{
    if (count == k)
        PivotBlock<w, k, withCosts>(matrix, rows, p, pivot, f, j0, rowCost, cost, z);
    else if constexpr (k < kPivotVectors<w>)
        PivotBlockOf<w, withCosts, k + 1>(count, matrix, rows, p, pivot, f, j0, rowCost, cost, z);
}

// The pivot, block of columns by block of columns, so that each block of the
// divided pivot row stays in registers while the rows are done. Everything
// it needs from before the pivot is read first: the multipliers f (column q)
// and, when the columns end in a partial vector, the last w columns of every
// row, which overlap the whole vectors and are done last from these values.
template <int w, bool withCosts>
VADRO_ALWAYS_INLINE void PivotWith(TableauRows matrix, int rows, int columns, int p, int q,
                                   const double rowCost[], const double cost[], double z[])
{
    using V = typename Lanes<w>::Vector;
    const double pivot = matrix[p][q];
    double f[kSolverRows];
    for (int i = 0; i < rows; ++i)
        f[i] = matrix[i][q];
    const int whole = columns / w;
    const int last = columns - w;
    const bool partial = whole * w != columns;
    V lastValues[kSolverRows];
    V lastOfPivotRow{};
    if (partial) {
        for (int i = 0; i < rows; ++i)
            Load(lastValues[i], matrix[i] + last);
        Load(lastOfPivotRow, matrix[p] + last);
    }
    for (int v = 0; v < whole; v += kPivotVectors<w>)
        PivotBlockOf<w, withCosts>(std::min(kPivotVectors<w>, whole - v), matrix, rows, p, pivot, f, v * w, rowCost,
                                   cost, z);
    if (partial) {
        const V divided = lastOfPivotRow / pivot;
        Store(matrix[p] + last, divided);
        V sum{};
        for (int i = 0; i < rows; ++i) {
            const V updated = i == p ? divided : lastValues[i] - f[i] * divided;
            if (i != p)
                Store(matrix[i] + last, updated);
            if constexpr (withCosts)
                sum += rowCost[i] * updated;
        }
        if constexpr (withCosts) {
            V costs;
            Load(costs, cost + last);
            Store(z + last, sum - costs);
        }
    }
}

// How many vectors of columns a tableau may have for ShortPivot: its divided
// pivot row, the row being done and, with the costs, the sums all stay in
// registers.
template <int w>
constexpr int kShortPivotVectors = w == 8 ? 4 : 3;

// The pivot (with the costs, and the next pass's reduced costs) of a
// tableau of w <= columns <= k w, in one pass over the rows without the
// blocks and the separate last vector of PivotWith, whose set-up is most of
// the work on the few rows and columns of a tiny LP. The vectors lie at 0,
// w, ..., (k - 2) w and the last at columns - w, overlapping the one before
// it where the columns do not fill k vectors. Each row is read whole, its
// multiplier f = row[q] included, before any of it is written, so the
// overlapped lanes are computed twice from the same values and written
// twice with the same bits. Every lane does PivotWith's operations: the
// divided pivot row, updated = row - f * divided, and the sums from +0.0
// over the rows in ascending order, the pivot row adding its divided row.
template <int w, int k, bool withCosts>
VADRO_ALWAYS_INLINE void ShortPivot(TableauRows matrix, int rows, int columns, int p, int q, const double cost[],
                                    const int basis[], double z[])
{
    using V = typename Lanes<w>::Vector;
    const int last = columns - w;
    double* pivotRow = matrix[p];
    const double pivot = pivotRow[q];
    V divided[k];
    for (int v = 0; v < k - 1; ++v)
        Load(divided[v], pivotRow + v * w);
    Load(divided[k - 1], pivotRow + last);
    for (int v = 0; v < k; ++v)
        divided[v] /= pivot;
    for (int v = 0; v < k - 1; ++v)
        Store(pivotRow + v * w, divided[v]);
    Store(pivotRow + last, divided[k - 1]);
    V sum[withCosts ? k : 1] = {};
    for (int i = 0; i < rows; ++i) {
        if (i == p) {
            if constexpr (withCosts) {
                const double c = cost[q];
                for (int v = 0; v < k; ++v)
                    sum[v] += c * divided[v];
            }
            continue;
        }
        double* row = matrix[i];
        const double f = row[q];
        V x[k];
        for (int v = 0; v < k - 1; ++v)
            Load(x[v], row + v * w);
        Load(x[k - 1], row + last);
        for (int v = 0; v < k; ++v)
            x[v] -= f * divided[v];
        for (int v = 0; v < k - 1; ++v)
            Store(row + v * w, x[v]);
        Store(row + last, x[k - 1]);
        if constexpr (withCosts) {
            const double c = cost[basis[i]];
            for (int v = 0; v < k; ++v)
                sum[v] += c * x[v];
        }
    }
    if constexpr (withCosts) {
        V costs[k];
        for (int v = 0; v < k - 1; ++v)
            Load(costs[v], cost + v * w);
        Load(costs[k - 1], cost + last);
        for (int v = 0; v < k - 1; ++v)
            Store(z + v * w, sum[v] - costs[v]);
        Store(z + last, sum[k - 1] - costs[k - 1]);
    }
}

// ShortPivot for the k that columns need, w <= columns <= kShortPivotVectors<w> w.
template <int w, bool withCosts, int k = 1>
VADRO_ALWAYS_INLINE void ShortPivotOf(TableauRows matrix, int rows, int columns, int p, int q, const double cost[],
                                      const int basis[], double z[])
{
    if (columns <= k * w)
        ShortPivot<w, k, withCosts>(matrix, rows, columns, p, q, cost, basis, z);
    else if constexpr (k < kShortPivotVectors<w>)
        ShortPivotOf<w, withCosts, k + 1>(matrix, rows, columns, p, q, cost, basis, z);
}

// Vectors of w lanes, or of w / 2 lanes for fewer than w columns.
template <int w>
VADRO_ALWAYS_INLINE void PivotFor(TableauRows matrix, int rows, int columns, int p, int q)
{
    if (columns >= w && columns <= kShortPivotVectors<w> * w)
        ShortPivotOf<w, false>(matrix, rows, columns, p, q, nullptr, nullptr, nullptr);
    else if (columns >= w)
        PivotWith<w, false>(matrix, rows, columns, p, q, nullptr, nullptr, nullptr);
    else if constexpr (w > 2)
        PivotFor<w / 2>(matrix, rows, columns, p, q);
    else
        ScalarPivot(matrix, rows, columns, p, q);
}

// The pivot and the next pass's reduced costs in one pass over the tableau,
// for up to kShortPivotVectors<w> vectors of columns (vectors of w / 2
// lanes, and so on down, for fewer than w columns).
template <int w>
VADRO_ALWAYS_INLINE void ShortPivotAndReducedCostsFor(TableauRows matrix, int rows, int columns, int p, int q,
                                                      const double cost[], const int basis[], double z[])
{
    if (columns < w) {
        if constexpr (w > 2)
            ShortPivotAndReducedCostsFor<w / 2>(matrix, rows, columns, p, q, cost, basis, z);
        else
            ScalarPivotAndReducedCosts(matrix, rows, columns, p, q, cost, basis, z);
        return;
    }
    ShortPivotOf<w, true>(matrix, rows, columns, p, q, cost, basis, z);
}

// ... and for more columns, block by block (PivotWith).
template <int w>
VADRO_ALWAYS_INLINE void WidePivotAndReducedCostsFor(TableauRows matrix, int rows, int columns, int p, int q,
                                                     const double cost[], const int basis[], double z[])
{
    double rowCost[kSolverRows];
    for (int i = 0; i < rows; ++i)
        rowCost[i] = cost[i == p ? q : basis[i]];
    PivotWith<w, true>(matrix, rows, columns, p, q, rowCost, cost, z);
}

// How many vectors of sums one pass over the rows keeps in registers: 16 of
// the 32 AVX-512 registers, 8 of the 16 AVX2 ones, 6 of the 16 SSE2 ones.
template <int w>
constexpr int kSumVectors = w == 8 ? 16 : w == 4 ? 8 : 6;

// z over k vectors of columns, at j0, j0 + w, ..., j0 + (k - 2) w and at
// last, in one pass over the rows: each sum stays in a register while the
// rows are added in ascending order; then the column's cost is subtracted.
// Each sum is a chain of dependent additions, so the more sums side by side,
// the fewer cycles each addition waits.
template <int w, int k>
VADRO_ALWAYS_INLINE void ReducedCostBlock(const double rowCost[], ConstTableauRows matrix, int rows,
                                          const double cost[], int j0, int last, double z[])
{
    using V = typename Lanes<w>::Vector;
    V sum[k] = {}; // +0.0, where the scalar sums start
    for (int i = 0; i < rows; ++i) {
        const double c = rowCost[i];
        const double* row = matrix[i];
        V x[k];
        for (int v = 0; v < k - 1; ++v)
            Load(x[v], row + j0 + v * w);
        Load(x[k - 1], row + last);
        for (int v = 0; v < k; ++v)
            sum[v] += c * x[v];
    }
    V costs[k];
    for (int v = 0; v < k - 1; ++v)
        Load(costs[v], cost + j0 + v * w);
    Load(costs[k - 1], cost + last);
    for (int v = 0; v < k - 1; ++v)
        Store(z + j0 + v * w, sum[v] - costs[v]);
    Store(z + last, sum[k - 1] - costs[k - 1]);
}

// ReducedCostBlock for k = count, 1 <= count <= kSumVectors<w>.
template <int w, int k = 1>
VADRO_ALWAYS_INLINE void ReducedCostBlockOf(int count, const double rowCost[], ConstTableauRows matrix,
                                            int rows, const double cost[], int j0, int last, double z[])
{
    if (count == k)
        ReducedCostBlock<w, k>(rowCost, matrix, rows, cost, j0, last, z);
    else if constexpr (k < kSumVectors<w>)
        ReducedCostBlockOf<w, k + 1>(count, rowCost, matrix, rows, cost, j0, last, z);
}

// The columns in vectors of w (the last one ending at the last column), in
// as few passes over the rows as the registers allow, of equal size.
template <int w>
VADRO_ALWAYS_INLINE void ReducedCostsWith(const double rowCost[], ConstTableauRows matrix, int rows,
                                          const double cost[], int columns, double z[])
{
    int vectors = (columns + w - 1) / w;
    int passes = (vectors + kSumVectors<w> - 1) / kSumVectors<w>;
    for (int j0 = 0; vectors > 0; --passes) {
        const int k = (vectors + passes - 1) / passes;
        const int last = std::min(j0 + (k - 1) * w, columns - w);
        ReducedCostBlockOf<w>(k, rowCost, matrix, rows, cost, j0, last, z);
        j0 += k * w;
        vectors -= k;
    }
}

// How many vectors of columns ShortReducedCosts sums side by side.
template <int w>
constexpr int kShortSumVectors = 4;

// ReducedCostBlock over all the columns of a tableau of w <= columns <= k w
// (j0 = 0, last = columns - w), each row's cost read where it is added: on
// a tiny tableau the copy of the row costs first, and the passes'
// arithmetic of ReducedCostsWith, are much of the work. The same operations
// in the same order, so the same bits.
template <int w, int k>
VADRO_ALWAYS_INLINE void ShortReducedCosts(const double cost[], ConstTableauRows matrix, const int basis[],
                                           int columns, int rows, double z[])
{
    using V = typename Lanes<w>::Vector;
    const int last = columns - w;
    V sum[k] = {}; // +0.0, where the scalar sums start
    for (int i = 0; i < rows; ++i) {
        const double c = cost[basis[i]];
        const double* row = matrix[i];
        V x[k];
        for (int v = 0; v < k - 1; ++v)
            Load(x[v], row + v * w);
        Load(x[k - 1], row + last);
        for (int v = 0; v < k; ++v)
            sum[v] += c * x[v];
    }
    V costs[k];
    for (int v = 0; v < k - 1; ++v)
        Load(costs[v], cost + v * w);
    Load(costs[k - 1], cost + last);
    for (int v = 0; v < k - 1; ++v)
        Store(z + v * w, sum[v] - costs[v]);
    Store(z + last, sum[k - 1] - costs[k - 1]);
}

// ShortReducedCosts for the k that columns need, w <= columns <= kShortSumVectors<w> w.
template <int w, int k = 1>
VADRO_ALWAYS_INLINE void ShortReducedCostsOf(const double cost[], ConstTableauRows matrix, const int basis[],
                                             int columns, int rows, double z[])
{
    if (columns <= k * w)
        ShortReducedCosts<w, k>(cost, matrix, basis, columns, rows, z);
    else if constexpr (k < kShortSumVectors<w>)
        ShortReducedCostsOf<w, k + 1>(cost, matrix, basis, columns, rows, z);
}

// The reduced costs of 2 <= columns <= kShortSumVectors<w> w columns, in
// vectors of w lanes (of fewer for fewer than w columns, as ReducedCostsFor
// has them).
template <int w>
VADRO_ALWAYS_INLINE void ShortReducedCostsFor(const double cost[], ConstTableauRows matrix, const int basis[],
                                              int columns, int rows, double z[])
{
    if constexpr (w > 2)
        if (columns < w) {
            ShortReducedCostsFor<w / 2>(cost, matrix, basis, columns, rows, z);
            return;
        }
    ShortReducedCostsOf<w>(cost, matrix, basis, columns, rows, z);
}

template <int w>
VADRO_ALWAYS_INLINE void ReducedCostsFor(const double cost[], ConstTableauRows matrix, const int basis[],
                                         int columns, int rows, double z[])
{
    if (columns < 2) {
        ScalarReducedCosts(cost, matrix, basis, columns, rows, z);
        return;
    }
    double rowCost[kSolverRows];
    for (int i = 0; i < rows; ++i)
        rowCost[i] = cost[basis[i]];
    if (columns >= w)
        ReducedCostsWith<w>(rowCost, matrix, rows, cost, columns, z);
    else if (columns >= 4 && w > 4)
        ReducedCostsWith<4>(rowCost, matrix, rows, cost, columns, z);
    else
        ReducedCostsWith<2>(rowCost, matrix, rows, cost, columns, z);
}

// The smallest value first, in vectors: two running minima of w lanes side
// by side instead of one chain of dependent comparisons. NaN entries never
// pass "<" and z[0] is not NaN, so the minima never become NaN; which of
// -0.0 and 0.0 is kept does not matter, since the search that follows
// compares with ==. That search gives the first index holding the value.
template <int w>
VADRO_ALWAYS_INLINE int FirstSmallestFor(const double z[], int count)
{
    using V = typename Lanes<w>::Vector;
    if (!(z[0] == z[0]) || count < w)
        return ScalarFirstSmallest(z, count); // a NaN at 0 is never replaced
    V a = V{} + z[0];
    V b = a;
    int j = 0;
    for (; j + 2 * w <= count; j += 2 * w) {
        V x, y;
        Load(x, z + j);
        Load(y, z + j + w);
        a = x < a ? x : a;
        b = y < b ? y : b;
    }
    for (; j + w <= count; j += w) {
        V x;
        Load(x, z + j);
        a = x < a ? x : a;
    }
    if (j < count) {
        V x;
        Load(x, z + count - w);
        a = x < a ? x : a;
    }
    a = b < a ? b : a;
    double best = a[0];
    for (int l = 1; l < w; ++l)
        best = a[l] < best ? a[l] : best;
    int q = 0;
    while (!(z[q] == best))
        ++q;
    return q;
}

// chosen = x >= floor ? a : b, lane by lane (false for NaN), in each
// instruction set's own comparison: GCC turns a vector comparison that no
// minimum or blend stands for into scalar code. Not forced inline: the
// intrinsics may be inlined only into code of their instruction set, which
// RatiosFor becomes once inlined into a version.
#ifdef VADRO_X86_VERSIONS
template <int w>
void AtLeast(const typename Lanes<w>::Vector& x, const typename Lanes<w>::Vector& floor,
             const typename Lanes<w>::Vector& a, const typename Lanes<w>::Vector& b,
             typename Lanes<w>::Vector& chosen);

template <>
VADRO_TARGET("avx512f") inline void AtLeast<8>(const Lanes<8>::Vector& x, const Lanes<8>::Vector& floor,
                                              const Lanes<8>::Vector& a, const Lanes<8>::Vector& b,
                                              Lanes<8>::Vector& chosen)
{
    chosen = _mm512_mask_blend_pd(_mm512_cmp_pd_mask(x, floor, _CMP_GE_OS), b, a);
}

template <>
VADRO_TARGET("avx2") inline void AtLeast<4>(const Lanes<4>::Vector& x, const Lanes<4>::Vector& floor,
                                           const Lanes<4>::Vector& a, const Lanes<4>::Vector& b,
                                           Lanes<4>::Vector& chosen)
{
    chosen = _mm256_blendv_pd(b, a, _mm256_cmp_pd(x, floor, _CMP_GE_OS));
}

template <>
inline void AtLeast<2>(const Lanes<2>::Vector& x, const Lanes<2>::Vector& floor, const Lanes<2>::Vector& a,
                       const Lanes<2>::Vector& b, Lanes<2>::Vector& chosen)
{
    const __m128d taken = _mm_cmpge_pd(x, floor);
    chosen = _mm_or_pd(_mm_and_pd(taken, a), _mm_andnot_pd(taken, b));
}
#else
template <int w>
VADRO_ALWAYS_INLINE void AtLeast(const typename Lanes<w>::Vector& x, const typename Lanes<w>::Vector& floor,
                                 const typename Lanes<w>::Vector& a, const typename Lanes<w>::Vector& b,
                                 typename Lanes<w>::Vector& chosen)
{
    for (int l = 0; l < w; ++l)
        chosen[l] = x[l] >= floor[l] ? a[l] : b[l];
}
#endif

// ScalarRatios w rows at a time: each lane does the row's own comparisons
// and division, so every ratio has the scalar loop's bits. The rows that do
// not fill a vector end with one over the last w rows, which writes the
// overlapped rows' ratios again (rows >= w). One division per row, one
// after the other, took a fifth of a 5 x 30 x 30 solve that ran after other
// work (as the bench's interleaved runs do); w at a time it is a few percent.
template <int w>
VADRO_ALWAYS_INLINE void RatiosFor(const double column[], const double rhs[], int rows, double smallest,
                                   double ratios[])
{
    using V = typename Lanes<w>::Vector;
    const V floor = V{} + smallest;
    const V one = V{} + 1.0;
    const V zero{};
    const V none = V{} + kNoPart;
    for (int i = 0; i < rows; i += w) {
        const int at = i + w <= rows ? i : rows - w;
        V entries, sides, divisor, kept, taken;
        Load(entries, column + at);
        Load(sides, rhs + at);
        AtLeast<w>(entries, floor, entries, one, divisor);
        const V ratio = sides / divisor;
        AtLeast<w>(ratio, zero, ratio, none, kept);
        AtLeast<w>(entries, floor, kept, none, taken);
        Store(ratios + at, taken);
    }
}

template <int w>
VADRO_ALWAYS_INLINE int SmallestRatioRowFor(const double column[], const double rhs[], int rows, double smallest)
{
    if (rows < w)
        return ScalarSmallestRatioRow(column, rhs, rows, smallest);
    double ratios[kSolverRows];
    ratios[0] = kNoPart; // RatiosFor writes it too; GCC cannot tell that its loop runs
    RatiosFor<w>(column, rhs, rows, smallest, ratios);
    return FirstSmallestFor<w>(ratios, rows);
}

// How many vectors of a row ApplyPivotsToRowFor keeps in registers while the
// pending pivots pass over them.
template <int w>
constexpr int kApplyVectors = w == 8 ? 8 : 4;

// k vectors of row i from j0, through every pending pivot in order.
template <int w, int k>
VADRO_ALWAYS_INLINE void ApplyPivotsBlock(double* row, int i, int j0, int count, const int rowOf[],
                                          ConstTableauRows pivotRows, ConstTableauRows multipliers)
{
    using V = typename Lanes<w>::Vector;
    V x[k];
    for (int v = 0; v < k; ++v)
        Load(x[v], row + j0 + v * w);
    for (int p = 0; p < count; ++p) {
        const double* pivotRow = pivotRows[p] + j0;
        if (i == rowOf[p]) {
            for (int v = 0; v < k; ++v)
                Load(x[v], pivotRow + v * w);
            continue;
        }
        const double f = multipliers[p][i];
        for (int v = 0; v < k; ++v) {
            V y;
            Load(y, pivotRow + v * w);
            x[v] -= f * y;
        }
    }
    for (int v = 0; v < k; ++v)
        Store(row + j0 + v * w, x[v]);
}

template <int w, int k = 1>
VADRO_ALWAYS_INLINE void ApplyPivotsBlockOf(int vectors, double* row, int i, int j0, int count, const int rowOf[],
                                            ConstTableauRows pivotRows, ConstTableauRows multipliers)
{
    if (vectors == k)
        ApplyPivotsBlock<w, k>(row, i, j0, count, rowOf, pivotRows, multipliers);
    else if constexpr (k < kApplyVectors<w>)
        ApplyPivotsBlockOf<w, k + 1>(vectors, row, i, j0, count, rowOf, pivotRows, multipliers);
}

// The whole vectors of the row, then its last w columns, which overlap them
// and are done from the values they had before (read first), so that the
// overlapped lanes receive the same bits twice.
template <int w>
VADRO_ALWAYS_INLINE void ApplyPivotsToRowFor(double* row, int i, int columns, int count, const int rowOf[],
                                             ConstTableauRows pivotRows, ConstTableauRows multipliers)
{
    using V = typename Lanes<w>::Vector;
    if (columns < w) {
        ScalarApplyPivotsToRow(row, i, columns, count, rowOf, pivotRows, multipliers);
        return;
    }
    const int whole = columns / w;
    const int last = columns - w;
    const bool partial = whole * w != columns;
    V tail{};
    if (partial)
        Load(tail, row + last);
    for (int v = 0; v < whole; v += kApplyVectors<w>)
        ApplyPivotsBlockOf<w>(std::min(kApplyVectors<w>, whole - v), row, i, v * w, count, rowOf, pivotRows,
                              multipliers);
    if (!partial)
        return;
    for (int p = 0; p < count; ++p) {
        V y;
        Load(y, pivotRows[p] + last);
        if (i == rowOf[p])
            tail = y;
        else
            tail -= multipliers[p][i] * y;
    }
    Store(row + last, tail);
}

template <int w>
VADRO_ALWAYS_INLINE void ApplyPivotsFor(TableauRows matrix, int rows, int columns, int count, const int rowOf[],
                                        ConstTableauRows pivotRows, ConstTableauRows multipliers, int lastRows)
{
    for (int i = 0; i < rows; ++i)
        ApplyPivotsToRowFor<w>(matrix[i], i, columns, i < lastRows || i == rowOf[count - 1] ? count : count - 1,
                               rowOf, pivotRows, multipliers);
}

// The versions, one per instruction set with its width. (Vectors wider than
// the instruction set's registers would be split by GCC into poor code.)
// The pivot with its reduced costs and the reduced costs alone each have
// their short path and their blocked one in functions of their own, which
// a choice below jumps to: inlined together, the blocked path's arrays of a
// row count's length gave every call on a tiny tableau a frame of tens of
// kilobytes, aligned for the vectors, and the short path's saved registers
// would be saved on every call of the blocked one.
void BaselinePivot(TableauRows matrix, int rows, int columns, int p, int q)
{
    PivotFor<2>(matrix, rows, columns, p, q);
}

int BaselineFirstSmallest(const double z[], int count)
{
    return FirstSmallestFor<2>(z, count);
}

int BaselineSmallestRatioRow(const double column[], const double rhs[], int rows, double smallest)
{
    return SmallestRatioRowFor<2>(column, rhs, rows, smallest);
}

VADRO_OWN_FUNCTION void BaselineWideReducedCosts(const double cost[], ConstTableauRows matrix, const int basis[],
                                                 int columns, int rows, double z[])
{
    ReducedCostsFor<2>(cost, matrix, basis, columns, rows, z);
}

VADRO_OWN_FUNCTION void BaselineShortReducedCosts(const double cost[], ConstTableauRows matrix, const int basis[],
                                                  int columns, int rows, double z[])
{
    ShortReducedCostsFor<2>(cost, matrix, basis, columns, rows, z);
}

VADRO_OWN_FUNCTION void BaselineWidePivotAndReducedCosts(TableauRows matrix, int rows, int columns, int p, int q,
                                                         const double cost[], const int basis[], double z[])
{
    WidePivotAndReducedCostsFor<2>(matrix, rows, columns, p, q, cost, basis, z);
}

VADRO_OWN_FUNCTION void BaselineShortPivotAndReducedCosts(TableauRows matrix, int rows, int columns, int p, int q,
                                                          const double cost[], const int basis[], double z[])
{
    ShortPivotAndReducedCostsFor<2>(matrix, rows, columns, p, q, cost, basis, z);
}

void BaselineApplyPivots(TableauRows matrix, int rows, int columns, int count, const int rowOf[],
                         ConstTableauRows pivotRows, ConstTableauRows multipliers, int lastRows)
{
    ApplyPivotsFor<2>(matrix, rows, columns, count, rowOf, pivotRows, multipliers, lastRows);
}

void BaselineApplyPivotsToRow(double* row, int i, int columns, int count, const int rowOf[],
                              ConstTableauRows pivotRows, ConstTableauRows multipliers)
{
    ApplyPivotsToRowFor<2>(row, i, columns, count, rowOf, pivotRows, multipliers);
}

#ifdef VADRO_X86_VERSIONS
VADRO_TARGET("avx2")
void Avx2ApplyPivots(TableauRows matrix, int rows, int columns, int count, const int rowOf[],
                     ConstTableauRows pivotRows, ConstTableauRows multipliers, int lastRows)
{
    ApplyPivotsFor<4>(matrix, rows, columns, count, rowOf, pivotRows, multipliers, lastRows);
}

VADRO_TARGET("avx2")
void Avx2ApplyPivotsToRow(double* row, int i, int columns, int count, const int rowOf[],
                          ConstTableauRows pivotRows, ConstTableauRows multipliers)
{
    ApplyPivotsToRowFor<4>(row, i, columns, count, rowOf, pivotRows, multipliers);
}

VADRO_TARGET("avx512f")
void Avx512ApplyPivots(TableauRows matrix, int rows, int columns, int count, const int rowOf[],
                       ConstTableauRows pivotRows, ConstTableauRows multipliers, int lastRows)
{
    ApplyPivotsFor<8>(matrix, rows, columns, count, rowOf, pivotRows, multipliers, lastRows);
}

VADRO_TARGET("avx512f")
void Avx512ApplyPivotsToRow(double* row, int i, int columns, int count, const int rowOf[],
                            ConstTableauRows pivotRows, ConstTableauRows multipliers)
{
    ApplyPivotsToRowFor<8>(row, i, columns, count, rowOf, pivotRows, multipliers);
}

VADRO_TARGET("avx2")
void Avx2Pivot(TableauRows matrix, int rows, int columns, int p, int q)
{
    PivotFor<4>(matrix, rows, columns, p, q);
}

VADRO_TARGET("avx2")
int Avx2FirstSmallest(const double z[], int count)
{
    return FirstSmallestFor<4>(z, count);
}

VADRO_TARGET("avx2")
int Avx2SmallestRatioRow(const double column[], const double rhs[], int rows, double smallest)
{
    return SmallestRatioRowFor<4>(column, rhs, rows, smallest);
}

VADRO_TARGET("avx2")
VADRO_OWN_FUNCTION void Avx2WideReducedCosts(const double cost[], ConstTableauRows matrix, const int basis[],
                                             int columns, int rows, double z[])
{
    ReducedCostsFor<4>(cost, matrix, basis, columns, rows, z);
}

VADRO_TARGET("avx2")
VADRO_OWN_FUNCTION void Avx2ShortReducedCosts(const double cost[], ConstTableauRows matrix, const int basis[],
                                              int columns, int rows, double z[])
{
    ShortReducedCostsFor<4>(cost, matrix, basis, columns, rows, z);
}

VADRO_TARGET("avx2")
VADRO_OWN_FUNCTION void Avx2WidePivotAndReducedCosts(TableauRows matrix, int rows, int columns, int p, int q,
                                                     const double cost[], const int basis[], double z[])
{
    WidePivotAndReducedCostsFor<4>(matrix, rows, columns, p, q, cost, basis, z);
}

VADRO_TARGET("avx2")
VADRO_OWN_FUNCTION void Avx2ShortPivotAndReducedCosts(TableauRows matrix, int rows, int columns, int p, int q,
                                                      const double cost[], const int basis[], double z[])
{
    ShortPivotAndReducedCostsFor<4>(matrix, rows, columns, p, q, cost, basis, z);
}

VADRO_TARGET("avx512f")
void Avx512Pivot(TableauRows matrix, int rows, int columns, int p, int q)
{
    PivotFor<8>(matrix, rows, columns, p, q);
}

VADRO_TARGET("avx512f")
int Avx512FirstSmallest(const double z[], int count)
{
    return FirstSmallestFor<8>(z, count);
}

VADRO_TARGET("avx512f")
int Avx512SmallestRatioRow(const double column[], const double rhs[], int rows, double smallest)
{
    return SmallestRatioRowFor<8>(column, rhs, rows, smallest);
}

VADRO_TARGET("avx512f")
VADRO_OWN_FUNCTION void Avx512WideReducedCosts(const double cost[], ConstTableauRows matrix, const int basis[],
                                               int columns, int rows, double z[])
{
    ReducedCostsFor<8>(cost, matrix, basis, columns, rows, z);
}

VADRO_TARGET("avx512f")
VADRO_OWN_FUNCTION void Avx512ShortReducedCosts(const double cost[], ConstTableauRows matrix, const int basis[],
                                                int columns, int rows, double z[])
{
    ShortReducedCostsFor<8>(cost, matrix, basis, columns, rows, z);
}

VADRO_TARGET("avx512f")
VADRO_OWN_FUNCTION void Avx512WidePivotAndReducedCosts(TableauRows matrix, int rows, int columns, int p, int q,
                                                       const double cost[], const int basis[], double z[])
{
    WidePivotAndReducedCostsFor<8>(matrix, rows, columns, p, q, cost, basis, z);
}

VADRO_TARGET("avx512f")
VADRO_OWN_FUNCTION void Avx512ShortPivotAndReducedCosts(TableauRows matrix, int rows, int columns, int p, int q,
                                                        const double cost[], const int basis[], double z[])
{
    ShortPivotAndReducedCostsFor<8>(matrix, rows, columns, p, q, cost, basis, z);
}

#endif

// A version's reduced costs, and its pivot with them, choose between its
// short path and its blocked one, each a function of its own compiled for
// the version's instruction set; the choice itself needs none, and jumps.
using ReducedCostsPath = void (*)(const double[], ConstTableauRows, const int[], int, int, double[]);
using PivotAndReducedCostsPath = void (*)(TableauRows, int, int, int, int, const double[], const int[], double[]);

template <int w, ReducedCostsPath shortPath, ReducedCostsPath widePath>
void ReducedCostsChoosing(const double cost[], ConstTableauRows matrix, const int basis[], int columns, int rows,
                          double z[])
{
    if (columns >= 2 && columns <= kShortSumVectors<w> * w)
        shortPath(cost, matrix, basis, columns, rows, z);
    else
        widePath(cost, matrix, basis, columns, rows, z);
}

template <int w, PivotAndReducedCostsPath shortPath, PivotAndReducedCostsPath widePath>
void PivotAndReducedCostsChoosing(TableauRows matrix, int rows, int columns, int p, int q, const double cost[],
                                  const int basis[], double z[])
{
    if (columns <= kShortPivotVectors<w> * w)
        shortPath(matrix, rows, columns, p, q, cost, basis, z);
    else
        widePath(matrix, rows, columns, p, q, cost, basis, z);
}

constexpr ReducedCostsPath BaselineReducedCosts =
    ReducedCostsChoosing<2, BaselineShortReducedCosts, BaselineWideReducedCosts>;
constexpr PivotAndReducedCostsPath BaselinePivotAndReducedCosts =
    PivotAndReducedCostsChoosing<2, BaselineShortPivotAndReducedCosts, BaselineWidePivotAndReducedCosts>;
#ifdef VADRO_X86_VERSIONS
constexpr ReducedCostsPath Avx2ReducedCosts = ReducedCostsChoosing<4, Avx2ShortReducedCosts, Avx2WideReducedCosts>;
constexpr PivotAndReducedCostsPath Avx2PivotAndReducedCosts =
    PivotAndReducedCostsChoosing<4, Avx2ShortPivotAndReducedCosts, Avx2WidePivotAndReducedCosts>;
constexpr ReducedCostsPath Avx512ReducedCosts =
    ReducedCostsChoosing<8, Avx512ShortReducedCosts, Avx512WideReducedCosts>;
constexpr PivotAndReducedCostsPath Avx512PivotAndReducedCosts =
    PivotAndReducedCostsChoosing<8, Avx512ShortPivotAndReducedCosts, Avx512WidePivotAndReducedCosts>;
#endif

struct Version {
    const char* name;
    void (*pivot)(TableauRows, int, int, int, int);
    void (*reducedCosts)(const double[], ConstTableauRows, const int[], int, int, double[]);
    int (*firstSmallest)(const double[], int);
    void (*pivotAndReducedCosts)(TableauRows, int, int, int, int, const double[], const int[], double[]);
    void (*applyPivots)(TableauRows, int, int, int, const int[], ConstTableauRows, ConstTableauRows, int);
    void (*applyPivotsToRow)(double*, int, int, int, const int[], ConstTableauRows, ConstTableauRows);
    int (*smallestRatioRow)(const double[], const double[], int, double);
};

// Narrowest first.
constexpr Version kVersions[] = {
    {"scalar", ScalarPivot, ScalarReducedCosts, ScalarFirstSmallest, ScalarPivotAndReducedCosts, ScalarApplyPivots,
     ScalarApplyPivotsToRow, ScalarSmallestRatioRow},
#ifdef VADRO_X86_VERSIONS
    {"x86-64", BaselinePivot, BaselineReducedCosts, BaselineFirstSmallest, BaselinePivotAndReducedCosts,
     BaselineApplyPivots, BaselineApplyPivotsToRow, BaselineSmallestRatioRow},
    {"avx2", Avx2Pivot, Avx2ReducedCosts, Avx2FirstSmallest, Avx2PivotAndReducedCosts, Avx2ApplyPivots,
     Avx2ApplyPivotsToRow, Avx2SmallestRatioRow},
    {"avx512f", Avx512Pivot, Avx512ReducedCosts, Avx512FirstSmallest, Avx512PivotAndReducedCosts,
     Avx512ApplyPivots, Avx512ApplyPivotsToRow, Avx512SmallestRatioRow},
#else
    {"portable", BaselinePivot, BaselineReducedCosts, BaselineFirstSmallest, BaselinePivotAndReducedCosts,
     BaselineApplyPivots, BaselineApplyPivotsToRow, BaselineSmallestRatioRow},
#endif
};

bool Runs(const Version& version)
{
#ifdef VADRO_X86_VERSIONS
    __builtin_cpu_init();
    const std::string_view name = version.name;
    if (name == "avx512f")
        return __builtin_cpu_supports("avx512f");
    if (name == "avx2")
        return __builtin_cpu_supports("avx2");
#endif
    (void)version;
    return true;
}

const Version& Widest()
{
    static const Version& widest = [] () -> const Version& {
        for (int v = static_cast<int>(std::size(kVersions)) - 1; v > 0; --v)
            if (Runs(kVersions[v]))
                return kVersions[v];
        return kVersions[0];
    }();
    return widest;
}

[[gnu::noinline]] const Version& ChooseWidest();

// The version in use until the first call: each of its functions chooses
// the widest version and then calls its own function again, to run there.
constexpr Version kFirstCall = {
    "first call",
    [](TableauRows matrix, int rows, int columns, int p, int q) {
        ChooseWidest();
        Pivot(matrix, rows, columns, p, q);
    },
    [](const double cost[], ConstTableauRows matrix, const int basis[], int columns, int rows, double z[]) {
        ChooseWidest();
        ReducedCosts(cost, matrix, basis, columns, rows, z);
    },
    [](const double z[], int count) {
        ChooseWidest();
        return FirstSmallest(z, count);
    },
    [](TableauRows matrix, int rows, int columns, int p, int q, const double cost[], const int basis[], double z[]) {
        ChooseWidest();
        PivotAndReducedCosts(matrix, rows, columns, p, q, cost, basis, z);
    },
    [](TableauRows matrix, int rows, int columns, int count, const int rowOf[], ConstTableauRows pivotRows,
       ConstTableauRows multipliers, int lastRows) {
        ChooseWidest();
        ApplyPivots(matrix, rows, columns, count, rowOf, pivotRows, multipliers, lastRows);
    },
    [](double* row, int i, int columns, int count, const int rowOf[], ConstTableauRows pivotRows,
       ConstTableauRows multipliers) {
        ChooseWidest();
        ApplyPivotsToRow(row, i, columns, count, rowOf, pivotRows, multipliers);
    },
    [](const double column[], const double rhs[], int rows, double smallest) {
        ChooseWidest();
        return SmallestRatioRow(column, rhs, rows, smallest);
    },
};

// The version in use, kFirstCall until the first call chooses the widest:
// so a call is a load and a jump, with no test for a version not yet
// chosen (which, with its call out of line, made every call save and
// restore registers and arguments around it, on tableaux so small that the
// jump is much of the work).
std::atomic<const Version*> g_version{&kFirstCall};

// The first call's choice, kept out of line: inlined, its static guard made
// every call save and restore registers.
[[gnu::noinline]] const Version& ChooseWidest()
{
    const Version* expected = &kFirstCall;
    g_version.compare_exchange_strong(expected, &Widest(), std::memory_order_relaxed);
    return *g_version.load(std::memory_order_relaxed);
}

// The version the loops run in (kFirstCall before the first call).
const Version& Running()
{
    return *g_version.load(std::memory_order_relaxed);
}

// The version chosen, choosing it if no call has yet.
const Version& Current()
{
    const Version* version = g_version.load(std::memory_order_relaxed);
    return version != &kFirstCall ? *version : ChooseWidest();
}

} // namespace

void Pivot(TableauRows matrix, int rows, int columns, int p, int q)
{
    Running().pivot(matrix, rows, columns, p, q);
}

void ReducedCosts(const double cost[kSolverCols], ConstTableauRows matrix,
                  const int basis[kSolverRows], int columns, int rows, double z[kSolverCols])
{
    Running().reducedCosts(cost, matrix, basis, columns, rows, z);
}

int FirstSmallest(const double z[], int count)
{
    return Running().firstSmallest(z, count);
}

int SmallestRatioRow(const double column[], const double rhs[], int rows, double smallest)
{
    return Running().smallestRatioRow(column, rhs, rows, smallest);
}

void PivotAndReducedCosts(TableauRows matrix, int rows, int columns, int p, int q,
                          const double cost[kSolverCols], const int basis[kSolverRows], double z[kSolverCols])
{
    Running().pivotAndReducedCosts(matrix, rows, columns, p, q, cost, basis, z);
}

void ApplyPivots(TableauRows matrix, int rows, int columns, int count, const int rowOf[],
                 ConstTableauRows pivotRows, ConstTableauRows multipliers, int lastRows)
{
    if (count > 0)
        Running().applyPivots(matrix, rows, columns, count, rowOf, pivotRows, multipliers, lastRows);
}

void ApplyPivotsToRow(double* row, int i, int columns, int count, const int rowOf[], ConstTableauRows pivotRows,
                      ConstTableauRows multipliers)
{
    if (count > 0)
        Running().applyPivotsToRow(row, i, columns, count, rowOf, pivotRows, multipliers);
}

std::vector<const char*> AvailableVersions()
{
    std::vector<const char*> names;
    for (const Version& version : kVersions)
        if (Runs(version))
            names.push_back(version.name);
    return names;
}

bool UseVersion(std::string_view name)
{
    for (const Version& version : kVersions)
        if (name == version.name && Runs(version)) {
            g_version.store(&version, std::memory_order_relaxed);
            return true;
        }
    return false;
}

void UseWidest()
{
    g_version.store(&Widest(), std::memory_order_relaxed);
}

const char* CurrentVersion()
{
    return Current().name;
}

const char* WidestVersion()
{
    return Widest().name;
}

} // namespace kernels
