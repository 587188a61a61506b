#pragma once
// Rows of doubles a fixed stride apart, for the tableau and the solver's
// input block. The stride is the row length rounded up to whole vectors of 8
// doubles and the storage starts on a 64-byte line, so every row starts on a
// line and the wide loops (kernels.h) never split a vector across two rows
// needlessly. Nothing reads the entries between a row's end and the stride.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

constexpr int kDoublesPerVector = 8;

constexpr int RoundUpToVector(int columns)
{
    return (columns + kDoublesPerVector - 1) / kDoublesPerVector * kDoublesPerVector;
}

// A view of rows: row i begins at data + i * stride.
template <typename T>
struct RowsView {
    T* data;
    int stride;

    T* operator[](int i) const { return data + static_cast<std::ptrdiff_t>(i) * stride; }
    operator RowsView<const T>() const { return {data, stride}; }
};

using TableauRows = RowsView<double>;
using ConstTableauRows = RowsView<const double>;

// Owns the rows. Shape keeps the storage when it is large enough and grows
// it otherwise; a new shape leaves the entries unspecified unless zeroed.
// Copies copy the rows in use.
class RowBlock {
public:
    RowBlock() = default;
    RowBlock(const RowBlock& other) { *this = other; }
    RowBlock(RowBlock&& other) noexcept { Swap(other); }
    RowBlock& operator=(RowBlock&& other) noexcept
    {
        Swap(other);
        return *this;
    }
    void Swap(RowBlock& other) noexcept
    {
        std::swap(m_data, other.m_data);
        std::swap(m_capacity, other.m_capacity);
        std::swap(m_rows, other.m_rows);
        std::swap(m_stride, other.m_stride);
    }
    RowBlock& operator=(const RowBlock& other)
    {
        if (this == &other)
            return *this;
        Shape(other.m_rows, other.m_stride);
        std::copy_n(other.m_data.get(), Size(m_rows, m_stride), m_data.get());
        return *this;
    }

    // rows x columns in use; the stride becomes columns rounded up to a vector.
    void Shape(int rows, int columns)
    {
        const int stride = RoundUpToVector(columns < 1 ? 1 : columns);
        const std::size_t needed = Size(rows, stride);
        if (needed > m_capacity) {
            m_data.reset(static_cast<double*>(::operator new(needed * sizeof(double), std::align_val_t{64})));
            m_capacity = needed;
        }
        m_rows = rows;
        m_stride = stride;
    }
    void ShapeZeroed(int rows, int columns)
    {
        Shape(rows, columns);
        std::fill_n(m_data.get(), Size(m_rows, m_stride), 0.0);
    }

    double* operator[](int i) { return m_data.get() + static_cast<std::ptrdiff_t>(i) * m_stride; }
    const double* operator[](int i) const { return m_data.get() + static_cast<std::ptrdiff_t>(i) * m_stride; }
    operator TableauRows() { return {m_data.get(), m_stride}; }
    operator ConstTableauRows() const { return {m_data.get(), m_stride}; }

    int Rows() const { return m_rows; }
    int Stride() const { return m_stride; }
    std::size_t CapacityBytes() const { return m_capacity * sizeof(double); }

private:
    static std::size_t Size(int rows, int stride)
    {
        return static_cast<std::size_t>(rows < 0 ? 0 : rows) * static_cast<std::size_t>(stride);
    }
    struct AlignedDelete {
        void operator()(double* p) const { ::operator delete(p, std::align_val_t{64}); }
    };
    std::unique_ptr<double[], AlignedDelete> m_data;
    std::size_t m_capacity = 0;
    int m_rows = 0;
    int m_stride = 0;
};
