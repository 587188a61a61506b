#pragma once
// Pivots held back from the tableau, so that several are applied to it in
// one pass over its rows.
//
// A pivot of the dense tableau changes every entry, and on a tableau larger
// than the processor's caches each one costs a full read and write of it
// from memory. The simplex needs only two things of the tableau between
// pivots: the entering column (for the ratio test) and the leaving row
// (for the next pivot and the reduced costs). Both can be had from the
// tableau as it was plus the pivots not yet applied, in O(rows x pending)
// and O(columns x pending). So up to kBatch pivots are recorded, each with
// its multipliers (the entering column as it was just before it) and its
// divided pivot row, and then applied together (kernels::ApplyPivots): every
// entry goes through the same operations in the same order as under one
// pivot after the other, so the tableau ends with the same bits, at a
// kBatch-th of the memory traffic.
#include "solver/TableauRows.h"

class DeferredPivots {
public:
    static constexpr int kBatch = 16;

    // For a tableau of rows x columns; nothing pending.
    void Start(int rows, int columns);
    int Pending() const { return m_count; }
    bool Full() const { return m_count == kBatch; }
    // Column q of the tableau as the pending pivots leave it, into column[i]
    // for i < rows.
    void ReadColumn(ConstTableauRows matrix, int q, double column[]) const;
    // Records the pivot on (p, q), given column (column q as ReadColumn
    // gives it, before this pivot). Returns row p after the pivot (divided
    // by its entry in column q), valid until the next Add or Apply.
    const double* Add(ConstTableauRows matrix, int p, int q, const double column[]);
    // Applies every pending pivot to the tableau, the last one only to the
    // rows below lastRows and its own row (as kernels::Pivot with rows =
    // lastRows); nothing is pending afterwards.
    void Apply(TableauRows matrix, int lastRows);
    void Apply(TableauRows matrix) { Apply(matrix, m_rows); }

private:
    int m_rows = 0;
    int m_columns = 0;
    int m_count = 0;
    int m_rowOf[kBatch] = {};
    RowBlock m_pivotRows;   // kBatch x columns: pivot k's divided row
    RowBlock m_multipliers; // kBatch x rows: column q of pivot k, as it was just before it
};
