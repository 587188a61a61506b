/*
 * Converts numbers to and from edit text with from_chars and to_chars, which ignore the locale.
 * Both parsers start with parseWhole; what it refuses gets a second look, to clamp large integers
 * and to accept tiny doubles.
 */
#include "platform/DataExchangeText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace vadro::platform {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The text without the blanks around it and without a leading "+", which
// from_chars does not take; empty when nothing is left to read.
std::string_view numberPart(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    // "+5" becomes "5", but "+-5" keeps its plus and is refused; stripping it would read as -5. A
    // lone "+" is refused too.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+')
        text.remove_prefix(1);
    return text;
}

template <class T, class... Format>
std::optional<T> parseWhole(const QString& text, Format... format)
{
    const std::string bytes = text.toStdString();
    const std::string_view number = numberPart(bytes);
    T value{};
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), value, format...);
    // from_chars stops at the first character it cannot use, so "12a" yields 12 with end at the
    // "a"; comparing end refuses such text.
    if (number.empty() || error != std::errc() || end != number.data() + number.size())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<int> parseIntText(const QString& text)
{
    if (const std::optional<int> value = parseWhole<int>(text))
        return value;
    const std::string bytes = text.toStdString();
    const std::string_view number = numberPart(bytes);
    // Digits alone after an optional minus can only have failed by overflow: "99999999999" gives
    // 2147483647, while "1.5" and "-" give nothing.
    const bool negative = number.starts_with('-');
    const std::string_view digits = negative ? number.substr(1) : number;
    const bool allDigits = !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
    if (!allDigits)
        return std::nullopt;
    return negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
}

std::optional<double> parseDoubleText(const QString& text)
{
    std::optional<double> value = parseWhole<double>(text, std::chars_format::general);
    if (!value) {
        // A number too small for a double reads as (nearly) zero, as strtod gives it.
        const std::optional<long double> wide =
            parseWhole<long double>(text, std::chars_format::general);
        // Overflow fails the first parse as well, and the bound tells them apart: where long
        // double has the wider range, "1e-400" becomes 0 but "1e400" stays refused.
        if (wide && std::fabs(*wide) < 1.0L)
            value = static_cast<double>(*wide);
    }
    // Infinities and NaNs would poison every computation that reads the value.
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

QString formatIntText(int value)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the length comes from result.ptr.
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString formatDoubleText(double value)
{
    char buffer[64];
    // 15 digits hide binary rounding: 0.1 + 0.2 shows as "0.3". Reading the text back can
    // therefore give a slightly different double.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

} // namespace vadro::platform
