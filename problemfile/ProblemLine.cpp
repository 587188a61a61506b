/*
 * Cuts one line of a problem file into tokens and interprets single tokens as numbers or
 * relations. The tokens are views into the caller's line and are valid only as long as its text.
 * Failures come back as a fault or a code, and Quoted makes the offending token fit for a message.
 */
#include "problemfile/ProblemLine.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace vadro {
namespace {

constexpr size_t kMaxQuotedBytes = 40;

bool IsSeparator(char c)
{
    return c == ' ' || c == '\t';
}

// Length of a prefix of text of at most limit bytes that ends on a UTF-8
// character boundary.
size_t CharacterBoundary(std::string_view text, size_t limit)
{
    size_t n = limit;
    // Steps back over UTF-8 continuation bytes (binary 10xxxxxx). text[n] is the first byte left
    // out, so text must be longer than limit. If a "≤" starts at byte 39, a limit of 40 falls
    // inside it and 39 is returned.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    return n;
}

} // namespace

std::string_view StripComment(std::string_view line)
{
    return line.substr(0, line.find('#'));
}

std::vector<std::string_view> SplitTokens(std::string_view line)
{
    const std::string_view content = StripComment(line);
    std::vector<std::string_view> tokens;
    size_t i = 0;
    while (i < content.size()) {
        while (i < content.size() && IsSeparator(content[i]))
            ++i;
        const size_t start = i;
        while (i < content.size() && !IsSeparator(content[i]))
            ++i;
        // Blanks at the end of the line leave an empty stretch here, which is no token.
        if (i > start)
            tokens.push_back(content.substr(start, i - start));
    }
    return tokens;
}

bool ParseNumber(std::string_view token, double& value, ProblemFault& fault)
{
    // from_chars takes no "+", which the C conventions allow before a number.
    std::string_view digits = token;
    // "+5" loses its sign, while "+-5", "++5" and a lone "+" keep it and are then rejected by
    // from_chars.
    if (digits.size() > 1 && digits[0] == '+' && digits[1] != '-' && digits[1] != '+')
        digits.remove_prefix(1);
    const char* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        fault = ProblemFault::NumberOutOfRange;
        return false;
    }
    // from_chars stops quietly at the first character it cannot use, so "3x" is caught only by
    // comparing ptr with the end.
    if (ec != std::errc() || ptr != end) {
        fault = ProblemFault::NotANumber;
        return false;
    }
    // from_chars also accepts "inf" and "nan".
    if (!std::isfinite(value)) {
        fault = ProblemFault::NotFinite;
        return false;
    }
    return true;
}

int RelationCode(std::string_view token)
{
    if (token == "<=" || token == "≤")
        return 0;
    if (token == "~=" || token == "=" || token == "≈")
        return 1;
    if (token == ">=" || token == "≥")
        return 2;
    return -1;
}

std::string Quoted(std::string_view token)
{
    const bool cut = token.size() > kMaxQuotedBytes;
    if (cut)
        token = token.substr(0, CharacterBoundary(token, kMaxQuotedBytes));
    std::string text = "\"";
    for (char c : token) {
        const auto byte = static_cast<unsigned char>(c);
        // Quotation marks and backslashes are escaped as well, so the end of the token stays
        // clear. Bytes from 0x80 up pass unchanged and keep UTF-8 characters whole.
        if (byte < 0x20 || byte == 0x7F || c == '"' || c == '\\') {
            static const char kHex[] = "0123456789abcdef";
            text += "\\x";
            text += kHex[byte >> 4];
            text += kHex[byte & 15];
        } else {
            text += c;
        }
    }
    return text + (cut ? "...\"" : "\"");
}

bool LooksNumeric(std::string_view token)
{
    const char c = token.empty() ? ' ' : token[0];
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
}

} // namespace vadro
