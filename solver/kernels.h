#pragma once
// The loops that take almost all of a solve's time: the elimination of the
// pivot column from the tableau, the reduced-cost sums and the ratio test.
//
// Each has a plain scalar form and a wide form that is compiled for AVX-512,
// AVX2 and baseline x86-64 and chosen by the CPU at run time. The wide form
// gives bit for bit the results of the scalar form: every lane does the same
// IEEE multiply, subtract, add or divide as the scalar loop (no FMA, the
// build keeps -ffp-contract=off), every z[j] adds its rows in ascending row
// order (the lanes run across columns, never across rows), and no entry is
// skipped.
#include <string_view>
#include <vector>

#include "solver/solve.h"

namespace kernels {

// The elimination step of a pivot on (p, q): row p is divided by its entry
// in column q (read first), row[j] = row[j] / pivot for j < columns; then for
// every row i < rows other than p, with f = matrix[i][q] as it was before the
// pivot: matrix[i][j] = matrix[i][j] - f * matrix[p][j] for j < columns.
void Pivot(TableauRows matrix, int rows, int columns, int p, int q);

// z[j] = ((0.0 + cost[basis[0]] * matrix[0][j]) + cost[basis[1]] * matrix[1][j] + ...
//        + cost[basis[rows-1]] * matrix[rows-1][j]) - cost[j], for j < columns.
void ReducedCosts(const double cost[kSolverCols], ConstTableauRows matrix,
                  const int basis[kSolverRows], int columns, int rows, double z[kSolverCols]);

// Pivot(matrix, rows, columns, p, q), then ReducedCosts(cost, matrix, basis2,
// columns, rows, z) with basis2 the basis after the pivot (basis[p] = q, the
// rest as given), in one pass over the tableau: the same bits as the two
// calls one after the other.
void PivotAndReducedCosts(TableauRows matrix, int rows, int columns, int p, int q,
                          const double cost[kSolverCols], const int basis[kSolverRows], double z[kSolverCols]);

// The lowest j < count with the smallest z[j]: the index that scanning
// upward from q = 0 and replacing q only when z[j] < z[q] gives (so 0 when
// z[0] is NaN, no NaN entry chosen otherwise, the first of equal values,
// -0.0 equal to 0.0). count >= 1.
int FirstSmallest(const double z[], int count);

// The ratio test's choice: FirstSmallest over ratios[i] = rhs[i] / column[i]
// for the rows i < rows with column[i] >= smallest and a ratio >= 0.0, and
// +infinity for every other row (those are divided by 1.0 instead, so that
// no division sees a small or zero entry). rows >= 1.
int SmallestRatioRow(const double column[], const double rhs[], int rows, double smallest);

// Pivots that were decided one after the other but not yet applied to the
// tableau, applied now in one pass over it: for pivot k < count in order,
// row rowOf[k] becomes pivotRows[k] (that row after the pivot, divided by
// its pivot entry), and every other row i subtracts multipliers[k][i] (its
// entry in the pivot column before pivot k) times pivotRows[k]. Each entry
// thus goes through the same IEEE operations in the same order as under
// count calls of Pivot, so it ends with the same bits. Only the rows below
// lastRows and the last pivot's own row take part in the last pivot (a
// pivot that stopped part-way, as Pivot with rows = lastRows).
void ApplyPivots(TableauRows matrix, int rows, int columns, int count, const int rowOf[],
                 ConstTableauRows pivotRows, ConstTableauRows multipliers, int lastRows);
// The same for one row, held apart from the tableau (at row index i).
void ApplyPivotsToRow(double* row, int i, int columns, int count, const int rowOf[], ConstTableauRows pivotRows,
                      ConstTableauRows multipliers);
// The versions of the functions above: "scalar", the plain loops, and
// the wide ones, "x86-64" (SSE2, 2 doubles per instruction), "avx2" (4) and
// "avx512f" (8), each only where the CPU runs it ("portable" instead of these
// three on other processors). The widest one is used unless another is chosen.
// The scalar one stays as the reference that the wide ones are checked against.
std::vector<const char*> AvailableVersions(); // scalar first, widest last
// Uses the named version from now on; false, changing nothing, when this CPU
// has no such version.
bool UseVersion(std::string_view name);
void UseWidest();
const char* CurrentVersion();
const char* WidestVersion();

} // namespace kernels
