/*
 * Turns the text of a problem file into a filled record in two stages. ReadProblemFile cuts the
 * text into lines and hands them in order to ProblemParser, which gathers them in the growing
 * vectors of a ProblemText; Finish then checks what only the whole file can show. FillRecord
 * copies the result into the record's arrays and matrices after that, so a text that is refused
 * has not touched the record. The first failure ends the reading and leaves its fault, arguments,
 * message and line number in the caller's error.
 */
#include "problemfile/ProblemFile.h"

#include <vector>

#include "codec/TextCodec.h"
#include "problemfile/ProblemLine.h"

namespace vadro {
namespace {

// CheckBound spells this bound out as text for its messages, so the two must be changed together.
constexpr double kValueBound = 9999999999.0;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A constraint is stored only when coefficients holds exactly ProblemText::variables numbers and
// relation is a code from 0 to 2; FillRecord indexes without checking again.
struct Constraint {
    std::vector<double> coefficients;
    int relation = 0;
    double b = 0.0;
    double d = 0.0;
};

// A weights or stretch line, kept until the number of objectives is known.
struct ModeLine {
    int line = 0;
    // 1 for a weights line, 2 for a stretch line, 3 while neither has been read. FillRecord hands
    // the number to the record unchanged.
    int mode = 3;
    std::vector<double> values;
};

// senses and objectives run in parallel, one entry in each per objective line.
struct ProblemText {
    std::vector<int> senses;
    std::vector<std::vector<double>> objectives;
    std::vector<Constraint> constraints;
    ModeLine modeLine;
    // 0 until the first objective or constraint line fixes it.
    int variables = 0;
};

// The grammar of the file, one line at a time. Every method that can fail
// returns false after filling m_error.
class ProblemParser {
public:
    explicit ProblemParser(ProblemFileError& error) : m_error(error) {}

    bool ParseLine(int lineNumber, std::string_view line);
    bool Finish();
    const ProblemText& Problem() const { return m_problem; }

private:
    bool Fail(ProblemFault fault, std::vector<std::string> args = {});
    bool ParseObjective(int sense, const std::vector<std::string_view>& tokens);
    bool ParseModeLine(int mode, const std::vector<std::string_view>& tokens);
    bool ParseConstraint(const std::vector<std::string_view>& tokens);
    bool ParseValues(const std::vector<std::string_view>& tokens, size_t first, size_t last,
                     std::vector<double>& values);
    bool CheckVariableCount(size_t found);
    bool CheckBound(double value, double low, double high, ProblemFault fault, std::vector<std::string> args = {});

    // The caller's object, which must outlive the parser.
    ProblemFileError& m_error;
    ProblemText m_problem;
    // The line that Fail reports, so it has to be set before anything can fail.
    int m_line = 0;
    // Tells a file of nothing but blanks and comments (NoProblem) from one that merely lacks
    // objectives.
    bool m_anyContent = false;
};

// Returns false in every case, so that a caller can report a fault and leave in one statement.
bool ProblemParser::Fail(ProblemFault fault, std::vector<std::string> args)
{
    m_error.line = m_line;
    m_error.fault = fault;
    // The message needs args, which the next statement gives away, so the order matters.
    m_error.message = EnglishProblemMessage(fault, args);
    m_error.args = std::move(args);
    return false;
}

bool ProblemParser::ParseLine(int lineNumber, std::string_view line)
{
    m_line = lineNumber;
    // Looks at the whole line, so a NUL byte is refused even inside a comment.
    if (line.find('\0') != std::string_view::npos)
        return Fail(ProblemFault::NulByte);
    // Only the part before the "#" has to be UTF-8; a comment in another encoding does not stop
    // the reading.
    if (!text::IsValidUtf8(StripComment(line)))
        return Fail(ProblemFault::NotUtf8);
    const std::vector<std::string_view> tokens = SplitTokens(line);
    if (tokens.empty())
        return true;
    m_anyContent = true;
    const std::string_view keyword = tokens[0];
    if (keyword == "min" || keyword == "max")
        return ParseObjective(keyword == "max" ? 1 : 0, tokens);
    if (keyword == "weights" || keyword == "stretch")
        return ParseModeLine(keyword == "weights" ? 1 : 2, tokens);
    // A line that opens with a relation is let through: "<= 4 1" reaches ParseConstraint, which
    // finds 0 coefficients and reports their number instead of an unknown word. Keywords are
    // matched exactly, so "Max" is an unknown word.
    if (!LooksNumeric(keyword) && RelationCode(keyword) < 0)
        return Fail(ProblemFault::UnknownWord, {Quoted(keyword)});
    return ParseConstraint(tokens);
}

// Converts the tokens from first up to but not including last and stops at the first bad one. An
// empty range succeeds with no values, so the callers have to check the count themselves.
bool ProblemParser::ParseValues(const std::vector<std::string_view>& tokens, size_t first, size_t last,
                                std::vector<double>& values)
{
    values.clear();
    for (size_t i = first; i < last; ++i) {
        double value = 0.0;
        ProblemFault fault = ProblemFault::None;
        if (!ParseNumber(tokens[i], value, fault))
            return Fail(fault, {Quoted(tokens[i])});
        values.push_back(value);
    }
    return true;
}

// The first objective or constraint line decides the number of variables and the later ones must
// agree. After "max 3 2" has set it to 2, the line "1 1 1 <= 4 1" fails with 2 expected and 3
// found.
bool ProblemParser::CheckVariableCount(size_t found)
{
    if (m_problem.variables == 0) {
        if (found < static_cast<size_t>(kMinVariables) || found > static_cast<size_t>(kMaxVariables))
            return Fail(ProblemFault::VariableCountOutOfBounds,
                        {std::to_string(kMinVariables), std::to_string(kMaxVariables), std::to_string(found)});
        m_problem.variables = static_cast<int>(found);
        return true;
    }
    if (found != static_cast<size_t>(m_problem.variables))
        return Fail(ProblemFault::CoefficientCount, {std::to_string(m_problem.variables), std::to_string(found)});
    return true;
}

// Both limits are inclusive. The texts of the limits are picked by recognizing 0 and 1, so a call
// with a range other than 0 to 1 or ±kValueBound would need new wording here.
bool ProblemParser::CheckBound(double value, double low, double high, ProblemFault fault,
                               std::vector<std::string> args)
{
    if (value >= low && value <= high)
        return true;
    // The limits go behind the arguments already given, in the order the fault lists them: a
    // second weight of 1.5 yields "2", "0", "1".
    args.push_back(low == 0.0 ? "0" : "-9999999999");
    args.push_back(high == 1.0 ? "1" : "9999999999");
    return Fail(fault, std::move(args));
}

bool ProblemParser::ParseObjective(int sense, const std::vector<std::string_view>& tokens)
{
    // Tested before the numbers, so a surplus objective line is reported as such even when its
    // coefficients are faulty too.
    if (m_problem.objectives.size() >= static_cast<size_t>(kMaxObjectives))
        return Fail(ProblemFault::TooManyObjectives, {std::to_string(kMaxObjectives)});
    std::vector<double> coefficients;
    if (!ParseValues(tokens, 1, tokens.size(), coefficients) || !CheckVariableCount(coefficients.size()))
        return false;
    // Stored only after every check has passed, which keeps the two vectors equally long.
    m_problem.senses.push_back(sense);
    m_problem.objectives.push_back(std::move(coefficients));
    return true;
}

bool ProblemParser::ParseModeLine(int mode, const std::vector<std::string_view>& tokens)
{
    // Any mode but 3 means that an earlier line has set it: the same keyword again is a second
    // line, the other keyword a conflict.
    if (m_problem.modeLine.mode != 3)
        return m_problem.modeLine.mode == mode ? Fail(ProblemFault::SecondModeLine, {std::string(tokens[0])})
                                               : Fail(ProblemFault::WeightsAndStretch);
    ModeLine modeLine{m_line, mode, {}};
    if (!ParseValues(tokens, 1, tokens.size(), modeLine.values))
        return false;
    for (size_t k = 0; k < modeLine.values.size(); ++k) {
        const bool ok = mode == 1 ? CheckBound(modeLine.values[k], 0.0, 1.0, ProblemFault::WeightOutOfBounds,
                                               {std::to_string(k + 1)})
                                  : CheckBound(modeLine.values[k], -kValueBound, kValueBound,
                                               ProblemFault::StretchCoefficientOutOfBounds, {std::to_string(k + 1)});
        if (!ok)
            return false;
    }
    m_problem.modeLine = std::move(modeLine);
    return true;
}

bool ProblemParser::ParseConstraint(const std::vector<std::string_view>& tokens)
{
    if (m_problem.constraints.size() >= static_cast<size_t>(kMaxConstraints))
        return Fail(ProblemFault::TooManyConstraints, {std::to_string(kMaxConstraints)});
    size_t r = 0;
    // The index of the first relation is also the number of coefficients: in "1 1 <= 4 1" r
    // becomes 2, and B and D follow it.
    while (r < tokens.size() && RelationCode(tokens[r]) < 0)
        ++r;
    Constraint constraint;
    // Parsed before the test for a missing relation, so that "1 1 < 4 1" complains about "<",
    // which is not a number, and not about the relation.
    if (!ParseValues(tokens, 0, r, constraint.coefficients))
        return false;
    if (r == tokens.size())
        return Fail(ProblemFault::MissingRelation);
    if (!CheckVariableCount(r))
        return false;
    constraint.relation = RelationCode(tokens[r]);
    std::vector<double> bd;
    // A second relation on the line fails here, as it is no number.
    if (!ParseValues(tokens, r + 1, tokens.size(), bd))
        return false;
    if (bd.size() != 2)
        return Fail(ProblemFault::BAndDCount, {std::to_string(bd.size())});
    constraint.b = bd[0];
    constraint.d = bd[1];
    for (size_t j = 0; j < r; ++j)
        if (!CheckBound(constraint.coefficients[j], -kValueBound, kValueBound, ProblemFault::CoefficientOutOfBounds,
                        {std::to_string(j + 1)}))
            return false;
    if (!CheckBound(constraint.b, -kValueBound, kValueBound, ProblemFault::RhsOutOfBounds) ||
        !CheckBound(constraint.d, -kValueBound, kValueBound, ProblemFault::StretchValueOutOfBounds))
        return false;
    m_problem.constraints.push_back(std::move(constraint));
    return true;
}

bool ProblemParser::Finish()
{
    m_line = 0;
    if (!m_anyContent)
        return Fail(ProblemFault::NoProblem);
    if (m_problem.objectives.empty())
        return Fail(ProblemFault::NoObjective);
    if (m_problem.constraints.empty())
        return Fail(ProblemFault::NoConstraint);
    const ModeLine& modeLine = m_problem.modeLine;
    // A mode line may stand before the objectives, so its count can be compared only now. The
    // error is pointed back at that line, not at the end of the file.
    if (modeLine.mode != 3 && modeLine.values.size() != m_problem.objectives.size()) {
        m_line = modeLine.line;
        return Fail(modeLine.mode == 1 ? ProblemFault::WeightCount : ProblemFault::StretchCoefficientCount,
                    {std::to_string(m_problem.objectives.size()), std::to_string(modeLine.values.size())});
    }
    return true;
}

// Expects a problem that Finish has accepted: the loops trust that every row has n numbers and
// that a mode line has k.
void FillRecord(const ProblemText& problem, CProblemRecord& record)
{
    const int k = static_cast<int>(problem.objectives.size());
    const int n = problem.variables;
    const int m = static_cast<int>(problem.constraints.size());
    record.SetNewProblem();
    record.m_nObjCount = record.m_nObjectives = k;
    record.m_nVarCount = record.m_nVariables = n;
    record.m_nConCount = record.m_nConstraints = m;
    record.m_nMode = problem.modeLine.mode;
    record.m_matC.Resize(k, n);
    record.m_matA.Resize(m, n);
    record.m_matB.Resize(m, 1);
    record.m_matD.Resize(m, 1);
    for (int i = 0; i < k; ++i) {
        record.m_nSense[i] = problem.senses[i];
        for (int j = 0; j < n; ++j)
            record.m_matC(i, j) = problem.objectives[i][j];
    }
    for (int i = 0; i < m; ++i) {
        const Constraint& c = problem.constraints[i];
        record.m_nRelation[i] = c.relation;
        for (int j = 0; j < n; ++j)
            record.m_matA(i, j) = c.coefficients[j];
        record.m_matB(i, 0) = c.b;
        record.m_matD(i, 0) = c.d;
    }
    // Mode 3 has no values to copy. Otherwise one k by 1 column is filled, W for mode 1 or OD for
    // mode 2.
    if (record.m_nMode != 3) {
        CMatrix& values = record.m_nMode == 1 ? record.m_matW : record.m_matOD;
        values.Resize(k, 1);
        for (int i = 0; i < k; ++i)
            values(i, 0) = problem.modeLine.values[i];
    }
}

} // namespace

std::string ProblemFileError::Describe(std::string_view fileName) const
{
    std::string text(fileName);
    text += ": ";
    if (line > 0)
        text += "line " + std::to_string(line) + ": ";
    return text + message;
}

bool ReadProblemFile(std::string_view text, CProblemRecord& record, ProblemFileError& error)
{
    // Clears what an earlier call may have left in the same object; line stays 0 for the size
    // fault below.
    error = {};
    if (text.size() > kMaxProblemFileBytes) {
        error.fault = ProblemFault::TooLarge;
        error.args = {std::to_string(kMaxProblemFileBytes)};
        error.message = EnglishProblemMessage(error.fault, error.args);
        return false;
    }
    // substr shortens itself to what is there, so a text of fewer than three bytes just compares
    // unequal.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    ProblemParser parser(error);
    int lineNumber = 0;
    // A final line feed leaves an empty rest and so starts no further line: "a\nb\n" and "a\nb"
    // both count two.
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Drops one CR at the end of the line. It is not a separator, so a CR elsewhere would
        // become part of a token.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!parser.ParseLine(++lineNumber, line))
            return false;
    }
    if (!parser.Finish())
        return false;
    FillRecord(parser.Problem(), record);
    return true;
}

} // namespace vadro
