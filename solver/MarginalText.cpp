/*
 * Turns marginal values into text for the user: a table with one line per constraint and, where it
 * says something, a closing sentence about the strongest one. Columns are aligned by terminal
 * cells, not bytes, because the labels mix Chinese and ASCII.
 */
#include "solver/MarginalText.h"

#include <cmath>

#include "format/NumberFormat.h"

namespace vadro {
namespace {

constexpr int kLabelWidth = 8;
constexpr int kNumberWidth = 14;

// Terminal cells of UTF-8 text: two for a character of three or more bytes
// (the Chinese characters used here), one for any other.
int DisplayWidth(const std::string& text)
{
    int width = 0;
    for (unsigned char c : text) {
        // Skips UTF-8 continuation bytes, so each character counts once, at its first byte: "约束1"
        // has 7 bytes but 2 + 2 + 1 = 5 cells.
        if ((c & 0xC0) == 0x80)
            continue;
        width += c >= 0xE0 ? 2 : 1;
    }
    return width;
}

// With left set the spaces go in front, which aligns numbers on the right. Text already as wide as
// width is returned whole, never cut.
std::string Pad(const std::string& text, int width, bool left)
{
    std::string padding;
    for (int w = DisplayWidth(text); w < width; ++w)
        padding += ' ';
    return left ? padding + text : text + padding;
}

} // namespace

std::string MarginalSentence(const MarginalValues& marginal)
{
    const int i = StrongestConstraint(marginal);
    if (i < 0)
        return "";
    const double gain = std::fabs(marginal.constraints[i].b);
    // A smaller gain would be printed as 0.000 with the three decimals used below.
    if (gain < 0.0005)
        return "";
    return "放宽约束" + FormatInt(i + 1) + "的右端项一个单位, λ约提高" + FormatFixed(gain, 3);
}

std::string MarginalNumberText(double value)
{
    // A range may have no limit on a side, and infinity is written as a sign here instead of going
    // through the number format.
    if (std::isinf(value))
        return value > 0 ? "+∞" : "-∞";
    return FormatFixed(value, 6);
}

std::string RangeText(double low, double high)
{
    return "[" + MarginalNumberText(low) + ", " + MarginalNumberText(high) + "]";
}

std::string FormatMarginalTable(const MarginalValues& marginal)
{
    std::string text = "边际值\n";
    if (!marginal.available)
        return text + "总体目标没有最优解, 没有边际值.\n";
    text += Pad("", kLabelWidth, false) + Pad("dλ/dB", kNumberWidth, true) + Pad("dλ/dD", kNumberWidth, true) +
            "  B的范围\n";
    for (size_t i = 0; i < marginal.constraints.size(); ++i) {
        const ConstraintMarginal& c = marginal.constraints[i];
        text += Pad("约束" + FormatInt(static_cast<int>(i) + 1), kLabelWidth, false) +
                Pad(FormatFixed(c.b, 6), kNumberWidth, true) + Pad(FormatFixed(c.d, 6), kNumberWidth, true) + "  " +
                RangeText(c.bLow, c.bHigh) + '\n';
    }
    // The sentence is empty when there is no strongest constraint or its gain is too small; the
    // table then ends with its last row.
    const std::string sentence = MarginalSentence(marginal);
    if (!sentence.empty())
        text += sentence + ".\n";
    return text;
}

} // namespace vadro
