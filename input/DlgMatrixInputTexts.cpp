/*
 * Turns 0-based indices and record values into the strings that the input dialog puts into its
 * lists and labels. Nothing is kept between calls: the functions compose a fresh QString from
 * their arguments. Doubles go through FormatFixed, and the two equation lines share one helper for
 * their left side. That helper reads the matrix directly, so the caller must pass a row and a
 * variable count that lie within its shape.
 */
#include "input/DlgMatrixInputTexts.h"

#include "solver/Matrix.h"

#include <charconv>

namespace vadro::input {
namespace {

QString number(int value)
{
    return QString::number(value); // always "%d", whatever the locale
}

// "%.4f*x%d" and the separator that follows every term but the last.
QString terms(const CMatrix& m, int row, int variables, const char* separator)
{
    QString text;
    for (int j = 0; j < variables; ++j) {
        // Coefficients 2 and -3 with the separator "+" give 2.0000*x1+-3.0000*x2: a minus sign
        // stays with its number.
        text += FormatFixed(m(row, j), 4) + QStringLiteral("*x") + number(j + 1);
        if (j < variables - 1)
            text += QString::fromUtf8(separator);
    }
    return text;
}

} // namespace

QString FormatFixed(double value, int decimals)
{
    // The largest double has 309 digits before the point.
    char buffer[400];
    // to_chars writes no terminating zero, so the length is taken from result.ptr. A sign, 309
    // digits and the point leave room for 89 decimals; the calls in this file ask for at most 6.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString NumberedEntry(const char* prefix, int number)
{
    return QString::fromUtf8(prefix) + QString::number(number);
}

QString NonNegativityText(int variables)
{
    QString text;
    for (int v = 1; v < variables; ++v) {
        text += QStringLiteral("X") + number(v) + QStringLiteral(",");
        // The loop stops before the last variable, so v reaches 20 only when X21 follows; with
        // exactly 20 variables the return writes X20 and no break is added.
        if (v == 20)
            text += QStringLiteral("\n");
    }
    return text + QStringLiteral("X") + number(variables) + QStringLiteral(" ≥ 0");
}

QString CostPrompt(int i, int j)
{
    return QStringLiteral("第") + number(i + 1) + QStringLiteral("个目标方程的X ") + number(j + 1) +
           QStringLiteral("对应的价值系数C") + number(i + 1) + number(j + 1) + QStringLiteral(":");
}

QString TechPrompt(int i, int j)
{
    return QStringLiteral("第") + number(i + 1) + QStringLiteral("个约束方程的X ") + number(j + 1) +
           QStringLiteral("对应的技术系数A") + number(i + 1) + number(j + 1) + QStringLiteral(":");
}

QString RhsPrompt(int i)
{
    return QStringLiteral("第") + number(i + 1) + QStringLiteral("个约束方程对应的右端项B") +
           number(i + 1) + QStringLiteral(":");
}

QString StretchPrompt(int i)
{
    return QStringLiteral("第") + number(i + 1) + QStringLiteral("个约束方程对应的伸缩变量D") +
           number(i + 1) + QStringLiteral(":");
}

QString WeightPrompt(int i)
{
    return QStringLiteral("加权系数W") + number(i + 1) + QStringLiteral(" :");
}

QString ObjStretchPrompt(int i)
{
    return QStringLiteral("伸缩系数OD") + number(i + 1) + QStringLiteral(" :");
}

QString ObjectiveLine(int i, int sense, const CMatrix& c, int variables)
{
    const QString head = sense == 0 ? QStringLiteral("min  F") : QStringLiteral("max F");
    return head + number(i + 1) + QStringLiteral("(x) = ") + terms(c, i, variables, " + ");
}

QString ConstraintLine(int i, int relation, const CMatrix& a, double b, double d, int variables)
{
    QString line = QStringLiteral("s.t.(") + number(i + 1) + QStringLiteral(") = ") +
                   terms(a, i, variables, "+");
    // With b = 10 and d = 2 the three relations end in ≤10.00~12.00, ≈10.00±2.00 and ≥8.00~10.00;
    // another code leaves the line without a right side.
    switch (relation) {
    case 0: return line + QStringLiteral("≤") + FormatFixed(b, 2) + QStringLiteral("~") + FormatFixed(b + d, 2);
    case 1: return line + QStringLiteral("≈") + FormatFixed(b, 2) + QStringLiteral("±") + FormatFixed(d, 2);
    case 2: return line + QStringLiteral("≥") + FormatFixed(b - d, 2) + QStringLiteral("~") + FormatFixed(b, 2);
    default: return line;
    }
}

QString WeightLine(int i, double weight)
{
    return QStringLiteral("W") + number(i + 1) + QStringLiteral("=") + FormatFixed(weight, 6) +
           QStringLiteral(" ; ");
}

QString ObjStretchLine(int i, double coefficient)
{
    return QStringLiteral("OBJD") + number(i + 1) + QStringLiteral("=") + FormatFixed(coefficient, 6) +
           QStringLiteral(" ;");
}

} // namespace vadro::input
