#pragma once
// The two loops that take almost all of a solve's time: the elimination of a
// pivot column from a tableau row and the reduced-cost sums.
//
// Each has a plain scalar form and a wide form that GCC compiles for AVX-512,
// AVX2 and baseline x86-64 and picks by the CPU at run time. The wide form
// gives bit for bit the results of the scalar form: every lane does the same
// IEEE multiply, subtract, add or divide as the scalar loop (no FMA, the
// build keeps -ffp-contract=off), every z[j] adds its rows in ascending row
// order (the lanes run across columns, never across rows), and no entry is
// skipped.
#include "solver/solve.h"

namespace kernels {

// For every row i < rows other than p, in ascending order, with f = matrix[i][q]
// as it was before row i is changed:
//   matrix[i][j] = matrix[i][j] - f * matrix[p][j] for j < columns.
void EliminateColumn(double matrix[kSolverRows][kSolverCols], int rows, int columns, int p, int q);

// row[j] = row[j] / pivot for j < columns.
void DivideRow(double* row, double pivot, int columns);

// z[j] = ((0.0 + cost[basis[0]] * matrix[0][j]) + cost[basis[1]] * matrix[1][j] + ...
//        + cost[basis[rows-1]] * matrix[rows-1][j]) - cost[j], for j < columns.
void ReducedCosts(const double cost[kSolverCols], const double matrix[kSolverRows][kSolverCols],
                  const int basis[kSolverRows], int columns, int rows, double z[kSolverCols]);

// Which form the three functions above run. The wide one is the default; the
// scalar one stays as the reference that the wide one is checked against.
enum class Form { kWide, kScalar };
void UseForm(Form form);
Form CurrentForm();

// The instruction set the wide form runs on this CPU: "avx512f", "avx2" or "x86-64"
// (or "portable" where no CPU-specific versions are built).
const char* WideTarget();

} // namespace kernels
