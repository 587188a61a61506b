#pragma once
// File dialogs go through this seam so that tests can answer them: in test
// mode no window opens and each call returns the next queued file name, or
// an empty name (the dialog cancelled) when none is queued.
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

    // Test seam.
    static void setTestMode(bool on);
    static void setNextFileName(const QString& fileName); // queued, first in first out
    static int takeShownCount();                          // dialogs asked for since the last call
    static QStringList takeSuggestedNames();              // the names save dialogs offered, in order
};

} // namespace vadro::platform
