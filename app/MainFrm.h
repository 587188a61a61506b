#pragma once
// CMainFrame: the main window with menu 128, its accelerators, toolbar 128
// docked at the top and the status bar, a message pane alone: Qt tells no
// program the keyboard's lock states, and reading them from XKB would work
// under X11 only (under Wayland the compositor keeps them), so there are no
// 大写/数字/滚动 panes that could only ever show grey. The view is its
// central widget.
#include <QMainWindow>
#include <QPointer>

#include <functional>

#include "app/CommandActions.h"
#include "platform/HelpWindow.h"

class QMenu;
class QToolBar;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);

    // Builds the menu bar, toolbar and status bar; false if one failed.
    bool OnCreate();

    QAction* Action(int id) const { return m_actions.value(id); }
    QToolBar* ToolBar() const { return m_wndToolBar; }

    // Size, position and maximised state as saved by saveGeometry(); with
    // none saved, three quarters of the available screen, centred. Never
    // larger than the available screen.
    void RestoreWindowState(const QByteArray& savedGeometry);

    // Caption: "<document title> - Vadro", with the modified marker.
    void SetDocumentTitle(const QString& title);
    // Shows the recent files in place of the "最近文件" item.
    void SetRecentFiles(const QStringList& files);
    // Asked before the window closes; false keeps it open.
    void SetCloseGuard(std::function<bool()> guard) { m_closeGuard = std::move(guard); }
    // The program's own manual, once help has opened it (null before).
    vadro::platform::HelpWindow* HelpWindow() const { return m_helpWindow; }

public slots:
    // Starts "help.exe" when one is found beside the program or on PATH;
    // otherwise shows the program's own manual.
    void OnHelpTopics();

signals:
    void recentFileChosen(const QString& path);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateMenuBar();
    bool CreateToolBar();
    bool CreateStatusBar();
    void ConnectViewToggle(int id, QWidget* bar);
    QString IdleMessage() const;

    vadro::CommandActions m_actions;
    QToolBar* m_wndToolBar = nullptr;
    QMenu* m_fileMenu = nullptr;
    QList<QAction*> m_recentActions;
    std::function<bool()> m_closeGuard;
    QPointer<vadro::platform::HelpWindow> m_helpWindow;
};
