// The bytes of document files: what opening reads and what saving writes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "codec/DocumentCodec.h"

using vadro::DecodeDocument;
using vadro::EncodeDocument;
using vadro::FileFormat;
using vadro::LineEnd;
using vadro::TextEncoding;

namespace {

// Opens the file in binary mode so that no platform translates CR LF on the way in; the tests
// compare byte for byte. A file that does not open is reported by a non-fatal check and then reads
// as an empty string.
std::string ReadFixture(const std::string& name)
{
    std::ifstream in(std::string(VADRO_TEST_DIR) + "/app/fixtures/shell/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct FixtureCase {
    const char* file;
    TextEncoding encoding;
    bool byteOrderMark;
    LineEnd lineEnd;
    const char* firstLine; // UTF-8
};

// GoogleTest finds this by argument-dependent lookup and prints the file name instead of a dump of
// the struct's bytes.
void PrintTo(const FixtureCase& c, std::ostream* out)
{
    *out << c.file;
}

class DocumentFixtureBytes : public ::testing::TestWithParam<FixtureCase> {};

// Decoding and encoding are checked as inverses: the format found by DecodeDocument goes straight
// into EncodeDocument, which has to return the original bytes and report the same format, so it
// may not switch to another encoding.
TEST_P(DocumentFixtureBytes, OpenedAndSavedUnchangedGivesTheSameBytes)
{
    const FixtureCase& c = GetParam();
    const std::string bytes = ReadFixture(c.file);
    const vadro::DecodedDocument doc = DecodeDocument(bytes);
    ASSERT_TRUE(doc.ok);
    EXPECT_EQ(doc.format, (FileFormat{c.encoding, c.byteOrderMark, c.lineEnd}));
    // Without a line feed find gives npos and substr returns the whole text, which is how
    // empty.txt compares equal to "".
    EXPECT_EQ(doc.text.substr(0, doc.text.find('\n')), c.firstLine);
    EXPECT_EQ(doc.text.find('\r'), std::string::npos);
    const vadro::EncodedDocument saved = EncodeDocument(doc.text, doc.format);
    ASSERT_TRUE(saved.ok);
    EXPECT_EQ(saved.bytes, bytes);
    EXPECT_EQ(saved.format, doc.format);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, DocumentFixtureBytes,
    ::testing::Values(FixtureCase{"report-gbk-crlf.txt", TextEncoding::Gbk, false, LineEnd::CrLf, "计算结果:"},
                      FixtureCase{"utf8-lf.txt", TextEncoding::Utf8, false, LineEnd::Lf, "Vadro 报告 — UTF-8 文本"},
                      FixtureCase{"utf8-bom-crlf.txt", TextEncoding::Utf8, true, LineEnd::CrLf,
                                  "Vadro 报告 — UTF-8 文本"},
                      FixtureCase{"gbk-lf.txt", TextEncoding::Gbk, false, LineEnd::Lf, "第一行"},
                      FixtureCase{"empty.txt", TextEncoding::Gbk, false, LineEnd::CrLf, ""}),
    [](const auto& info) {
        std::string name = info.param.file;
        // GoogleTest accepts only letters, digits and underscores here, so "utf8-lf.txt" becomes
        // "utf8_lf_txt". The cast matters because isalnum is undefined for negative char values.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST(DocumentCodec, NewDocumentsAreGbkWithCrLfAndNothingElse)
{
    const vadro::EncodedDocument saved = EncodeDocument("满意度\nλ = 1", FileFormat{});
    ASSERT_TRUE(saved.ok);
    EXPECT_EQ(saved.bytes, "\xC2\xFA\xD2\xE2\xB6\xC8\r\n\xA6\xCB = 1");
}

TEST(DocumentCodec, PlainAsciiStaysAGbkFile)
{
    const vadro::DecodedDocument doc = DecodeDocument("x = 1\r\ny = 2");
    ASSERT_TRUE(doc.ok);
    EXPECT_EQ(doc.format, FileFormat{});
    EXPECT_EQ(doc.text, "x = 1\ny = 2");
}

// One character outside GBK moves the whole document to GB18030, and saved.format tells the caller
// so. Decoding must then recognise GB18030 from the bytes alone, and a second save must give the
// same bytes.
TEST(DocumentCodec, GbkDocumentWithCharactersGbkLacksIsWrittenAsGb18030)
{
    const std::string text = "λ \xF0\x9F\x98\x80 €"; // an emoji and the euro sign
    const vadro::EncodedDocument saved = EncodeDocument(text, FileFormat{});
    ASSERT_TRUE(saved.ok);
    EXPECT_EQ(saved.format.encoding, TextEncoding::Gb18030);
    EXPECT_EQ(saved.bytes.substr(0, 2), "\xA6\xCB"); // GBK characters keep their GBK bytes
    const vadro::DecodedDocument back = DecodeDocument(saved.bytes);
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.text, text);
    EXPECT_EQ(back.format.encoding, TextEncoding::Gb18030);
    EXPECT_EQ(EncodeDocument(back.text, back.format).bytes, saved.bytes);
}

TEST(DocumentCodec, BytesThatDoNotRoundTripAreReadInTheGbkCodePageWithReplacements)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::string text;
        std::size_t replaced;
    };
    // Only the byte that cannot be read is replaced. In "caf\xE9\r\n" E9 cannot pair with CR, so
    // E9 alone becomes U+FFFD and the line break survives. In the last case the mark is not
    // stripped, because C0 AF is not UTF-8: EF BB and BF C0 read as two GBK characters and AF is
    // left over. The split literal keeps the digit 0 out of the hex escape before it.
    const Case cases[] = {
        {"GBK cut off in its last character", "\xC2\xFA\xD2", "满\xEF\xBF\xBD", 1},
        {"Latin-1", "caf\xE9\r\n", "caf\xEF\xBF\xBD\n", 1},
        {"stray bytes", "\x81\x30\xFF\xFF", "\xEF\xBF\xBD" "0\xEF\xBF\xBD\xEF\xBF\xBD", 3},
        {"byte-order mark before invalid UTF-8", "\xEF\xBB\xBF\xC0\xAF", "锘坷\xEF\xBF\xBD", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const vadro::DecodedDocument doc = DecodeDocument(c.bytes);
        ASSERT_TRUE(doc.ok);
        EXPECT_FALSE(doc.exact);
        EXPECT_EQ(doc.format.encoding, TextEncoding::Gbk);
        EXPECT_EQ(doc.text, c.text);
        EXPECT_EQ(doc.replacedBytes, c.replaced);
    }
    EXPECT_TRUE(DecodeDocument("\xC2\xFA").exact);
}

TEST(DocumentCodec, LineEndsFollowTheFileAndLoneCarriageReturnsBreakLines)
{
    struct Case {
        std::string bytes;
        LineEnd lineEnd;
        std::string text;
    };
    // The first case has two CR LF against one LF, the second two LF against one CR LF. A lone CR
    // becomes a line feed in the text but does not count as LF, so "a\rb" gets CR LF just like a
    // text without breaks.
    const Case cases[] = {
        {"a\r\nb\r\nc\nd", LineEnd::CrLf, "a\nb\nc\nd"}, // CR LF is the more frequent
        {"a\nb\nc\r\nd", LineEnd::Lf, "a\nb\nc\nd"},
        {"a\rb", LineEnd::CrLf, "a\nb"},
        {"one line", LineEnd::CrLf, "one line"},
    };
    for (const Case& c : cases) {
        const vadro::DecodedDocument doc = DecodeDocument(c.bytes);
        ASSERT_TRUE(doc.ok) << c.bytes;
        EXPECT_EQ(doc.format.lineEnd, c.lineEnd) << c.bytes;
        EXPECT_EQ(doc.text, c.text) << c.bytes;
    }
}

TEST(DocumentCodec, EncodedSizeCountsFileBytesWithoutTheByteOrderMark)
{
    // λ takes two bytes in GBK and the break is written as CR LF, which makes 4. In UTF-8 with LF
    // it is 2 + 1, and the three bytes of the mark are left out.
    EXPECT_EQ(vadro::EncodedSize("λ\n", FileFormat{}), 4u);
    EXPECT_EQ(vadro::EncodedSize("λ\n", FileFormat{TextEncoding::Utf8, true, LineEnd::Lf}), 3u);
    // The emoji has no GBK form; 4 is its length in GB18030, so the size follows the same switch
    // of encoding as saving does.
    EXPECT_EQ(vadro::EncodedSize("\xF0\x9F\x98\x80", FileFormat{}), 4u);
}

} // namespace
