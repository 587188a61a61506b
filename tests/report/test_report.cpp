/*
 * Checks the text report that is composed from a problem and a solver result, and the bytes it is
 * saved as. Most tests start from one worked problem and its result, change a field or two, and
 * compare lines of the composed text. The whole layout is pinned once against a GBK fixture; the
 * edge cases then pick a line by its number, so a change to the layout moves those numbers as
 * well. Whether a warning is needed is asked of the result alone, without the text.
 */
#include "report/report.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <locale>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "codec/TextCodec.h"

namespace {

using vadro::ComposeReport;

// The worked problem: max 3x1 + 2x2, min x1 + 4x2, x1 + x2 ≤ 4 stretchable by 1.
void SetWorkedProblem(CProblemRecord& p)
{
    // Sets only the fields named here and resets nothing, so it expects a fresh record. Mode 3
    // uses neither weights nor stretch values, which is why those stay untouched.
    p.m_nObjCount = 2;
    p.m_nVarCount = 2;
    p.m_nConCount = 1;
    p.m_nSense[0] = 1;
    p.m_nSense[1] = 0;
    p.m_nRelation[0] = 0;
    p.m_nMode = 3;
    p.m_matC.SetSize(2, 2);
    p.m_matC(0, 0) = 3;
    p.m_matC(0, 1) = 2;
    p.m_matC(1, 0) = 1;
    p.m_matC(1, 1) = 4;
    p.m_matA.SetSize(1, 2);
    p.m_matA(0, 0) = 1;
    p.m_matA(0, 1) = 1;
    p.m_matB.SetSize(1, 1);
    p.m_matB(0, 0) = 4;
    p.m_matD.SetSize(1, 1);
    p.m_matD(0, 0) = 1;
}

SolverResult WorkedResult()
{
    // The braces zero the whole struct, so all statuses start at 0 and the elements past the
    // counts are 0 too.
    SolverResult r{};
    r.nVarCount = 2;
    r.nObjCount = 2;
    r.nConCount = 1;
    r.dSatisfaction = 0.5;
    // Agrees with x = (1.5, 1.5) below: 3*1.5 + 2*1.5 = 7.5 and 1.5 + 4*1.5 = 7.5, and the
    // constraint gives 1.5 + 1.5 = 3.
    r.dZ[0] = r.dZ[1] = 7.5;
    r.range[0] = {6.0, 4.0};
    r.range[1] = {9.0, 3.0};
    r.dConValue[0] = 3.0;
    r.dX[0] = r.dX[1] = 1.5;
    return r;
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line))
        lines.push_back(line);
    // getline reports nothing after a final newline, so the empty last line is added by hand:
    // "a\n" gives "a" and "". Without it a text ending in a newline would look the same as one
    // that does not. An empty text gives no lines at all.
    if (!text.empty() && text.back() == '\n')
        lines.push_back("");
    return lines;
}

std::string ReadFileBytes(const std::string& path)
{
    // Binary mode keeps the CR LF pairs of the fixture. A file that cannot be opened gives an
    // empty string, which the caller must check.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Report, WorkedLayoutComesOutByteForByte)
{
    CProblemRecord problem;
    SetWorkedProblem(problem);
    const std::string text = ComposeReport(problem, WorkedResult());
    const std::string expected = ReadFileBytes(VADRO_TEST_DIR "/report/fixtures/worked-report.gbk.txt");
    ASSERT_FALSE(expected.empty()) << "fixture missing";

    // The comparison is made both ways: the text encoded to file bytes, and the fixture decoded to
    // UTF-8 with plain newlines. If only the first fails, the fault lies in the encoding and not
    // in the layout.
    EXPECT_EQ(vadro::ReportFileBytes(text), expected);
    std::string expectedUtf8;
    ASSERT_TRUE(vadro::text::GbkToUtf8(expected, expectedUtf8));
    EXPECT_EQ(text, vadro::text::ToLf(expectedUtf8));
    EXPECT_FALSE(vadro::ReportNeedsWarning(WorkedResult()));
}

// One edge case: a change to the worked problem or result, and a line of the
// report (counted from 1; 0 means the last line) with its expected text.
struct EdgeCase {
    // Also serves as the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    std::function<void(CProblemRecord&, SolverResult&)> change;
    int line;
    std::string text;
    bool warning;
};

void PrintTo(const EdgeCase& c, std::ostream* out)
{
    *out << c.name;
}

const EdgeCase kEdgeCases[] = {
    {"all_statuses_zero_start_with_two_empty_lines", [](CProblemRecord&, SolverResult&) {}, 3,
     "平均满意度0.500000", false},
    {"objective_1_infeasible", [](CProblemRecord&, SolverResult& r) { r.nStatus[0] = 1; }, 2, "目标1无解!", true},
    {"objective_2_unbounded", [](CProblemRecord&, SolverResult& r) { r.nStatus[1] = 2; }, 2, "目标2为无界解!",
     true},
    {"objective_redundant_has_no_number", [](CProblemRecord&, SolverResult& r) { r.nStatus[1] = 3; }, 2,
     "条件多余!", true},
    {"unknown_objective_status_prints_nothing", [](CProblemRecord&, SolverResult& r) { r.nStatus[0] = 7; }, 2,
     "", true},
    {"overall_infeasible", [](CProblemRecord&, SolverResult& r) { r.nStatus[2] = 1; }, 2, "总体目标无解!", true},
    {"overall_unbounded", [](CProblemRecord&, SolverResult& r) { r.nStatus[2] = 2; }, 2, "总体目标为无界解!",
     true},
    {"overall_redundant", [](CProblemRecord&, SolverResult& r) { r.nStatus[2] = 3; }, 2, "目标或条件多余!", true},
    {"several_statuses_in_order",
     [](CProblemRecord&, SolverResult& r) {
         r.nStatus[0] = 2;
         r.nStatus[1] = 1;
         r.nStatus[2] = 3;
     },
     4, "目标或条件多余!", true},
    {"satisfaction_exactly_one_says_nothing_more", [](CProblemRecord&, SolverResult& r) { r.dSatisfaction = 1.0; },
     4, "", false},
    {"satisfaction_above_one_suggests_more",
     [](CProblemRecord&, SolverResult& r) { r.dSatisfaction = 1.000001; }, 4,
     "目标可更进一步优化!如有需要可调整可目标的伸缩因子!", false},
    {"negative_coefficient_shows_as_plus_minus", [](CProblemRecord& p, SolverResult&) { p.m_matC(0, 1) = -2; },
     17, "max F1(x) = 3.000000*x1+-2.000000*x2", false},
    {"about_relation", [](CProblemRecord& p, SolverResult&) { p.m_nRelation[0] = 1; }, 20,
     "s.t.(1) = 1.0000*x1+1.0000*x2≈4.00±1.00", false},
    {"at_least_relation", [](CProblemRecord& p, SolverResult&) { p.m_nRelation[0] = 2; }, 20,
     "s.t.(1) = 1.0000*x1+1.0000*x2≥3.00~4.00", false},
    {"unknown_relation_ends_after_the_terms", [](CProblemRecord& p, SolverResult&) { p.m_nRelation[0] = 5; }, 20,
     "s.t.(1) = 1.0000*x1+1.0000*x2", false},
    {"sense_other_than_zero_is_max", [](CProblemRecord& p, SolverResult&) { p.m_nSense[1] = 4; }, 18,
     "max F2(x) = 1.000000*x1+4.000000*x2", false},
    {"huge_value_written_in_full", [](CProblemRecord&, SolverResult& r) { r.dZ[0] = 1e20; }, 5,
     "目标1 =  100000000000000000000.000000", false},
    {"negative_zero_keeps_its_sign", [](CProblemRecord&, SolverResult& r) { r.dX[1] = -0.0; }, 14, "X2 =  -0.000000",
     false},
    {"rounding_as_printf", [](CProblemRecord& p, SolverResult&) {
         p.m_matA(0, 0) = 0.00005;  // just above a half in binary: rounds up
         p.m_matB(0, 0) = 0.125;    // an exact half: rounds to even
         // The upper end is 0.125 + -0.125, exactly zero, and prints as 0.00.
         p.m_matD(0, 0) = -0.125;
     },
     20, "s.t.(1) = 0.0001*x1+1.0000*x2≤0.12~0.00", false},
    {"sums_formed_before_formatting", [](CProblemRecord& p, SolverResult&) {
         // The upper end is 0.004 + 0.004 = 0.008, printed as 0.01. Adding the two numbers after
         // rounding each to 0.00 would give 0.00.
         p.m_matB(0, 0) = 0.004;
         p.m_matD(0, 0) = 0.004;
     },
     20, "s.t.(1) = 1.0000*x1+1.0000*x2≤0.00~0.01", false},
    {"thirty_variables_end_the_text", [](CProblemRecord& p, SolverResult&) {
         // The matrices grow with the count, because the report reads a coefficient of each row
         // for each variable. The last line is asked for since the added variables push the later
         // lines down.
         p.m_nVarCount = 30;
         p.m_matC.SetSize(2, 30);
         p.m_matA.SetSize(1, 30);
     },
     0,
     "X1,X2,X3,X4,X5,X6,X7,X8,X9,X10,X11,X12,X13,X14,X15,X16,X17,X18,X19,X20,X21,X22,X23,X24,X25,X26,X27,X28,X29,"
     "X30≥ 0",
     false},
};

class ReportEdgeCase : public testing::TestWithParam<EdgeCase> {};

TEST_P(ReportEdgeCase, GivesTheExpectedLine)
{
    const EdgeCase& c = GetParam();
    CProblemRecord problem;
    SetWorkedProblem(problem);
    SolverResult result = WorkedResult();
    // Each case changes its own fresh copy, so no case can affect another.
    c.change(problem, result);

    const std::string text = ComposeReport(problem, result);
    const std::vector<std::string> lines = SplitLines(text);
    ASSERT_FALSE(lines.empty());
    const size_t index = c.line == 0 ? lines.size() - 1 : static_cast<size_t>(c.line - 1);
    ASSERT_LT(index, lines.size()) << text;
    EXPECT_EQ(lines[index], c.text) << text;
    EXPECT_NE(text.back(), '\n');
    EXPECT_EQ(vadro::ReportNeedsWarning(result), c.warning);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReportEdgeCase, testing::ValuesIn(kEdgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The table looks at one line per case; this pins the whole head, so a missing, doubled or
// misplaced diagnosis or empty line cannot slip through.
TEST(Report, SeveralNonZeroStatusesGiveEveryDiagnosisLine)
{
    CProblemRecord problem;
    SetWorkedProblem(problem);
    SolverResult result = WorkedResult();
    result.nStatus[0] = 2;
    result.nStatus[1] = 1;
    result.nStatus[2] = 3;
    const std::vector<std::string> lines = SplitLines(ComposeReport(problem, result));
    const std::vector<std::string> head(lines.begin(), lines.begin() + 6);
    EXPECT_EQ(head, (std::vector<std::string>{"", "目标1为无界解!", "目标2无解!", "目标或条件多余!", "",
                                              "平均满意度0.500000"}));
}

TEST(Report, EarlyStopPrintsTheZeroedValues)
{
    // An objective alone without optimum: the solver wrote only the counts of
    // objectives and variables and the statuses; the rest stayed zero.
    CProblemRecord problem;
    SetWorkedProblem(problem);
    // Starts from zeros rather than from WorkedResult, because the test is about what is printed
    // for fields nobody filled in.
    SolverResult result{};
    result.nObjCount = 2;
    result.nVarCount = 2;
    result.nStatus[0] = 1;
    result.nStatus[1] = 1;
    const std::string text = ComposeReport(problem, result);
    EXPECT_NE(text.find("\n目标1无解!\n目标2无解!\n\n平均满意度0.000000\n\n目标1 =  0.000000\n目标2 =  0.000000\n"),
              std::string::npos)
        << text;
    // nConCount stayed 0 too: no constraint lines between the two empty lines.
    EXPECT_NE(text.find("伸缩因子0.000000\n\n\nX1 =  0.000000\nX2 =  0.000000\n\n目标方程:"), std::string::npos)
        << text;
    EXPECT_TRUE(vadro::ReportNeedsWarning(result));
}

// Every status 0, but one number the report shows is not finite.
TEST(Report, NonFiniteNumberNeedsTheWarning)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Where a count applies, the last element in use is spoilt, such as dX[nVarCount - 1], so a
    // check that stops one short is caught. The captures are copies of the local constants.
    const std::vector<std::pair<const char*, std::function<void(SolverResult&)>>> changes = {
        {"satisfaction", [nan](SolverResult& r) { r.dSatisfaction = nan; }},
        {"worst", [inf](SolverResult& r) { r.range[1].dWorst = -inf; }},
        {"stretch", [nan](SolverResult& r) { r.range[0].dStretch = nan; }},
        {"objective value", [inf](SolverResult& r) { r.dZ[1] = inf; }},
        {"constraint value", [nan](SolverResult& r) { r.dConValue[r.nConCount - 1] = nan; }},
        {"variable", [inf](SolverResult& r) { r.dX[r.nVarCount - 1] = inf; }},
    };
    for (const auto& [what, change] : changes) {
        SolverResult result = WorkedResult();
        change(result);
        EXPECT_TRUE(vadro::ReportNeedsWarning(result)) << what;
    }
    // Past the counts nothing is shown, so nothing there counts.
    SolverResult result = WorkedResult();
    // The first element past each count, the opposite edge: a check that runs one too far would
    // ask for a warning here.
    result.dZ[result.nObjCount] = inf;
    result.dX[result.nVarCount] = nan;
    result.dConValue[result.nConCount] = nan;
    EXPECT_FALSE(vadro::ReportNeedsWarning(result));
}

TEST(Report, CountsOutsideTheArraysAreBounded)
{
    CProblemRecord problem;
    SetWorkedProblem(problem);
    SolverResult result = WorkedResult();
    // One count far too large, one negative and one that would give a billion lines. The composer
    // has to bound them itself, as the result's arrays hold far fewer elements.
    result.nObjCount = 1000;
    result.nConCount = -3;
    result.nVarCount = 1 << 30;
    const std::vector<std::string> lines = SplitLines(ComposeReport(problem, result));
    // At most one "X" line per variable the result holds, and a few dozen others.
    EXPECT_LT(lines.size(), static_cast<size_t>(kResultCols) + 100u);
}

TEST(Report, SavedBytesKeepCharactersOutsideGbk)
{
    // The two characters take two bytes each in GBK, the newline becomes CR LF, and the emoji,
    // which GBK lacks, is written as the four-byte GB18030 sequence 94 39 FC 36.
    std::string bytes = vadro::ReportFileBytes("目标\n😀");
    EXPECT_EQ(bytes, "\xC4\xBF\xB1\xEA\r\n\x94\x39\xFC\x36");
}

// Switches the whole process to a locale for the length of a test.
class ProcessLocale {
public:
    // Called with nullptr, setlocale only reports the current name, in storage that a later call
    // may overwrite, so the name is copied into a string before anything is switched.
    explicit ProcessLocale(const char* name)
        : m_previousC(std::setlocale(LC_ALL, nullptr)), m_previousCpp(std::locale())
    {
        // The C call comes first because it reports a missing locale by returning null, whereas
        // std::locale(name) would throw. On failure nothing has been switched, and the test asks
        // ok().
        m_ok = std::setlocale(LC_ALL, name) != nullptr;
        if (m_ok)
            std::locale::global(std::locale(name));
    }
    ~ProcessLocale()
    {
        // Setting the global C++ locale may set the C locale too, so the C locale is restored last
        // to end up with its saved name.
        std::locale::global(m_previousCpp);
        std::setlocale(LC_ALL, m_previousC.c_str());
    }
    bool ok() const { return m_ok; }

private:
    std::string m_previousC;
    std::locale m_previousCpp;
    bool m_ok = false;
};

TEST(Report, SameTextUnderADecimalCommaLocale)
{
    CProblemRecord problem;
    SetWorkedProblem(problem);
    // Long enough for thousands separators, so grouping from the locale would show as well as a
    // decimal comma.
    problem.m_matA(0, 0) = -1234567.891;
    SolverResult result = WorkedResult();
    result.dSatisfaction = 1234.5;
    const std::string inC = ComposeReport(problem, result);

    // Lives to the end of the test, so the old locale comes back even when an ASSERT below returns
    // early.
    ProcessLocale german("de_DE.UTF-8");
    ASSERT_TRUE(german.ok()) << "the locale de_DE.UTF-8 is missing: run scripts/setup to generate it";
    char probe[16];
    // Proves that the switch really changes printf's output. Otherwise the comparison below could
    // pass without having tested anything.
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    ASSERT_STREQ(probe, "1,5") << "de_DE.UTF-8 does not use a decimal comma here";
    EXPECT_EQ(ComposeReport(problem, result), inC);
}

} // namespace
