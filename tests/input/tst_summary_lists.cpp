// The summary lists of dialog 130: the texts of the objective, constraint and
// parameter lines, and the horizontal extents of the two equation lists.
#include "tst_dialog_fixture.h"

#include "input/DlgMatrixInputTexts.h"
#include "solver/Alert.h"
#include "solver/Matrix.h"

#include <QScrollBar>

#include <string>
#include <vector>

using namespace vadro::input;

namespace vadro::tests {
namespace {

using vadro::AlertHandler;
using vadro::SetAlertHandler;

// Lines of one objective or constraint whose coefficients are values (row i of a matrix).
void fillRow(CMatrix& m, int i, const std::vector<double>& values)
{
    // Columns past the end of values and all other rows keep what the matrix held before; row i
    // and values.size() columns must already exist.
    for (unsigned j = 0; j < values.size(); ++j)
        m(i, j) = values[j];
}

// The matrix is as wide as c, while n is handed on separately, so a case can give more
// coefficients than the line may show. The "max" case below has five coefficients and n = 3: the
// -1.5 and 4 must not appear.
QString objective(int i, int sense, const std::vector<double>& c, int n)
{
    // i + 1 rows make row i the last one: i = 1 with five coefficients gives a 2 × 5 matrix.
    CMatrix m(i + 1, static_cast<unsigned>(c.size()));
    fillRow(m, i, c);
    return ObjectiveLine(i, sense, m, n);
}

// The cases below fix how b and d turn into the right-hand side. With b = 10 and d = 2, relation 0
// reads 10.00~12.00 (b to b + d), relation 1 reads 10.00±2.00, and relation 2 reads 8.00~10.00 (b
// - d to b).
QString constraint(int i, int relation, const std::vector<double>& a, double b, double d, int n)
{
    CMatrix m(i + 1, static_cast<unsigned>(a.size()));
    fillRow(m, i, a);
    return ConstraintLine(i, relation, m, b, d, n);
}

struct FixedCase {
    double value;
    int decimals;
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FixedCase; without it a failing case would be printed as raw bytes.
void PrintTo(const FixedCase& c, std::ostream* out)
{
    *out << c.text;
}

class FormatFixedTest : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FormatFixedTest, WritesLikePrintfInTheCLocale)
{
    EXPECT_EQ(FormatFixed(GetParam().value, GetParam().decimals), GetParam().text);
}

// 0.125 and 0.375 are exact in binary, so at two decimals both are true ties and go to the even
// digit: 0.12 and 0.38. 1e20 must be written out in full, without an exponent, and negative zero
// keeps its sign.
INSTANTIATE_TEST_SUITE_P(
    Values, FormatFixedTest,
    ::testing::Values(FixedCase{0.0, 4, "0.0000"}, FixedCase{-1.5, 4, "-1.5000"},
                      FixedCase{1e20, 4, "100000000000000000000.0000"},
                      FixedCase{0.125, 2, "0.12"}, FixedCase{0.375, 2, "0.38"},
                      FixedCase{2.0 / 3.0, 6, "0.666667"}, FixedCase{-9999999999.0, 2, "-9999999999.00"},
                      FixedCase{1e-7, 6, "0.000000"}, FixedCase{-0.0, 2, "-0.00"}));

struct LineCase {
    const char* name;
    // Already built when the parameters are generated, before a test body runs; the test itself
    // only compares.
    QString line;
    const char* expected;
};

void PrintTo(const LineCase& c, std::ostream* out)
{
    *out << c.name;
}

class SummaryLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(SummaryLineTest, ReadsExactly)
{
    EXPECT_EQ(GetParam().line, QString::fromUtf8(GetParam().expected));
}

// "min" is followed by two blanks and "max" by one in the expected texts. Indices passed in count
// from 0 and the texts from 1, with the numbers run together in the prompts: CostPrompt(0, 11)
// ends in C112, for 1 and 12. A relation outside 0 to 2 leaves the line ending after its last
// term.
INSTANTIATE_TEST_SUITE_P(
    Lines, SummaryLineTest,
    ::testing::Values(
        LineCase{"min", objective(0, 0, {1, 2, 3}, 3),
                 "min  F1(x) = 1.0000*x1 + 2.0000*x2 + 3.0000*x3"},
        LineCase{"max", objective(1, 1, {0, 0, 0, -1.5, 4}, 3),
                 "max F2(x) = 0.0000*x1 + 0.0000*x2 + 0.0000*x3"},
        LineCase{"negative", objective(0, 1, {0, -1.5, 4}, 3),
                 "max F1(x) = 0.0000*x1 + -1.5000*x2 + 4.0000*x3"},
        LineCase{"huge", objective(0, 0, {1e20, 0}, 2),
                 "min  F1(x) = 100000000000000000000.0000*x1 + 0.0000*x2"},
        LineCase{"le", constraint(0, 0, {1, 1, 0}, 10, 2, 3),
                 "s.t.(1) = 1.0000*x1+1.0000*x2+0.0000*x3≤10.00~12.00"},
        LineCase{"approx", constraint(0, 1, {1, 1, 0}, 10, 2, 3),
                 "s.t.(1) = 1.0000*x1+1.0000*x2+0.0000*x3≈10.00±2.00"},
        LineCase{"ge", constraint(0, 2, {1, 1, 0}, 10, 2, 3),
                 "s.t.(1) = 1.0000*x1+1.0000*x2+0.0000*x3≥8.00~10.00"},
        LineCase{"approx zero stretch", constraint(0, 1, {0, 0}, 5, 0, 2),
                 "s.t.(1) = 0.0000*x1+0.0000*x2≈5.00±0.00"},
        LineCase{"negative tech", constraint(0, 0, {1, -1.5}, 0, 0, 2),
                 "s.t.(1) = 1.0000*x1+-1.5000*x2≤0.00~0.00"},
        LineCase{"unknown relation", constraint(0, 7, {1, 2}, 1, 1, 2),
                 "s.t.(1) = 1.0000*x1+2.0000*x2"},
        LineCase{"weight", WeightLine(0, 0.5), "W1=0.500000 ; "},
        LineCase{"objective stretch", ObjStretchLine(2, 0), "OBJD3=0.000000 ;"},
        LineCase{"cost prompt", CostPrompt(0, 11), "第1个目标方程的X 12对应的价值系数C112:"},
        LineCase{"tech prompt", TechPrompt(29, 29), "第30个约束方程的X 30对应的技术系数A3030:"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, and the
        // names must differ: "approx zero stretch" becomes approx_zero_stretch.
        std::string name = info.param.name;
        for (char& c : name)
            if (c == ' ')
                c = '_';
        return name;
    });

class SummaryListsTest : public InputDialogTest {
protected:
    // The variable count and the columns of both matrices are set together, before the dialog
    // opens, so that they agree when the lists are first filled.
    void holdVariables(int n)
    {
        dialog.SetNewProblem();
        dialog.m_nVarCount = n;
        dialog.m_matC.SetSize(3, n);
        dialog.m_matA.SetSize(3, n);
        open(1);
    }
};

// WithParamInterface only adds the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the one from the fixture.
class SummaryExtentTest : public SummaryListsTest, public ::testing::WithParamInterface<int> {};

// The equation lists scroll sideways exactly as far as their longest line:
// scrolled to the end, that line's last character is at the right edge, with
// no empty space after it.
TEST_P(SummaryExtentTest, ScrollsAsFarAsTheLongestLine)
{
    holdVariables(GetParam());
    // Row 1 is the middle of three, so an extent taken from just the first or the last line would
    // come out too small.
    dialog.m_matA(1, GetParam() - 1) = -12345.5; // constraint 2 the longest line
    dialog.ShowConstraints();
    QApplication::processEvents(); // the list lays itself out, scroll bars included
    for (int id : {IDC_LIST_OBJECTIVE_SET, IDC_LIST_CONSTRAINT_SET}) {
        QListWidget* equations = list(id);
        int widest = 0;
        for (int row = 0; row < equations->count(); ++row)
            widest = std::max(widest, equations->fontMetrics().horizontalAdvance(equations->item(row)->text()));
        const int extent = id == IDC_LIST_OBJECTIVE_SET ? dialog.m_listObjectiveSet.GetHorizontalExtent()
                                                        : dialog.m_listConstraintSet.GetHorizontalExtent();
        SCOPED_TRACE(id);
        EXPECT_GE(extent, widest);
        EXPECT_LE(extent, widest + 4 * equations->fontMetrics().averageCharWidth());
        // An extent of 500 in a viewport 300 wide must give a maximum of 200; a list whose lines
        // all fit must give 0.
        EXPECT_EQ(equations->horizontalScrollBar()->maximum(), std::max(0, extent - equations->viewport()->width()));
    }
}

INSTANTIATE_TEST_SUITE_P(Variables, SummaryExtentTest, ::testing::Values(2, 3, 30));

TEST_F(SummaryListsTest, ChangingASenseChangesOnlyTheHeadOfItsLine)
{
    open();
    // Written straight into the matrix, so ShowObjectives has to run before the entries are
    // captured. The nonzero coefficient shows that the tail of the line survives the change of
    // sense.
    dialog.m_matC(1, 2) = 2.5;
    dialog.ShowObjectives();
    const QStringList before = entries(IDC_LIST_OBJECTIVE_SET);
    // The objective is selected first, because the sense clicked next applies to the selected one.
    clickEntry(IDC_LIST_OBJECTIVE, 1);
    clickEntry(IDC_LIST_SENSE, 1);
    const QStringList after = entries(IDC_LIST_OBJECTIVE_SET);
    EXPECT_EQ(after.at(0), before.at(0));
    EXPECT_EQ(after.at(2), before.at(2));
    EXPECT_EQ(before.at(1), "min  F2(x) = 0.0000*x1 + 0.0000*x2 + 2.5000*x3");
    EXPECT_EQ(after.at(1), "max F2(x) = 0.0000*x1 + 0.0000*x2 + 2.5000*x3");
}

TEST_F(SummaryListsTest, RejectedCountsNeverTakeTheListsBeyondTheRecord)
{
    open();
    // Counts beyond the record's capacity stand in the members after a rejected exchange.
    dialog.m_nObjectives = 6;
    dialog.m_nConstraints = 31;
    dialog.m_nVariables = 31;
    dialog.m_nMode = 1;
    dialog.m_matW.SetSize(3, 1);
    dialog.ShowObjectives();
    dialog.ShowConstraints();
    dialog.ShowParameters();
    EXPECT_EQ(entries(IDC_LIST_OBJECTIVE_SET).size(), 3);
    EXPECT_EQ(entries(IDC_LIST_CONSTRAINT_SET).size(), 3);
    EXPECT_EQ(entries(IDC_LIST_PARAM).size(), 3);
    // The record has three variables, so the line must stop at x3 although m_nVariables says 31.
    EXPECT_TRUE(entries(IDC_LIST_OBJECTIVE_SET).first().endsWith("*x3"));
    EXPECT_TRUE(prompts().isEmpty()); // no element outside a matrix was read
}

TEST_F(SummaryListsTest, TypedCountsNotYetCommittedNeverReadOutsideAMatrix)
{
    open();
    std::vector<std::string> alerts;
    // The handler holds a reference to the local alerts, so the previous one must be put back
    // before this test returns.
    const AlertHandler previous = SetAlertHandler([&](const std::string& text) { alerts.push_back(text); });
    // In range but not committed: the matrices still have the shape of 3 × 3.
    dialog.m_nObjectives = 4;
    dialog.m_nConstraints = 5;
    dialog.m_nVariables = 6;
    // Mode 2 goes with m_matOD, as mode 1 goes with m_matW in the test above; the matrix gets
    // three rows to match the three parameter lines expected.
    dialog.m_nMode = 2;
    dialog.m_matOD.SetSize(3, 1);
    dialog.ShowObjectives();
    dialog.ShowConstraints();
    dialog.ShowParameters();
    SetAlertHandler(previous);
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(entries(IDC_LIST_OBJECTIVE_SET).size(), 3);
    EXPECT_EQ(entries(IDC_LIST_CONSTRAINT_SET).size(), 3);
    EXPECT_EQ(entries(IDC_LIST_PARAM).size(), 3);
    // The relation sign directly after x3 shows that the line is complete with three terms, not
    // the six that m_nVariables asks for.
    EXPECT_TRUE(entries(IDC_LIST_CONSTRAINT_SET).first().contains("*x3≤"));
}

} // namespace
} // namespace vadro::tests
