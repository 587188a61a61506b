// CMatrix: reshaping rules and range-checked access.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "solver/Alert.h"
#include "solver/Matrix.h"

namespace {

// Collects the texts shown through the alert seam while it lives.
class AlertRecorder {
public:
    // The handler captures this, so the recorder has to stay at one address while it is installed.
    // SetAlertHandler gives back the handler it replaced, which is kept for the destructor.
    AlertRecorder()
    {
        m_previous = vadro::SetAlertHandler([this](const std::string& text) { m_texts.push_back(text); });
    }
    // Putting the previous handler back keeps later alerts from calling a lambda whose recorder is
    // gone. Nested recorders must therefore end in reverse order, as block scope ensures.
    ~AlertRecorder() { vadro::SetAlertHandler(std::move(m_previous)); }
    const std::vector<std::string>& Texts() const { return m_texts; }

private:
    vadro::AlertHandler m_previous;
    std::vector<std::string> m_texts;
};

// Fills every element with a value that names its position: 10 * row + col + 1.
void FillPositions(CMatrix& m)
{
    // No position value is 0, so a kept element can't pass for a cleared one, and the values are
    // distinct for up to ten columns: (1, 2) holds 13, (2, 0) holds 21.
    for (unsigned i = 0; i < m.GetRows(); ++i)
        for (unsigned j = 0; j < m.GetCols(); ++j)
            m(i, j) = 10.0 * i + j + 1;
}

// Every element inside keepRows x keepCols holds its position value, every other one 0.0.
void ExpectKeptBlock(CMatrix& m, unsigned keepRows, unsigned keepCols)
{
    // The loops follow the matrix's own shape, so a test that expects a certain shape asserts it
    // first. With keepRows and keepCols 0 every element must be 0.0.
    for (unsigned i = 0; i < m.GetRows(); ++i)
        for (unsigned j = 0; j < m.GetCols(); ++j) {
            const double expected = i < keepRows && j < keepCols ? 10.0 * i + j + 1 : 0.0;
            EXPECT_EQ(m(i, j), expected) << "(" << i << ", " << j << ")";
        }
}

struct SetSizeCase {
    const char* name;
    unsigned fromRows, fromCols, toRows, toCols;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const SetSizeCase& c, std::ostream* os)
{
    *os << c.name;
}

class MatrixSetSize : public ::testing::TestWithParam<SetSizeCase> {};

TEST_P(MatrixSetSize, KeepsTheOverlapAndZeroesTheRest)
{
    const SetSizeCase& c = GetParam();
    CMatrix m(c.fromRows, c.fromCols);
    FillPositions(m);
    m.SetSize(c.toRows, c.toCols);
    ASSERT_EQ(m.GetRows(), c.toRows);
    ASSERT_EQ(m.GetCols(), c.toCols);
    // The overlap is the smaller count in each direction. From 2 x 5 to 4 x 3 it is 2 x 3: (1, 2)
    // still holds 13, while the new (2, 0) is 0.0.
    ExpectKeptBlock(m, std::min(c.fromRows, c.toRows), std::min(c.fromCols, c.toCols));
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, MatrixSetSize,
                         ::testing::Values(SetSizeCase{"OneByOneToThreeByFour", 1, 1, 3, 4},
                                           SetSizeCase{"Shrink", 3, 4, 2, 2},
                                           SetSizeCase{"SameShape", 3, 4, 3, 4},
                                           SetSizeCase{"MoreRowsFewerCols", 2, 5, 4, 3},
                                           SetSizeCase{"FewerRowsMoreCols", 4, 2, 2, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Matrix, ShrinkThenGrowShowsZerosOutsideTheKeptBlock)
{
    CMatrix m(3, 4);
    FillPositions(m);
    // The shrink drops values such as 3 at (0, 2) and 21 at (2, 0). Growing back to the old shape
    // must show zeros there, not what the storage held before.
    m.SetSize(2, 2);
    m.SetSize(3, 4);
    ExpectKeptBlock(m, 2, 2);
}

TEST(Matrix, ResizeZeroesEveryElementWhateverTheShape)
{
    // Three rows repeat the present shape and five change it. Unlike SetSize, Resize keeps nothing
    // in either case.
    for (unsigned rows : {3u, 5u}) {
        CMatrix m(3, 4);
        FillPositions(m);
        m.Resize(rows, 4);
        ASSERT_EQ(m.GetRows(), rows);
        ExpectKeptBlock(m, 0, 0);
    }
}

TEST(Matrix, ZeroClearsTheCurrentShape)
{
    CMatrix m(2, 3);
    FillPositions(m);
    m.Zero();
    ExpectKeptBlock(m, 0, 0);
}

TEST(Matrix, AssignmentCopiesShapeAndElements)
{
    CMatrix source(2, 5);
    FillPositions(source);
    // The target starts with another shape, so the assignment has to reshape it as well as copy
    // the elements.
    CMatrix target(1, 1);
    target = source;
    ASSERT_EQ(target.GetRows(), 2u);
    ASSERT_EQ(target.GetCols(), 5u);
    ExpectKeptBlock(target, 2, 5);
    source(0, 0) = -1.0; // the copy owns its own storage
    EXPECT_EQ(target(0, 0), 1.0);
}

TEST(Matrix, SelfAssignmentLeavesItUnchanged)
{
    CMatrix m(2, 3);
    FillPositions(m);
    // The reference makes this a self-assignment without writing m = m, which some compilers warn
    // about. An assignment that cleared its target before copying would lose the values here.
    CMatrix& alias = m;
    m = alias;
    ExpectKeptBlock(m, 2, 3);
}

TEST(Matrix, ReshapingBackAndForthKeepsAccessInRange)
{
    AlertRecorder alerts;
    CMatrix m(1, 1);
    m.SetSize(2, 5);
    m.SetSize(2, 3);
    m.SetSize(2, 5);
    // (1, 4) is the last element of 2 x 5 and lies outside the 2 x 3 in between, so the range
    // check must use the current shape and not an earlier one.
    m(1, 4) = 7.0;
    EXPECT_EQ(m(1, 4), 7.0);
    EXPECT_TRUE(alerts.Texts().empty());
}

struct AccessCase {
    const char* name;
    unsigned row, col;
    bool outOfRange;
};

void PrintTo(const AccessCase& c, std::ostream* os)
{
    *os << c.name;
}

class MatrixAccess : public ::testing::TestWithParam<AccessCase> {};

// Under AddressSanitizer this also shows that nothing outside the storage is touched.
TEST_P(MatrixAccess, ShowsTheMessageOnlyOutsideTheShape)
{
    const AccessCase& c = GetParam();
    AlertRecorder alerts;
    CMatrix m(3, 4);
    FillPositions(m);
    // The write and the read each go through operator(), so an index out of range gives two
    // messages, one for each access.
    m(c.row, c.col) = 99.0;
    const double read = m(c.row, c.col);
    if (c.outOfRange) {
        ASSERT_EQ(alerts.Texts().size(), 2u);
        EXPECT_EQ(alerts.Texts()[0], "CMatrix::operator():Index out of range");
        ExpectKeptBlock(m, 3, 4); // the write went nowhere
    } else {
        EXPECT_TRUE(alerts.Texts().empty());
        EXPECT_EQ(read, 99.0);
    }
}

// Row and column need separate checks: (0, 4) is past the end of its row, though fewer than 12
// elements come before it when counted row by row. A -1 turns into the largest unsigned value, so
// an upper bound alone refuses it.
INSTANTIATE_TEST_SUITE_P(Indices, MatrixAccess,
                         ::testing::Values(AccessCase{"LastElement", 2, 3, false},
                                           AccessCase{"RowPastEnd", 3, 0, true},
                                           AccessCase{"ColPastEnd", 0, 4, true},
                                           AccessCase{"NegativeRow", static_cast<unsigned>(-1), 0, true},
                                           AccessCase{"NegativeCol", 0, static_cast<unsigned>(-1), true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Matrix, ConstAccessOutOfRangeShowsTheMessage)
{
    AlertRecorder alerts;
    CMatrix m(1, 1);
    m(0, 0) = 5.0;
    const CMatrix& view = m;
    EXPECT_EQ(view(0, 0), 5.0);
    EXPECT_EQ(view(1, 0), 0.0);
    // Comparing the whole list also shows that the read inside the shape added no message.
    EXPECT_EQ(alerts.Texts(), std::vector<std::string>{"CMatrix::operator():Index out of range"});
}

// A row read at once gives what element reads give: inside the shape the
// values, outside it 0.0 and the message once per element.
TEST(Matrix, ReadRowReadsAsElementAccessDoes)
{
    struct Case {
        unsigned row, count;
        std::vector<double> values;
        size_t messages;
    };
    CMatrix m(2, 3);
    FillPositions(m);
    const Case cases[] = {
        {1, 3, {11, 12, 13}, 0}, {0, 2, {1, 2}, 0}, {1, 0, {}, 0},
        {0, 5, {1, 2, 3, 0, 0}, 2}, {2, 2, {0, 0}, 2},
    };
    for (const Case& c : cases) {
        AlertRecorder alerts;
        // The -1.0 fill is neither a position value nor 0.0, so an element that ReadRow leaves
        // unwritten shows up in the comparison.
        std::vector<double> row(c.count, -1.0);
        static_cast<const CMatrix&>(m).ReadRow(c.row, c.count, row.data());
        EXPECT_EQ(row, c.values) << "row " << c.row << ", " << c.count;
        EXPECT_EQ(alerts.Texts().size(), c.messages) << "row " << c.row << ", " << c.count;
    }
}

} // namespace
