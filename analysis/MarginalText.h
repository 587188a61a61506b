#pragma once
// The marginal values as words, shared by the desktop window and the command
// line: the sentence for the constraint worth most, e.g.
// "放宽约束3的右端项一个单位, λ约提高0.042", a number or range as shown, and
// the table that vadro-solve --analysis prints after the analysis.
#include <string>

#include "input/ProblemRecord.h"
#include "analysis/MarginalValues.h"

namespace vadro {

// For the constraint with the largest |b|: relaxing it (raising B_i of a
// "≤" row, lowering it on a "≥" row) by one unit raises lambda by about |b|.
// Empty when that is below 0.0005 (it would read 0.000).
std::string MarginalSentence(const MarginalValues& marginal);

// "%f" of a value, "-∞" / "+∞" for an end without a bound.
std::string MarginalNumberText(double value);
// "[low, high]" with MarginalNumberText for each end.
std::string RangeText(double low, double high);

// "边际值" with one line per constraint (b, d, b_range) and the sentence;
// one line saying why when nothing is available.
std::string FormatMarginalTable(const MarginalValues& marginal);

} // namespace vadro
