// The wide and scalar forms of the tableau loops.
//
// The wide form is written once, as templates over the vector width w, with
// GCC vector types of w doubles, and compiled three times under GCC target
// attributes: for AVX-512 with w = 8, for AVX2 with w = 4 and for baseline
// x86-64 (SSE2) with w = 2. The widest version the CPU runs is chosen at the
// first call; any other can be chosen by name, so that each can be checked
// against the scalar form on one machine. Each lane of a vector operation is one IEEE operation on
// doubles, exactly the one the scalar loop does for that column, so only the
// number of columns done per instruction differs.
//
// Column counts that are not a multiple of the vector width end with one
// vector over the last columns, overlapping the columns already done. The
// overlapped lanes are computed again from the same inputs (the elimination
// reads its last vector before the row is changed and stores it last), so
// they receive the same bits a second time.
#include "solver/kernels.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <string_view>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VADRO_X86_VERSIONS 1
#define VADRO_TARGET(isa) __attribute__((target(isa)))
#else
#define VADRO_TARGET(isa)
#endif

// Inlined into each version, so that they are compiled for its instruction set.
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
template <>
struct Lanes<2> {
    using Vector = double __attribute__((vector_size(16), aligned(8), may_alias));
};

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

// Vectors of w lanes, or of w / 2 lanes for fewer than w columns.
template <int w>
VADRO_ALWAYS_INLINE void EliminateColumnFor(double matrix[][kSolverCols], int rows, int columns, int p, int q)
{
    if (columns >= w)
        EliminateColumnWith<w>(matrix, rows, columns, p, q);
    else if constexpr (w > 2)
        EliminateColumnFor<w / 2>(matrix, rows, columns, p, q);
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

template <int w>
VADRO_ALWAYS_INLINE void DivideRowFor(double* row, double pivot, int columns)
{
    if (columns >= w)
        DivideRowWith<w>(row, pivot, columns);
    else if constexpr (w > 2)
        DivideRowFor<w / 2>(row, pivot, columns);
    else
        ScalarDivideRow(row, pivot, columns);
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
VADRO_ALWAYS_INLINE void ReducedCostBlock(const double rowCost[], const double matrix[][kSolverCols], int rows,
                                          const double cost[], int j0, int last, double z[])
{
    using V = typename Lanes<w>::Vector;
    V sum[k] = {}; // +0.0, where the scalar sums start
    for (int i = 0; i < rows; ++i) {
        const double c = rowCost[i];
        const double* row = matrix[i];
        for (int v = 0; v < k - 1; ++v)
            sum[v] += c * At<w>(row + j0 + v * w);
        sum[k - 1] += c * At<w>(row + last);
    }
    for (int v = 0; v < k - 1; ++v)
        At<w>(z + j0 + v * w) = sum[v] - At<w>(cost + j0 + v * w);
    At<w>(z + last) = sum[k - 1] - At<w>(cost + last);
}

// ReducedCostBlock for k = count, 1 <= count <= kSumVectors<w>.
template <int w, int k = 1>
VADRO_ALWAYS_INLINE void ReducedCostBlockOf(int count, const double rowCost[], const double matrix[][kSolverCols],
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
VADRO_ALWAYS_INLINE void ReducedCostsWith(const double rowCost[], const double matrix[][kSolverCols], int rows,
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

template <int w>
VADRO_ALWAYS_INLINE void ReducedCostsFor(const double cost[], const double matrix[][kSolverCols], const int basis[],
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

// The versions, one per instruction set with its width. (Vectors wider than
// the instruction set's registers would be split by GCC into poor code.)
void BaselineEliminateColumn(double matrix[][kSolverCols], int rows, int columns, int p, int q)
{
    EliminateColumnFor<2>(matrix, rows, columns, p, q);
}

void BaselineDivideRow(double* row, double pivot, int columns)
{
    DivideRowFor<2>(row, pivot, columns);
}

void BaselineReducedCosts(const double cost[], const double matrix[][kSolverCols], const int basis[], int columns,
                          int rows, double z[])
{
    ReducedCostsFor<2>(cost, matrix, basis, columns, rows, z);
}

#ifdef VADRO_X86_VERSIONS
VADRO_TARGET("avx2")
void Avx2EliminateColumn(double matrix[][kSolverCols], int rows, int columns, int p, int q)
{
    EliminateColumnFor<4>(matrix, rows, columns, p, q);
}

VADRO_TARGET("avx2")
void Avx2DivideRow(double* row, double pivot, int columns)
{
    DivideRowFor<4>(row, pivot, columns);
}

VADRO_TARGET("avx2")
void Avx2ReducedCosts(const double cost[], const double matrix[][kSolverCols], const int basis[], int columns,
                      int rows, double z[])
{
    ReducedCostsFor<4>(cost, matrix, basis, columns, rows, z);
}

VADRO_TARGET("avx512f")
void Avx512EliminateColumn(double matrix[][kSolverCols], int rows, int columns, int p, int q)
{
    EliminateColumnFor<8>(matrix, rows, columns, p, q);
}

VADRO_TARGET("avx512f")
void Avx512DivideRow(double* row, double pivot, int columns)
{
    DivideRowFor<8>(row, pivot, columns);
}

VADRO_TARGET("avx512f")
void Avx512ReducedCosts(const double cost[], const double matrix[][kSolverCols], const int basis[], int columns,
                        int rows, double z[])
{
    ReducedCostsFor<8>(cost, matrix, basis, columns, rows, z);
}
#endif

struct Version {
    const char* name;
    void (*eliminateColumn)(double[][kSolverCols], int, int, int, int);
    void (*divideRow)(double*, double, int);
    void (*reducedCosts)(const double[], const double[][kSolverCols], const int[], int, int, double[]);
};

// Narrowest first.
constexpr Version kVersions[] = {
    {"scalar", ScalarEliminateColumn, ScalarDivideRow, ScalarReducedCosts},
#ifdef VADRO_X86_VERSIONS
    {"x86-64", BaselineEliminateColumn, BaselineDivideRow, BaselineReducedCosts},
    {"avx2", Avx2EliminateColumn, Avx2DivideRow, Avx2ReducedCosts},
    {"avx512f", Avx512EliminateColumn, Avx512DivideRow, Avx512ReducedCosts},
#else
    {"portable", BaselineEliminateColumn, BaselineDivideRow, BaselineReducedCosts},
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

// The version in use; nullptr until the first call chooses the widest.
std::atomic<const Version*> g_version{nullptr};

const Version& Current()
{
    const Version* version = g_version.load(std::memory_order_relaxed);
    return version ? *version : Widest();
}

} // namespace

void EliminateColumn(double matrix[kSolverRows][kSolverCols], int rows, int columns, int p, int q)
{
    Current().eliminateColumn(matrix, rows, columns, p, q);
}

void DivideRow(double* row, double pivot, int columns)
{
    Current().divideRow(row, pivot, columns);
}

void ReducedCosts(const double cost[kSolverCols], const double matrix[kSolverRows][kSolverCols],
                  const int basis[kSolverRows], int columns, int rows, double z[kSolverCols])
{
    Current().reducedCosts(cost, matrix, basis, columns, rows, z);
}

int FirstSmallest(const double z[], int count)
{
    if (!(z[0] == z[0]))
        return 0; // a NaN at 0 is never replaced
    // The smallest value: NaN entries never pass "<", and which of -0.0 and
    // 0.0 is kept does not matter, since the search below compares with ==.
    double smallest[4] = {z[0], z[0], z[0], z[0]};
    int j = 1;
    for (; j + 4 <= count; j += 4)
        for (int l = 0; l < 4; ++l)
            smallest[l] = z[j + l] < smallest[l] ? z[j + l] : smallest[l];
    for (; j < count; ++j)
        smallest[0] = z[j] < smallest[0] ? z[j] : smallest[0];
    double best = smallest[0];
    for (int l = 1; l < 4; ++l)
        best = smallest[l] < best ? smallest[l] : best;
    int q = 0;
    while (!(z[q] == best))
        ++q;
    return q;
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
