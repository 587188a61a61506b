#pragma once
// Where the program keeps its profile: QSettings under these names (the
// recent-file list, the print-preview page count and the main window's
// size, position and maximised state; nothing else).
#include <QByteArray>
#include <QString>

class QSettings;

namespace vadro::platform {

inline constexpr char kSettingsOrganisation[] = "Local AppWizard-Generated Applications";
inline constexpr char kSettingsApplication[] = "Vadro";

// Pages shown side by side in the print preview: 1 or 2.
int ReadPreviewPages(QSettings& settings);
void WritePreviewPages(QSettings& settings, int pages);

// The main window's geometry as QWidget::saveGeometry gives it
// ("Settings/WindowGeometry"); empty when none was kept.
QByteArray ReadWindowGeometry(QSettings& settings);
void WriteWindowGeometry(QSettings& settings, const QByteArray& geometry);

} // namespace vadro::platform
