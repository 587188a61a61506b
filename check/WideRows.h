#pragma once
// Two row loops of the checks behind every answer, in vector registers:
// the elimination step of the dense solve that gives an LP's dual values
// (LpSolution.cpp) and the column sums of the dual rows (LpCertificate.cpp).
//
// Like the engine's loops (kernels.h), each is compiled for AVX-512, AVX2 and
// baseline x86-64 and chosen by the CPU at the first call, and each lane does
// exactly the IEEE operation the plain loop does for that index (no FMA: the
// build keeps -ffp-contract=off), so the results are the plain loop's bits.
namespace wide_rows {

// row[j] = row[j] - f * pivotRow[j] for j < count. The rows do not overlap.
void SubtractMultiple(double* row, const double* pivotRow, double f, int count);

// sum[j] = sum[j] + y * row[j] and terms[j] = terms[j] + |y * row[j]| for
// j < count. The three arrays do not overlap.
void AddProducts(double* sum, double* terms, double y, const double* row, int count);

} // namespace wide_rows
