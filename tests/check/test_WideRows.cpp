// The checks' row loops in vector registers give the plain loops' bits, on
// every length around the vector widths and on values where a different
// operation would show: -0.0, subnormals, infinities, NaN, and products that
// round.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "check/WideRows.h"

namespace {

std::uint64_t Bits(double v)
{
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// The same bits, so -0.0 differs from 0.0; any NaN matches any NaN: for a
// commutative operation on two NaNs x86 passes on the one in the first
// source register, and the compiler, not the source, picks that order, even
// for the plain loop.
bool Same(double a, double b)
{
    return Bits(a) == Bits(b) || (a != a && b != b);
}

// Mostly ordinary numbers, now and then one of the values where IEEE
// operations part ways.
std::vector<double> Values(std::mt19937_64& random, int count)
{
    const double special[] = {0.0,
                              -0.0,
                              std::numeric_limits<double>::denorm_min(),
                              -std::numeric_limits<double>::min() / 3,
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::max(),
                              1.0 / 3.0};
    std::uniform_real_distribution<double> ordinary(-1e3, 1e3);
    std::uniform_int_distribution<int> pick(0, 11);
    std::vector<double> values(count);
    for (double& v : values) {
        const int k = pick(random);
        v = k < 9 ? special[k] : ordinary(random) / 7.0;
    }
    return values;
}

TEST(WideRows, SubtractMultipleGivesThePlainLoopsBits)
{
    std::mt19937_64 random(20261216);
    for (int count = 0; count <= 37; ++count) {
        for (const double f : {1.0 / 3.0, -2.5e-300, -0.0, 7.0, std::numeric_limits<double>::infinity()}) {
            const std::vector<double> row = Values(random, count);
            const std::vector<double> pivot = Values(random, count);
            std::vector<double> expected = row;
            for (int j = 0; j < count; ++j)
                expected[j] -= f * pivot[j];
            std::vector<double> wide = row;
            wide_rows::SubtractMultiple(wide.data(), pivot.data(), f, count);
            for (int j = 0; j < count; ++j)
                ASSERT_TRUE(Same(wide[j], expected[j])) << "count " << count << ", f " << f << ", j " << j;
        }
    }
}

TEST(WideRows, AddProductsGivesThePlainLoopsBits)
{
    std::mt19937_64 random(20261217);
    for (int count = 0; count <= 37; ++count) {
        std::vector<double> sum = Values(random, count);
        std::vector<double> terms = Values(random, count);
        std::vector<double> expectedSum = sum;
        std::vector<double> expectedTerms = terms;
        // Several rows in turn, as the certificate adds them.
        for (int row = 0; row < 4; ++row) {
            const double y = row == 1 ? -0.0 : row == 2 ? -3.0 / 7.0 : 1e-310 * (row + 1);
            const std::vector<double> a = Values(random, count);
            for (int j = 0; j < count; ++j) {
                const double product = y * a[j];
                expectedSum[j] += product;
                expectedTerms[j] += std::fabs(product);
            }
            wide_rows::AddProducts(sum.data(), terms.data(), y, a.data(), count);
        }
        for (int j = 0; j < count; ++j) {
            ASSERT_TRUE(Same(sum[j], expectedSum[j])) << "count " << count << ", j " << j;
            ASSERT_TRUE(Same(terms[j], expectedTerms[j])) << "count " << count << ", j " << j;
        }
    }
}

// Rows taken four at a time and the rest one by one: every row's sums are
// the bits of that row summed alone, in column order.
TEST(WideRows, RowProductsGiveEachRowsOwnBits)
{
    std::mt19937_64 random(20261218);
    for (int rows = 0; rows <= 9; ++rows) {
        for (const int n : {0, 1, 3, 7, 8, 31}) {
            const std::vector<double> a = Values(random, rows * n);
            const std::vector<double> x = Values(random, n);
            std::vector<double> sum(rows, -1.0), terms(rows, -1.0);
            wide_rows::RowProducts(a.data(), rows, x.data(), n, sum.data(), terms.data());
            for (int i = 0; i < rows; ++i) {
                double expectedSum = 0.0, expectedTerms = 0.0;
                for (int j = 0; j < n; ++j) {
                    const double product = a[i * n + j] * x[j];
                    expectedSum += product;
                    expectedTerms += std::fabs(product);
                }
                ASSERT_TRUE(Same(sum[i], expectedSum)) << rows << " rows of " << n << ", row " << i;
                ASSERT_TRUE(Same(terms[i], expectedTerms)) << rows << " rows of " << n << ", row " << i;
            }
        }
    }
}

} // namespace
