#pragma once
// Numbers as the data exchange reads and writes them: the C conventions
// ("." as the decimal point, no grouping) whatever the user's locale.
#include <QString>

#include <optional>

namespace vadro::platform {

// An integer in decimal, with an optional sign and blanks or tabs around it.
// Nothing when the text holds anything else. An integer beyond an int reads
// as the nearest int (INT_MAX or INT_MIN), so that the edit's range check,
// not the "no integer" prompt, rejects it.
std::optional<int> parseIntText(const QString& text);

// A finite number in decimal or exponent form, with an optional sign and
// blanks or tabs around it. Nothing for any other text, for "nan" and "inf",
// and for a number too large for a double.
std::optional<double> parseDoubleText(const QString& text);

// "%d".
QString formatIntText(int value);

// "%.15g": 15 significant digits in the shorter of fixed and exponent form.
QString formatDoubleText(double value);

} // namespace vadro::platform
