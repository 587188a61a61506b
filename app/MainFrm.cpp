/*
 * Assembles the main window from the resource tables and keeps its menus, bars, caption and help
 * window working together. OnCreate makes the actions first, since the menu bar, toolbar and view
 * toggles all look them up by id; code that uses Action or SetRecentFiles needs OnCreate to have
 * run. Afterwards the same QAction objects carry state between menu, toolbar and shortcuts, while
 * status tips and close requests pass through the event overrides.
 */
#include "app/MainFrm.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>

#include "platform/HelpLauncher.h"
#include "platform/HelpWindow.h"
#include "platform/RecentFileList.h"
#include "res/ResourceTables.h"
#include "res/resource.h"

// The manual's pages are compiled into the program's static library; naming
// their initialiser keeps the linker from dropping them.
static void LoadHelpPages() { Q_INIT_RESOURCE(help); }

namespace {

QString ResourceString(int id) { return QString::fromUtf8(vadro::res::FindString(id)); }

constexpr QSize kButtonImage(16, 15);

} // namespace

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent)
{
    QIcon icon;
    for (const char* file : {vadro::res::MainIcon16(), vadro::res::MainIcon32(), vadro::res::MainIcon64()})
        icon.addFile(QString::fromLatin1(file));
    setWindowIcon(icon);
}

bool CMainFrame::OnCreate()
{
    m_actions = vadro::CreateCommandActions(this);
    addActions(m_actions.values()); // accelerators work whether or not a menu shows the command
    CreateMenuBar();
    if (!CreateToolBar()) {
        qDebug("Failed to create toolbar");
        return false;
    }
    if (!CreateStatusBar()) {
        qDebug("Failed to create status bar");
        return false;
    }
    connect(Action(ID_HELP_TOPICS), &QAction::triggered, this, &CMainFrame::OnHelpTopics);
    // Exit goes through close(), so it reaches closeEvent and the close guard just as the window's
    // own close button does.
    connect(Action(ID_APP_EXIT), &QAction::triggered, this, &QWidget::close);
    return true;
}

void CMainFrame::CreateMenuBar()
{
    for (const vadro::res::MenuPopup& popup : vadro::res::MainMenu()) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(popup.text));
        for (const vadro::res::MenuItem& item : popup.items) {
            if (item.id == 0) {
                menu->addSeparator();
                continue;
            }
            menu->addAction(Action(item.id));
            // The table's grey flag sets the starting state; a key-only companion follows it
            // through enabledChanged.
            Action(item.id)->setEnabled(!item.grayed);
        }
        // The first popup is the one SetRecentFiles later inserts its entries into.
        if (!m_fileMenu)
            m_fileMenu = menu;
    }
}

bool CMainFrame::CreateToolBar()
{
    const QPixmap strip(QString::fromLatin1(vadro::res::ToolBarImage()));
    QPixmap strip2x(QString::fromLatin1(vadro::res::ToolBarImage2x()));
    if (strip.isNull() || strip2x.isNull())
        return false;
    m_wndToolBar = new QToolBar(this);
    m_wndToolBar->setObjectName(QStringLiteral("toolbar"));
    // Names the bar in the frame's context menu, as the View menu does.
    m_wndToolBar->setWindowTitle(QStringLiteral("工具栏"));
    m_wndToolBar->setIconSize(kButtonImage);
    m_wndToolBar->setAllowedAreas(Qt::AllToolBarAreas);
    // Counts pictures, not table entries: a separator takes no cell in the strip.
    int image = 0;
    for (int id : vadro::res::MainToolBar()) {
        if (id == 0) {
            m_wndToolBar->addSeparator();
            continue;
        }
        QAction* action = Action(id);
        // Both sizes in one icon: a screen at scale 2 takes the double-size
        // image instead of enlarging the small one.
        const QRect cell(QPoint(image++ * kButtonImage.width(), 0), kButtonImage);
        QIcon icon(strip.copy(cell));
        QPixmap large = strip2x.copy(QRect(cell.topLeft() * 2, cell.size() * 2));
        // Marks the 32 by 30 picture as 16 by 15 logical pixels, so the icon treats it as the same
        // size at a higher density.
        large.setDevicePixelRatio(2.0);
        icon.addPixmap(large);
        action->setIcon(icon);
        action->setIconVisibleInMenu(false); // the menus show texts only
        m_wndToolBar->addAction(action);
    }
    addToolBar(Qt::TopToolBarArea, m_wndToolBar);
    ConnectViewToggle(ID_VIEW_TOOLBAR, m_wndToolBar);
    return true;
}

bool CMainFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->showMessage(IdleMessage());
    ConnectViewToggle(ID_VIEW_STATUS_BAR, bar);
    return true;
}

void CMainFrame::ConnectViewToggle(int id, QWidget* bar)
{
    QAction* toggle = Action(id);
    toggle->setCheckable(true);
    // Checked before toggled is connected, so this first change does not reach the bar.
    toggle->setChecked(true);
    connect(toggle, &QAction::toggled, bar, &QWidget::setVisible);
    // The toolbar can also be hidden from the frame's context menu: the check mark follows it.
    if (auto* toolBar = qobject_cast<QToolBar*>(bar))
        connect(toolBar, &QToolBar::visibilityChanged, toggle, [toggle, toolBar](bool) {
            // Hiding the whole window also makes the toolbar invisible; without this test that
            // would clear the check mark and leave the toolbar switched off. When the mark already
            // matches, setChecked emits nothing, so the two connections do not chase each other.
            if (!toolBar->window()->isHidden())
                toggle->setChecked(toolBar->isVisible());
        });
}

QString CMainFrame::IdleMessage() const { return ResourceString(AFX_IDS_IDLEMESSAGE); }

void CMainFrame::RestoreWindowState(const QByteArray& savedGeometry)
{
    const QRect available = screen()->availableGeometry();
    // Data that restoreGeometry rejects is treated like none saved.
    if (savedGeometry.isEmpty() || !restoreGeometry(savedGeometry)) {
        // The size a desktop program gets by default: three quarters of the screen.
        const QSize size = available.size() * 3 / 4;
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, available));
    }
    // A maximised window keeps its size. Otherwise each dimension is capped separately, so a
    // window that is merely partly off the screen keeps its size, and this step does not move it.
    if (!isMaximized() && !available.contains(frameGeometry()))
        resize(size().boundedTo(available.size()));
}

void CMainFrame::SetDocumentTitle(const QString& title)
{
    // Qt shows [*] as the modified marker or removes it, depending on windowModified. Both texts
    // go into one arg call, so a "%2" inside the document title is not replaced.
    setWindowTitle(QStringLiteral("%1[*] - %2").arg(title, ResourceString(AFX_IDS_APP_TITLE)));
}

void CMainFrame::SetRecentFiles(const QStringList& files)
{
    // The placeholder is the fixed anchor: entries go in front of it in list order, and it is
    // hidden, not removed, so that the next call can still find its place.
    QAction* placeholder = Action(ID_FILE_MRU_FILE1);
    // The chosen entry may be the action whose triggered() is still being
    // delivered: take the old entries out now, delete them later.
    for (QAction* old : std::as_const(m_recentActions)) {
        m_fileMenu->removeAction(old);
        old->deleteLater();
    }
    m_recentActions.clear();
    for (int i = 0; i < files.size(); ++i) {
        auto* entry = new QAction(vadro::platform::RecentFileMenuText(i + 1, files[i]), this);
        entry->setStatusTip(placeholder->statusTip());
        // The lambda outlives the files reference, so it captures its own copy of the path.
        const QString path = files[i];
        connect(entry, &QAction::triggered, this, [this, path] { emit recentFileChosen(path); });
        m_fileMenu->insertAction(placeholder, entry);
        m_recentActions.append(entry);
    }
    placeholder->setVisible(files.isEmpty());
}

void CMainFrame::OnHelpTopics()
{
    if (vadro::platform::HelpLauncher::launch(QStringLiteral("help.exe")))
        return;
    // The window is built and placed on first use only; later calls show it again where the user
    // left it. The QPointer turns null if the window is destroyed, and a new one is then made.
    if (!m_helpWindow) {
        LoadHelpPages();
        m_helpWindow = new vadro::platform::HelpWindow(QUrl(QStringLiteral("qrc:/help/index.html")), this);
        m_helpWindow->setWindowIcon(windowIcon());
        // Beside the main window's right edge where the screen allows.
        const QRect free = screen()->availableGeometry();
        QRect place(QPoint(0, 0), m_helpWindow->size());
        place.moveCenter(frameGeometry().center());
        // With the frame's centre at 960 and the screen's right edge at 1919, a window 800 wide
        // starts at 960, but one 1200 wide is pulled back to 719.
        place.moveLeft(qMin(frameGeometry().center().x(), free.right() - place.width()));
        // The outer qMax wins when the window is taller than the screen, so its top edge stays
        // reachable.
        place.moveTop(qMax(free.top(), qMin(place.top(), free.bottom() - place.height())));
        m_helpWindow->move(place.topLeft());
    }
    m_helpWindow->show();
    m_helpWindow->raise();
    m_helpWindow->activateWindow();
}

bool CMainFrame::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        // An empty tip arrives when the pointer leaves an item; the idle message then returns
        // instead of a blank bar. Returning true keeps QMainWindow from showing the empty tip
        // itself.
        statusBar()->showMessage(tip.isEmpty() ? IdleMessage() : tip);
        return true;
    }
    return QMainWindow::event(event);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // With no guard set the window closes without asking.
    if (m_closeGuard && !m_closeGuard())
        event->ignore();
    else
        event->accept();
}
