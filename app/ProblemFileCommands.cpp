/*
 * Opens and saves problem files for the view and keeps the recent-file entries in the planning
 * menu. Menu commands and recent entries both end in OpenProblemFile or SaveProblemFile, which
 * report their own file errors and return whether they succeeded. Remember and Forget change the
 * recent list, and ShowRecentFiles then stores it in the settings and rebuilds the menu, so the
 * two stay in step. The same path supplies the name suggested for the next save.
 */
#include "app/ProblemFileCommands.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

#include <string>

#include "app/MainFrm.h"
#include "app/ProblemFileText.h"
#include "app/tesmoView.h"
#include "problemfile/ProblemFile.h"
#include "problemfile/ProblemFileWriter.h"
#include "platform/AtomicFile.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"
#include "res/resource.h"

using vadro::platform::MessageBox;

namespace {

const QString kCaption = QStringLiteral("Vadro");
const QString kOpenFailed = QStringLiteral("打开问题失败。");
const QString kSaveFailed = QStringLiteral("保存问题失败。");

QSettings ProgramSettings()
{
    return QSettings(vadro::platform::kSettingsOrganisation, vadro::platform::kSettingsApplication);
}

void ShowFileError(QWidget* owner, const QString& what, const QString& path, const QString& reason)
{
    MessageBox::show(owner, QStringLiteral("%1\n%2\n%3").arg(what, QDir::toNativeSeparators(path), reason), kCaption,
                     MessageBox::Icon::Warning);
}

} // namespace

ProblemFileCommands::ProblemFileCommands(CMainFrame* frame, CTesmoView* view)
    : QObject(frame), m_frame(frame), m_view(view)
{
    // The frame's actions must exist by now, so OnCreate has to run before this object is made.
    connect(frame->Action(ID_OPEN_PROBLEM), &QAction::triggered, this, &ProblemFileCommands::OnOpenProblem);
    connect(frame->Action(ID_SAVE_PROBLEM), &QAction::triggered, this, &ProblemFileCommands::OnSaveProblem);
    QSettings settings = ProgramSettings();
    m_recent.read(settings);
    ShowRecentFiles();
}

bool ProblemFileCommands::IsProblemFileName(const QString& path)
{
    return path.endsWith(QStringLiteral(".vlp"), Qt::CaseInsensitive);
}

QString ProblemFileCommands::FileFilter() { return QStringLiteral("Vadro 问题 (*.vlp);;所有文件 (*)"); }

void ProblemFileCommands::OnOpenProblem()
{
    const QString path = vadro::platform::FileDialog::getOpenFileName(m_frame, QStringLiteral("打开问题"), FileFilter());
    if (!path.isEmpty())
        OpenProblemFile(path);
}

void ProblemFileCommands::OnSaveProblem()
{
    // Checked before the dialog opens, so the user is not asked for a name when there is nothing
    // to save.
    if (!m_view->HasInput()) {
        MessageBox::show(m_view, QStringLiteral("请先输入数据!"), kCaption, MessageBox::Icon::Information);
        return;
    }
    const QString suggested = m_lastPath.isEmpty() ? QStringLiteral("无标题.vlp") : m_lastPath;
    const QString path = vadro::platform::FileDialog::getSaveFileName(m_frame, QStringLiteral("保存问题"), suggested,
                                                                      FileFilter(), QStringLiteral("vlp"));
    if (!path.isEmpty())
        SaveProblemFile(path);
}

bool ProblemFileCommands::ReadProblemText(const QString& path, std::string& text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowFileError(m_frame, kOpenFailed, path, file.errorString());
        return false;
    }
    // One byte more than the reader takes, so that it can refuse a larger file.
    const QByteArray bytes = file.read(qint64(vadro::kMaxProblemFileBytes) + 1);
    // A read can fail after a successful open, and the bytes read so far would then pass for the
    // whole file.
    if (file.error() != QFileDevice::NoError) {
        ShowFileError(m_frame, kOpenFailed, path, file.errorString());
        return false;
    }
    // The length is given explicitly, so a zero byte in the file does not cut the text short and
    // the parser sees all of it.
    text.assign(bytes.constData(), size_t(bytes.size()));
    return true;
}

bool ProblemFileCommands::OpenProblemFile(const QString& path)
{
    std::string text;
    CProblemRecord problem;
    vadro::ProblemFileError error;
    if (!ReadProblemText(path, text)) {
        // A file that cannot be read or parsed leaves the recent list, so its entry does not stay
        // to fail again.
        Forget(path);
        return false;
    }
    if (!vadro::ReadProblemFile(text, problem, error)) {
        ShowFileError(m_frame, kOpenFailed, path, ChineseProblemError(error));
        Forget(path);
        return false;
    }
    // A cancelled solve leaves the recent list and the last folder as they were too.
    const vadro::platform::RecentFileList recent = m_recent;
    const QString lastPath = m_lastPath;
    // Remember runs before the view takes the problem, so the menu and stored settings already
    // name the file during the solve. That is why the old list and path were copied first.
    Remember(path);
    if (!m_view->AcceptProblem(problem)) {
        m_recent = recent;
        m_lastPath = lastPath;
        // Besides rebuilding the menu, this writes the restored list over the one Remember stored.
        ShowRecentFiles();
        return false;
    }
    return true;
}

bool ProblemFileCommands::SaveProblemFile(const QString& path)
{
    const std::string text = vadro::FormatProblemFile(m_view->KeptProblem());
    // A value the dialog stored outside its range would make a file that
    // does not open again: refuse it here rather than later.
    CProblemRecord check;
    vadro::ProblemFileError error;
    // The formatted text is read back as a trial; check is used for nothing else. A refusal here
    // comes before any write, so an existing file at the path is left as it was.
    if (!vadro::ReadProblemFile(text, check, error)) {
        ShowFileError(m_frame, kSaveFailed, path, QStringLiteral("问题中有超出范围的值 (%1)").arg(ChineseProblemError(error)));
        return false;
    }
    QString why;
    if (!vadro::platform::WriteFileAtomically(path, text, why)) {
        ShowFileError(m_frame, kSaveFailed, path, why);
        return false;
    }
    // Reached only after the write succeeded, so a failed save changes neither the recent list nor
    // the suggested name.
    Remember(path);
    return true;
}

void ProblemFileCommands::Remember(const QString& path)
{
    // Stored as an absolute path, so the next save suggestion does not depend on the working
    // directory.
    m_lastPath = QFileInfo(path).absoluteFilePath();
    m_recent.add(path);
    ShowRecentFiles();
}

void ProblemFileCommands::Forget(const QString& path)
{
    // Only the list entry goes; m_lastPath still holds the last file that was opened or saved.
    m_recent.remove(path);
    ShowRecentFiles();
}

QMenu* ProblemFileCommands::PlanningMenu() const
{
    // An action knows every widget it was added to. The cast passes over the frame and any toolbar
    // and picks the first menu.
    for (QObject* owner : m_frame->Action(ID_SAVE_PROBLEM)->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(owner))
            return menu;
    return nullptr;
}

// The entries follow 保存问题 after a separator; with no file there is neither.
void ProblemFileCommands::ShowRecentFiles()
{
    QSettings settings = ProgramSettings();
    // Written before the menu is looked up, so the list is stored even when there is no menu to
    // show it in.
    m_recent.write(settings);
    QMenu* menu = PlanningMenu();
    if (!menu)
        return;
    // The chosen entry's triggered() may still be under way: delete later.
    for (QAction* old : std::as_const(m_recentActions)) {
        menu->removeAction(old);
        old->deleteLater();
    }
    m_recentActions.clear();
    const QStringList& files = m_recent.files();
    if (files.isEmpty())
        return;
    // Taken after the old entries are removed; otherwise the item after the save command would be
    // the old separator, which is about to be deleted.
    const QList<QAction*> items = menu->actions();
    const qsizetype save = items.indexOf(m_frame->Action(ID_SAVE_PROBLEM));
    // When the save command is last, before stays null and insertActions appends at the end of the
    // menu.
    QAction* before = save + 1 < items.size() ? items[save + 1] : nullptr;
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    // The separator shares the list with the entries, so the next rebuild removes it along with
    // them.
    m_recentActions.append(separator);
    for (int i = 0; i < files.size(); ++i) {
        auto* entry = new QAction(vadro::platform::RecentFileMenuText(i + 1, files[i]), this);
        entry->setStatusTip(QStringLiteral("打开该问题"));
        const QString path = files[i];
        // Choosing an entry leads back here through OpenProblemFile while that entry's signal is
        // still being delivered, and the captured copy of the path stays valid meanwhile.
        connect(entry, &QAction::triggered, this, [this, path] { OpenProblemFile(path); });
        m_recentActions.append(entry);
    }
    menu->insertActions(before, m_recentActions);
}
