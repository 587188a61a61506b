/*
 * Writes a problem record as text by appending line after line: objectives, then constraints, then
 * the optional mode line. Every number goes through ShortestNumber, on which the exact return trip
 * through ReadProblemFile depends.
 */
#include "problemfile/ProblemFileWriter.h"

#include <charconv>

#include "VadroVersion.h"

namespace vadro {
namespace {

// The reverse of RelationCode, with one spelling per code; a code other than 1 or 2 is written as
// "<=".
const char* RelationWord(int relation)
{
    switch (relation) {
    case 1: return "~=";
    case 2: return ">=";
    default: return "<=";
    }
}

// Appends " value" for each of the first count elements of a row, or of column 0.
void AppendRow(std::string& text, const CMatrix& matrix, int row, int count)
{
    for (int j = 0; j < count; ++j) {
        text += ' ';
        text += ShortestNumber(matrix(row, j));
    }
}

void AppendColumn(std::string& text, const CMatrix& matrix, int count)
{
    for (int i = 0; i < count; ++i) {
        text += ' ';
        text += ShortestNumber(matrix(i, 0));
    }
}

} // namespace

std::string ShortestNumber(double value)
{
    // Room for the longest shortest form of a double, "-2.2250738585072014e-308".
    char buffer[32];
    // to_chars adds no terminating NUL, so the string is built from the two ends.
    char* end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

std::string FormatProblemFile(const CProblemRecord& problem)
{
    const int k = problem.m_nObjCount;
    const int n = problem.m_nVarCount;
    const int m = problem.m_nConCount;
    std::string text = std::string("# Vadro ") + kVadroVersion + " problem\n";
    for (int i = 0; i < k; ++i) {
        text += problem.m_nSense[i] == 0 ? "min" : "max";
        AppendRow(text, problem.m_matC, i, n);
        text += '\n';
    }
    for (int i = 0; i < m; ++i) {
        std::string line;
        AppendRow(line, problem.m_matA, i, n);
        // AppendRow sets a blank before each number. Skipping it needs at least one variable,
        // since append throws when the start lies beyond an empty line.
        text.append(line, 1, std::string::npos); // no blank before the first coefficient
        text += ' ';
        text += RelationWord(problem.m_nRelation[i]);
        text += ' ';
        text += ShortestNumber(problem.m_matB(i, 0));
        text += ' ';
        text += ShortestNumber(problem.m_matD(i, 0));
        text += '\n';
    }
    // Other modes get no line, which the reader takes as mode 3.
    if (problem.m_nMode == 1 || problem.m_nMode == 2) {
        text += problem.m_nMode == 1 ? "weights" : "stretch";
        AppendColumn(text, problem.m_nMode == 1 ? problem.m_matW : problem.m_matOD, k);
        text += '\n';
    }
    return text;
}

} // namespace vadro
