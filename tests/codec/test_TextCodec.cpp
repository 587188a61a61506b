/*
 * Checks the conversions between UTF-8, GBK and GB18030, the UTF-8 validator and the line-end
 * converters. The encoding functions return whether the input could be converted and put the
 * result in their second argument, so the tests look at the return value before the text. One
 * table of texts drives both the GBK and the GB18030 round trip, which holds the two encodings to
 * identical bytes; characters where they differ have tests of their own. A second table of raw
 * bytes drives the validator.
 */
#include "codec/TextCodec.h"

#include <gtest/gtest.h>

#include <string>

using namespace vadro::text;
using namespace std::string_literals;

namespace {

// The texts are std::string, not char pointers, so that a case can hold a NUL byte. Since both
// round trips use gbk as the expected bytes, a character such as the euro sign, which the two
// encode differently, cannot go in this table.
struct CodecCase {
    const char* name;
    std::string utf8;
    std::string gbk;
};

void PrintTo(const CodecCase& c, std::ostream* out)
{
    *out << c.name;
}

// Texts that GBK holds, with their GBK bytes.
const CodecCase kGbkTexts[] = {
    {"empty", "", ""},
    {"ascii", "X1 =  1.500000", "X1 =  1.500000"},
    {"chinese", "目标", "\xC4\xBF\xB1\xEA"},
    {"relations", "≤≈≥±", "\xA1\xDC\xA1\xD6\xA1\xDD\xA1\xC0"},
    {"mixed", "平均满意度0.5", "\xC6\xBD\xBE\xF9\xC2\xFA\xD2\xE2\xB6\xC8" "0.5"},
    {"embedded_nul", "a\0目"s, "a\0\xC4\xBF"s},
};

class GbkRoundTrip : public testing::TestWithParam<CodecCase> {};

TEST_P(GbkRoundTrip, EncodesToKnownBytesAndBack)
{
    const CodecCase& c = GetParam();
    std::string gbk, back;
    ASSERT_TRUE(Utf8ToGbk(c.utf8, gbk));
    EXPECT_EQ(gbk, c.gbk);
    ASSERT_TRUE(GbkToUtf8(gbk, back));
    EXPECT_EQ(back, c.utf8);
}

// Uses the same expected bytes as the GBK test, so a text within the table must look the same in a
// file whichever of the two encoders wrote it.
TEST_P(GbkRoundTrip, Gb18030IsIdenticalToGbkForGbkCharacters)
{
    const CodecCase& c = GetParam();
    std::string gb18030, back;
    ASSERT_TRUE(Utf8ToGb18030(c.utf8, gb18030));
    EXPECT_EQ(gb18030, c.gbk);
    ASSERT_TRUE(Gb18030ToUtf8(gb18030, back));
    EXPECT_EQ(back, c.utf8);
}

INSTANTIATE_TEST_SUITE_P(Texts, GbkRoundTrip, testing::ValuesIn(kGbkTexts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextCodec, InvalidGbkIsRefused)
{
    const std::string invalid[] = {
        "\xFF",         // never a GBK byte
        "\xC4\x20",     // lead byte followed by a byte that cannot trail
        "ok\xC4",       // cut off after a lead byte
    };
    for (const std::string& bytes : invalid) {
        std::string utf8;
        EXPECT_FALSE(GbkToUtf8(bytes, utf8)) << testing::PrintToString(bytes);
    }
}

TEST(TextCodec, CharacterOutsideGbkIsRefusedButGb18030HoldsIt)
{
    const std::string emoji = "目标😀";
    std::string gbk, gb18030, back;
    EXPECT_FALSE(Utf8ToGbk(emoji, gbk));
    ASSERT_TRUE(Utf8ToGb18030(emoji, gb18030));
    // The two Chinese characters keep their two-byte GBK codes, and the emoji follows as one
    // four-byte sequence.
    EXPECT_EQ(gb18030, "\xC4\xBF\xB1\xEA\x94\x39\xFC\x36");
    ASSERT_TRUE(Gb18030ToUtf8(gb18030, back));
    EXPECT_EQ(back, emoji);
}

// The byte 80 is a whole character in GBK and invalid in GB18030, so bytes written by one encoder
// must be read by its own decoder.
TEST(TextCodec, EuroSignIsTheOneCharacterWhereGbkAndGb18030Differ)
{
    std::string gbk, gb18030, utf8;
    ASSERT_TRUE(Utf8ToGbk("€", gbk));
    EXPECT_EQ(gbk, "\x80");
    ASSERT_TRUE(Utf8ToGb18030("€", gb18030));
    EXPECT_EQ(gb18030, "\xA2\xE3");
    EXPECT_FALSE(Gb18030ToUtf8("\x80", utf8));
    ASSERT_TRUE(GbkToUtf8("\x80", utf8));
    EXPECT_EQ(utf8, "€");
}

TEST(TextCodec, InvalidUtf8IsNotEncoded)
{
    std::string out;
    EXPECT_FALSE(Utf8ToGbk("\xC4\xBF", out));      // GBK bytes are not UTF-8
    // ED A0 80 has the shape of a three-byte sequence but would give U+D800, which UTF-8 does not
    // allow.
    EXPECT_FALSE(Utf8ToGb18030("\xED\xA0\x80", out)); // a surrogate
}

struct Utf8Case {
    const char* name;
    std::string bytes;
    bool valid;
};

void PrintTo(const Utf8Case& c, std::ostream* out)
{
    *out << c.name;
}

// Overlong forms are refused although their bits spell a character: C0 AF and E0 80 AF would both
// give "/". F4 90 80 80 would be U+110000, one past the last code point. In gbk_bytes C4 BF is a
// well-formed pair, and the stray continuation byte B1 makes it invalid. A byte-order mark is an
// ordinary character wherever it stands, as long as all three bytes are there.
const Utf8Case kUtf8Cases[] = {
    {"empty", "", true},
    {"ascii", "max 3 2", true},
    {"chinese_and_relations", "目标≤≈≥", true},
    {"four_byte", "😀", true},
    {"bom_then_text", "\xEF\xBB\xBFmax 1 2", true},
    {"bom_alone", "\xEF\xBB\xBF", true},
    {"bom_cut_off", "\xEF\xBB", false},
    {"bom_in_the_middle", "a\xEF\xBB\xBF" "b", true},
    {"gbk_bytes", "\xC4\xBF\xB1\xEA", false},
    {"lone_continuation", "\x80", false},
    {"overlong_slash", "\xC0\xAF", false},
    {"overlong_three_bytes", "\xE0\x80\xAF", false},
    {"surrogate", "\xED\xA0\x80", false},
    {"above_max", "\xF4\x90\x80\x80", false},
    {"cut_off_at_end", "ab\xE7\x9B", false},
    {"nul_byte", "a\0b"s, true},
};

class Utf8Validation : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Validation, MatchesExpectation)
{
    EXPECT_EQ(IsValidUtf8(GetParam().bytes), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(Bytes, Utf8Validation, testing::ValuesIn(kUtf8Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// ToCrLf leaves an existing CR LF alone instead of doubling its CR, so mixed input comes out
// uniform. ToLf drops a CR only in front of LF; unlike DecodeDocument, it keeps a lone one.
TEST(TextCodec, LineEndsConvertBothWays)
{
    EXPECT_EQ(ToCrLf("a\nb\r\nc\n"), "a\r\nb\r\nc\r\n");
    EXPECT_EQ(ToCrLf("\n\n"), "\r\n\r\n");
    EXPECT_EQ(ToCrLf("no break"), "no break");
    EXPECT_EQ(ToLf("a\r\nb\r\n\r\nc"), "a\nb\n\nc");
    EXPECT_EQ(ToLf("lone\rcr\n"), "lone\rcr\n");
    EXPECT_EQ(ToLf(ToCrLf("x\ny\n\nz")), "x\ny\n\nz");
}

} // namespace
