#pragma once
// CMatrix: a resizable dense matrix of doubles with range-checked element access.
//
// Storage is one heap block per row (m_ppRows[i] holds the m_nAllocCols doubles
// of row i). After construction and after every reshaping operation
// m_nAllocRows == m_nRows and m_nAllocCols == m_nCols.
//
// Reshaping rules:
//   SetSize(r, c)  new shape; elements inside both the old and the new shape
//                  keep their values, every other element is 0.0.
//   Resize(r, c)   new shape; every element 0.0.
//   Zero()         every element of the current shape 0.0.
//   operator=      takes the other matrix's shape and a copy of its elements.
// Element access outside the shape (row >= rows or col >= cols, compared as
// unsigned) shows "CMatrix::operator():Index out of range" through ShowAlert
// and returns a reference to a spare element: nothing outside the storage is
// ever read or written.

class CMatrix {
public:
    CMatrix(unsigned rows, unsigned cols);
    virtual ~CMatrix();
    CMatrix(const CMatrix&) = delete; // copies are made with assignment
    CMatrix& operator=(const CMatrix& other);

    double& operator()(unsigned row, unsigned col);
    double operator()(unsigned row, unsigned col) const;
    // Elements (row, 0) .. (row, count - 1) into to[0 .. count), as count
    // reads through operator() give them (each one outside the shape shows
    // the message and reads 0.0), with one range check for a row inside it.
    void ReadRow(unsigned row, unsigned count, double* to) const;
    // The storage of row's first count elements, where they lie inside the
    // shape; nullptr where not (nothing is shown: the caller reads the row
    // through ReadRow or operator() instead).
    const double* RowInShape(unsigned row, unsigned count) const
    {
        return row < m_nRows && count <= m_nCols ? m_ppRows[row] : nullptr;
    }

    void Reallocate(unsigned rows, unsigned cols);
    void SetSize(unsigned rows, unsigned cols);
    void Resize(const unsigned& rows, const unsigned& cols);
    void Zero();

    unsigned GetRows() const { return m_nRows; }
    unsigned GetCols() const { return m_nCols; }

private:
    double** m_ppRows = nullptr;
    unsigned m_nAllocCols = 0;
    unsigned m_nAllocRows = 0;
    unsigned m_nCols = 0;
    unsigned m_nRows = 0;
    double m_dSpare = 0.0; // target of an out-of-range access
};
