#pragma once
// What the problem-file reader found wrong, as an id and its arguments, so
// that each front end words it in its own language: vadro-solve in English
// (EnglishProblemMessage, pinned by its tests and scripts), the desktop
// program in Chinese (app/ProblemFileText).
#include <string>
#include <vector>

namespace vadro {

// The arguments each fault carries, in order, are named after it.
enum class ProblemFault {
    None,
    TooLarge,                      // bytes
    NulByte,
    NotUtf8,
    UnknownWord,                   // quoted token
    NotANumber,                    // quoted token
    NotFinite,                     // quoted token
    NumberOutOfRange,              // quoted token
    VariableCountOutOfBounds,      // least, most, found
    CoefficientCount,              // expected, found
    CoefficientOutOfBounds,        // coefficient number, low, high
    RhsOutOfBounds,                // low, high
    StretchValueOutOfBounds,       // low, high
    WeightOutOfBounds,             // weight number, low, high
    StretchCoefficientOutOfBounds, // coefficient number, low, high
    TooManyObjectives,             // most
    TooManyConstraints,            // most
    SecondModeLine,                // the line's keyword ("weights" or "stretch")
    WeightsAndStretch,
    MissingRelation,
    BAndDCount,                    // found
    NoProblem,
    NoObjective,
    NoConstraint,
    WeightCount,                   // expected, found
    StretchCoefficientCount,       // expected, found
};

// The English wording, e.g. "expected B and D after the relation, found 1 value".
std::string EnglishProblemMessage(ProblemFault fault, const std::vector<std::string>& args);

} // namespace vadro
