#pragma once
// File dialogs go through this seam so that tests can answer them: in test
// mode no window opens and each call returns the next queued file name, or
// an empty name (the dialog cancelled) when none is queued.
//
// Each kind of file (text documents, problem files, chart pictures, known by
// the filter's first pattern) has its own folder: a dialog starts in the
// folder last chosen for its kind (kept in the settings under
// "Settings/Folder-<kind>"), or in the home folder, never in the process's
// working folder. A save name without a folder is placed in that folder.
#include <QString>
#include <QStringList>

class QWidget;

namespace vadro::platform {

class FileDialog {
public:
    // The chosen file, or an empty string when the user cancelled.
    static QString getOpenFileName(QWidget* parent, const QString& caption, const QString& filter);
    // As above; a name typed without extension gets defaultSuffix (no dot).
    static QString getSaveFileName(QWidget* parent, const QString& caption, const QString& fileName,
                                   const QString& filter, const QString& defaultSuffix);

    // The folder a dialog for files matching filter starts in.
    static QString startFolder(const QString& filter);

    // Test seam.
    static void setTestMode(bool on);
    static void setNextFileName(const QString& fileName); // queued, first in first out
    static int takeShownCount();                          // dialogs asked for since the last call
    static QStringList takeSuggestedNames();              // the names save dialogs offered, in order
    static QString lastShownPath();                       // the folder or file the last dialog started at
};

} // namespace vadro::platform
