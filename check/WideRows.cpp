// The row loops of the checks, written once over the vector width w (the
// vector extension GCC and clang share) and compiled under target attributes
// for AVX-512 (w = 8), AVX2 (4) and baseline x86-64 (2). Vectors are copied
// in and out with memcpy, which both compilers turn into unaligned vector
// loads and stores; the indices left over after the whole vectors are done
// one by one, with the same operation.
#include "check/WideRows.h"
#include "solver/VectorLanes.h"

#include <cmath>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VADRO_WIDE_ROWS_X86 1
#define VADRO_WIDE_TARGET(isa) __attribute__((target(isa)))
#else
#define VADRO_WIDE_TARGET(isa)
#endif

#define VADRO_WIDE_INLINE inline __attribute__((always_inline))

namespace wide_rows {
namespace {

using vector_lanes::Lanes;

template <int w>
VADRO_WIDE_INLINE void SubtractMultipleWide(double* row, const double* pivotRow, double f, int count)
{
    typedef typename Lanes<w>::Vector V;
    V factor;
    for (int k = 0; k < w; ++k)
        factor[k] = f;
    int j = 0;
    for (; j + w <= count; j += w) {
        V r, p;
        std::memcpy(&r, row + j, sizeof r);
        std::memcpy(&p, pivotRow + j, sizeof p);
        r = r - factor * p;
        std::memcpy(row + j, &r, sizeof r);
    }
    for (; j < count; ++j)
        row[j] -= f * pivotRow[j];
}

template <int w>
VADRO_WIDE_INLINE void AddProductsWide(double* sum, double* terms, double y, const double* row, int count)
{
    typedef typename Lanes<w>::Vector V;
    V factor;
    V signBit;
    for (int k = 0; k < w; ++k) {
        factor[k] = y;
        signBit[k] = -0.0;
    }
    int j = 0;
    for (; j + w <= count; j += w) {
        V s, t, a;
        std::memcpy(&s, sum + j, sizeof s);
        std::memcpy(&t, terms + j, sizeof t);
        std::memcpy(&a, row + j, sizeof a);
        const V product = factor * a;
        // |product|: its sign bit cleared, as fabs clears it.
        V magnitude;
        std::memcpy(&magnitude, &product, sizeof magnitude);
        typedef long long Bits __attribute__((vector_size(8 * w)));
        Bits bits, sign;
        std::memcpy(&bits, &magnitude, sizeof bits);
        std::memcpy(&sign, &signBit, sizeof sign);
        bits &= ~sign;
        std::memcpy(&magnitude, &bits, sizeof magnitude);
        s = s + product;
        t = t + magnitude;
        std::memcpy(sum + j, &s, sizeof s);
        std::memcpy(terms + j, &t, sizeof t);
    }
    for (; j < count; ++j) {
        const double product = y * row[j];
        sum[j] += product;
        terms[j] += std::fabs(product);
    }
}

#ifdef VADRO_WIDE_ROWS_X86
VADRO_WIDE_TARGET("avx512f")
void SubtractMultipleAvx512(double* row, const double* pivotRow, double f, int count)
{
    SubtractMultipleWide<8>(row, pivotRow, f, count);
}
VADRO_WIDE_TARGET("avx2")
void SubtractMultipleAvx2(double* row, const double* pivotRow, double f, int count)
{
    SubtractMultipleWide<4>(row, pivotRow, f, count);
}
VADRO_WIDE_TARGET("avx512f")
void AddProductsAvx512(double* sum, double* terms, double y, const double* row, int count)
{
    AddProductsWide<8>(sum, terms, y, row, count);
}
VADRO_WIDE_TARGET("avx2")
void AddProductsAvx2(double* sum, double* terms, double y, const double* row, int count)
{
    AddProductsWide<4>(sum, terms, y, row, count);
}
#endif

void SubtractMultipleBase(double* row, const double* pivotRow, double f, int count)
{
    SubtractMultipleWide<2>(row, pivotRow, f, count);
}
void AddProductsBase(double* sum, double* terms, double y, const double* row, int count)
{
    AddProductsWide<2>(sum, terms, y, row, count);
}

using SubtractFunction = void (*)(double*, const double*, double, int);
using AddFunction = void (*)(double*, double*, double, const double*, int);

struct Versions {
    SubtractFunction subtract = SubtractMultipleBase;
    AddFunction add = AddProductsBase;
};

// The widest version the CPU runs; __builtin_cpu_supports also asks whether
// the system saves the wide registers.
Versions ChooseVersions()
{
    Versions v;
#ifdef VADRO_WIDE_ROWS_X86
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f")) {
        v.subtract = SubtractMultipleAvx512;
        v.add = AddProductsAvx512;
    } else if (__builtin_cpu_supports("avx2")) {
        v.subtract = SubtractMultipleAvx2;
        v.add = AddProductsAvx2;
    }
#endif
    return v;
}

const Versions& Chosen()
{
    static const Versions versions = ChooseVersions();
    return versions;
}

} // namespace

void SubtractMultiple(double* row, const double* pivotRow, double f, int count)
{
    Chosen().subtract(row, pivotRow, f, count);
}

void AddProducts(double* sum, double* terms, double y, const double* row, int count)
{
    Chosen().add(sum, terms, y, row, count);
}

} // namespace wide_rows
