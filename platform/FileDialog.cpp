/*
 * Asks the user for a file to open or save, starting each dialog in the folder last used for that
 * kind of file. The filter is reduced to a kind, the kind names a settings key, and the folder
 * kept there becomes the start. The answer, from a real dialog or from the test queue, passes
 * through remember(), which updates that key. The test state sits in one static object, so queued
 * names and counts stay until they are taken.
 */
#include "platform/FileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStringList>

#include <utility>
#include "platform/FileDialogLocale.h"
#include "platform/Settings.h"

namespace vadro::platform {
namespace {

struct SeamState {
    bool testMode = false;
    QStringList nextNames;
    QStringList suggestedNames;
    int shown = 0;
    QString lastShownPath;
};

SeamState& state()
{
    static SeamState s;
    return s;
}

// The kind of file a filter asks for: the extension of its first pattern,
// with both chart formats as one kind ("png" and "svg" are one export).
QString kindOf(const QString& filter)
{
    // Text before the pattern is skipped: "Text (*.TXT *.md)" gives "txt". "*.*" has no word after
    // its dot, so it matches nothing and ends as "any".
    static const QRegularExpression firstPattern(QStringLiteral("\\*\\.(\\w+)"));
    const QString extension = firstPattern.match(filter).captured(1).toLower();
    if (extension == QLatin1String("png") || extension == QLatin1String("svg"))
        return QStringLiteral("chart");
    return extension.isEmpty() ? QStringLiteral("any") : extension;
}

QString settingsKey(const QString& filter) { return QStringLiteral("Settings/Folder-") + kindOf(filter); }

// Built in place by the return, since a QSettings cannot be copied; each caller works with a
// short-lived object of its own.
QSettings programSettings() { return QSettings(kSettingsOrganisation, kSettingsApplication); }

// A name without a folder goes into the kind's folder; a full path stays.
QString startPath(const QString& filter, const QString& fileName)
{
    const QString folder = FileDialog::startFolder(filter);
    if (fileName.isEmpty())
        return folder;
    if (QFileInfo(fileName).isAbsolute())
        return fileName;
    return QDir(folder).filePath(fileName);
}

QString remember(const QString& filter, const QString& chosen)
{
    // An empty name means cancelled and leaves the kept folder alone. Choosing "/work/a.txt"
    // stores "/work".
    if (!chosen.isEmpty())
        programSettings().setValue(settingsKey(filter), QFileInfo(chosen).absolutePath());
    return chosen;
}

QString nextTestAnswer(const QString& filter, const QString& startAt)
{
    SeamState& s = state();
    ++s.shown;
    s.lastShownPath = startAt;
    // takeFirst() needs a non-empty list, so an empty queue is answered as a cancelled dialog.
    return remember(filter, s.nextNames.isEmpty() ? QString() : s.nextNames.takeFirst());
}

QString runDialog(QFileDialog& dialog)
{
    // Both calls must come before exec(), which returns only once the dialog is closed.
    UseProgramLocale(dialog);
    FitDetailColumns(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString FileDialog::getOpenFileName(QWidget* parent, const QString& caption, const QString& filter)
{
    const QString folder = startFolder(filter);
    if (state().testMode)
        return nextTestAnswer(filter, folder);
    QFileDialog dialog(parent, caption, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return remember(filter, runDialog(dialog));
}

QString FileDialog::getSaveFileName(QWidget* parent, const QString& caption, const QString& fileName,
                                    const QString& filter, const QString& defaultSuffix)
{
    const QString startAt = startPath(filter, fileName);
    if (state().testMode) {
        // Records the name as the caller gave it; the path built from it goes to lastShownPath.
        state().suggestedNames.append(fileName);
        return nextTestAnswer(filter, startAt);
    }
    QFileDialog dialog(parent, caption, startAt, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    return remember(filter, runDialog(dialog));
}

QString FileDialog::startFolder(const QString& filter)
{
    const QString kept = programSettings().value(settingsKey(filter)).toString();
    // A folder deleted since it was kept fails isDir() and gives way to the home folder.
    if (!kept.isEmpty() && QFileInfo(kept).isDir())
        return kept;
    return QDir::homePath();
}

QString FileDialog::lastShownPath() { return state().lastShownPath; }

void FileDialog::setTestMode(bool on) { state().testMode = on; }
void FileDialog::setNextFileName(const QString& fileName) { state().nextNames.append(fileName); }

int FileDialog::takeShownCount()
{
    const int shown = state().shown;
    state().shown = 0;
    return shown;
}

QStringList FileDialog::takeSuggestedNames() { return std::exchange(state().suggestedNames, {}); }

} // namespace vadro::platform
