/*
 * Words the figures held in a MarginalValues without recomputing them. FormatMarginalTable writes
 * one row per constraint and ends with MarginalSentence, which names the row StrongestConstraint
 * picks. Infinite range ends pass through RangeText to MarginalNumberText, which writes them as
 * signs.
 */
#include "analysis/MarginalText.h"

#include <cmath>

#include "format/NumberFormat.h"
#include "format/TextColumns.h"

namespace vadro {
namespace {

constexpr int kLabelWidth = 8;
constexpr int kNumberWidth = 14;

} // namespace

std::string MarginalSentence(const MarginalValues& marginal)
{
    const int i = StrongestConstraint(marginal);
    // The index is -1 when the list is empty or no b differs from 0, so it must be tested before
    // it is used.
    if (i < 0)
        return "";
    // b is negative where lowering the right-hand side helps; the gain is its size.
    const double gain = std::fabs(marginal.constraints[i].b);
    if (gain < 0.0005)
        return "";
    return "放宽约束" + FormatInt(i + 1) + "的右端项一个单位, λ约提高" + FormatFixed(gain, 3);
}

std::string MarginalNumberText(double value)
{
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
    text += PadRight("", kLabelWidth) + PadLeft("dλ/dB", kNumberWidth) + PadLeft("dλ/dD", kNumberWidth) +
            "  B的范围\n";
    for (size_t i = 0; i < marginal.constraints.size(); ++i) {
        const ConstraintMarginal& c = marginal.constraints[i];
        text += PadRight("约束" + FormatInt(static_cast<int>(i) + 1), kLabelWidth) +
                PadLeft(FormatFixed(c.b, 6), kNumberWidth) + PadLeft(FormatFixed(c.d, 6), kNumberWidth) + "  " +
                RangeText(c.bLow, c.bHigh) + '\n';
    }
    const std::string sentence = MarginalSentence(marginal);
    // The sentence carries no full stop of its own; the table adds it.
    if (!sentence.empty())
        text += sentence + ".\n";
    return text;
}

} // namespace vadro
