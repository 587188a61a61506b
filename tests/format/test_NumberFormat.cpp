/*
 * Holds FormatFixed to the exact text that printf gives for "%.*f", including rounding, the sign
 * of negative zero and very large values. A table of chosen values, the largest double and a run
 * of random ones are each compared with snprintf, while FormatInt is checked against literals.
 */
#include "format/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace {

using vadro::FormatFixed;
using vadro::FormatInt;

// printf's own output; the tests run under the C locale (LC_ALL=C.UTF-8).
std::string Printf(double value, int decimals)
{
    // The longest text asked for is the negative largest double with six decimals, 317 characters,
    // so nothing is cut off.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

struct FixedCase {
    double value;
    int decimals;
    const char* text;
};

// 0.125, 0.375 and 2.5 are exact in binary and so are true ties, which go to the even digit: 0.12,
// 0.38 and 2.
const FixedCase kFixedCases[] = {
    {0.5, 6, "0.500000"},
    {-0.0, 6, "-0.000000"},
    {-0.0, 2, "-0.00"},
    {-1e-9, 4, "-0.0000"},
    {1e20, 6, "100000000000000000000.000000"},
    {-9999999999.0, 2, "-9999999999.00"},
    {0.125, 2, "0.12"},
    {0.375, 2, "0.38"},
    {2.5, 0, "2"},
    {1e-300, 6, "0.000000"},
    {7.0 / 9.0, 6, "0.777778"},
    {123.45678, 4, "123.4568"},
};

TEST(NumberFormat, FixedMatchesPrintf)
{
    for (const FixedCase& c : kFixedCases) {
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value;
        EXPECT_EQ(FormatFixed(c.value, c.decimals), Printf(c.value, c.decimals)) << c.value;
    }
}

TEST(NumberFormat, LargestDoubleIsWrittenOutInFull)
{
    const double max = std::numeric_limits<double>::max();
    const std::string text = FormatFixed(-max, 6);
    EXPECT_EQ(text, Printf(-max, 6));
    EXPECT_EQ(text.size(), 1u + 309u + 1u + 6u);
    EXPECT_EQ(text.find('e'), std::string::npos);
}

TEST(NumberFormat, RandomValuesMatchPrintf)
{
    // The fixed seed makes a failing value come up again on the next run.
    std::mt19937_64 random(20240531);
    std::uniform_int_distribution<int> exponent(-30, 60);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    for (int i = 0; i < 20000; ++i) {
        const double value = std::ldexp(mantissa(random), exponent(random));
        for (int decimals : {2, 4, 6})
            ASSERT_EQ(FormatFixed(value, decimals), Printf(value, decimals)) << value;
    }
}

TEST(NumberFormat, Integers)
{
    EXPECT_EQ(FormatInt(0), "0");
    EXPECT_EQ(FormatInt(30), "30");
    EXPECT_EQ(FormatInt(-7), "-7");
    EXPECT_EQ(FormatInt(std::numeric_limits<int>::min()), "-2147483648");
}

} // namespace
