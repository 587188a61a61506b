// The standard form of an LP, worked by hand: rows with a negative
// right-hand side turned around, a slack (+1, "≤") or surplus (-1, "≥")
// column per row in row order, the first basis from each row's lowest unit
// column (a problem column, else a "≤" row's slack), and an artificial
// column of cost -1, in row order, for every row left without one.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "solver/solve.h"

namespace {

struct StandardFormCase {
    const char* name;
    std::vector<std::vector<double>> a; // the rows as stated
    std::vector<double> b;
    std::vector<int> rowType;
    // What the standard form makes of them: every row over all its columns,
    // the right-hand sides, the relations, the first basis, which rows have
    // an artificial column.
    std::vector<std::vector<double>> rows;
    std::vector<double> rhs;
    std::vector<int> types;
    std::vector<int> basis;
    std::vector<int> artificial;
};

const StandardFormCase kCases[] = {
    {"no row has a unit column of its own",
     // x1 <= 4, x2 >= 2, x1 + x2 = 3, -x1 + 2 x2 <= -1 (turned: x1 - 2 x2 >= 1)
     {{1, 0}, {0, 1}, {1, 1}, {-1, 2}},
     {4, 2, 3, -1},
     {0, 2, 1, 0},
     {{1, 0, 1, 0, 0, 0, 0, 0},
      {0, 1, 0, -1, 0, 1, 0, 0},
      {1, 1, 0, 0, 0, 0, 1, 0},
      {1, -2, 0, 0, -1, 0, 0, 1}},
     {4, 2, 3, 1},
     {0, 2, 1, 2},
     {2, 5, 6, 7},
     {0, 1, 1, 1}},
    {"a problem column serves an equality row, a coefficient of 3 does not",
     {{1, 0, 2}, {0, 3, 0}, {0, 0, 1}},
     {5, 1, 2},
     {1, 2, 0},
     {{1, 0, 2, 0, 0, 0}, {0, 3, 0, -1, 0, 1}, {0, 0, 1, 0, 1, 0}},
     {5, 1, 2},
     {1, 2, 0},
     {0, 5, 4},
     {0, 1, 0}},
    {"a unit problem column comes before the slack, the lowest of two before the other",
     {{0, 1, 1}, {1, 0, 0}},
     {2, 3},
     {2, 0},
     {{0, 1, 1, -1, 0}, {1, 0, 0, 0, 1}},
     {2, 3},
     {2, 0},
     {1, 0},
     {0, 0}},
    {"a negative zero counts as a zero, also where turning a row around makes one",
     // -0.0 x1 + x2 >= 1 has x2 as its unit column; -x1 <= -2 turned is
     // x1 - 0.0 x2 >= 2, whose 1.0 is not the only nonzero of x1 (row 2 has one too).
     {{-0.0, 1}, {-1, 0}, {1, 0}},
     {1, -2, 4},
     {2, 0, 0},
     {{-0.0, 1, -1, 0, 0, 0}, {1, -0.0, 0, -1, 0, 1}, {1, 0, 0, 0, 1, 0}},
     {1, 2, 4},
     {2, 2, 0},
     {1, 5, 4},
     {0, 1, 0}},
};

void PrintTo(const StandardFormCase& c, std::ostream* os)
{
    *os << c.name;
}

class StandardForm : public testing::TestWithParam<StandardFormCase> {};

TEST_P(StandardForm, IsAsWorkedByHand)
{
    const StandardFormCase& c = GetParam();
    const int m = static_cast<int>(c.a.size());
    const int n = static_cast<int>(c.a[0].size());
    auto t = std::make_unique<LpTableau>();
    t->Reserve(m, n);
    t->nRows = m;
    t->nCols = n;
    for (int i = 0; i < m; ++i) {
        for (int j = 0; j < n; ++j)
            t->dA[i][j] = c.a[i][j];
        t->dB[i] = c.b[i];
        t->nRowType[i] = c.rowType[i];
    }
    int artificialFlag[kSolverRows];
    int artificialCount = 0;
    CSolve::MakeStandardForm(*t, artificialFlag, artificialCount);
    const int columns = static_cast<int>(c.rows[0].size());
    ASSERT_EQ(t->nCols, columns);
    int artificials = 0;
    for (int i = 0; i < m; ++i) {
        const std::string row = "row " + std::to_string(i);
        for (int j = 0; j < columns; ++j) {
            EXPECT_EQ(t->dA[i][j], c.rows[i][j]) << row << ", column " << j;
            EXPECT_EQ(std::signbit(t->dA[i][j]), std::signbit(c.rows[i][j])) << row << ", column " << j;
        }
        EXPECT_EQ(t->dB[i], c.rhs[i]) << row;
        EXPECT_EQ(t->nRowType[i], c.types[i]) << row;
        EXPECT_EQ(t->nBasis[i], c.basis[i]) << row;
        EXPECT_EQ(artificialFlag[i], c.artificial[i]) << row;
        artificials += c.artificial[i];
    }
    EXPECT_EQ(artificialCount, artificials);
    // Phase 1's costs: -1 on every artificial column, 0 on every other.
    for (int j = 0; j < columns; ++j)
        EXPECT_EQ(t->dCost[j], j >= columns - artificials ? -1.0 : 0.0) << "column " << j;
}

INSTANTIATE_TEST_SUITE_P(Cases, StandardForm, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<StandardFormCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

} // namespace
