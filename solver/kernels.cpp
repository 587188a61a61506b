// The wide and scalar forms of the tableau loops.
//
// The wide form is written once with GCC vector types (8 or 4 doubles) and
// compiled by target_clones into one version per instruction set; the
// program's loader picks the version the CPU runs best (AVX-512, else AVX2,
// else baseline SSE2) once, at start-up. Each lane of a vector operation is
// one IEEE operation on doubles, exactly the one the scalar loop does for
// that column, so only the number of columns done per instruction differs.
//
// Column counts that are not a multiple of the vector width end with one
// vector over the last columns, overlapping the columns already done. The
// overlapped lanes are computed again from the same inputs (the elimination
// reads its last vector before the row is changed and stores it last), so
// they receive the same bits a second time.
#include "solver/kernels.h"

#include <atomic>

#if defined(__x86_64__) && defined(__linux__) && defined(__has_attribute)
#if __has_attribute(target_clones)
#define VADRO_WIDE_CLONES __attribute__((target_clones("avx512f", "avx2", "default")))
#endif
#endif
#ifndef VADRO_WIDE_CLONES
#define VADRO_WIDE_CLONES
#endif

// Inlined into each clone, so that they are compiled for its instruction set.
#define VADRO_ALWAYS_INLINE inline __attribute__((always_inline))

namespace kernels {
namespace {

// w doubles side by side, at the alignment of a double so that a vector can
// be read from and written to any column of a row; may_alias, since vectors
// view double arrays. (A member type keeps these attributes through the
// templates below, a template argument would not.)
template <int w>
struct Lanes;
template <>
struct Lanes<8> {
    using Vector = double __attribute__((vector_size(64), aligned(8), may_alias));
};
template <>
struct Lanes<4> {
    using Vector = double __attribute__((vector_size(32), aligned(8), may_alias));
};

std::atomic<Form> g_form{Form::kWide};

template <int w>
VADRO_ALWAYS_INLINE const typename Lanes<w>::Vector& At(const double* p)
{
    return *reinterpret_cast<const typename Lanes<w>::Vector*>(p);
}

template <int w>
VADRO_ALWAYS_INLINE typename Lanes<w>::Vector& At(double* p)
{
    return *reinterpret_cast<typename Lanes<w>::Vector*>(p);
}

// ---------------------------------------------------------------- scalar form

void ScalarEliminateColumn(double matrix[][kSolverCols], int rows, int columns, int p, int q)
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

void ScalarReducedCosts(const double cost[], const double matrix[][kSolverCols], const int basis[], int columns,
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

// ---------------------------------------------------------------- wide form

// row[j] - f * pivotRow[j] over columns [0, columns) with vectors of w lanes,
// columns >= w.
template <int w>
VADRO_ALWAYS_INLINE void SubtractMultipleWith(double* row, const double* pivotRow, double f, int columns)
{
    using V = typename Lanes<w>::Vector;
    const int last = columns - w;
    const V lastValue = At<w>(row + last) - f * At<w>(pivotRow + last);
    int j = 0;
    for (; j + 4 * w <= columns; j += 4 * w) {
        const V a = At<w>(row + j) - f * At<w>(pivotRow + j);
        const V b = At<w>(row + j + w) - f * At<w>(pivotRow + j + w);
        const V c = At<w>(row + j + 2 * w) - f * At<w>(pivotRow + j + 2 * w);
        const V d = At<w>(row + j + 3 * w) - f * At<w>(pivotRow + j + 3 * w);
        At<w>(row + j) = a;
        At<w>(row + j + w) = b;
        At<w>(row + j + 2 * w) = c;
        At<w>(row + j + 3 * w) = d;
    }
    for (; j + w <= columns; j += w)
        At<w>(row + j) = At<w>(row + j) - f * At<w>(pivotRow + j);
    At<w>(row + last) = lastValue;
}

template <int w>
VADRO_ALWAYS_INLINE void EliminateColumnWith(double matrix[][kSolverCols], int rows, int columns, int p, int q)
{
    const double* pivotRow = matrix[p];
    for (int i = 0; i < rows; ++i)
        if (i != p)
            SubtractMultipleWith<w>(matrix[i], pivotRow, matrix[i][q], columns);
}

VADRO_WIDE_CLONES
void WideEliminateColumn(double matrix[][kSolverCols], int rows, int columns, int p, int q)
{
    if (columns >= 8)
        EliminateColumnWith<8>(matrix, rows, columns, p, q);
    else if (columns >= 4)
        EliminateColumnWith<4>(matrix, rows, columns, p, q);
    else
        ScalarEliminateColumn(matrix, rows, columns, p, q);
}

template <int w>
VADRO_ALWAYS_INLINE void DivideRowWith(double* row, double pivot, int columns)
{
    using V = typename Lanes<w>::Vector;
    const int last = columns - w;
    const V lastValue = At<w>(row + last) / pivot;
    for (int j = 0; j + w <= columns; j += w)
        At<w>(row + j) = At<w>(row + j) / pivot;
    At<w>(row + last) = lastValue;
}

VADRO_WIDE_CLONES
void WideDivideRow(double* row, double pivot, int columns)
{
    if (columns >= 8)
        DivideRowWith<8>(row, pivot, columns);
    else if (columns >= 4)
        DivideRowWith<4>(row, pivot, columns);
    else
        for (int j = 0; j < columns; ++j)
            row[j] /= pivot;
}

// z over the k vectors of columns from j0: the row sums are kept in registers
// while the rows are added in ascending order, then the column's cost is
// subtracted.
template <int w, int k>
VADRO_ALWAYS_INLINE void ReducedCostBlock(const double rowCost[], const double matrix[][kSolverCols], int rows,
                                          const double cost[], int j0, double z[])
{
    using V = typename Lanes<w>::Vector;
    V sum[k] = {}; // +0.0, where the scalar sums start
    for (int i = 0; i < rows; ++i)
        for (int v = 0; v < k; ++v)
            sum[v] += rowCost[i] * At<w>(matrix[i] + j0 + v * w);
    for (int v = 0; v < k; ++v)
        At<w>(z + j0 + v * w) = sum[v] - At<w>(cost + j0 + v * w);
}

template <int w>
VADRO_ALWAYS_INLINE void ReducedCostsWith(const double rowCost[], const double matrix[][kSolverCols], int rows,
                                          const double cost[], int columns, double z[])
{
    int j = 0;
    for (; j + 4 * w <= columns; j += 4 * w)
        ReducedCostBlock<w, 4>(rowCost, matrix, rows, cost, j, z);
    for (; j + w <= columns; j += w)
        ReducedCostBlock<w, 1>(rowCost, matrix, rows, cost, j, z);
    if (j < columns)
        ReducedCostBlock<w, 1>(rowCost, matrix, rows, cost, columns - w, z);
}

VADRO_WIDE_CLONES
void WideReducedCosts(const double cost[], const double matrix[][kSolverCols], const int basis[], int columns,
                      int rows, double z[])
{
    double rowCost[kSolverRows];
    for (int i = 0; i < rows; ++i)
        rowCost[i] = cost[basis[i]];
    if (columns >= 8)
        ReducedCostsWith<8>(rowCost, matrix, rows, cost, columns, z);
    else if (columns >= 4)
        ReducedCostsWith<4>(rowCost, matrix, rows, cost, columns, z);
    else
        ScalarReducedCosts(cost, matrix, basis, columns, rows, z);
}

bool Scalar()
{
    return g_form.load(std::memory_order_relaxed) == Form::kScalar;
}

} // namespace

void EliminateColumn(double matrix[kSolverRows][kSolverCols], int rows, int columns, int p, int q)
{
    if (Scalar())
        ScalarEliminateColumn(matrix, rows, columns, p, q);
    else
        WideEliminateColumn(matrix, rows, columns, p, q);
}

void DivideRow(double* row, double pivot, int columns)
{
    if (Scalar())
        ScalarDivideRow(row, pivot, columns);
    else
        WideDivideRow(row, pivot, columns);
}

void ReducedCosts(const double cost[kSolverCols], const double matrix[kSolverRows][kSolverCols],
                  const int basis[kSolverRows], int columns, int rows, double z[kSolverCols])
{
    if (Scalar())
        ScalarReducedCosts(cost, matrix, basis, columns, rows, z);
    else
        WideReducedCosts(cost, matrix, basis, columns, rows, z);
}

void UseForm(Form form)
{
    g_form.store(form, std::memory_order_relaxed);
}

Form CurrentForm()
{
    return g_form.load(std::memory_order_relaxed);
}

const char* WideTarget()
{
#if defined(__x86_64__) && defined(__linux__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f"))
        return "avx512f";
    if (__builtin_cpu_supports("avx2"))
        return "avx2";
    return "x86-64";
#else
    return "portable";
#endif
}

} // namespace kernels
