#pragma once
// The solver's records and its tableau: the capacities (solve.h explains
// them), the status codes, SolverInput, SolverResult and LpTableau, and
// whether a problem record fits them. solve.h declares CSolve over these.
// The checks of an answer and the exact re-solve (check/) need the records
// but not CSolve, which calls them: they include this header, not solve.h.
#include <cstddef>
#include <vector>

#include "input/ProblemRecord.h"
#include "solver/TableauRows.h"

constexpr int kSolverObjectives = 5;
constexpr int kSolverRows = kMaxObjectives + 2 * kMaxConstraints; // the most rows a tableau can use
constexpr int kSolverColumnsNeeded = kMaxVariables + 1 + 2 * kSolverRows; // the most columns a tableau can use
constexpr int kSolverCols = RoundUpToVector(kSolverColumnsNeeded);
// Room for the variables and the satisfaction column of any record, and at
// least the 168 columns every solve filled before larger problems came, so
// that a problem within the input dialog's limits leaves the same entries.
constexpr int kResultCols = RoundUpToVector(kMaxVariables + 1) > 168 ? RoundUpToVector(kMaxVariables + 1) : 168;
constexpr int kMaxPasses = 400;
constexpr double kTolerance = 1e-14;

// The largest tableau a problem within the input dialog's limits can make:
// 5 objective rows plus 30 constraints split in two, and 31 + 2 x 65 columns.
constexpr int kDialogTableauRows = kMaxObjectives + 2 * kDialogMaxConstraints;
constexpr int kDialogTableauColumns = kDialogMaxVariables + 1 + 2 * kDialogTableauRows;

// The passes one phase may take: kMaxPasses for every tableau a problem
// within the input dialog's limits can make (so those solve as they always
// have), and 8 more for each row or column beyond, since the pivots a
// simplex needs grow with the rows and columns.
constexpr int PassLimit(int rows, int columns)
{
    const int beyond = rows + columns - (kDialogTableauRows + kDialogTableauColumns);
    return beyond > 0 ? kMaxPasses + 8 * beyond : kMaxPasses;
}

// Whether a tableau of rows x columns (the standard form's columns included)
// lies beyond any a problem within the input dialog's limits can make: the
// engine then applies its pivots in batches and judges rounding against the
// size of each pivot's steps (simplex.cpp).
constexpr bool TableauIsLarge(int rows, int columns)
{
    return rows > kDialogTableauRows || columns > kDialogTableauColumns;
}
static_assert(kSolverObjectives == kMaxObjectives, "one result entry per objective the record holds");
static_assert(kSolverRows == kMaxObjectives + 2 * kMaxConstraints,
              "every constraint split into two rows, plus one row per objective");
static_assert(kSolverColumnsNeeded == kMaxVariables + 1 + 2 * kSolverRows,
              "the variables and the satisfaction column, plus a slack and an artificial column per row");
static_assert(kResultCols >= kMaxVariables + 1, "a result holds the variables and the satisfaction column");
static_assert(PassLimit(kDialogTableauRows, kDialogTableauColumns) == kMaxPasses);

enum SolveStatus { kStatusOptimal = 0, kStatusInfeasible = 1, kStatusUnbounded = 2, kStatusRedundant = 3 };

struct ConBound {
    double dB; // right-hand side B
    double dD; // stretch value D
};

struct ObjRange {
    double dWorst;   // the objective's worst value
    double dStretch; // its stretch factor
};

// Both records are sized for the largest problem a file can hold, some
// 72 KB together; a solve reads only what its counts reach, so only that is
// cleared: on a small problem clearing the whole records took a fifth of
// the solve. Entries beyond hold whatever the memory held.
struct SolverInput {
    // Shapes dA for a record of constraintCount x variableCount (every row
    // split once) and zeroes every entry a solve of that size reads: the
    // counts, the senses, the weights and stretch coefficients, every
    // objective's first variableCount prices, and 2 x constraintCount rows
    // of bounds, relations and coefficients.
    void Clear(int constraintCount, int variableCount);

    int nSense[kSolverObjectives];
    int nObjCount;
    int nVarCount;
    double dC[kSolverObjectives][kResultCols];
    int nConCount;
    RowBlock dA; // rows in use x nVarCount
    ConBound bound[kSolverRows];
    int nRelation[kSolverRows];
    int nMode;
    double dOD[kSolverObjectives];
    double dW[kSolverObjectives];
};

struct SolverResult {
    // Zeroes every entry a solve of that size writes or the report reads:
    // the counts, the statuses, the ranges, lambda and the objective values,
    // the first ObjXColumns entries of each of the first objectiveCount rows
    // of dObjX, the first variableCount + 1 entries of dX (the variables and
    // lambda) and the first 2 x constraintCount of dConValue (every row
    // split once).
    void Clear(int objectiveCount, int variableCount, int constraintCount);
    // The columns of dObjX a solve of that size can write: an objective
    // alone has its variables, at most one slack or surplus column per
    // constraint and one artificial column per constraint, which stays
    // basic in a row dropped as dependent. Zeroing whole rows of kResultCols
    // instead took a tenth of a small solve.
    static constexpr int ObjXColumns(int variableCount, int constraintCount)
    {
        const int columns = variableCount + 2 * constraintCount;
        return columns < 0 ? 0 : columns > kResultCols ? kResultCols : columns;
    }

    int nVarCount;
    int nObjCount;
    int nConCount;
    double dObjX[kSolverObjectives][kResultCols]; // each objective alone: x, then as many tableau columns as fit
    ObjRange range[kSolverObjectives];
    double dSatisfaction;
    int nStatus[kSolverObjectives + 1];
    double dX[kResultCols];
    double dZ[kSolverObjectives];
    double dConValue[kSolverRows];
};

// One LP in dense tableau form. Columns: the problem's own columns, then one
// slack or surplus column per "≤"/"≥" row, then one artificial column per row
// that needs one. All indices count from 0.
//
// The arrays are sized by Reserve (BuildTableau calls it; whoever fills a
// tableau by hand calls it first). The pointers stay valid until the next
// Reserve that has to grow them; entries not yet written hold anything.
struct LpTableau {
    LpTableau();
    LpTableau(const LpTableau& other);
    LpTableau& operator=(const LpTableau& other);

    // Room for rows rows and, before the standard form, problemColumns
    // columns: with a slack or surplus and an artificial column per row,
    // problemColumns + 2 x rows in all. Keeps dCost, dB, nRowType and nBasis;
    // dA keeps its entries only when its stride stays the same.
    void Reserve(int rows, int problemColumns);
    // Whether rows rows of columns columns fit in what Reserve made room for.
    bool Holds(int rows, int columns) const;
    // The bytes this tableau holds.
    std::size_t CapacityBytes() const;

    double* dCost;   // cost of column j (maximised)
    RowBlock dA;     // coefficient of column j in row i
    double* dB;      // right-hand side / value of the basic column of row i
    int* nRowType;   // 0 "≤", 1 equality, 2 "≥"
    int nCols;
    int nRows;
    int* nBasis;     // basic column of row i
    // Whether an LP of the same rows may come next (every objective alone
    // has the same rows), so that the end of its phase 1 is worth a copy
    // for that LP to start from. BuildTableau sets it; a tableau filled by
    // hand keeps it true.
    bool bRowsRecur = true;

private:
    void PointAtStorage();
    std::vector<double> m_cost;
    std::vector<double> m_rhs;
    std::vector<int> m_rowType;
    std::vector<int> m_basis;
};

// Whether the record's counts, codes and matrix shapes lie within what the
// solver accepts; on false, *why (if given) names what is wrong
// (CSolve::FitsCapacity).
bool RecordFitsSolver(const CProblemRecord& problem, const char** why = nullptr);
