/*
 * Replays the recorded pivots on single columns and rows and leaves the matrix itself unchanged
 * until Apply. After Start, each pivot takes a ReadColumn and then an Add; Apply must come once
 * kBatch are pending, because Add does not check for room.
 */
#include "solver/DeferredPivots.h"

#include <algorithm>

#include "solver/kernels.h"

void DeferredPivots::Start(int rows, int columns)
{
    m_rows = rows;
    m_columns = columns;
    m_count = 0;
    m_pivotRows.Shape(kBatch, columns);
    m_multipliers.Shape(kBatch, rows);
}

// The same operations, entry by entry and in the same order, as the pending
// pivots would have done on column q (kernels::Pivot).
void DeferredPivots::ReadColumn(ConstTableauRows matrix, int q, double column[]) const
{
    for (int i = 0; i < m_rows; ++i)
        column[i] = matrix[i][q];
    for (int k = 0; k < m_count; ++k) {
        const double* f = m_multipliers[k];
        const double g = m_pivotRows[k][q];
        // The pivot row takes the divided entry g itself. Elsewhere an entry 5 with multiplier 2
        // and g = 3 becomes 5 - 2 * 3 = -1.
        for (int i = 0; i < m_rows; ++i)
            column[i] = i == m_rowOf[k] ? g : column[i] - f[i] * g;
    }
}

const double* DeferredPivots::Add(ConstTableauRows matrix, int p, int q, const double column[])
{
    double* row = m_pivotRows[m_count];
    // The row in the matrix is out of date while pivots are pending, so they are replayed on the
    // copy before its pivot entry is read.
    std::copy_n(matrix[p], m_columns, row);
    kernels::ApplyPivotsToRow(row, p, m_columns, m_count, m_rowOf, m_pivotRows, m_multipliers);
    const double pivot = row[q];
    for (int j = 0; j < m_columns; ++j)
        row[j] /= pivot;
    std::copy_n(column, m_rows, m_multipliers[m_count]);
    m_rowOf[m_count++] = p;
    return row;
}

void DeferredPivots::Apply(TableauRows matrix, int lastRows)
{
    kernels::ApplyPivots(matrix, m_rows, m_columns, m_count, m_rowOf, m_pivotRows, m_multipliers, lastRows);
    m_count = 0;
}
