#pragma once
// Starts the outside help program. The program is looked up first in this
// program's own folder (a help program installed beside it), then in the
// absolute folders of PATH (never in the current folder, and never through an
// empty or relative PATH entry, which would mean the current folder), then
// started detached: the caller neither waits for it nor learns its fate.
// In test mode the program is found but not started; the launch is recorded.
#include <QString>
#include <QStringList>

namespace vadro::platform {

class HelpLauncher {
public:
    // The full path of the executable file name in programFolder (when it is
    // absolute), else in one of pathVariable's absolute folders (separated as
    // PATH is), or an empty string.
    static QString findProgram(const QString& name, const QString& programFolder, const QString& pathVariable);

    // Finds name beside this program or through the process's PATH and
    // starts it; false when it was not found or could not be started.
    static bool launch(const QString& name);

    // Test seam.
    static void setTestMode(bool on);
    static QStringList takeLaunched(); // full paths "started" since the last call
};

} // namespace vadro::platform
