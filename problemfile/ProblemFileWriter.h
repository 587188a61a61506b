#pragma once
// Writer of problem files: the one normal form of a problem record, which
// ReadProblemFile reads back into a bit-identical record.
//
//   # Vadro 1.0 problem
//   max 1 2
//   min 2 -1
//   1 1 <= 6 1
//   0 1 >= 5 1
//   weights 0.1 0.9
//
// UTF-8 (in fact ASCII), LF line ends, a final line break. The first line is
// a comment naming the program and its version; then one line per objective
// in order, one per constraint in order with the relation as "<=", "~=" or
// ">=", and in weights or stretch mode the "weights" or "stretch" line. Tokens
// are separated by one blank. Numbers are the shortest text that reads back
// to the same double (std::to_chars): 0.1, 1e-300, -0, 9999999999.
#include <string>

#include "input/ProblemRecord.h"

namespace vadro {

// The file text of problem's committed part: counts, senses, C, A, relations,
// B, D, the mode and W (mode 1) or OD (mode 2). The record must keep its
// invariants (counts within the bounds, matrices of their shapes).
std::string FormatProblemFile(const CProblemRecord& problem);

// The shortest decimal text that reads back to exactly value, in the C
// conventions whatever the locale ("-0" for negative zero).
std::string ShortestNumber(double value);

} // namespace vadro
