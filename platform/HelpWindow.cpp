/*
 * Shows linked pages in a text browser beside a list of chapters, with a toolbar and a find bar.
 * The browser's source is the one record of where the reader is: toolbar actions and list rows
 * change it, and its sourceChanged signal brings the title and the marked row up to date. The
 * constructor creates the widgets first, then connects them, then loads the home page, from whose
 * links the list is filled. Searching works through the browser's text cursor, so each search goes
 * on from the current match.
 */
#include "platform/HelpWindow.h"

#include <QAction>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

namespace vadro::platform {
namespace {

QUrl WithoutFragment(const QUrl& url) { return url.adjusted(QUrl::RemoveFragment); }

} // namespace

HelpWindow::HelpWindow(const QUrl& home, QWidget* owner) : QMainWindow(owner), m_homePage(home)
{
    // Owned by the main window so that it stays above it and goes with it,
    // but a window of its own the user can move beside the report.
    setWindowFlag(Qt::Window);
    // Closing only hides the window, so the same object can be shown again with its page and
    // history.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setObjectName(QStringLiteral("HelpWindow"));

    QSplitter* splitter = CreatePanes();
    const FindButtons buttons = CreateFindBar();
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(splitter, 1);
    layout->addWidget(m_findBar);
    setCentralWidget(central);
    // The toolbar's actions must exist before ConnectNavigation() connects them, as the browser,
    // list and find field must.
    QAction* find = CreateToolBar();

    ConnectNavigation();
    ConnectFind(find, buttons);

    // The order matters: BuildContents() reads the links out of the loaded document. Loading
    // already calls MarkCurrentPage(), but the list is still empty then, so it is called again to
    // mark the home row.
    m_browser->setSource(m_homePage);
    BuildContents();
    MarkCurrentPage(m_browser->source());

    const QRect screen = (owner ? owner->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    // On an available area of 1920 by 1080 this gives 1000 by 900; at 1200 wide, three quarters is
    // 900 and the limit of 1000 does not apply.
    resize(qMin(1000, screen.width() * 3 / 4), screen.height() * 5 / 6);
    // Uses the width just set: 1000 gives 250 for the contents and 750 for the page.
    splitter->setSizes({width() / 4, width() * 3 / 4});
    m_browser->setFocus();
}

// The contents on the left of the page, in a splitter.
QSplitter* HelpWindow::CreatePanes()
{
    m_browser = new QTextBrowser;
    m_browser->setOpenExternalLinks(true);
    m_contents = new QListWidget;
    m_contents->setObjectName(QStringLiteral("HelpContents"));

    auto* splitter = new QSplitter;
    splitter->addWidget(m_contents);
    splitter->addWidget(m_browser);
    // Only the page, at index 1, has a stretch factor, so it takes the extra width when the window
    // grows.
    splitter->setStretchFactor(1, 1);
    splitter->setChildrenCollapsible(false);
    return splitter;
}

// The find bar below the page, hidden until Ctrl+F.
HelpWindow::FindButtons HelpWindow::CreateFindBar()
{
    m_findField = new QLineEdit;
    m_findField->setPlaceholderText(QStringLiteral("在本页中查找"));
    m_findField->setClearButtonEnabled(true);
    m_findStatus = new QLabel;
    FindButtons buttons;
    buttons.previous = new QPushButton(QStringLiteral("上一个(&P)"));
    buttons.next = new QPushButton(QStringLiteral("下一个(&N)"));
    buttons.close = new QPushButton(QStringLiteral("关闭"));
    m_findBar = new QWidget;
    auto* findLayout = new QHBoxLayout(m_findBar);
    findLayout->setContentsMargins(6, 2, 6, 2);
    findLayout->addWidget(new QLabel(QStringLiteral("查找:")));
    findLayout->addWidget(m_findField, 1);
    findLayout->addWidget(buttons.previous);
    findLayout->addWidget(buttons.next);
    findLayout->addWidget(m_findStatus);
    findLayout->addWidget(buttons.close);
    m_findBar->hide();
    return buttons;
}

// Back, forward, home and find; returns the find action.
QAction* HelpWindow::CreateToolBar()
{
    QToolBar* bar = addToolBar(QStringLiteral("导航"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_back = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("后退"));
    m_back->setShortcut(QKeySequence::Back);
    // Back and forward start disabled and then follow the browser's availability signals.
    m_back->setEnabled(false);
    m_forward = bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("前进"));
    m_forward->setShortcut(QKeySequence::Forward);
    m_forward->setEnabled(false);
    m_home = bar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("目录"));
    m_home->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Home));
    QAction* find = bar->addAction(QStringLiteral("查找"));
    find->setShortcut(QKeySequence::Find);
    find->setToolTip(QStringLiteral("在本页中查找 (Ctrl+F)"));
    return find;
}

void HelpWindow::ConnectNavigation()
{
    connect(m_back, &QAction::triggered, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QAction::triggered, m_browser, &QTextBrowser::forward);
    connect(m_home, &QAction::triggered, m_browser, [this] { m_browser->setSource(m_homePage); });
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpWindow::MarkCurrentPage);
    // Covers mouse and keyboard alike, since both move the current row. The item is null when no
    // row is current, and the page then stays.
    connect(m_contents, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item)
            m_browser->setSource(item->data(Qt::UserRole).toUrl());
    });
}

// Ctrl+F, F3 and Shift+F3, Enter and Shift+Enter in the field, Escape and the bar's buttons.
void HelpWindow::ConnectFind(QAction* find, const FindButtons& buttons)
{
    connect(find, &QAction::triggered, this, &HelpWindow::ShowFindBar);
    auto* findNext = new QAction(this);
    findNext->setShortcut(QKeySequence::FindNext);
    addAction(findNext);
    connect(findNext, &QAction::triggered, this, [this] { FindNext(false); });
    auto* findPrevious = new QAction(this);
    findPrevious->setShortcut(QKeySequence::FindPrevious);
    addAction(findPrevious);
    connect(findPrevious, &QAction::triggered, this, [this] { FindNext(true); });
    connect(m_findField, &QLineEdit::returnPressed, this, [this] { FindNext(false); });
    // Return on the main keys and Enter on the number pad are different key codes, so each needs
    // its own shortcut. WidgetShortcut limits them to the field.
    for (const QKeySequence& keys : {QKeySequence(Qt::SHIFT | Qt::Key_Return), QKeySequence(Qt::SHIFT | Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(keys, m_findField, nullptr, nullptr, Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] { FindNext(true); });
    }
    // Escape works while the field or a button of the bar has the focus, but not from the page. It
    // clicks the close button, so both ways of closing share one handler.
    auto* closeBar = new QShortcut(QKeySequence(Qt::Key_Escape), m_findBar, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(closeBar, &QShortcut::activated, buttons.close, &QPushButton::click);
    connect(buttons.close, &QPushButton::clicked, this, [this] {
        m_findBar->hide();
        m_browser->setFocus();
    });
    connect(buttons.next, &QPushButton::clicked, this, [this] { FindNext(false); });
    connect(buttons.previous, &QPushButton::clicked, this, [this] { FindNext(true); });
    connect(m_findField, &QLineEdit::textEdited, this, [this] {
        // Typing searches from the start of the current match, so that the
        // match grows with the text instead of jumping past it.
        QTextCursor cursor = m_browser->textCursor();
        // setPosition() also drops the selection. With "ab" matched at 10 to 12, typing "c" puts
        // the cursor back at 10, and "abc" can match at 10 to 13.
        cursor.setPosition(cursor.selectionStart());
        m_browser->setTextCursor(cursor);
        FindNext(false);
    });
}

void HelpWindow::BuildContents()
{
    // The home page's own entry first, then every page it links to.
    auto* homeItem = new QListWidgetItem(m_browser->documentTitle(), m_contents);
    homeItem->setData(Qt::UserRole, m_homePage);
    for (QTextBlock block = m_browser->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString href = fragment.charFormat().anchorHref();
            if (href.isEmpty())
                continue;
            // Relative links are resolved against the home page: from qrc:/help/index.html,
            // "a.html" becomes qrc:/help/a.html. The list needs full addresses because a row may
            // be chosen while another page is open.
            const QUrl target = m_homePage.resolved(QUrl(href));
            if (target.scheme() != m_homePage.scheme())
                continue; // a link out of the manual is no chapter
            auto* item = new QListWidgetItem(fragment.text().trimmed(), m_contents);
            item->setData(Qt::UserRole, target);
        }
    }
    // Wide enough for the longest entry, the frame on both sides and 8 pixels to spare.
    m_contents->setMinimumWidth(m_contents->sizeHintForColumn(0) + 2 * m_contents->frameWidth() + 8);
}

void HelpWindow::MarkCurrentPage(const QUrl& url)
{
    setWindowTitle(QStringLiteral("%1 - Vadro 帮助").arg(m_browser->documentTitle()));
    // Without the blocker, setCurrentItem() would emit currentItemChanged, whose handler loads the
    // row's own address. Following a link to "a.html#part" would then jump to "a.html" and lose
    // the place.
    const QSignalBlocker quiet(m_contents);
    for (int row = 0; row < m_contents->count(); ++row) {
        QListWidgetItem* item = m_contents->item(row);
        // Fragments are left out on both sides, so any place within a page marks that page's row;
        // the first matching row wins.
        if (WithoutFragment(item->data(Qt::UserRole).toUrl()) == WithoutFragment(url)) {
            m_contents->setCurrentItem(item);
            return;
        }
    }
    // The page is not in the list, so no row may go on claiming to be the current one.
    m_contents->setCurrentItem(nullptr);
}

void HelpWindow::ShowFindBar()
{
    m_findBar->show();
    m_findField->setFocus();
    // With the old text selected, typing replaces it, while Enter repeats the last search.
    m_findField->selectAll();
}

bool HelpWindow::FindNext(bool backwards)
{
    const QString text = m_findField->text();
    m_findStatus->clear();
    if (text.isEmpty())
        return false;
    // No case flag is set, so upper and lower case match each other.
    const QTextDocument::FindFlags flags = backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    if (m_browser->find(text, flags))
        return true;
    // Go round the end of the page once.
    const QTextCursor kept = m_browser->textCursor();
    QTextCursor cursor = kept;
    cursor.movePosition(backwards ? QTextCursor::End : QTextCursor::Start);
    m_browser->setTextCursor(cursor);
    if (m_browser->find(text, flags))
        return true;
    // The second search began at the far end of the page; putting the cursor back keeps the
    // reader's place and selection when nothing matches.
    m_browser->setTextCursor(kept);
    m_findStatus->setText(QStringLiteral("找不到"));
    return false;
}

} // namespace vadro::platform
