#pragma once
// Numbers as the C conventions write them, whatever the process locale:
// FormatFixed(v, 6) is printf's "%f", FormatFixed(v, 4) "%.4f",
// FormatFixed(v, 2) "%.2f", FormatInt(n) "%d". "." is the decimal point,
// there is no thousands separator and never an exponent; huge values are
// written out in full and -0.0 keeps its sign, as printf does.
//
// Kept header-only so that every library that formats numbers (the report,
// the dialog's summary lists) shares it without a link dependency.
#include <charconv>
#include <string>

namespace vadro {

// Longest "%.60f" of a double: sign, 309 integer digits, point, 60 decimals.
inline constexpr int kMaxFixedDecimals = 60;

// Appends value with the given number of decimals (clamped to 0 … 60).
inline void AppendFixed(std::string& text, double value, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    if (decimals > kMaxFixedDecimals)
        decimals = kMaxFixedDecimals;
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    text.append(buffer, result.ptr);
}

inline void AppendInt(std::string& text, int value)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    text.append(buffer, result.ptr);
}

// "%f", "%.4f", "%.2f" and so on: FormatFixed(value, decimals).
inline std::string FormatFixed(double value, int decimals = 6)
{
    std::string text;
    AppendFixed(text, value, decimals);
    return text;
}

// "%d"
inline std::string FormatInt(int value)
{
    std::string text;
    AppendInt(text, value);
    return text;
}

} // namespace vadro
