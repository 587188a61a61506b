// The row loops of the checks, written once over the vector width w (the
// vector extension GCC and clang share) and compiled under target attributes
// for AVX-512 (w = 8), AVX2 (4) and baseline x86-64 (2). Vectors are copied
// in and out with memcpy, which both compilers turn into unaligned vector
// loads and stores; the indices left over after the whole vectors are done
// one by one, with the same operation.
#include "check/WideRows.h"
#include "solver/VectorLanes.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VADRO_WIDE_ROWS_X86 1
#define VADRO_WIDE_TARGET(isa) __attribute__((target(isa)))
#else
#define VADRO_WIDE_TARGET(isa)
#endif

// Forced inline because the width templates carry no target attribute of their own: only as part
// of a caller such as SubtractMultipleAvx2 is their code compiled for that caller's instruction
// set.
#define VADRO_WIDE_INLINE inline __attribute__((always_inline))

namespace wide_rows {
namespace {

using vector_lanes::Lanes;

// Takes w entries at a time, then the rest singly. With w = 4 and count = 10, the vector loop
// covers j = 0..3 and 4..7 and the last loop covers 8 and 9; a count below w goes wholly through
// the last loop.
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
        // -0.0 has the sign bit set and all other bits clear, which makes it the mask used below.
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
        // The mask is applied to integer copies, since bitwise operators do not take
        // floating-point vectors. A product of -6.0 comes out as 6.0, and -0.0 as +0.0.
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
// May be called only once the CPU is known to support avx512f, which ChooseVersions tests:
// elsewhere its instructions would raise an illegal-instruction fault.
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

// Two doubles fill one of the 128-bit registers that x86-64 guarantees, so this version needs
// neither a target attribute nor a CPU test.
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

// Both pointers start at the baseline versions, so ChooseVersions returns a usable pair when no
// CPU test succeeds or none is compiled in.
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
    // Widest first: a CPU with AVX-512 normally passes the avx2 test as well and would otherwise
    // get the narrower loops.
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
    // A function-local static is initialised once, at first use; threads that arrive meanwhile
    // wait for it.
    static const Versions versions = ChooseVersions();
    return versions;
}

} // namespace

void SubtractMultiple(double* row, const double* pivotRow, double f, int count)
{
    Chosen().subtract(row, pivotRow, f, count);
}

void AddProductsWide(double* sum, double* terms, double y, const double* row, int count)
{
    Chosen().add(sum, terms, y, row, count);
}

// Ten rows, for example, run as blocks 0..3 and 4..7, and RowProductsOneByOne takes rows 8 and 9.
// The results replace what sum and terms held, whereas AddProducts adds to them.
void RowProductsBlocked(const double* first, int rows, const double* x, int n, double* sum, double* terms)
{
    // As size_t, so that i * stride is not computed in int, which a large matrix could overflow.
    const auto stride = static_cast<std::size_t>(n);
    int i = 0;
    for (; i + 4 <= rows; i += 4) {
        const double* a0 = first + i * stride;
        const double* a1 = a0 + stride;
        const double* a2 = a1 + stride;
        const double* a3 = a2 + stride;
        double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
        double t0 = 0.0, t1 = 0.0, t2 = 0.0, t3 = 0.0;
        for (int j = 0; j < n; ++j) {
            const double p0 = a0[j] * x[j], p1 = a1[j] * x[j], p2 = a2[j] * x[j], p3 = a3[j] * x[j];
            s0 += p0;
            s1 += p1;
            s2 += p2;
            s3 += p3;
            t0 += std::fabs(p0);
            t1 += std::fabs(p1);
            t2 += std::fabs(p2);
            t3 += std::fabs(p3);
        }
        sum[i] = s0, sum[i + 1] = s1, sum[i + 2] = s2, sum[i + 3] = s3;
        terms[i] = t0, terms[i + 1] = t1, terms[i + 2] = t2, terms[i + 3] = t3;
    }
    // Between 0 and 3 rows are left here; with 0 the call writes nothing.
    RowProductsOneByOne(first + i * stride, rows - i, x, n, sum + i, terms + i);
}

} // namespace wide_rows
