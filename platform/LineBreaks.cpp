#include "platform/LineBreaks.h"

namespace vadro::platform {

QString WithBreaksAfterPlus(const QString& line)
{
    QString laidOut;
    laidOut.reserve(line.size() + line.size() / 8);
    for (qsizetype i = 0; i < line.size(); ++i) {
        laidOut += line[i];
        const bool between = i > 0 && i + 1 < line.size() && !line[i - 1].isSpace() && !line[i + 1].isSpace();
        if (line[i] == QLatin1Char('+') && between)
            laidOut += kZeroWidthSpace;
    }
    return laidOut;
}

} // namespace vadro::platform
