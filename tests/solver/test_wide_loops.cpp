// Every wide version of the tableau loops that this CPU runs gives bit for
// bit what the plain scalar loops give: loop by loop on awkward values and
// every column count, and solve by solve on the worked examples and on a few
// hundred random problems, where every field of SolverResult and every entry
// of the final tableau must match.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "problem_builder.h"
#include "random_problems.h"
#include "solver/DeferredPivots.h"
#include "solver/kernels.h"

using namespace vadro_test;

namespace {

// Uses the named version of the loops while it lives, then the widest again.
// The version running must be the one chosen, or every comparison below
// would compare a version with itself.
class VersionScope {
public:
    explicit VersionScope(const std::string& name)
    {
        EXPECT_TRUE(kernels::UseVersion(name)) << name;
        EXPECT_EQ(std::string(kernels::CurrentVersion()), name);
    }
    ~VersionScope()
    {
        kernels::UseWidest();
        EXPECT_STREQ(kernels::CurrentVersion(), kernels::WidestVersion());
    }
};

std::vector<std::string> WideVersions()
{
    const std::vector<const char*> all = kernels::AvailableVersions();
    return {all.begin() + 1, all.end()};
}

// Each test runs once per wide version, against the scalar one.
class WideLoops : public ::testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Versions, WideLoops, ::testing::ValuesIn(WideVersions()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

std::uint64_t Bits(double v)
{
    return std::bit_cast<std::uint64_t>(v);
}

std::string Shown(double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.17g (%016llx)", v, static_cast<unsigned long long>(Bits(v)));
    return text;
}

// The same bits, so -0.0 differs from 0.0; any NaN matches any NaN. (When
// both operands of an addition or multiplication are NaNs, x86 passes on the
// one in the instruction's first source register, and for these commutative
// operations the compiler, not the source, picks that order, even for the
// plain loop: the sign and payload of such a NaN are not the source's to fix.)
bool Same(double a, double b)
{
    return Bits(a) == Bits(b) || (a != a && b != b);
}

::testing::AssertionResult SameBits(const double* a, const double* b, int count, const std::string& what)
{
    for (int i = 0; i < count; ++i)
        if (!Same(a[i], b[i]))
            return ::testing::AssertionFailure() << what << "[" << i << "]: " << Shown(a[i]) << " vs " << Shown(b[i]);
    return ::testing::AssertionSuccess();
}

// Values a tableau can hold, the awkward ones included.
class ValueSource {
public:
    explicit ValueSource(std::uint32_t seed) : m_g(seed) {}
    double Next()
    {
        constexpr double inf = std::numeric_limits<double>::infinity();
        switch (m_g.Below(20)) {
        case 0: return 0.0;
        case 1: return -0.0;
        case 2: return m_special ? inf : 1.0;
        case 3: return m_special ? -inf : -1.0;
        case 4: return m_special ? std::numeric_limits<double>::quiet_NaN() : 0.5;
        case 5: return std::numeric_limits<double>::denorm_min() * m_g.Between(1, 9);
        case 6: return 1e300 * m_g.Decimal(-9, 9);
        default: return m_g.Decimal(-9, 9) / m_g.Between(1, 7);
        }
    }
    void AllowSpecial(bool allow) { m_special = allow; }

private:
    ProblemGenerator m_g;
    bool m_special = true;
};

// Every shape a problem within the input dialog's limits makes; the large
// shapes are tried apart.
constexpr int kLoopRows = kDialogTableauRows;
constexpr int kLoopCols = RoundUpToVector(kDialogTableauColumns);

struct LoopInputs {
    LoopInputs(int rowCapacity, int columnCapacity)
        : cost(static_cast<size_t>(RoundUpToVector(columnCapacity)), 0.0), basis(static_cast<size_t>(rowCapacity), 0)
    {
        matrix.ShapeZeroed(rowCapacity, columnCapacity);
    }
    RowBlock matrix;
    std::vector<double> cost;
    std::vector<int> basis;
};

std::unique_ptr<LoopInputs> RandomLoopInputs(ValueSource& values, ProblemGenerator& g, int columns, int rows,
                                             int rowCapacity = kLoopRows, int columnCapacity = kLoopCols)
{
    auto in = std::make_unique<LoopInputs>(rowCapacity, columnCapacity);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            in->matrix[i][j] = values.Next();
    for (int j = 0; j < columns; ++j)
        in->cost[j] = values.Next();
    for (int i = 0; i < rows; ++i)
        in->basis[i] = columns > 0 ? g.Below(columns) : 0;
    return in;
}

// Every column count, from the scalar-only ones through those that end in a
// partial vector to the capacity; rows of every kind of value, a pivot row
// first, in the middle and last, and elimination stopped early (before the
// pivot row, too).
TEST_P(WideLoops, PivotMatchesScalarForEveryColumnCount)
{
    ValueSource values(1);
    ProblemGenerator g(2);
    constexpr int rows = 5;
    for (int columns = 0; columns <= kLoopCols; ++columns) {
        for (int round = 0; round < 8; ++round) {
            values.AllowSpecial(round % 2 == 0);
            const auto in = RandomLoopInputs(values, g, columns, rows);
            const int p = round % 3 == 0 ? 0 : round % 3 == 1 ? 2 : rows - 1;
            const int q = columns > 0 ? g.Below(columns) : 0;
            const int reached = round == 5 ? 3 : round == 7 ? 1 : rows;
            // Zero multipliers of either sign, which must still be applied.
            in->matrix[1][q] = round == 1 ? 0.0 : round == 3 ? -0.0 : in->matrix[1][q];
            const std::string at = "columns " + std::to_string(columns) + " round " + std::to_string(round);

            const auto wide = std::make_unique<LoopInputs>(*in);
            const auto scalar = std::make_unique<LoopInputs>(*in);
            {
                VersionScope version(GetParam());
                kernels::Pivot(wide->matrix, reached, columns, p, q);
            }
            {
                VersionScope plain("scalar");
                kernels::Pivot(scalar->matrix, reached, columns, p, q);
            }
            for (int i = 0; i < rows; ++i)
                ASSERT_TRUE(SameBits(wide->matrix[i], scalar->matrix[i], kLoopCols,
                                     "row " + std::to_string(i) + ", " + at));
        }
    }
}

TEST_P(WideLoops, ReducedCostsMatchScalarForEveryShape)
{
    ValueSource values(3);
    ProblemGenerator g(4);
    for (int columns = 1; columns <= kLoopCols; ++columns) {
        for (int rows : {0, 1, 2, 7, 30, kLoopRows}) {
            for (int round = 0; round < 3; ++round) {
                values.AllowSpecial(round == 0);
                const auto in = RandomLoopInputs(values, g, columns, rows);
                // Mostly zero costs, as in phase 1 and at slack columns.
                if (round == 2)
                    for (int j = 0; j < columns; ++j)
                        if (g.Chance(80))
                            in->cost[j] = g.Chance(50) ? 0.0 : -0.0;
                double wide[kLoopCols] = {}, scalar[kLoopCols] = {};
                {
                    VersionScope version(GetParam());
                    kernels::ReducedCosts(in->cost.data(), in->matrix, in->basis.data(), columns, rows, wide);
                }
                {
                    VersionScope plain("scalar");
                    kernels::ReducedCosts(in->cost.data(), in->matrix, in->basis.data(), columns, rows, scalar);
                }
                ASSERT_TRUE(SameBits(wide, scalar, kLoopCols,
                                     "z, columns " + std::to_string(columns) + " rows " + std::to_string(rows) +
                                         " round " + std::to_string(round)));
            }
        }
    }
}

// The pivot with the next pass's reduced costs in one sweep gives the bits
// of the scalar pivot followed by the scalar reduced costs for the basis
// after it, for every column count and a pivot row first, inside and last.
TEST_P(WideLoops, PivotWithReducedCostsMatchesTheTwoScalarLoops)
{
    ValueSource values(5);
    ProblemGenerator g(6);
    for (int columns = 1; columns <= kLoopCols; ++columns) {
        for (int rows : {1, 3, 5, 30, kLoopRows}) {
            for (int round = 0; round < 3; ++round) {
                values.AllowSpecial(round == 0);
                const auto in = RandomLoopInputs(values, g, columns, rows);
                const int p = round == 0 ? 0 : round == 1 ? rows / 2 : rows - 1;
                const int q = g.Below(columns);
                const std::string at = "columns " + std::to_string(columns) + " rows " + std::to_string(rows) +
                                       " round " + std::to_string(round);
                const auto wide = std::make_unique<LoopInputs>(*in);
                const auto scalar = std::make_unique<LoopInputs>(*in);
                double zWide[kLoopCols] = {}, zScalar[kLoopCols] = {};
                {
                    VersionScope version(GetParam());
                    kernels::PivotAndReducedCosts(wide->matrix, rows, columns, p, q, wide->cost.data(), wide->basis.data(),
                                                  zWide);
                }
                {
                    VersionScope plain("scalar");
                    kernels::Pivot(scalar->matrix, rows, columns, p, q);
                    scalar->basis[p] = q;
                    kernels::ReducedCosts(scalar->cost.data(), scalar->matrix, scalar->basis.data(), columns, rows, zScalar);
                }
                for (int i = 0; i < rows; ++i)
                    ASSERT_TRUE(SameBits(wide->matrix[i], scalar->matrix[i], kLoopCols,
                                         "row " + std::to_string(i) + ", " + at));
                ASSERT_TRUE(SameBits(zWide, zScalar, kLoopCols, "z, " + at));
            }
        }
    }
}

// The shapes of a problem file's largest problems: up to every row and
// column a tableau can have, and column counts that end in a partial vector.
TEST_P(WideLoops, LargeShapesMatchScalar)
{
    ValueSource values(7);
    ProblemGenerator g(8);
    for (int columns : {kLoopCols + 1, 1003, kSolverColumnsNeeded}) {
        for (int rows : {kLoopRows + 1, kSolverRows}) {
            values.AllowSpecial(false);
            const auto in = RandomLoopInputs(values, g, columns, rows, kSolverRows, kSolverCols);
            const int p = g.Below(rows);
            const int q = g.Below(columns);
            const std::string at = "columns " + std::to_string(columns) + " rows " + std::to_string(rows);
            const auto wide = std::make_unique<LoopInputs>(*in);
            const auto scalar = std::make_unique<LoopInputs>(*in);
            std::vector<double> zWide(kSolverCols, 0.0), zScalar(kSolverCols, 0.0), zPlain(kSolverCols, 0.0);
            {
                VersionScope version(GetParam());
                kernels::ReducedCosts(in->cost.data(), in->matrix, in->basis.data(), columns, rows, zPlain.data());
                kernels::PivotAndReducedCosts(wide->matrix, rows, columns, p, q, wide->cost.data(), wide->basis.data(),
                                              zWide.data());
            }
            {
                VersionScope plain("scalar");
                kernels::ReducedCosts(in->cost.data(), in->matrix, in->basis.data(), columns, rows, zScalar.data());
                ASSERT_TRUE(SameBits(zPlain.data(), zScalar.data(), kSolverCols, "z before, " + at));
                kernels::Pivot(scalar->matrix, rows, columns, p, q);
                scalar->basis[p] = q;
                kernels::ReducedCosts(scalar->cost.data(), scalar->matrix, scalar->basis.data(), columns, rows,
                                      zScalar.data());
            }
            for (int i = 0; i < rows; ++i)
                ASSERT_TRUE(SameBits(wide->matrix[i], scalar->matrix[i], kSolverCols, "row " + std::to_string(i) + ", " + at));
            ASSERT_TRUE(SameBits(zWide.data(), zScalar.data(), kSolverCols, "z after, " + at));
        }
    }
}

// Pivots held back and applied in one pass (DeferredPivots) leave the bits
// that the plain scalar pivots, one after the other, leave: the entering
// column and the pivot row read between them, and the whole tableau after
// a batch, whatever the column count (partial vectors, fewer columns than
// a vector), the batch's length (one, some, full) and a last pivot that
// stopped part-way.
TEST_P(WideLoops, DeferredPivotsMatchScalarPivotsOneByOne)
{
    ValueSource values(9);
    ProblemGenerator g(10);
    for (int columns : {3, 9, 64, 100, 1003}) {
        for (int count : {1, 5, DeferredPivots::kBatch}) {
            for (int round = 0; round < 3; ++round) {
                const int rows = round == 0 ? 3 : 40;
                values.AllowSpecial(round == 1);
                const auto in = RandomLoopInputs(values, g, columns, rows, 40, 1008);
                const auto deferredIn = std::make_unique<LoopInputs>(*in);
                const auto scalar = std::make_unique<LoopInputs>(*in);
                const int lastRows = round == 2 ? rows / 2 : rows;
                const std::string at = "columns " + std::to_string(columns) + " pivots " + std::to_string(count) +
                                       " round " + std::to_string(round);
                DeferredPivots deferred;
                deferred.Start(rows, columns);
                std::vector<double> column(static_cast<size_t>(rows));
                for (int k = 0; k < count; ++k) {
                    const int p = g.Below(rows);
                    const int q = g.Below(columns);
                    std::vector<double> dividedRow;
                    {
                        VersionScope version(GetParam());
                        deferred.ReadColumn(deferredIn->matrix, q, column.data());
                        const double* row = deferred.Add(deferredIn->matrix, p, q, column.data());
                        dividedRow.assign(row, row + columns);
                    }
                    {
                        VersionScope plain("scalar");
                        ASSERT_TRUE(SameBits(column.data(), [&] {
                            static std::vector<double> c;
                            c.resize(static_cast<size_t>(rows));
                            for (int i = 0; i < rows; ++i)
                                c[i] = scalar->matrix[i][q];
                            return c.data();
                        }(), rows, "column " + std::to_string(q) + ", " + at));
                        kernels::Pivot(scalar->matrix, k == count - 1 ? lastRows : rows, columns, p, q);
                    }
                    ASSERT_TRUE(SameBits(dividedRow.data(), scalar->matrix[p], columns, "pivot row, " + at));
                }
                {
                    VersionScope version(GetParam());
                    deferred.Apply(deferredIn->matrix, lastRows);
                }
                EXPECT_EQ(deferred.Pending(), 0);
                for (int i = 0; i < rows; ++i)
                    ASSERT_TRUE(SameBits(deferredIn->matrix[i], scalar->matrix[i], columns,
                                         "row " + std::to_string(i) + ", " + at));
            }
        }
    }
}

// Every field of two results, doubles compared by their bits.
::testing::AssertionResult SameResult(const CSolve& a, const CSolve& b)
{
    const SolverResult& x = a.m_result;
    const SolverResult& y = b.m_result;
    if (a.m_nReturn != b.m_nReturn || x.nVarCount != y.nVarCount || x.nObjCount != y.nObjCount ||
        x.nConCount != y.nConCount || std::memcmp(x.nStatus, y.nStatus, sizeof x.nStatus) != 0)
        return ::testing::AssertionFailure() << "return, counts or statuses differ";
    // Over what the counts reach: a solve writes nothing beyond.
    for (int k = 0; k < kSolverObjectives; ++k) {
        auto same = k < x.nObjCount ? SameBits(x.dObjX[k], y.dObjX[k], SolverResult::ObjXColumns(x.nVarCount, x.nConCount),
                                             "dObjX[" + std::to_string(k) + "]")
                                    : ::testing::AssertionSuccess();
        if (!same)
            return same;
        if (!Same(x.range[k].dWorst, y.range[k].dWorst) || !Same(x.range[k].dStretch, y.range[k].dStretch))
            return ::testing::AssertionFailure() << "range[" << k << "] differs";
    }
    if (!Same(x.dSatisfaction, y.dSatisfaction))
        return ::testing::AssertionFailure() << "dSatisfaction differs";
    auto same = SameBits(x.dX, y.dX, x.nVarCount + 1, "dX");
    if (same)
        same = SameBits(x.dZ, y.dZ, kSolverObjectives, "dZ");
    if (same)
        same = SameBits(x.dConValue, y.dConValue, x.nConCount, "dConValue");
    return same;
}

::testing::AssertionResult SolvesAlike(const std::string& version, const ProblemData& p)
{
    CProblemRecord record;
    FillRecord(p, record);
    std::unique_ptr<CSolve> wide;
    {
        VersionScope scope(version);
        wide = std::make_unique<CSolve>(record);
    }
    VersionScope plain("scalar");
    const auto scalar = std::make_unique<CSolve>(record);
    return SameResult(*wide, *scalar);
}

// The engine alone: the same status and the same final tableau, bit for bit.
::testing::AssertionResult EngineAlike(const std::string& version, const ProblemData& p)
{
    EngineRun wide;
    {
        VersionScope scope(version);
        wide = SolveObjectiveAlone(p);
    }
    VersionScope plain("scalar");
    const EngineRun scalar = SolveObjectiveAlone(p);
    const LpTableau& a = *wide.tableau;
    const LpTableau& b = *scalar.tableau;
    if (wide.status != scalar.status || a.nRows != b.nRows || a.nCols != b.nCols ||
        std::memcmp(a.nBasis, b.nBasis, sizeof(int) * a.nRows) != 0)
        return ::testing::AssertionFailure() << "status, size or basis differs";
    auto same = SameBits(a.dB, b.dB, a.nRows, "dB");
    for (int i = 0; same && i < a.nRows; ++i)
        same = SameBits(a.dA[i], b.dA[i], a.nCols, "dA[" + std::to_string(i) + "]");
    return same;
}

ProblemData TwoObjectives(int mode, double w, double od)
{
    return {{{kMax, {1, 2}, w, od}, {kMin, {2, -1}, w, od}},
            {{{1, 1}, kLe, 6, 1}, {{1, 0}, kLe, 4, 1}, {{0, 1}, kLe, 5, 1}},
            mode};
}

// The worked examples of the engine and of the fuzzy procedure.
std::vector<ProblemData> WorkedExamples()
{
    auto threeRows = [](double d) {
        return ProblemData{{{kMax, {3, 2}}}, {{{1, 1}, kLe, 4, d}, {{1, 3}, kLe, 6, 2 * d}, {{1, 0}, kLe, 3, d}}};
    };
    const ObjectiveSpec zeroMin{kMin, {0, 0, 0}};
    const ConstraintSpec zeroLe{{0, 0, 0}, kLe, 0, 0};
    return {
        threeRows(0),
        threeRows(1),
        {{{kMax, {1, 1}}}, {{{1, -1}, kLe, 1}}},
        {{{kMax, {1, 1}}}, {{{1, 0}, kGe, 3}, {{1, 0}, kLe, 1}}},
        {{{kMax, {1, 1}}}, {{{1, 1}, kLe, 1}, {{1, 1}, kGe, 3}}},
        {{{kMax, {1, 1}}}, {{{1, 1}, kApprox, 2}, {{2, 2}, kApprox, 4}}},
        {{{kMax, {1, 2}}}, {{{1, 1}, kApprox, 3, 1}, {{1, 0}, kLe, 1, 1}}},
        {{{kMax, {1, 1}}}, {{{-1, -1}, kGe, -2}}},
        {{{kMax, {1, 1}}}, {{{1, 0}, kLe, 2}, {{0, 1}, kLe, 2}}},
        {{{kMin, {2, 3}}}, {{{1, 1}, kGe, 4}}},
        {{{kMax, {1, 1}}}, {{{1, 1}, kLe, 2}, {{2, 1}, kLe, 4}}},
        {{{kMin, {1, 1}}}, {{{1, 0}, kGe, 3, 1}}},
        TwoObjectives(kDefault, 0, 0),
        TwoObjectives(kWeights, 0.5, 0),
        TwoObjectives(kObjStretch, 0, 2),
        {{{kMax, {1, 1}}, {kMax, {1, -1}}}, {{{1, 1}, kApprox, 6, 1}, {{1, 0}, kLe, 4, 1}}},
        {{{kMax, {1, 1}}}, {{{-1, 0}, kGe, -1, 1}, {{1, 1}, kLe, 5, 1}}},
        {{zeroMin, zeroMin, zeroMin}, {zeroLe, zeroLe, zeroLe}},
        {{{kMax, {1, 0}}, {kMin, {0, 1}}}, {{{1, 0}, kGe, 3, 1}, {{1, 0}, kLe, 1, 1}}},
    };
}

TEST_P(WideLoops, WorkedExamplesSolveBitForBitAlike)
{
    const std::vector<ProblemData> examples = WorkedExamples();
    for (size_t e = 0; e < examples.size(); ++e) {
        EXPECT_TRUE(SolvesAlike(GetParam(), examples[e])) << "example " << e;
        EXPECT_TRUE(EngineAlike(GetParam(), examples[e])) << "example " << e;
    }
}

TEST_P(WideLoops, RandomProblemsSolveBitForBitAlike)
{
    ProblemGenerator g(20261215);
    for (int n = 0; n < 300; ++n) {
        const ProblemData p = n % 10 == 9 ? LargestProblem(g, 1 + n % 3) : AnyProblem(g);
        ASSERT_TRUE(SolvesAlike(GetParam(), p)) << "problem " << n;
        ASSERT_TRUE(EngineAlike(GetParam(), p)) << "problem " << n;
    }
}

TEST_P(WideLoops, FirstSmallestMatchesScalarForEveryCount)
{
    ValueSource values(5);
    ProblemGenerator g(6);
    double z[kSolverCols];
    for (int count = 1; count <= kSolverCols; ++count) {
        for (int round = 0; round < 40; ++round) {
            values.AllowSpecial(round % 2 == 0);
            for (int j = 0; j < count; ++j)
                z[j] = values.Next();
            // Few distinct values, so that the smallest occurs several times.
            if (round % 4 == 1)
                for (int j = 0; j < count; ++j)
                    z[j] = g.Chance(50) ? -1.0 : g.Chance(50) ? 0.0 : -0.0;
            int wide, scalar;
            {
                VersionScope version(GetParam());
                wide = kernels::FirstSmallest(z, count);
            }
            {
                VersionScope plain("scalar");
                scalar = kernels::FirstSmallest(z, count);
            }
            ASSERT_EQ(wide, scalar) << "count " << count << " round " << round;
        }
    }
}

// The ratio test's row, for every row count up to the largest tableau: the
// entries and right-hand sides take NaN, infinities, signed zeros and
// subnormals, and the floor `smallest` falls among the entries, so that rows
// are left out by the floor and by a negative ratio, ratios tie, and the
// smallest ratio is +infinity itself or sits in the rows the last vector
// overlaps.
TEST_P(WideLoops, SmallestRatioRowMatchesScalarForEveryCount)
{
    ValueSource values(7);
    ProblemGenerator g(8);
    double column[kSolverRows];
    double rhs[kSolverRows];
    for (int rows = 1; rows <= kSolverRows; rows += rows < 80 ? 1 : 37) {
        for (int round = 0; round < 24; ++round) {
            values.AllowSpecial(round % 2 == 0);
            for (int i = 0; i < rows; ++i) {
                column[i] = values.Next();
                rhs[i] = round % 3 == 0 ? g.Between(0, 2) : values.Next(); // ties and zero ratios
            }
            const double smallest = round % 4 == 3 ? 0.0 : std::fabs(values.Next());
            int wide, scalar;
            {
                VersionScope version(GetParam());
                wide = kernels::SmallestRatioRow(column, rhs, rows, smallest);
            }
            {
                VersionScope plain("scalar");
                scalar = kernels::SmallestRatioRow(column, rhs, rows, smallest);
            }
            ASSERT_EQ(wide, scalar) << "rows " << rows << " round " << round << " smallest " << smallest;
        }
    }
}

// Without a choice, solves run the widest version there is.
TEST(WideLoopVersions, TheWidestIsUsedByDefault)
{
    const std::vector<const char*> all = kernels::AvailableVersions();
    ASSERT_GE(all.size(), 2u);
    EXPECT_STREQ(kernels::CurrentVersion(), all.back());
    EXPECT_STREQ(kernels::WidestVersion(), all.back());
    EXPECT_FALSE(kernels::UseVersion("no such version"));
    EXPECT_STREQ(kernels::CurrentVersion(), all.back());
}

// Every version can be chosen and runs once chosen; UseWidest goes back to
// the widest from any of them, the scalar one included.
TEST(WideLoopVersions, EachChoiceRunsAndUseWidestUndoesIt)
{
    for (const char* name : kernels::AvailableVersions()) {
        ASSERT_TRUE(kernels::UseVersion(name)) << name;
        EXPECT_STREQ(kernels::CurrentVersion(), name);
        kernels::UseWidest();
        EXPECT_STREQ(kernels::CurrentVersion(), kernels::WidestVersion()) << "after " << name;
    }
    ASSERT_TRUE(kernels::UseVersion("scalar"));
    kernels::UseWidest();
    EXPECT_STREQ(kernels::CurrentVersion(), kernels::AvailableVersions().back());
}

} // namespace
