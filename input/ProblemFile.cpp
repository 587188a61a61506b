/*
 * Reads a problem from text into a CProblemRecord. The text is cut into lines, and the first word
 * of a line decides whether it is parsed as an objective, a weights or stretch line, or a
 * constraint. Results gather in an intermediate ProblemText; after the last line Finish checks
 * what only the whole text can show, and then FillRecord copies everything over. The first error
 * ends the reading, so a failed read leaves the caller's record untouched.
 */
#include "input/ProblemFile.h"

#include <vector>

#include "app/TextCodec.h"
#include "input/ProblemLine.h"

namespace vadro {
namespace {

// CheckBound spells this limit out as text in its message, so the two have to change together.
constexpr double kValueBound = 9999999999.0;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct Constraint {
    std::vector<double> coefficients;
    int relation = 0;
    double b = 0.0;
    double d = 0.0;
};

// A weights or stretch line, kept until the number of objectives is known.
struct ModeLine {
    // Kept so that Finish can report a wrong number of values at this line, although it finds out
    // only after the last one.
    int line = 0;
    // 1 for weights, 2 for stretch; 3 means that neither line has been read.
    int mode = 3;
    std::vector<double> values;
};

struct ProblemText {
    // Grows in step with objectives: entry i of both belongs to the same line.
    std::vector<int> senses;
    std::vector<std::vector<double>> objectives;
    std::vector<Constraint> constraints;
    ModeLine modeLine;
    // 0 until the first objective or constraint fixes the number; later rows must match it.
    int variables = 0;
};

std::string Count(size_t n, std::string_view singular, std::string_view plural)
{
    return std::to_string(n) + " " + std::string(n == 1 ? singular : plural);
}

// The grammar of the file, one line at a time. Every method that can fail
// returns false after filling m_error.
class ProblemParser {
public:
    explicit ProblemParser(ProblemFileError& error) : m_error(error) {}

    bool ParseLine(int lineNumber, std::string_view line);
    bool Finish();
    const ProblemText& Problem() const { return m_problem; }

private:
    bool Fail(std::string message);
    bool ParseObjective(int sense, const std::vector<std::string_view>& tokens);
    bool ParseModeLine(int mode, const std::vector<std::string_view>& tokens);
    bool ParseConstraint(const std::vector<std::string_view>& tokens);
    bool ParseValues(const std::vector<std::string_view>& tokens, size_t first, size_t last,
                     std::vector<double>& values);
    bool CheckVariableCount(size_t found);
    bool CheckBound(double value, double low, double high, const std::string& what);

    // Refers to the caller's object, which must outlive the parser.
    ProblemFileError& m_error;
    ProblemText m_problem;
    int m_line = 0;
    // Stays false while lines yield no tokens, which lets Finish tell a file without content from
    // one that lacks an objective.
    bool m_anyContent = false;
};

bool ProblemParser::Fail(std::string message)
{
    m_error.line = m_line;
    m_error.message = std::move(message);
    return false;
}

bool ProblemParser::ParseLine(int lineNumber, std::string_view line)
{
    m_line = lineNumber;
    // A NUL is refused anywhere in the line, but the UTF-8 check sees only what StripComment
    // leaves, so a comment in another encoding does not stop the reading.
    if (line.find('\0') != std::string_view::npos)
        return Fail("NUL byte in the line");
    if (!text::IsValidUtf8(StripComment(line)))
        return Fail("not UTF-8 text");
    const std::vector<std::string_view> tokens = SplitTokens(line);
    if (tokens.empty())
        return true;
    m_anyContent = true;
    const std::string_view keyword = tokens[0];
    if (keyword == "min" || keyword == "max")
        return ParseObjective(keyword == "max" ? 1 : 0, tokens);
    if (keyword == "weights" || keyword == "stretch")
        return ParseModeLine(keyword == "weights" ? 1 : 2, tokens);
    // A line that starts with a relation passes on to ParseConstraint, where its zero coefficients
    // are held against the variable count.
    if (!LooksNumeric(keyword) && RelationCode(keyword) < 0)
        return Fail("unknown word " + Quoted(keyword) +
                    " (a line starts with min, max, weights, stretch or a constraint's first coefficient)");
    return ParseConstraint(tokens);
}

bool ProblemParser::ParseValues(const std::vector<std::string_view>& tokens, size_t first, size_t last,
                                std::vector<double>& values)
{
    // Covers tokens first to last - 1. An empty range succeeds with no values, so the callers
    // check the count themselves.
    values.clear();
    for (size_t i = first; i < last; ++i) {
        double value = 0.0;
        std::string why;
        if (!ParseNumber(tokens[i], value, why))
            return Fail(why);
        values.push_back(value);
    }
    return true;
}

bool ProblemParser::CheckVariableCount(size_t found)
{
    // The first row counted, objective or constraint, sets the number for the whole problem. After
    // "min 1 2 3" a constraint with two coefficients fails with "expected 3 coefficients, found
    // 2".
    if (m_problem.variables == 0) {
        if (found < static_cast<size_t>(kMinVariables) || found > static_cast<size_t>(kMaxVariables))
            return Fail("expected " + std::to_string(kMinVariables) + " to " + std::to_string(kMaxVariables) +
                        " coefficients (one per variable), found " + std::to_string(found));
        m_problem.variables = static_cast<int>(found);
        return true;
    }
    if (found != static_cast<size_t>(m_problem.variables))
        return Fail("expected " + Count(m_problem.variables, "coefficient", "coefficients") + ", found " +
                    std::to_string(found));
    return true;
}

bool ProblemParser::CheckBound(double value, double low, double high, const std::string& what)
{
    // Both comparisons are false for NaN, so it is refused too. The message knows only the limits
    // 0, 1 and plus or minus 9999999999; other limits need their own text.
    if (value >= low && value <= high)
        return true;
    return Fail(what + " is outside " + (low == 0.0 ? std::string("0") : "-9999999999") + " to " +
                (high == 1.0 ? std::string("1") : "9999999999"));
}

bool ProblemParser::ParseObjective(int sense, const std::vector<std::string_view>& tokens)
{
    if (m_problem.objectives.size() >= static_cast<size_t>(kMaxObjectives))
        return Fail("more than " + std::to_string(kMaxObjectives) + " objectives");
    std::vector<double> coefficients;
    if (!ParseValues(tokens, 1, tokens.size(), coefficients) || !CheckVariableCount(coefficients.size()))
        return false;
    // Stored only once the whole line has passed, so that senses and objectives keep equal length.
    m_problem.senses.push_back(sense);
    m_problem.objectives.push_back(std::move(coefficients));
    return true;
}

bool ProblemParser::ParseModeLine(int mode, const std::vector<std::string_view>& tokens)
{
    if (m_problem.modeLine.mode != 3)
        return Fail(m_problem.modeLine.mode == mode ? "second " + std::string(tokens[0]) + " line"
                                                    : std::string("weights and stretch cannot both be given"));
    // The number of values is not checked here, because objective lines may still follow; Finish
    // compares it.
    ModeLine modeLine{m_line, mode, {}};
    if (!ParseValues(tokens, 1, tokens.size(), modeLine.values))
        return false;
    for (size_t k = 0; k < modeLine.values.size(); ++k) {
        const bool ok = mode == 1 ? CheckBound(modeLine.values[k], 0.0, 1.0, "weight " + std::to_string(k + 1))
                                  : CheckBound(modeLine.values[k], -kValueBound, kValueBound,
                                               "stretch coefficient " + std::to_string(k + 1));
        if (!ok)
            return false;
    }
    m_problem.modeLine = std::move(modeLine);
    return true;
}

bool ProblemParser::ParseConstraint(const std::vector<std::string_view>& tokens)
{
    if (m_problem.constraints.size() >= static_cast<size_t>(kMaxConstraints))
        return Fail("more than " + std::to_string(kMaxConstraints) + " constraints");
    size_t r = 0;
    // r ends at the first relation and so equals the number of coefficients. In "1 2 <= 10 3" it
    // is 2, which leaves B = 10 and D = 3 behind it; without a relation it equals tokens.size().
    while (r < tokens.size() && RelationCode(tokens[r]) < 0)
        ++r;
    Constraint constraint;
    // Comes before the test for a missing relation, so a token that is neither number nor relation
    // is reported with ParseNumber's reason.
    if (!ParseValues(tokens, 0, r, constraint.coefficients))
        return false;
    if (r == tokens.size())
        return Fail("expected a relation (<=, ~= or >=) and B and D after the coefficients");
    if (!CheckVariableCount(r))
        return false;
    constraint.relation = RelationCode(tokens[r]);
    std::vector<double> bd;
    if (!ParseValues(tokens, r + 1, tokens.size(), bd))
        return false;
    if (bd.size() != 2)
        return Fail("expected B and D after the relation, found " + Count(bd.size(), "value", "values"));
    constraint.b = bd[0];
    constraint.d = bd[1];
    for (size_t j = 0; j < r; ++j)
        if (!CheckBound(constraint.coefficients[j], -kValueBound, kValueBound, "coefficient " + std::to_string(j + 1)))
            return false;
    if (!CheckBound(constraint.b, -kValueBound, kValueBound, "right-hand side B") ||
        !CheckBound(constraint.d, -kValueBound, kValueBound, "stretch value D"))
        return false;
    m_problem.constraints.push_back(std::move(constraint));
    return true;
}

bool ProblemParser::Finish()
{
    m_line = 0;
    if (!m_anyContent)
        return Fail("no problem in the file");
    if (m_problem.objectives.empty())
        return Fail("no objective line (\"min\" or \"max\" followed by the coefficients)");
    if (m_problem.constraints.empty())
        return Fail("no constraint line");
    const ModeLine& modeLine = m_problem.modeLine;
    // Three objectives with "weights 0.5 0.5" give "expected 3 weights (one per objective), found
    // 2", reported at the weights line.
    if (modeLine.mode != 3 && modeLine.values.size() != m_problem.objectives.size()) {
        m_line = modeLine.line;
        const bool weights = modeLine.mode == 1;
        return Fail("expected " +
                    Count(m_problem.objectives.size(), weights ? "weight" : "stretch coefficient",
                          weights ? "weights" : "stretch coefficients") +
                    " (one per objective), found " + std::to_string(modeLine.values.size()));
    }
    return true;
}

// Relies on a successful Finish: the parser's limits on objectives and constraints bound the
// indices into m_nSense and m_nRelation, and the mode line holds k values.
void FillRecord(const ProblemText& problem, CProblemRecord& record)
{
    const int k = static_cast<int>(problem.objectives.size());
    const int n = problem.variables;
    const int m = static_cast<int>(problem.constraints.size());
    // Has to come first, since the counts, mode and values set below must stand.
    record.SetNewProblem();
    // Typed and committed counts are set alike; the input dialog takes a difference between them
    // as a change and reshapes the matrices.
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
    // Mode 3 has no values to copy.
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
    error = {};
    if (text.size() > kMaxProblemFileBytes) {
        error.message = "larger than " + std::to_string(kMaxProblemFileBytes) + " bytes; not a problem file";
        return false;
    }
    // Left in place, the mark would become part of the first word and "min" would not be
    // recognised.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    ProblemParser parser(error);
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline is still parsed, while a newline at the very end adds no
        // empty line.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Accepts CRLF line ends.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Blank lines count as well, so the reported number matches the line in the file, starting
        // from 1.
        if (!parser.ParseLine(++lineNumber, line))
            return false;
    }
    if (!parser.Finish())
        return false;
    FillRecord(parser.Problem(), record);
    return true;
}

} // namespace vadro
