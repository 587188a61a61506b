/*
 * Words a problem-file fault in English by setting its arguments into a fixed sentence. The
 * arguments arrive as finished text and are indexed without a check, so the caller must pass as
 * many as ProblemFault lists beside the fault. The sentence names neither file nor line;
 * ProblemFileError::Describe puts those in front.
 */
#include "problemfile/ProblemFileMessage.h"

namespace vadro {
namespace {

// "1 value", "3 values": the count is the argument's text.
std::string Count(const std::string& n, const char* singular, const char* plural)
{
    // Compared as text: only "1" takes the singular, and "0" gives "0 values".
    return n + " " + (n == "1" ? singular : plural);
}

// first is the index of the lower limit, with the upper one behind it: 1 when an item number leads
// the arguments, 0 when the limits come alone.
std::string Outside(const std::string& what, const std::vector<std::string>& bounds, size_t first)
{
    return what + " is outside " + bounds[first] + " to " + bounds[first + 1];
}

} // namespace

std::string EnglishProblemMessage(ProblemFault fault, const std::vector<std::string>& a)
{
    switch (fault) {
    case ProblemFault::None: return "";
    case ProblemFault::TooLarge: return "larger than " + a[0] + " bytes; not a problem file";
    case ProblemFault::NulByte: return "NUL byte in the line";
    case ProblemFault::NotUtf8: return "not UTF-8 text";
    case ProblemFault::UnknownWord:
        return "unknown word " + a[0] +
               " (a line starts with min, max, weights, stretch or a constraint's first coefficient)";
    // The token brings its own quotation marks from Quoted, so none are added here.
    case ProblemFault::NotANumber: return a[0] + " is not a number";
    case ProblemFault::NotFinite: return a[0] + " is not a finite number";
    case ProblemFault::NumberOutOfRange: return a[0] + " is out of range";
    case ProblemFault::VariableCountOutOfBounds:
        return "expected " + a[0] + " to " + a[1] + " coefficients (one per variable), found " + a[2];
    case ProblemFault::CoefficientCount:
        return "expected " + Count(a[0], "coefficient", "coefficients") + ", found " + a[1];
    // The arguments "3", "-9999999999", "9999999999" give "coefficient 3 is outside -9999999999 to
    // 9999999999".
    case ProblemFault::CoefficientOutOfBounds: return Outside("coefficient " + a[0], a, 1);
    case ProblemFault::RhsOutOfBounds: return Outside("right-hand side B", a, 0);
    case ProblemFault::StretchValueOutOfBounds: return Outside("stretch value D", a, 0);
    case ProblemFault::WeightOutOfBounds: return Outside("weight " + a[0], a, 1);
    case ProblemFault::StretchCoefficientOutOfBounds: return Outside("stretch coefficient " + a[0], a, 1);
    case ProblemFault::TooManyObjectives: return "more than " + a[0] + " objectives";
    case ProblemFault::TooManyConstraints: return "more than " + a[0] + " constraints";
    case ProblemFault::SecondModeLine: return "second " + a[0] + " line";
    case ProblemFault::WeightsAndStretch: return "weights and stretch cannot both be given";
    case ProblemFault::MissingRelation:
        return "expected a relation (<=, ~= or >=) and B and D after the coefficients";
    case ProblemFault::BAndDCount:
        return "expected B and D after the relation, found " + Count(a[0], "value", "values");
    case ProblemFault::NoProblem: return "no problem in the file";
    case ProblemFault::NoObjective: return "no objective line (\"min\" or \"max\" followed by the coefficients)";
    case ProblemFault::NoConstraint: return "no constraint line";
    case ProblemFault::WeightCount:
        return "expected " + Count(a[0], "weight", "weights") + " (one per objective), found " + a[1];
    case ProblemFault::StretchCoefficientCount:
        return "expected " + Count(a[0], "stretch coefficient", "stretch coefficients") +
               " (one per objective), found " + a[1];
    }
    // Reached only by a value outside the enumeration. The switch has no default, which lets a
    // compiler warn about a new fault without a sentence.
    return "";
}

} // namespace vadro
