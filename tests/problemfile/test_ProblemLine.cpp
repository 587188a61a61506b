// Tokens as messages quote them, and the first token that makes a line a
// constraint line.
#include <gtest/gtest.h>

#include <string>

#include "problemfile/ProblemFile.h"
#include "problemfile/ProblemLine.h"

namespace {

using namespace std::string_literals;

struct QuotedCase {
    const char* name;
    std::string token;
    std::string shown;
};

// Found by googletest through the type's namespace, so a failure shows the case's name instead of
// the raw bytes of the struct.
void PrintTo(const QuotedCase& c, std::ostream* out)
{
    *out << c.name;
}

// The mark counts bytes, not characters, and the quotes, escapes and dots come on top. For 38
// letters and a three-byte character, the character would end at byte 41, so it is dropped whole
// and 38 letters remain before the dots. In "a\x7f" "b" the literal is split because a hex escape
// would otherwise take the b as another digit.
const QuotedCase kQuotedCases[] = {
    {"plain", "1,5", "\"1,5\""},
    {"control_bytes_escaped", "a\tb\x01"s, "\"a\\x09b\\x01\""},
    {"delete_escaped", "a\x7f" "b", "\"a\\x7fb\""},
    {"quote_and_backslash_escaped", "a\"b\\c", "\"a\\x22b\\x5cc\""},
    {"forty_bytes_not_cut", std::string(40, '7'), "\"" + std::string(40, '7') + "\""},
    {"forty_bytes_ending_in_a_whole_character", std::string(37, 'a') + "中", "\"" + std::string(37, 'a') + "中\""},
    {"forty_one_bytes_cut", std::string(41, '7'), "\"" + std::string(40, '7') + "...\""},
    // A character across the 40-byte mark goes whole, never in part.
    {"character_across_the_mark", std::string(38, 'a') + "中x", "\"" + std::string(38, 'a') + "...\""},
    {"character_ending_past_the_mark", std::string(39, 'a') + "中", "\"" + std::string(39, 'a') + "...\""},
    {"four_byte_character_across_the_mark", std::string(37, 'a') + "😀", "\"" + std::string(37, 'a') + "...\""},
};

class QuotedToken : public testing::TestWithParam<QuotedCase> {};

TEST_P(QuotedToken, IsShownEscapedAndCutOnlyWhenLong)
{
    EXPECT_EQ(vadro::Quoted(GetParam().token), GetParam().shown);
}

// The names become parts of test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Tokens, QuotedToken, testing::ValuesIn(kQuotedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A constraint line may begin with any number, ".5" and "-.5" included.
TEST(ProblemLine, ConstraintLineMayBeginWithAPoint)
{
    // One half is exact in binary, so the value read can be compared with ==.
    for (const auto& [first, value] : {std::pair{".5", 0.5}, std::pair{"-.5", -0.5}, std::pair{"+.5", 0.5}}) {
        CProblemRecord record;
        vadro::ProblemFileError error;
        ASSERT_TRUE(vadro::ReadProblemFile("max 1 2\n"s + first + " 1 <= 4 1\n", record, error))
            << first << ": " << error.Describe("p");
        EXPECT_EQ(record.m_matA(0, 0), value) << first;
    }
}

} // namespace
