/*
 * Reads and writes two single settings values, holding the preview page count to 1 or 2 in both
 * directions and passing the window geometry through unchanged.
 */
#include "platform/Settings.h"

#include <QSettings>

namespace vadro::platform {
namespace {
const QString kPreviewPagesKey = QStringLiteral("Settings/PreviewPages");
const QString kWindowGeometryKey = QStringLiteral("Settings/WindowGeometry");
}

int ReadPreviewPages(QSettings& settings)
{
    // A missing, unreadable or different value, such as 3, counts as 1.
    return settings.value(kPreviewPagesKey, 1).toInt() == 2 ? 2 : 1;
}

void WritePreviewPages(QSettings& settings, int pages)
{
    settings.setValue(kPreviewPagesKey, pages == 2 ? 2 : 1);
}

QByteArray ReadWindowGeometry(QSettings& settings)
{
    return settings.value(kWindowGeometryKey).toByteArray();
}

void WriteWindowGeometry(QSettings& settings, const QByteArray& geometry)
{
    settings.setValue(kWindowGeometryKey, geometry);
}

} // namespace vadro::platform
