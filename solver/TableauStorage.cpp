// The storage of a tableau and of the solver's input block, sized to the
// problem at hand.
#include <algorithm>
#include <iterator>

#include "solver/SolverRecords.h"

// Keeps a tableau's raw pointers aimed at the vectors that own its entries, and zeroes the part of
// the solver's records that a given problem size uses. Copying and Reserve may move those vectors,
// so both end in PointAtStorage; a new tableau has null pointers until one of them runs. The Clear
// functions clamp their counts to the fixed arrays before filling them.
LpTableau::LpTableau() : dCost(nullptr), dB(nullptr), nRowType(nullptr), nCols(0), nRows(0), nBasis(nullptr) {}

LpTableau::LpTableau(const LpTableau& other) : LpTableau()
{
    *this = other;
}

LpTableau& LpTableau::operator=(const LpTableau& other)
{
    if (this == &other)
        return *this;
    dA = other.dA;
    m_cost = other.m_cost;
    m_rhs = other.m_rhs;
    m_rowType = other.m_rowType;
    m_basis = other.m_basis;
    nCols = other.nCols;
    nRows = other.nRows;
    bRowsRecur = other.bRowsRecur;
    // Copying the other tableau's pointers instead would leave this one writing into the other's
    // vectors.
    PointAtStorage();
    return *this;
}

void LpTableau::Reserve(int rows, int problemColumns)
{
    rows = std::max(rows, 0);
    const int columns = std::max(problemColumns, 0) + 2 * rows;
    // A narrower problem reshapes too, so the stride follows the current width: 3 rows and 4
    // problem columns make 4 + 2 x 3 = 10 columns, a stride of 16. Growing past the block's
    // capacity allocates without copying the old entries.
    if (dA.Rows() < rows || dA.Stride() != RoundUpToVector(std::max(columns, 1)))
        dA.Shape(rows, columns);
    // Vectors never shrink here, and resize carries their existing entries over.
    const auto grow = [](auto& v, int size) {
        if (static_cast<int>(v.size()) < size)
            v.resize(static_cast<std::size_t>(size));
    };
    grow(m_cost, columns);
    grow(m_rhs, rows);
    grow(m_rowType, rows);
    grow(m_basis, rows);
    PointAtStorage();
}

bool LpTableau::Holds(int rows, int columns) const
{
    // The stride may exceed the columns reserved, so the cost vector's size is checked as well.
    return rows <= dA.Rows() && rows <= static_cast<int>(m_rhs.size()) && columns <= dA.Stride() &&
           columns <= static_cast<int>(m_cost.size());
}

std::size_t LpTableau::CapacityBytes() const
{
    return dA.CapacityBytes() + m_cost.capacity() * sizeof(double) + m_rhs.capacity() * sizeof(double) +
           (m_rowType.capacity() + m_basis.capacity()) * sizeof(int);
}

void LpTableau::PointAtStorage()
{
    dCost = m_cost.data();
    dB = m_rhs.data();
    nRowType = m_rowType.data();
    nBasis = m_basis.data();
}

void SolverInput::Clear(int constraintCount, int variableCount)
{
    std::fill(std::begin(nSense), std::end(nSense), 0);
    nObjCount = nVarCount = nConCount = nMode = 0;
    const int columns = std::clamp(variableCount, 0, kResultCols);
    for (auto& prices : dC)
        std::fill_n(prices, columns, 0.0);
    const int rows = std::clamp(2 * constraintCount, 0, kSolverRows);
    dA.ShapeZeroed(rows, std::max(variableCount, 1));
    std::fill_n(bound, rows, ConBound{0.0, 0.0});
    std::fill_n(nRelation, rows, 0);
    std::fill(std::begin(dOD), std::end(dOD), 0.0);
    std::fill(std::begin(dW), std::end(dW), 0.0);
}

void SolverResult::Clear(int objectiveCount, int variableCount, int constraintCount)
{
    nVarCount = nObjCount = nConCount = 0;
    const int columns = ObjXColumns(variableCount, constraintCount);
    for (int l = 0; l < std::clamp(objectiveCount, 0, kSolverObjectives); ++l)
        std::fill_n(dObjX[l], columns, 0.0);
    std::fill(std::begin(range), std::end(range), ObjRange{0.0, 0.0});
    dSatisfaction = 0.0;
    std::fill(std::begin(nStatus), std::end(nStatus), 0);
    // The extra entry is lambda, which follows the variables.
    std::fill_n(dX, std::clamp(variableCount + 1, 0, kResultCols), 0.0);
    std::fill(std::begin(dZ), std::end(dZ), 0.0);
    std::fill_n(dConValue, std::clamp(2 * constraintCount, 0, kSolverRows), 0.0);
}
