/*
 * Stores the matrix as separately allocated rows and sends every change of storage through
 * Reallocate, which keeps the overlapping elements but leaves new ones unset. SetSize and Resize
 * do the zeroing afterwards, while assignment copies over every element. Element access checks its
 * indices against the current shape first.
 */
#include "solver/Matrix.h"

#include <algorithm>
#include <cstring>

#include "solver/Alert.h"

CMatrix::CMatrix(unsigned rows, unsigned cols)
{
    Reallocate(rows, cols);
}

CMatrix::~CMatrix()
{
    for (unsigned i = 0; i < m_nAllocRows; ++i)
        delete[] m_ppRows[i];
    delete[] m_ppRows;
}

CMatrix& CMatrix::operator=(const CMatrix& other)
{
    if (this == &other)
        return *this;
    if (m_nRows != other.m_nRows || m_nCols != other.m_nCols)
        Reallocate(other.m_nRows, other.m_nCols);
    for (unsigned i = 0; i < other.m_nRows; ++i)
        if (other.m_nCols)
            std::memcpy(m_ppRows[i], other.m_ppRows[i], other.m_nCols * sizeof(double));
    return *this;
}

double& CMatrix::operator()(unsigned row, unsigned col)
{
    if (row >= m_nRows || col >= m_nCols) {
        vadro::ShowAlert("CMatrix::operator():Index out of range");
        // Cleared on each bad access, because a caller may have written through the reference an
        // earlier one returned.
        m_dSpare = 0.0;
        return m_dSpare;
    }
    return m_ppRows[row][col];
}

double CMatrix::operator()(unsigned row, unsigned col) const
{
    if (row >= m_nRows || col >= m_nCols) {
        vadro::ShowAlert("CMatrix::operator():Index out of range");
        return 0.0;
    }
    return m_ppRows[row][col];
}

void CMatrix::ReadRow(unsigned row, unsigned count, double* to) const
{
    // A count of 3 on a row of 2 columns fails this test, so the loop below copies two elements
    // and shows one message for the third.
    if (row < m_nRows && count <= m_nCols) {
        std::copy_n(m_ppRows[row], count, to);
        return;
    }
    for (unsigned col = 0; col < count; ++col)
        to[col] = (*this)(row, col);
}

void CMatrix::Reallocate(unsigned rows, unsigned cols)
{
    if (m_ppRows && rows == m_nAllocRows && cols == m_nAllocCols) {
        m_nRows = m_nAllocRows;
        m_nCols = m_nAllocCols;
        return;
    }
    // Allocate everything first, so an allocation failure leaves this matrix whole.
    double** newRows = new double*[rows]();
    try {
        for (unsigned i = 0; i < rows; ++i)
            newRows[i] = new double[cols];
    } catch (...) {
        // The array of row pointers was zeroed when created, so rows not yet reached are null and
        // deleting them does nothing.
        for (unsigned i = 0; i < rows; ++i)
            delete[] newRows[i];
        delete[] newRows;
        throw;
    }
    const unsigned keepRows = std::min(m_nRows, rows);
    const unsigned keepCols = std::min(m_nCols, cols);
    for (unsigned i = 0; i < keepRows; ++i)
        if (keepCols)
            std::memcpy(newRows[i], m_ppRows[i], keepCols * sizeof(double));
    for (unsigned i = 0; i < m_nAllocRows; ++i)
        delete[] m_ppRows[i];
    delete[] m_ppRows;
    m_ppRows = newRows;
    m_nRows = m_nAllocRows = rows;
    m_nCols = m_nAllocCols = cols;
}

void CMatrix::SetSize(unsigned rows, unsigned cols)
{
    // Read before Reallocate, which overwrites both counts.
    const unsigned oldRows = m_nRows;
    const unsigned oldCols = m_nCols;
    if (rows != m_nAllocRows || cols != m_nAllocCols)
        Reallocate(rows, cols);
    // Growing 2 x 2 to 3 x 4 clears row 2 here, then columns 2 and 3 of all three rows below;
    // shrinking clears nothing.
    for (unsigned i = oldRows; i < rows; ++i)
        std::fill_n(m_ppRows[i], cols, 0.0);
    if (cols > oldCols)
        for (unsigned i = 0; i < rows; ++i)
            std::fill(m_ppRows[i] + oldCols, m_ppRows[i] + cols, 0.0);
}

void CMatrix::Resize(const unsigned& rows, const unsigned& cols)
{
    if (rows != m_nRows || cols != m_nCols)
        Reallocate(rows, cols);
    Zero();
}

void CMatrix::Zero()
{
    for (unsigned i = 0; i < m_nRows; ++i)
        std::fill_n(m_ppRows[i], m_nCols, 0.0);
}
