#pragma once
// The problem-file commands of menu 规划: 打开问题 reads a ".vlp" file and
// solves it as if it had just been accepted in the input dialog; 保存问题
// writes the kept problem (the last accepted one) to a ".vlp" file. The last
// 4 problem files are listed in 规划 after 保存问题, and kept in the settings
// as "Recent Problem List/File1" ... "File4".
#include <QList>
#include <QObject>
#include <QString>

#include <string>

#include "platform/RecentFileList.h"

class CMainFrame;
class CTesmoView;
class QAction;
class QMenu;

class ProblemFileCommands : public QObject {
    Q_OBJECT
public:
    // Connects the two commands of frame and shows the remembered files.
    ProblemFileCommands(CMainFrame* frame, CTesmoView* view);

    // Reads path: on success the problem is kept and solved; otherwise one
    // message names the file, the line and what is wrong, and nothing changes.
    // False too when its solve is cancelled: nothing changes then either.
    bool OpenProblemFile(const QString& path);
    // Writes the kept problem to path atomically; false (with a message, the
    // old file whole) on failure.
    bool SaveProblemFile(const QString& path);

    const QStringList& RecentProblemFiles() const { return m_recent.files(); }
    // Whether path names a problem file (".vlp", in any case).
    static bool IsProblemFileName(const QString& path);
    static QString FileFilter(); // "Vadro 问题 (*.vlp)" and all files

public slots:
    void OnOpenProblem();
    void OnSaveProblem();

private:
    bool ReadProblemText(const QString& path, std::string& text);
    void Remember(const QString& path);
    void Forget(const QString& path);
    void ShowRecentFiles();
    QMenu* PlanningMenu() const;

    CMainFrame* m_frame;
    CTesmoView* m_view;
    vadro::platform::RecentFileList m_recent{4, QStringLiteral("Recent Problem List")};
    QList<QAction*> m_recentActions; // a separator, then one entry per file
    QString m_lastPath;              // the last problem file opened or saved
};
