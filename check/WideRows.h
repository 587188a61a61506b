#pragma once
// Two row loops of the checks behind every answer, in vector registers:
// the elimination step of the dense solve that gives an LP's dual values
// (LpSolution.cpp) and the column sums of the dual rows (LpCertificate.cpp).
//
// Like the engine's loops (kernels.h), each is compiled for AVX-512, AVX2 and
// baseline x86-64 and chosen by the CPU at the first call, and each lane does
// exactly the IEEE operation the plain loop does for that index (no FMA: the
// build keeps -ffp-contract=off), so the results are the plain loop's bits.
#include <cmath>

namespace wide_rows {

// row[j] = row[j] - f * pivotRow[j] for j < count. The rows do not overlap.
void SubtractMultiple(double* row, const double* pivotRow, double f, int count);

// AddProducts in vector registers, for any count.
void AddProductsWide(double* sum, double* terms, double y, const double* row, int count);

// sum[j] = sum[j] + y * row[j] and terms[j] = terms[j] + |y * row[j]| for
// j < count. The three arrays do not overlap. A row too short to fill a
// vector is done here, in the caller: called row by row, the wide loop would
// cost more than the few products it does.
// Rows shorter than this fill no vector of the widest loops.
constexpr int kNarrowColumns = 8;

inline void AddProducts(double* sum, double* terms, double y, const double* row, int count)
{
    if (count >= kNarrowColumns) {
        AddProductsWide(sum, terms, y, row, count);
        return;
    }
    for (int j = 0; j < count; ++j) {
        const double product = y * row[j];
        sum[j] += product;
        terms[j] += std::fabs(product);
    }
}

// RowProducts for rows of any length, four rows side by side.
void RowProductsBlocked(const double* first, int rows, const double* x, int n, double* sum, double* terms);

// RowProducts one row after the other.
inline void RowProductsOneByOne(const double* first, int rows, const double* x, int n, double* sum, double* terms)
{
    for (int i = 0; i < rows; ++i, first += n) {
        double s = 0.0, t = 0.0;
        for (int j = 0; j < n; ++j) {
            const double p = first[j] * x[j];
            s += p;
            t += std::fabs(p);
        }
        sum[i] = s;
        terms[i] = t;
    }
}

// For the rows i < rows of n entries from first (row i at first + i n):
// sum[i] = a_i0 x_0 + a_i1 x_1 + ... and terms[i] = |a_i0 x_0| + ..., each
// added from +0.0 in column order. A row's sum is one chain of additions,
// each waiting on the one before; four rows side by side keep four chains
// going at once, each with the bits the row alone would give. Rows too short
// for that to pay are done here, in the caller, one after the other.
inline void RowProducts(const double* first, int rows, const double* x, int n, double* sum, double* terms)
{
    if (n >= kNarrowColumns)
        RowProductsBlocked(first, rows, x, n, sum, terms);
    else
        RowProductsOneByOne(first, rows, x, n, sum, terms);
}

} // namespace wide_rows
