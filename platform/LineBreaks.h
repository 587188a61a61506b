#pragma once
// Where a long report line may wrap. A report's equation lines
// ("3.000000*x1+2.000000*x2+...") and its non-negativity line
// ("X1,X2,...,X30≥ 0") hold no blank between their terms or names, and by
// the Unicode line breaking rules no break opportunity either (none after
// "+", none after "," before a letter), so a narrow page would cut them
// anywhere: inside a number, or inside a name ("X4" | "5"). For laying text
// out, never for the text itself, a zero-width space, which draws nothing,
// follows every "+" between two non-blank characters and every "," before a
// letter; and the blank between a relation sign and what follows it ("≥ 0")
// is laid out as a no-break space, so the relation stays with its number.
#include <QString>
#include <QStringView>

namespace vadro::platform {

inline constexpr QChar kZeroWidthSpace = QChar(0x200B);

// line as laid out: with the break opportunities and the joined blanks above.
QString WithLineBreakMarks(const QString& line);

// The position in the text of position in its laid-out form.
int TextPosition(QStringView laidOut, int position);

// Whether a line of text that ends just before position cuts what the
// laid-out form keeps whole: a run without blanks (a term, a name; position
// neither after a "+" or "," nor beside a Chinese character), or a relation
// and its number (position just after the blank).
bool CutsAJoin(QStringView text, qsizetype position);

} // namespace vadro::platform
