#pragma once
// The bytes of a document file and the text they hold. Opening remembers how
// the file was written (encoding, byte-order mark, line ends) so that saving
// an unchanged text gives back the same bytes. New documents are GBK with
// CR LF. Inside the program the text is UTF-8 with "\n" line breaks.
#include <cstddef>
#include <string>
#include <string_view>

namespace vadro {

// Largest document file that can be opened, and largest text that can be typed.
inline constexpr std::size_t kMaxDocumentBytes = 1'048'575;

enum class TextEncoding {
    Gbk,     // code page 936
    Gb18030, // GBK's superset; byte-identical to GBK for every GBK character
    Utf8,
};

enum class LineEnd { CrLf, Lf };

struct FileFormat {
    TextEncoding encoding = TextEncoding::Gbk;
    bool byteOrderMark = false; // UTF-8 only
    LineEnd lineEnd = LineEnd::CrLf;

    bool operator==(const FileFormat&) const = default;
};

struct DecodedDocument {
    bool ok = false;   // the bytes were read (always, as some text)
    std::string text;  // UTF-8, "\n" line breaks
    FileFormat format; // how to write it back
    // False when writing text back in format would not give the very same
    // bytes (the file was read in the GBK code page with replacements).
    bool exact = true;
    std::size_t replacedBytes = 0; // bytes shown as U+FFFD
};

// Reads bytes as UTF-8 when they are well-formed UTF-8 (with or without a
// byte-order mark), as GBK otherwise (plain ASCII counts as GBK), and as
// GB18030 when GBK cannot hold them. When no reading gives back the very
// same bytes, they are read in the GBK code page, every byte that starts no
// GBK character shown as U+FFFD, and exact is false. Line ends: CR LF or
// bare LF, the more frequent in the file (a lone CR also ends a line); a file
// without line breaks gets CR LF.
DecodedDocument DecodeDocument(std::string_view bytes);

struct EncodedDocument {
    bool ok = false;   // false only for text that is not UTF-8
    std::string bytes;
    FileFormat format; // the format used: GB18030 where GBK could not hold the text
};

// Writes text (UTF-8, "\n" line breaks) in format. A GBK document holding a
// character GBK has no form for is written as GB18030 rather than lose it.
EncodedDocument EncodeDocument(std::string_view text, const FileFormat& format);

// The bytes text takes in format (no byte-order mark counted).
std::size_t EncodedSize(std::string_view text, const FileFormat& format);

} // namespace vadro
