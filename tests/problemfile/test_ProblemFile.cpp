/*
 * Feeds problem texts to ReadProblemFile and checks either the CProblemRecord it fills or the
 * message its ProblemFileError describes. One test follows a single text into the record's fields
 * and matrices. Two tables then drive parameterized tests: good texts are compared by their
 * counts, mode and first relation, bad ones by their exact message. The last test probes the size
 * limit from both sides. The texts are passed as strings held in memory, so line ends, stray bytes
 * and missing final breaks reach the reader exactly as written.
 */
#include "problemfile/ProblemFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vadro::ProblemFileError;
using vadro::ReadProblemFile;
using namespace std::string_literals;

// Must stand above kGoodFiles, which copies it: both are filled at program start, in the order
// they are defined. With neither a weights nor a stretch line, it reads as mode 3.
const std::string kTwoObjectives =
    "# two objectives\n"
    "max 1 2\n"
    "min 2 -1\n"
    "1 1 <= 6 1\n"
    "1 0 <= 4 1\n"
    "0 1 <= 5 1\n";

TEST(ProblemFile, ReadsEveryPartOfTheRecord)
{
    CProblemRecord record;
    ProblemFileError error;
    // Mixes the forms a number may take (1e2, +4, .5) with a tab, a trailing comment, a blank line
    // and the sign ≈. A stretch line closes the text.
    ASSERT_TRUE(ReadProblemFile("max 3 2.5 -1   # F1\n"
                                "min\t1e2 +4 .5\n"
                                "\n"
                                "1 1 1 ≈ 4 1\n"
                                "-2 0 3 >= -7.25 0.5\n"
                                "stretch 2 3\n",
                                record, error))
        << error.Describe("p");
    EXPECT_EQ(record.m_nObjCount, 2);
    EXPECT_EQ(record.m_nVarCount, 3);
    EXPECT_EQ(record.m_nConCount, 2);
    // Sense is 1 for max and 0 for min.
    EXPECT_EQ(record.m_nSense[0], 1);
    EXPECT_EQ(record.m_nSense[1], 0);
    // Relations are coded 0 for <=, 1 for ~= (also = and ≈) and 2 for >=.
    EXPECT_EQ(record.m_nRelation[0], 1);
    EXPECT_EQ(record.m_nRelation[1], 2);
    // Mode is 1 when weights are given, 2 when stretch coefficients are given and 3 when neither
    // is.
    EXPECT_EQ(record.m_nMode, 2);
    // The sizes are asserted before any element is read, so a wrong shape stops the test instead
    // of indexing outside the matrix. Rows are objectives and columns are variables.
    ASSERT_EQ(record.m_matC.GetRows(), 2u);
    ASSERT_EQ(record.m_matC.GetCols(), 3u);
    EXPECT_EQ(record.m_matC(0, 1), 2.5);
    EXPECT_EQ(record.m_matC(1, 0), 100.0);
    EXPECT_EQ(record.m_matC(1, 1), 4.0);
    EXPECT_EQ(record.m_matC(1, 2), 0.5);
    // The second constraint, "-2 0 3 >= -7.25 0.5", is split three ways: its coefficients become
    // row 1 of A, -7.25 goes to B and 0.5 to D.
    EXPECT_EQ(record.m_matA(1, 0), -2.0);
    EXPECT_EQ(record.m_matB(1, 0), -7.25);
    EXPECT_EQ(record.m_matD(1, 0), 0.5);
    ASSERT_EQ(record.m_matOD.GetRows(), 2u);
    // "stretch 2 3" gives one row per objective, so the second value lands in row 1.
    EXPECT_EQ(record.m_matOD(1, 0), 3.0);
}

// A good file and what it gives.
struct GoodFile {
    // Becomes part of the test's name, so it must be unique in its table and hold only letters,
    // digits and underscores.
    const char* name;
    std::string text;
    int objectives, variables, constraints, mode;
    // The code of the first constraint's relation only: "ascii_relations" starts with ~= and
    // expects 1, although >= and <= follow.
    int firstRelation;
};

// GoogleTest finds this overload by the argument's type and prints the short name instead of the
// struct's raw bytes.
void PrintTo(const GoodFile& c, std::ostream* out)
{
    *out << c.name;
}

// "bounds_inclusive" shows two rules at once: constraint values may equal 9999999999 or its
// negative, while objective coefficients such as 1e300 are not held to that limit.
// "weights_before_objectives" shows that weights can come before the objectives they are counted
// against.
const GoodFile kGoodFiles[] = {
    {"plain", kTwoObjectives, 2, 2, 3, 3, 0},
    {"crlf_line_ends", "max 1 2\r\nmin 2 -1\r\n1 1 <= 6 1\r\n", 2, 2, 1, 3, 0},
    {"byte_order_mark", "\xEF\xBB\xBFmax 1 2\n1 1 >= 6 1", 1, 2, 1, 3, 2},
    {"no_final_line_break", "max 1 2\n1 1 = 6 1", 1, 2, 1, 3, 1},
    {"unicode_relations", "max 1 2\n1 1 ≤ 6 1\n1 1 ≥ 6 1\n1 1 ≈ 6 1", 1, 2, 3, 3, 0},
    {"ascii_relations", "max 1 2\n1 1 ~= 6 1\n1 1 >= 6 1\n1 1 <= 6 1", 1, 2, 3, 3, 1},
    {"weights_before_objectives", "weights 0.25 0.75\nmax 1 2\nmin 1 2\n1 1 <= 6 1", 2, 2, 1, 1, 0},
    {"comments_and_tabs_everywhere", "  # head\n\tmax\t1 2#F1\n#\n1 1 <= 6 1 # c1\n", 1, 2, 1, 3, 0},
    {"chinese_comment", "# 目标方程\nmax 1 2 # 最大\n1 1 <= 6 1\n", 1, 2, 1, 3, 0},
    {"bounds_inclusive",
     "max 1e300 -1e300\n9999999999 -9999999999 <= 9999999999 -9999999999\nweights 1", 1, 2, 1, 1, 0},
    {"five_objectives_thirty_variables",
     [] {
         // Each coefficient brings its own leading blank, so the list can follow "max" directly.
         // Constraint lines have no keyword and drop that first blank with substr(1).
         std::string coefficients;
         for (int j = 0; j < 30; ++j)
             coefficients += " 1";
         std::string text;
         for (int k = 0; k < 5; ++k)
             text += "max" + coefficients + "\n";
         for (int i = 0; i < 30; ++i)
             text += coefficients.substr(1) + " ~= 1 1\n";
         return text;
     }(),
     5, 30, 30, 3, 1},
    // Beyond the input dialog: a problem file holds up to 500 of each.
    {"five_objectives_five_hundred_variables_and_constraints",
     [] {
         std::string coefficients;
         // Indexes 0, 7, 14 and so on get a 2, so the rows are not uniform.
         for (int j = 0; j < 500; ++j)
             coefficients += j % 7 == 0 ? " 2" : " 1";
         std::string text;
         for (int k = 0; k < 5; ++k)
             text += "min" + coefficients + "\n";
         // Row 0 divides by 3 and so takes >=, which is why the expected first relation is 2. Rows
         // 1 and 2 take ~=.
         for (int i = 0; i < 500; ++i)
             text += coefficients.substr(1) + (i % 3 == 0 ? " >= 1 1\n" : " ~= 1 1\n");
         return text;
     }(),
     5, 500, 500, 3, 2},
};

class GoodProblemFile : public testing::TestWithParam<GoodFile> {};

TEST_P(GoodProblemFile, IsRead)
{
    const GoodFile& f = GetParam();
    CProblemRecord record;
    ProblemFileError error;
    // Stops here on failure, because the comparisons below mean nothing for a record that was not
    // filled.
    ASSERT_TRUE(ReadProblemFile(f.text, record, error)) << error.Describe("p");
    EXPECT_EQ(record.m_nObjCount, f.objectives);
    EXPECT_EQ(record.m_nVarCount, f.variables);
    EXPECT_EQ(record.m_nConCount, f.constraints);
    EXPECT_EQ(record.m_nMode, f.mode);
    EXPECT_EQ(record.m_nRelation[0], f.firstRelation);
    EXPECT_EQ(record.m_matA.GetRows(), static_cast<unsigned>(f.constraints));
    EXPECT_EQ(record.m_matA.GetCols(), static_cast<unsigned>(f.variables));
}

INSTANTIATE_TEST_SUITE_P(Files, GoodProblemFile, testing::ValuesIn(kGoodFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// A bad file and the message that names the file, the line and what is wrong.
struct BadFile {
    const char* name;
    // A std::string keeps its length, so a text can carry a NUL byte in the middle. Such rows need
    // the s suffix, as a plain literal would end at that byte.
    std::string text;
    const char* message;
};

void PrintTo(const BadFile& c, std::ostream* out)
{
    *out << c.name;
}

std::string ManyLines(const std::string& head, const std::string& line, int count)
{
    std::string text = head;
    for (int i = 0; i < count; ++i)
        text += line;
    return text;
}

const BadFile kBadFiles[] = {
    {"empty", "", "p.vlp: no problem in the file"},
    {"only_comments", "# nothing\n\n   \n", "p.vlp: no problem in the file"},
    {"no_objective", "1 1 <= 4 1\n", "p.vlp: no objective line (\"min\" or \"max\" followed by the coefficients)"},
    {"no_constraint", "max 1 2\n", "p.vlp: no constraint line"},
    {"coefficient_count", "max 3 2 1\nmin 1 4 0\n1 1 1 <= 4 1\n1 1 <= 4 1\n",
     "p.vlp: line 4: expected 3 coefficients, found 2"},
    {"objective_count_mismatch", "max 3 2\nmin 1 4 5\n", "p.vlp: line 2: expected 2 coefficients, found 3"},
    {"one_variable", "max 3\n", "p.vlp: line 1: expected 2 to 500 coefficients (one per variable), found 1"},
    {"five_hundred_and_one_variables", "max" + ManyLines("", " 1", 501) + "\n",
     "p.vlp: line 1: expected 2 to 500 coefficients (one per variable), found 501"},
    {"six_objectives", ManyLines("", "max 1 2\n", 6), "p.vlp: line 6: more than 5 objectives"},
    {"five_hundred_and_one_constraints", ManyLines("max 1 2\n", "1 1 <= 4 1\n", 501),
     "p.vlp: line 502: more than 500 constraints"},
    {"missing_relation", "max 1 2\n1 1 4 1\n",
     "p.vlp: line 2: expected a relation (<=, ~= or >=) and B and D after the coefficients"},
    {"missing_d", "max 1 2\n1 1 <= 4\n", "p.vlp: line 2: expected B and D after the relation, found 1 value"},
    {"extra_value", "max 1 2\n1 1 <= 4 1 0\n", "p.vlp: line 2: expected B and D after the relation, found 3 values"},
    {"two_relations", "max 1 2\n1 1 <= >= 1\n", "p.vlp: line 2: \">=\" is not a number"},
    {"relation_glued_to_number", "max 1 2\n1 1 <=4 1\n", "p.vlp: line 2: \"<=4\" is not a number"},
    {"decimal_comma", "max 1,5 2\n", "p.vlp: line 1: \"1,5\" is not a number"},
    {"hexadecimal", "max 0x10 2\n", "p.vlp: line 1: \"0x10\" is not a number"},
    {"double_sign", "max +-1 2\n", "p.vlp: line 1: \"+-1\" is not a number"},
    {"infinity", "max inf 2\n", "p.vlp: line 1: \"inf\" is not a finite number"},
    {"not_a_number", "max 1 nan\n", "p.vlp: line 1: \"nan\" is not a finite number"},
    {"overflow", "max 1e999 2\n", "p.vlp: line 1: \"1e999\" is out of range"},
    {"unknown_word", "maximise 1 2\n",
     "p.vlp: line 1: unknown word \"maximise\" (a line starts with min, max, weights, stretch or a constraint's "
     "first coefficient)"},
    {"upper_case_keyword", "MAX 1 2\n",
     "p.vlp: line 1: unknown word \"MAX\" (a line starts with min, max, weights, stretch or a constraint's "
     "first coefficient)"},
    {"coefficient_too_large", "max 1 2\n1 1e10 <= 4 1\n",
     "p.vlp: line 2: coefficient 2 is outside -9999999999 to 9999999999"},
    {"rhs_too_small", "max 1 2\n1 1 <= -1e10 1\n", "p.vlp: line 2: right-hand side B is outside -9999999999 to 9999999999"},
    {"stretch_value_too_large", "max 1 2\n1 1 <= 4 10000000000\n",
     "p.vlp: line 2: stretch value D is outside -9999999999 to 9999999999"},
    {"weight_above_one", "max 1 2\nmin 1 2\n1 1 <= 4 1\nweights 1.5 -0.5\n", "p.vlp: line 4: weight 1 is outside 0 to 1"},
    {"weight_negative", "max 1 2\nmin 1 2\n1 1 <= 4 1\nweights 0.5 -0.5\n", "p.vlp: line 4: weight 2 is outside 0 to 1"},
    {"stretch_coefficient_too_large", "max 1 2\n1 1 <= 4 1\nstretch 1e11\n",
     "p.vlp: line 3: stretch coefficient 1 is outside -9999999999 to 9999999999"},
    {"weight_count", "max 1 2\nmin 1 2\n1 1 <= 4 1\nweights 1\n",
     "p.vlp: line 4: expected 2 weights (one per objective), found 1"},
    {"stretch_count", "max 1 2\n1 1 <= 4 1\nstretch 1 2\n",
     "p.vlp: line 3: expected 1 stretch coefficient (one per objective), found 2"},
    {"weights_and_stretch", "max 1 2\n1 1 <= 4 1\nweights 1\nstretch 1\n",
     "p.vlp: line 4: weights and stretch cannot both be given"},
    {"second_weights_line", "max 1 2\n1 1 <= 4 1\nweights 1\nweights 1\n", "p.vlp: line 4: second weights line"},
    {"nul_byte", "max 1 2\n1 1 <= 4\0 1\n"s, "p.vlp: line 2: NUL byte in the line"},
    {"nul_byte_in_comment", "max 1 2 #\0\n"s, "p.vlp: line 1: NUL byte in the line"},
    {"gbk_relation", "max 1 2\n1 1 \xA1\xDC 4 1\n", "p.vlp: line 2: not UTF-8 text"},
    {"lone_carriage_return", "max 1 2\r1 1 <= 4 1\n", "p.vlp: line 1: \"2\\x0d1\" is not a number"},
    {"long_token_is_cut",
     "max 1 " + std::string(100, '7') + "x\n",
     "p.vlp: line 1: \"7777777777777777777777777777777777777777...\" is not a number"},
    {"too_large", std::string(vadro::kMaxProblemFileBytes + 1, ' '),
     "p.vlp: larger than 16777216 bytes; not a problem file"},
};

class BadProblemFile : public testing::TestWithParam<BadFile> {};

TEST_P(BadProblemFile, IsRefusedWithItsMessage)
{
    const BadFile& f = GetParam();
    CProblemRecord record;
    ProblemFileError error;
    // Only the return value and the message are checked; what a refused text leaves in the record
    // is not.
    EXPECT_FALSE(ReadProblemFile(f.text, record, error));
    EXPECT_EQ(error.Describe("p.vlp"), f.message);
}

INSTANTIATE_TEST_SUITE_P(Files, BadProblemFile, testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// The largest file there may be is read; one byte more is refused.
TEST(ProblemFile, FileOfExactlyTheLimitIsRead)
{
    // The text ends in an open comment, so the padding below only lengthens that comment. The
    // problem itself stays valid, and size alone decides the outcome.
    std::string text = "max 1 2\n1 1 <= 4 1\n#";
    text.resize(vadro::kMaxProblemFileBytes, 'c');
    CProblemRecord record;
    ProblemFileError error;
    EXPECT_TRUE(ReadProblemFile(text, record, error)) << error.Describe("p");
    // This single byte is the only difference between the accepted text and the refused one.
    text += 'c';
    EXPECT_FALSE(ReadProblemFile(text, record, error));
}

} // namespace
