#pragma once
// Where a long equation may wrap. A report's equation lines
// ("3.000000*x1+2.000000*x2+...") hold no blank, and by the Unicode line
// breaking rules no break opportunity either, so a narrow page would cut
// them anywhere, in the middle of a number. Between the terms is better:
// for laying text out (never for the text itself) a zero-width space follows
// every "+" that stands between two other characters, which gives the
// layout a break opportunity there and draws nothing.
#include <QString>

namespace vadro::platform {

inline constexpr QChar kZeroWidthSpace = QChar(0x200B);

// line with a zero-width space after each "+" between two non-blank characters.
QString WithBreaksAfterPlus(const QString& line);

} // namespace vadro::platform
