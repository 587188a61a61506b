#pragma once
// Reader of problem files (".vlp"), the file form of a problem record that
// both vadro-solve and the desktop program read. ProblemFileWriter.h writes them.
//
//   # comment to end of line; blank lines ignored; tokens separated by spaces or tabs
//   max 3 2          # objective line: "min" or "max", then one coefficient per variable
//   min 1 4
//   1 1 <= 4 1       # constraint line: one coefficient per variable, relation, B, D
//   weights 0.5 0.5  # optional (weights mode): one weight per objective
//   stretch 2 2      # optional (objective stretch coefficients mode): one per objective
//
// Relations: "<=" or "≤"; "~=", "=" or "≈"; ">=" or "≥". Numbers are decimal
// in the C conventions and finite. Every line agrees on the number of
// variables. Bounds are the record's: 1-5 objectives, 2-500 variables,
// 1-500 constraints (the input dialog shows at most 30 variables and 30
// constraints; a larger problem comes only from a file), weights 0-1,
// technical coefficients, right-hand sides,
// stretch values and stretch coefficients within ±9999999999; price
// coefficients unbounded. The text is UTF-8, optionally with a byte-order
// mark, with LF or CR LF line ends.
#include <cstddef>
#include <string>
#include <string_view>

#include <vector>

#include "problemfile/ProblemFileMessage.h"
#include "input/ProblemRecord.h"

namespace vadro {

// Larger texts are refused unread: no problem within the bounds comes near
// (505 lines of 500 numbers of at most 24 characters, as the writer gives
// them, are about 6 MB).
inline constexpr std::size_t kMaxProblemFileBytes = 16u << 20;

struct ProblemFileError {
    int line = 0;        // counted from 1; 0 when the whole file is meant
    ProblemFault fault = ProblemFault::None;
    std::vector<std::string> args; // the fault's arguments (ProblemFileMessage.h)
    std::string message; // in English, e.g. "expected 3 coefficients, found 2"

    // "<fileName>: line 4: expected 3 coefficients, found 2"
    std::string Describe(std::string_view fileName) const;
};

// Reads a problem file's text into record (counts, senses, relations, mode
// and the matrices C, A, B, D and W or OD). On false, error says where and
// what is wrong and record is unspecified.
bool ReadProblemFile(std::string_view text, CProblemRecord& record, ProblemFileError& error);

} // namespace vadro
