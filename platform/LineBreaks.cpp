/*
 * Prepares a line for wrapping and answers questions about positions in it. WithLineBreakMarks()
 * makes the laid-out form, TextPosition() maps a position in it back to the text, and CutsAJoin()
 * judges a break in the unmarked text. The first and last share IsJoinedBlank(), so they agree on
 * relations.
 */
#include "platform/LineBreaks.h"

namespace vadro::platform {
namespace {

constexpr QChar kNoBreakSpace = QChar(0x00A0);

bool IsRelation(QChar c)
{
    return c == QChar(0x2264) || c == QChar(0x2248) || c == QChar(0x2265); // ≤ ≈ ≥
}

// A character between which and its neighbour a line breaks only where a
// break opportunity is (a blank, a Chinese character) or where the marks put one.
bool IsJoined(QChar c)
{
    return !c.isSpace() && c.script() != QChar::Script_Han;
}

bool IsBreakAfter(const QString& line, qsizetype i)
{
    if (i == 0 || i + 1 >= line.size())
        return false;
    if (line[i] == QLatin1Char('+'))
        return !line[i - 1].isSpace() && !line[i + 1].isSpace();
    // "X1,X2" may break after the comma, "1,5" may not.
    return line[i] == QLatin1Char(',') && line[i + 1].isLetter();
}

bool IsJoinedBlank(QStringView line, qsizetype i)
{
    return line[i] == QLatin1Char(' ') && i > 0 && i + 1 < line.size() && IsRelation(line[i - 1]) &&
           !line[i + 1].isSpace();
}

} // namespace

QString WithLineBreakMarks(const QString& line)
{
    QString laidOut;
    laidOut.reserve(line.size() + line.size() / 8);
    for (qsizetype i = 0; i < line.size(); ++i) {
        laidOut += IsJoinedBlank(line, i) ? kNoBreakSpace : line[i];
        if (IsBreakAfter(line, i))
            laidOut += kZeroWidthSpace;
    }
    return laidOut;
}

int TextPosition(QStringView laidOut, int position)
{
    // Only inserted marks shift positions, as a no-break space replaces its blank one for one. In
    // "a+", mark, "b", positions 2 and 3 both give 2.
    return position - int(laidOut.left(position).count(kZeroWidthSpace));
}

bool CutsAJoin(QStringView text, qsizetype position)
{
    if (position <= 0 || position >= text.size())
        return false;
    if (IsJoinedBlank(text, position - 1))
        return true;
    const QChar before = text[position - 1];
    const bool marked = before == QLatin1Char('+') || before == QLatin1Char(',');
    return IsJoined(before) && IsJoined(text[position]) && !marked;
}

} // namespace vadro::platform
