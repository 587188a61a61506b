/*
 * Turns a template's font list and dialog units into real fonts and pixel rectangles. The dialog
 * font yields the base units, and mapDialogRect scales edges by them. The text font is shrunk
 * against those same units, so controls keep their size while their text gets smaller.
 */
#include "platform/DialogTemplate.h"

#include <QFontDatabase>
#include <QFontMetrics>

namespace vadro::platform {
namespace {

// Rounds a * b / c to the nearest integer, halves away from zero.
int mulDivRounded(int a, int b, int c)
{
    // Widened to 64 bits so the product cannot overflow; c must be positive. For 7 * 6 / 4, (42 +
    // 2) / 4 gives 11.
    const long long product = static_cast<long long>(a) * b;
    const long long half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

} // namespace

QFont dialogFont(const DialogTemplate& dialog)
{
    // If no listed family is installed, the application's default family stays, at the template's
    // size.
    QFont font;
    const QStringList installed = QFontDatabase::families();
    for (const char* const* family = dialog.fonts; family && *family; ++family) {
        const QString name = QString::fromUtf8(*family);
        if (installed.contains(name, Qt::CaseInsensitive)) {
            font.setFamily(name);
            break;
        }
    }
    font.setPointSize(dialog.pointSize);
    return font;
}

namespace {

// Room a radio button leaves for its text beside the round indicator.
constexpr int kRadioIndicatorUnits = 12;

bool textsFit(const DialogTemplate& dialog, const DialogBaseUnits& units, const QFont& font)
{
    const QFontMetricsF metrics(font);
    if (metrics.lineSpacing() > units.charHeight)
        return false;
    for (const ControlTemplate& control : dialog.controls) {
        const bool radio = control.kind == ControlKind::RadioButton;
        if (control.kind != ControlKind::Label && !radio)
            continue;
        const int widthUnits = control.cx - (radio ? kRadioIndicatorUnits : 0);
        const QRect place = mapDialogRect(units, 0, 0, widthUnits, control.cy);
        // The huge height lets wrapped text report its full height; a word too long to wrap shows
        // up as excess width.
        const QRectF needed = metrics.boundingRect(QRectF(0, 0, place.width(), 1e6), Qt::TextWordWrap,
                                                   QString::fromUtf8(control.text));
        if (needed.width() > place.width() || needed.height() > place.height())
            return false;
    }
    return true;
}

} // namespace

QFont dialogTextFont(const DialogTemplate& dialog)
{
    QFont font = dialogFont(dialog);
    const DialogBaseUnits units = dialogBaseUnits(font);
    // Shrinking stops at 6 points, even if some text still does not fit.
    while (!textsFit(dialog, units, font) && font.pointSizeF() > 6.0)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    return font;
}

DialogBaseUnits dialogBaseUnits(const QFont& font)
{
    // The average width of the Latin letters, as the classic dialog manager measures it.
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const QFontMetrics metrics(font);
    const int total = metrics.horizontalAdvance(letters);
    // total / 26 is twice the average, then halved with rounding: 390 gives 15, then 8.
    const int average = (total / 26 + 1) / 2;
    return {average > 0 ? average : 1, metrics.height() > 0 ? metrics.height() : 1};
}

QRect mapDialogRect(const DialogBaseUnits& units, int x, int y, int cx, int cy)
{
    const int left = mulDivRounded(x, units.avgCharWidth, 4);
    // At an average width of 7, x = 3 and cx = 3 span pixels 5 to 11, where a neighbour at 6
    // starts; scaling cx alone would give 5 and leave a gap.
    const int right = mulDivRounded(x + cx, units.avgCharWidth, 4);
    const int top = mulDivRounded(y, units.charHeight, 8);
    const int bottom = mulDivRounded(y + cy, units.charHeight, 8);
    return QRect(left, top, right - left, bottom - top);
}

} // namespace vadro::platform
