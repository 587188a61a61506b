#include "codec/TextCodec.h"

#include <cerrno>

#include <iconv.h>

namespace vadro::text {
namespace {

// Owns one iconv descriptor for the length of a conversion.
class IconvHandle {
public:
    IconvHandle(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~IconvHandle()
    {
        if (IsOpen())
            iconv_close(m_cd);
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;

    bool IsOpen() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t Get() const { return m_cd; }

private:
    iconv_t m_cd;
};

// Converts all of input; false on a sequence that is invalid in the source
// encoding, has no form in the target, or is cut off at the end. With
// replacement, such a sequence's first byte is written as replacement
// instead (counted in *replaced) and the conversion goes on after it.
bool Convert(const char* to, const char* from, std::string_view input, std::string& output,
             std::string_view replacement = {}, std::size_t* replaced = nullptr)
{
    output.clear();
    IconvHandle cd(to, from);
    if (!cd.IsOpen())
        return false;
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    char buffer[4096];
    while (inLeft > 0) {
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        const size_t rc = iconv(cd.Get(), &in, &inLeft, &out, &outLeft);
        output.append(buffer, out);
        if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
            if (!replaced)
                return false; // EILSEQ: invalid or unmappable; EINVAL: cut off
            output.append(replacement);
            ++*replaced;
            ++in;
            --inLeft;
            iconv(cd.Get(), nullptr, nullptr, nullptr, nullptr);
        }
    }
    return true;
}

// Length of the UTF-8 sequence that lead byte b starts, 0 if b cannot lead one.
int SequenceLength(unsigned char b)
{
    if (b < 0x80)
        return 1;
    if (b >= 0xC2 && b <= 0xDF)
        return 2;
    if (b >= 0xE0 && b <= 0xEF)
        return 3;
    if (b >= 0xF0 && b <= 0xF4)
        return 4;
    return 0;
}

// Whether the n-byte sequence at p is well formed: continuation bytes, no
// overlong forms, no surrogates, nothing above U+10FFFF.
bool IsWellFormedSequence(const unsigned char* p, int n)
{
    for (int i = 1; i < n; ++i)
        if ((p[i] & 0xC0) != 0x80)
            return false;
    if (n == 3) {
        if (p[0] == 0xE0 && p[1] < 0xA0)
            return false; // overlong
        if (p[0] == 0xED && p[1] >= 0xA0)
            return false; // surrogate
    }
    if (n == 4) {
        if (p[0] == 0xF0 && p[1] < 0x90)
            return false; // overlong
        if (p[0] == 0xF4 && p[1] >= 0x90)
            return false; // above U+10FFFF
    }
    return true;
}

} // namespace

bool IsValidUtf8(std::string_view bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t left = bytes.size();
    while (left > 0) {
        const int n = SequenceLength(*p);
        if (n == 0 || static_cast<size_t>(n) > left || !IsWellFormedSequence(p, n))
            return false;
        p += n;
        left -= n;
    }
    return true;
}

bool GbkToUtf8(std::string_view gbk, std::string& utf8)
{
    return Convert("UTF-8", "GBK", gbk, utf8);
}

std::string GbkToUtf8Replacing(std::string_view gbk, std::size_t& replaced)
{
    // A byte that starts no GBK character is shown as U+FFFD.
    std::string output;
    replaced = 0;
    Convert("UTF-8", "GBK", gbk, output, "\xEF\xBF\xBD", &replaced);
    return output;
}

bool Utf8ToGbk(std::string_view utf8, std::string& gbk)
{
    return IsValidUtf8(utf8) && Convert("GBK", "UTF-8", utf8, gbk);
}

bool Utf8ToGb18030(std::string_view utf8, std::string& gb18030)
{
    return IsValidUtf8(utf8) && Convert("GB18030", "UTF-8", utf8, gb18030);
}

bool Gb18030ToUtf8(std::string_view bytes, std::string& utf8)
{
    return Convert("UTF-8", "GB18030", bytes, utf8);
}

std::string ToCrLf(std::string_view text)
{
    std::string result;
    result.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            result += '\r';
        result += text[i];
    }
    return result;
}

std::string ToLf(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        result += text[i];
    }
    return result;
}

} // namespace vadro::text
