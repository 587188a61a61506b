// The problem-file writer: its normal form, its numbers, and the round trip
// record -> file -> record that must give back every double bit for bit.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "problemfile/ProblemFile.h"
#include "problemfile/ProblemFileWriter.h"
#include "VadroVersion.h"

namespace {

using vadro::FormatProblemFile;
using vadro::ProblemFileError;
using vadro::ReadProblemFile;
using vadro::ShortestNumber;

// Built from kVadroVersion, so a new version needs no edit here. The header starts with "#", which
// lets a written file be read back whole in the round trips.
const std::string kHeader = std::string("# Vadro ") + kVadroVersion + " problem\n";

// The input is untidy on purpose: comments, a tab, leading blanks, a plain "=", the signs ≤ and ≥,
// and a weights line between two constraints. Reading it and writing the record must leave none of
// that. So "2.0 -1e0" becomes "2 -1", "=" becomes "~=", "+1" becomes "1", ".9" becomes "0.9", and
// the weights move to the end.
TEST(ProblemFileWriter, WritesTheNormalForm)
{
    CProblemRecord record;
    ProblemFileError error;
    ASSERT_TRUE(ReadProblemFile("# hand-written\n"
                                "max 1 2      # F1\n"
                                "  min\t2.0 -1e0\n"
                                "1 1 ≤ 6 1\n"
                                "1 0 = 4 +1\n"
                                "weights 0.1 .9\n"
                                "0 1 ≥ 5 1\n",
                                record, error))
        << error.Describe("p");
    EXPECT_EQ(FormatProblemFile(record), kHeader +
                                             "max 1 2\n"
                                             "min 2 -1\n"
                                             "1 1 <= 6 1\n"
                                             "1 0 ~= 4 1\n"
                                             "0 1 >= 5 1\n"
                                             "weights 0.1 0.9\n");
}

// The mode line follows the mode only: W and OD keep old values in other modes.
TEST(ProblemFileWriter, WritesTheLineOfItsModeOnly)
{
    CProblemRecord record;
    // The body expected below also pins what SetNewProblem sets up: three "min" objectives and
    // three "<=" constraints over three variables, all zero.
    record.SetNewProblem();
    // Both matrices are filled, with different numbers, so that a writer that chose its line by
    // which matrix holds data, or took the wrong one, would show in the text.
    record.m_matW.SetSize(3, 1);
    record.m_matOD.SetSize(3, 1);
    for (int i = 0; i < 3; ++i) {
        record.m_matW(i, 0) = 0.25;
        record.m_matOD(i, 0) = 2.5;
    }
    const std::string body = "min 0 0 0\nmin 0 0 0\nmin 0 0 0\n0 0 0 <= 0 0\n0 0 0 <= 0 0\n0 0 0 <= 0 0\n";
    const struct {
        int mode;
        std::string tail;
    } cases[] = {{3, ""}, {1, "weights 0.25 0.25 0.25\n"}, {2, "stretch 2.5 2.5 2.5\n"}};
    for (const auto& c : cases) {
        // Nothing but the mode changes between passes, so a difference in the tail can come from
        // nothing else.
        record.m_nMode = c.mode;
        EXPECT_EQ(FormatProblemFile(record), kHeader + body + c.tail) << "mode " << c.mode;
    }
}

TEST(ProblemFileWriter, NumbersAreTheShortestThatReadBack)
{
    // Texts are compared, not values, because 0.0 == -0.0 would hide a lost sign. How many digits
    // are enough depends on the neighbouring doubles: the largest double needs 17, while "5e-324"
    // needs one, although the value is nearer 4.94e-324, since no other double lies closer to it.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {0.1, "0.1"},
        {0.7, "0.7"},
        {1.0 / 3.0, "0.3333333333333333"},
        {9999999999.0, "9999999999"},
        {-9999999999.0, "-9999999999"},
        {1e-300, "1e-300"},
        {1e22, "1e+22"},
        {123456.789, "123456.789"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShortestNumber(c.value), c.text);
}

// ---------------------------------------------------------------- round trip

std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// Values that have tripped number formatting before, or sit on a bound (or,
// for the unbounded price coefficients, just beyond one).
const double kEdgeValues[] = {0.0,    -0.0,          1e-300,        -1e-300,      9999999999.0, -9999999999.0,
                              0.1,    0.2,           0.7,           1.0 / 3.0,    2.0 / 3.0,    1e-7,
                              5e-324, 2.2250738585072014e-308,     4.9406564584124654e-324,     0.30000000000000004,
                              1.0,    9999999999.999998, 123456789.12345679, 5e-5};

// Doubles from the whole range that a field allows: random bit patterns
// (every digit of precision), small integers, and the edge values.
class ValueSource {
public:
    // The same seed gives the same values in the same order as long as the standard library stays
    // the same, because the standard leaves the distributions' algorithms open.
    explicit ValueSource(std::uint32_t seed) : m_random(seed) {}

    double Any(double low, double high)
    {
        // A value outside the range is drawn again rather than clamped, which would pile results
        // up on the bounds. The range must hold something the cases can give, or the loop would
        // not end. Zero is in each range used here, and both the small integers and the edge
        // values can give it.
        for (;;) {
            double value = 0.0;
            switch (std::uniform_int_distribution<int>(0, 3)(m_random)) {
            // The exponent is as random as the digits, so tiny and huge magnitudes turn up as
            // readily as ordinary ones. Infinities and NaNs turn up too and are refused below.
            case 0: value = std::bit_cast<double>(m_bits(m_random)); break;
            case 1: value = std::uniform_int_distribution<int>(-20, 20)(m_random); break;
            case 2: value = kEdgeValues[std::uniform_int_distribution<size_t>(0, std::size(kEdgeValues) - 1)(m_random)]; break;
            default: value = std::uniform_real_distribution<double>(low, high)(m_random); break;
            }
            // Negative zero passes for a range that starts at 0.0, because -0.0 >= 0.0 holds. A
            // weight may therefore be -0, and its sign has to survive the file as well.
            if (std::isfinite(value) && value >= low && value <= high)
                return value;
        }
    }
    double Weight()
    {
        // Weights are 0 … 1: random doubles of that range and the edges within it.
        return Any(0.0, 1.0);
    }
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

private:
    std::mt19937 m_random;
    // Built without arguments it spans 0 to the largest 64-bit number, so any bit pattern of a
    // double can come up.
    std::uniform_int_distribution<std::uint64_t> m_bits;
};

constexpr double kBound = 9999999999.0;
constexpr double kHuge = std::numeric_limits<double>::max();

// The values depend on the order of the draws, so moving a loop or adding a draw changes the
// problems that a seed stands for. The caller reuses one record, hence the reset and the new sizes
// before anything is filled.
void FillRandom(CProblemRecord& r, int k, int n, int m, int mode, ValueSource& source)
{
    r.SetNewProblem();
    r.m_nObjCount = r.m_nObjectives = k;
    r.m_nVarCount = r.m_nVariables = n;
    r.m_nConCount = r.m_nConstraints = m;
    r.m_nMode = mode;
    r.m_matC.SetSize(k, n);
    r.m_matA.SetSize(m, n);
    r.m_matB.SetSize(m, 1);
    r.m_matD.SetSize(m, 1);
    for (int i = 0; i < k; ++i) {
        r.m_nSense[i] = source.Pick(0, 1);
        for (int j = 0; j < n; ++j)
            r.m_matC(i, j) = source.Any(-kHuge, kHuge); // price coefficients are unbounded
    }
    for (int i = 0; i < m; ++i) {
        r.m_nRelation[i] = source.Pick(0, 2);
        for (int j = 0; j < n; ++j)
            r.m_matA(i, j) = source.Any(-kBound, kBound);
        r.m_matB(i, 0) = source.Any(-kBound, kBound);
        r.m_matD(i, 0) = source.Any(-kBound, kBound);
    }
    if (mode != 3) {
        // Mode 1 fills the weights and mode 2 the other matrix; mode 3 needs neither. The weights
        // are drawn one by one, so nothing makes them sum to 1.
        CMatrix& values = mode == 1 ? r.m_matW : r.m_matOD;
        values.SetSize(k, 1);
        for (int i = 0; i < k; ++i)
            values(i, 0) = mode == 1 ? source.Weight() : source.Any(-kBound, kBound);
    }
}

// Every element of the first rows x cols of two matrices has the same bits.
void ExpectSameBits(const CMatrix& got, const CMatrix& want, int rows, int cols, const char* name)
{
    // The sizes are settled before an element is read, since the loops index both matrices up to
    // rows and cols.
    ASSERT_EQ(got.GetRows(), static_cast<unsigned>(rows)) << name;
    ASSERT_EQ(got.GetCols(), static_cast<unsigned>(cols)) << name;
    // Bits are compared instead of values, so that 0.0 coming back as -0.0 counts as a failure.
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            ASSERT_EQ(Bits(got(i, j)), Bits(want(i, j)))
                << name << "(" << i << ", " << j << "): " << ShortestNumber(want(i, j)) << " came back as "
                << ShortestNumber(got(i, j));
}

// A failed ASSERT leaves only the function it stands in. The callers up to the test go on unless
// they ask HasFatalFailure.
void ExpectSameProblem(const CProblemRecord& got, const CProblemRecord& want)
{
    const int k = want.m_nObjCount, n = want.m_nVarCount, m = want.m_nConCount;
    ASSERT_EQ(got.m_nObjCount, k);
    ASSERT_EQ(got.m_nVarCount, n);
    ASSERT_EQ(got.m_nConCount, m);
    ASSERT_EQ(got.m_nMode, want.m_nMode);
    for (int i = 0; i < k; ++i)
        ASSERT_EQ(got.m_nSense[i], want.m_nSense[i]) << "objective " << i;
    for (int i = 0; i < m; ++i)
        ASSERT_EQ(got.m_nRelation[i], want.m_nRelation[i]) << "constraint " << i;
    ExpectSameBits(got.m_matC, want.m_matC, k, n, "C");
    ExpectSameBits(got.m_matA, want.m_matA, m, n, "A");
    ExpectSameBits(got.m_matB, want.m_matB, m, 1, "B");
    ExpectSameBits(got.m_matD, want.m_matD, m, 1, "D");
    // The file carries the line of its own mode only, so the matrix of another mode cannot come
    // back and is not compared.
    if (want.m_nMode == 1)
        ExpectSameBits(got.m_matW, want.m_matW, k, 1, "W");
    if (want.m_nMode == 2)
        ExpectSameBits(got.m_matOD, want.m_matOD, k, 1, "OD");
}

// Writes record, reads the text back, compares, and writes the copy again.
void ExpectRoundTrip(const CProblemRecord& record)
{
    const std::string text = FormatProblemFile(record);
    CProblemRecord copy;
    ProblemFileError error;
    ASSERT_TRUE(ReadProblemFile(text, copy, error)) << error.Describe("written") << "\n" << text;
    ExpectSameProblem(copy, record);
    // This runs even when the comparison above has failed, and being an EXPECT it does not stop
    // the sizes loop.
    EXPECT_EQ(FormatProblemFile(copy), text) << "writing a read file again changed it";
}

TEST(ProblemFileRoundTrip, EverySizeAndModeComesBackBitForBit)
{
    constexpr std::uint32_t kSeed = 20261215;
    // One source feeds all the cases, so the values of a case depend on those before it. To repeat
    // a failure, run the loops from the start with the same seed.
    ValueSource source(kSeed);
    CProblemRecord record;
    for (int k = kMinObjectives; k <= kMaxObjectives; ++k)
        for (int n : {kMinVariables, 3, 11, kMaxVariables})
            for (int m : {kMinConstraints, 2, 17, kMaxConstraints})
                for (int mode = 1; mode <= 3; ++mode) {
                    SCOPED_TRACE(testing::Message() << "seed " << kSeed << ", " << k << " objectives, " << n
                                                    << " variables, " << m << " constraints, mode " << mode);
                    FillRandom(record, k, n, m, mode, source);
                    ExpectRoundTrip(record);
                    // Stops at the first broken case; otherwise the remaining combinations would
                    // each add their own failure with a whole file in the message.
                    if (HasFatalFailure())
                        return;
                }
}

TEST(ProblemFileRoundTrip, RandomSizesComeBackBitForBit)
{
    constexpr std::uint32_t kSeed = 7;
    ValueSource source(kSeed);
    CProblemRecord record;
    for (int run = 0; run < 300; ++run) {
        // Separate statements fix the order of the draws. As arguments of one call they could be
        // evaluated in any order, and a seed would no longer name one problem.
        const int k = source.Pick(kMinObjectives, kMaxObjectives);
        const int n = source.Pick(kMinVariables, kMaxVariables);
        const int m = source.Pick(kMinConstraints, kMaxConstraints);
        const int mode = source.Pick(1, 3);
        SCOPED_TRACE(testing::Message() << "seed " << kSeed << ", run " << run);
        FillRandom(record, k, n, m, mode, source);
        ExpectRoundTrip(record);
        if (HasFatalFailure())
            return;
    }
}

// Every edge value in every field it may take, one field at a time.
TEST(ProblemFileRoundTrip, EdgeValuesInEveryField)
{
    CProblemRecord record;
    ProblemFileError error;
    // Three objectives, two variables and two constraints, with weights, so that element (1, 0)
    // exists in all five matrices changed below.
    ASSERT_TRUE(ReadProblemFile("max 1 2\nmin 2 -1\nmax 0 0\n1 1 <= 6 1\n1 0 ~= 4 1\nweights 0.1 0.2 0.7\n", record,
                                error));
    for (double value : kEdgeValues) {
        SCOPED_TRACE(ShortestNumber(value));
        for (CMatrix* matrix : {&record.m_matC, &record.m_matA, &record.m_matB, &record.m_matD, &record.m_matW}) {
            const double old = (*matrix)(1, 0);
            // Weights run from 0 to 1, price coefficients over all finite doubles, the rest up to
            // kBound either way. So 9999999999.999998 is tried in the price matrix alone, and
            // -1e-300 everywhere but in the weights.
            const double bound = matrix == &record.m_matW ? 1.0 : matrix == &record.m_matC ? kHuge : kBound;
            if (value > bound || value < (matrix == &record.m_matW ? 0.0 : -bound))
                continue; // a value the reader refuses in this field

            (*matrix)(1, 0) = value;
            ExpectRoundTrip(record);
            (*matrix)(1, 0) = old;
        }
    }
    // The weights that sum to exactly 1 only in this order stay in this order.
    const std::string text = FormatProblemFile(record);
    // Finding the line also proves that the old values were put back. Added from the left, 0.1 +
    // 0.2 + 0.7 gives exactly 1 in doubles, while 0.7 + 0.2 + 0.1 gives 0.9999999999999999.
    EXPECT_NE(text.find("\nweights 0.1 0.2 0.7\n"), std::string::npos) << text;
}

} // namespace
