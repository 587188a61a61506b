#include "codec/DocumentCodec.h"

#include "codec/TextCodec.h"

namespace vadro {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

LineEnd DetectLineEnd(std::string_view bytes)
{
    std::size_t crLf = 0, bareLf = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\n')
            continue;
        if (i > 0 && bytes[i - 1] == '\r')
            ++crLf;
        else
            ++bareLf;
    }
    return bareLf > crLf ? LineEnd::Lf : LineEnd::CrLf;
}

// CR LF and a lone CR both end a line; the text keeps "\n" only.
std::string ToLineFeeds(std::string_view text)
{
    std::string lf = text::ToLf(text);
    for (char& c : lf)
        if (c == '\r')
            c = '\n';
    return lf;
}

// Decodes with from and accepts the result only when encoding it back gives
// the very same bytes, so that saving loses nothing.
bool DecodeExactly(std::string_view bytes, bool (*from)(std::string_view, std::string&),
                   bool (*to)(std::string_view, std::string&), std::string& utf8)
{
    std::string back;
    return from(bytes, utf8) && to(utf8, back) && back == bytes;
}

bool IsAscii(std::string_view bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

bool DecodeBody(std::string_view body, FileFormat& format, std::string& utf8)
{
    // Plain ASCII reads the same either way; it stays a GBK file, as new documents are.
    if (format.byteOrderMark || (!IsAscii(body) && text::IsValidUtf8(body))) {
        format.encoding = TextEncoding::Utf8;
        utf8.assign(body);
        return text::IsValidUtf8(body);
    }
    format.encoding = TextEncoding::Gbk;
    if (DecodeExactly(body, text::GbkToUtf8, text::Utf8ToGbk, utf8))
        return true;
    format.encoding = TextEncoding::Gb18030;
    return DecodeExactly(body, text::Gb18030ToUtf8, text::Utf8ToGb18030, utf8);
}

} // namespace

DecodedDocument DecodeDocument(std::string_view bytes)
{
    DecodedDocument doc;
    doc.format.byteOrderMark = bytes.starts_with(kUtf8Bom);
    const std::string_view body = doc.format.byteOrderMark ? bytes.substr(kUtf8Bom.size()) : bytes;
    doc.format.lineEnd = DetectLineEnd(body);
    std::string utf8;
    if (!DecodeBody(body, doc.format, utf8)) {
        // Not text that any reading gives back byte for byte: the GBK code
        // page, as the program reads every file, with what it cannot read replaced.
        doc.exact = false;
        doc.format = FileFormat{TextEncoding::Gbk, false, DetectLineEnd(bytes)};
        utf8 = text::GbkToUtf8Replacing(bytes, doc.replacedBytes);
    }
    doc.ok = true;
    doc.text = ToLineFeeds(utf8);
    return doc;
}

EncodedDocument EncodeDocument(std::string_view text, const FileFormat& format)
{
    EncodedDocument out;
    out.format = format;
    const std::string lines = format.lineEnd == LineEnd::CrLf ? text::ToCrLf(text) : std::string(text);
    switch (format.encoding) {
    case TextEncoding::Utf8:
        out.ok = text::IsValidUtf8(lines);
        out.bytes = format.byteOrderMark ? std::string(kUtf8Bom) + lines : lines;
        return out;
    case TextEncoding::Gbk:
        if (text::Utf8ToGbk(lines, out.bytes)) {
            out.ok = true;
            return out;
        }
        out.format.encoding = TextEncoding::Gb18030;
        [[fallthrough]];
    case TextEncoding::Gb18030:
        out.ok = text::Utf8ToGb18030(lines, out.bytes);
        return out;
    }
    return out;
}

std::size_t EncodedSize(std::string_view text, const FileFormat& format)
{
    FileFormat withoutMark = format;
    withoutMark.byteOrderMark = false;
    return EncodeDocument(text, withoutMark).bytes.size();
}

} // namespace vadro
