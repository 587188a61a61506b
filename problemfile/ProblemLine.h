#pragma once
// The pieces of one line of a problem file: comment stripping, tokens,
// numbers in the C conventions and relation words.
#include <string>
#include <string_view>
#include <vector>

#include "problemfile/ProblemFileMessage.h"

namespace vadro {

// The part of line before a "#" split at spaces and tabs; empty tokens dropped.
std::vector<std::string_view> SplitTokens(std::string_view line);

// The line without its comment ("#" to the end).
std::string_view StripComment(std::string_view line);

// Parses a whole token as a finite decimal number in the C conventions
// ("." as the decimal point, an optional sign and exponent). On failure,
// fault says what is wrong with the token (NotANumber for "1,5").
bool ParseNumber(std::string_view token, double& value, ProblemFault& fault);

// Relation code of a relation word: 0 for "<=" and "≤"; 1 for "~=", "=" and
// "≈"; 2 for ">=" and "≥"; -1 for anything else.
int RelationCode(std::string_view token);

// A token as a message shows it: quoted, control bytes escaped, long ones cut.
std::string Quoted(std::string_view token);

// Whether token could only have been meant as a number (starts like one).
bool LooksNumeric(std::string_view token);

} // namespace vadro
