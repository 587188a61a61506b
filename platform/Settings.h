#pragma once
// Where the program keeps its profile: QSettings under these names (the
// recent-file list and the print-preview page count; nothing else).
#include <QString>

class QSettings;

namespace vadro::platform {

inline constexpr char kSettingsOrganisation[] = "Local AppWizard-Generated Applications";
inline constexpr char kSettingsApplication[] = "Vadro";

// Pages shown side by side in the print preview: 1 or 2.
int ReadPreviewPages(QSettings& settings);
void WritePreviewPages(QSettings& settings, int pages);

} // namespace vadro::platform
