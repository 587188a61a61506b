/*
 * Finds a program by name in a list of folders and starts it as a separate process. launch() hands
 * findProgram() this program's folder and PATH, and the first match wins. The test switch acts
 * only after the search, so a missing program fails in test mode too.
 */
#include "platform/HelpLauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace vadro::platform {
namespace {

struct SeamState {
    bool testMode = false;
    QStringList launched;
};

SeamState& state()
{
    static SeamState s;
    return s;
}

bool isExecutableFile(const QString& path)
{
    const QFileInfo info(path);
    // A folder can carry the execute permission too, so that alone is not enough.
    return info.isFile() && info.isExecutable();
}

} // namespace

QString HelpLauncher::findProgram(const QString& name, const QString& programFolder, const QString& pathVariable)
{
    QStringList folders{programFolder};
    folders += pathVariable.split(QDir::listSeparator(), Qt::SkipEmptyParts);
    for (const QString& folder : folders) {
        if (folder.isEmpty() || QDir::isRelativePath(folder))
            continue; // "" or "." or "bin" would search relative to the current folder
        const QString candidate = QDir(folder).filePath(name);
        // The first match ends the search; cleanPath() turns "/opt/app/../bin/x" into
        // "/opt/bin/x".
        if (isExecutableFile(candidate))
            return QDir::cleanPath(candidate);
    }
    return QString();
}

bool HelpLauncher::launch(const QString& name)
{
    const QString program = findProgram(name, QCoreApplication::applicationDirPath(), qEnvironmentVariable("PATH"));
    if (program.isEmpty())
        return false;
    if (state().testMode) {
        state().launched.append(program);
        return true;
    }
    return QProcess::startDetached(program, {});
}

void HelpLauncher::setTestMode(bool on) { state().testMode = on; }

QStringList HelpLauncher::takeLaunched()
{
    QStringList launched;
    launched.swap(state().launched);
    return launched;
}

} // namespace vadro::platform
