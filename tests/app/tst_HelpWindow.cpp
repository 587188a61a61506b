// The program's own manual: opened by help when no help program is found,
// its contents, links, back and forward, and finding text in a page.
#include <QAction>
#include <QDirIterator>
#include <QMenu>
#include <QMenuBar>
#include <QTextDocument>
#include <QLineEdit>
#include <QListWidget>
#include <QSet>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTest>

#include "res/resource.h"
#include "tst_ShellFixture.h"

using namespace vadro::testing;
using vadro::platform::HelpLauncher;
using vadro::platform::HelpWindow;
using vadro::platform::MessageBox;

namespace {

// One run of linked text in the page now shown. href is taken as the page writes it, so it may be
// relative. place is measured when the list is built and holds only until the page is scrolled,
// laid out anew or replaced.
struct Link {
    QString href;
    QString text;
    QRect place; // in the browser's viewport, for a click
};

// Goes through the blocks and, in each, its fragments, which are runs of text in one character
// format. A link that changes format midway, say half of it bold, therefore gives two entries with
// the same href.
QList<Link> LinksOf(QTextBrowser* browser)
{
    QList<Link> links;
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().anchorHref().isEmpty())
                continue;
            QTextCursor cursor(browser->document());
            // The middle of the fragment, so that the cursor's rectangle lies inside the link's
            // text and a click there cannot land on a neighbour: position 100 and length 4 give
            // 102.
            cursor.setPosition(fragment.position() + fragment.length() / 2);
            links.append({fragment.charFormat().anchorHref(), fragment.text(), browser->cursorRect(cursor)});
        }
    return links;
}

// An anchor's name can sit in the block's character format, in its block format or on one
// fragment, so all three are looked at; with fewer, a target that exists could be reported as
// absent.
bool HasAnchor(QTextDocument* document, const QString& name)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // QTextBlockFormat has no function for anchor names, so the property is read directly.
        // Where it is not set, toStringList gives an empty list and contains is false.
        if (block.charFormat().anchorNames().contains(name) || block.blockFormat().property(QTextFormat::AnchorName).toStringList().contains(name))
            return true;
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().anchorNames().contains(name))
                return true;
    }
    return false;
}

class HelpWindowTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The environment belongs to the whole process, so the old value is kept for TearDown;
        // otherwise tests run later would inherit this PATH.
        m_savedPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(TempPath(QStringLiteral("empty")))); // no help program anywhere
    }
    void TearDown() override
    {
        // A test can end before the program has started, so m_app is looked at before Frame() is
        // used.
        if (m_app && Frame()->HelpWindow())
            Frame()->HelpWindow()->close();
        qputenv("PATH", m_savedPath);
        ShellTest::TearDown();
    }
    // Starts the program and presses F1 in the main window, as a user would. Gives null when the
    // start fails or no window appears, so each test checks the result before using it.
    HelpWindow* OpenManual()
    {
        if (!Start())
            return nullptr;
        PressKey(Frame(), Qt::Key_F1);
        HelpWindow* help = Frame()->HelpWindow();
        // The window system hands over the focus some time after the window is shown, so the check
        // keeps the event loop running until it holds or the wait runs out. Running out fails the
        // test, but the window is still returned.
        if (help) {
            // The window of its own takes the keyboard, not just shares its owner's activation.
            EXPECT_TRUE(QTest::qWaitFor([help] { return QGuiApplication::focusWindow() == help->windowHandle(); }));
        }
        return help;
    }
    QByteArray m_savedPath;
};

TEST_F(HelpWindowTest, WithoutAHelpProgramEveryHelpCommandShowsTheOneManual)
{
    HelpWindow* help = OpenManual();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->parentWidget(), Frame()); // stays above the main window and goes with it
    EXPECT_EQ(help->Browser()->documentTitle(), QStringLiteral("Vadro 用户手册"));
    EXPECT_EQ(help->windowTitle(), QStringLiteral("Vadro 用户手册 - Vadro 帮助"));
    // No program was started and no message complains that none was found: the manual takes the
    // place of both.
    EXPECT_TRUE(HelpLauncher::takeLaunched().isEmpty());
    EXPECT_TRUE(MessageBox::takeShown().isEmpty());

    // The pointer is compared and used again below, so the test relies on close() hiding the
    // window, not deleting it.
    help->close();
    Frame()->activateWindow();
    // Accelerators belong to the active window, so Ctrl+H is pressed only once the main window has
    // become active again.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    PressKey(Frame(), Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(Frame()->HelpWindow(), help) << "help opens the same window again, not a second one";
    EXPECT_TRUE(help->isVisible());
    Action(ID_HELP_TOPICS)->trigger();
    EXPECT_EQ(Frame()->HelpWindow(), help);
}

TEST_F(HelpWindowTest, ContentsNameEveryChapterAndShowIt)
{
    HelpWindow* help = OpenManual();
    ASSERT_NE(help, nullptr);
    QListWidget* contents = help->Contents();
    const QStringList chapters{QStringLiteral("Vadro 用户手册"), QStringLiteral("主窗口"), QStringLiteral("输入数据"),
                               QStringLiteral("规划菜单的命令"), QStringLiteral("计算报告"), QStringLiteral("结果分析"),
                               QStringLiteral("交互权衡"), QStringLiteral("问题文件"), QStringLiteral("打印"), QStringLiteral("快捷键")};
    // Has to stop the test when it fails: the loop uses the row of the list as an index into
    // chapters.
    ASSERT_EQ(contents->count(), chapters.size());
    for (int row = 0; row < contents->count(); ++row) {
        QListWidgetItem* item = contents->item(row);
        EXPECT_EQ(item->text(), chapters[row]);
        // visualItemRect is in the viewport's coordinates, the same that mouseClick on the
        // viewport expects.
        const QRect place = contents->visualItemRect(item);
        QTest::mouseClick(contents->viewport(), Qt::LeftButton, {}, place.center());
        // Each page's own title is the chapter's name in the contents.
        EXPECT_EQ(help->Browser()->documentTitle(), chapters[row]);
        // Showing the page also updates the contents, which must not move the mark away from the
        // row just clicked.
        EXPECT_EQ(contents->currentRow(), row);
    }
}

// Walks the manual page by page from the one help opens with. toVisit is a queue, and visited
// keeps a page from being read twice, so the loop ends although pages link to each other. The ten
// pages expected at the end are as many as WholeManual finds in the resources, so a page that no
// link leads to shows as a lower count.
TEST_F(HelpWindowTest, EveryLinkOfEveryPageLeadsToAPageOfTheManual)
{
    HelpWindow* help = OpenManual();
    ASSERT_NE(help, nullptr);
    QTextBrowser* browser = help->Browser();
    QSet<QString> visited;
    QList<QUrl> toVisit{browser->source()};
    int links = 0;
    while (!toVisit.isEmpty()) {
        const QUrl page = toVisit.takeFirst();
        if (visited.contains(page.toString()))
            continue;
        visited.insert(page.toString());
        browser->setSource(page);
        ASSERT_FALSE(browser->documentTitle().isEmpty()) << page.toString().toStdString();
        // The links are gathered before the loop body runs, because the body loads other pages
        // into the same browser and so replaces the document they came from.
        for (const Link& link : LinksOf(browser)) {
            ++links;
            const QUrl target = page.resolved(QUrl(link.href));
            ASSERT_EQ(target.scheme(), QStringLiteral("qrc")) << link.href.toStdString();
            browser->setSource(target);
            EXPECT_FALSE(browser->documentTitle().isEmpty())
                << page.toString().toStdString() << " -> " << link.href.toStdString();
            if (target.hasFragment()) {
                EXPECT_TRUE(HasAnchor(browser->document(), target.fragment()))
                    << page.toString().toStdString() << " -> " << link.href.toStdString();
            }
            // Without the fragment, links to two places in one page count as one page in visited.
            toVisit.append(target.adjusted(QUrl::RemoveFragment));
            browser->setSource(page);
        }
    }
    EXPECT_EQ(visited.size(), 10);
    // Keeps the test from passing with hardly a link checked, as would happen if LinksOf found
    // none.
    EXPECT_GT(links, 30);
}

// The text of every page of the manual, as a reader sees it.
QString WholeManual()
{
    QString text;
    // Takes the files directly in the folder, in no order to rely on; the text is only searched,
    // so the order does not matter.
    QDirIterator pages(QStringLiteral(":/help"), {QStringLiteral("*.html")});
    int count = 0;
    while (pages.hasNext()) {
        QTextDocument page;
        page.setHtml(QString::fromUtf8(ReadBytes(pages.next())));
        text += page.toPlainText() + QLatin1Char('\n');
        ++count;
    }
    EXPECT_EQ(count, 10);
    return text;
}

// What a menu item names: its text without the mnemonic, the dots and the
// shortcut text ("打开问题(&O)...\tCtrl+Shift+O" names 打开问题).
QString CommandName(const QAction* action)
{
    QString name = action->text().section(QLatin1Char('\t'), 0, 0);
    // The mnemonic goes as a whole before the last step removes single ampersands; the other way
    // round 保存(&S) would become 保存(S) and not be found.
    name.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    name.remove(QStringLiteral("..."));
    return name.remove(QLatin1Char('&')).trimmed();
}

// Whatever the menus offer and whatever key the program answers is in the
// manual: the commands and keys are read from the running program, so one
// added there without a word in the manual fails here.
TEST_F(HelpWindowTest, TheManualNamesEveryMenuCommandAndEveryShortcut)
{
    ASSERT_TRUE(Start());
    const QString manual = WholeManual();
    int commands = 0;
    for (QAction* popup : Frame()->menuBar()->actions()) {
        ASSERT_TRUE(popup->menu());
        EXPECT_TRUE(manual.contains(CommandName(popup))) << CommandName(popup).toStdString();
        for (QAction* item : popup->menu()->actions()) {
            if (item->isSeparator())
                continue;
            // Recent files are named by their files, not by the program.
            const int id = item->data().toInt();
            // Sixteen ids in a row, the last being ID_FILE_MRU_FILE1 + 15.
            if (id >= ID_FILE_MRU_FILE1 && id < ID_FILE_MRU_FILE1 + 16)
                continue;
            ++commands;
            EXPECT_TRUE(manual.contains(CommandName(item))) << CommandName(item).toStdString();
        }
    }
    EXPECT_GE(commands, 22);
    int keys = 0;
    // Reads the window's own actions, not the menus, so keys without a menu item count too. The
    // menu tables in tst_MainFrame.cpp hold 18 keys, so the floor of 20 below cannot be reached
    // with those alone.
    for (QAction* action : Frame()->actions())
        for (const QKeySequence& key : action->shortcuts()) {
            ++keys;
            EXPECT_TRUE(manual.contains(key.toString(QKeySequence::PortableText)))
                << key.toString(QKeySequence::PortableText).toStdString();
        }
    EXPECT_GE(keys, 20);
    // The help command's menu item shows its key, and the manual says so.
    EXPECT_TRUE(manual.contains(QStringLiteral("帮助主题 (F1")));
}

TEST_F(HelpWindowTest, AClickedLinkCanBeLeftAndReturnedToWithBackAndForward)
{
    HelpWindow* help = OpenManual();
    ASSERT_NE(help, nullptr);
    QTextBrowser* browser = help->Browser();
    const QUrl home = browser->source();
    EXPECT_FALSE(help->BackAction()->isEnabled());

    const QList<Link> links = LinksOf(browser);
    const auto report = std::find_if(links.begin(), links.end(), [](const Link& l) { return l.text == QStringLiteral("计算报告"); });
    ASSERT_NE(report, links.end());
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, report->place.center());
    EXPECT_EQ(browser->documentTitle(), QStringLiteral("计算报告"));
    EXPECT_EQ(help->Contents()->currentItem()->text(), QStringLiteral("计算报告"));
    EXPECT_TRUE(help->BackAction()->isEnabled());

    PressKey(help, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(browser->source(), home);
    EXPECT_TRUE(help->ForwardAction()->isEnabled());
    PressKey(help, Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(browser->documentTitle(), QStringLiteral("计算报告"));
    help->HomeAction()->trigger();
    EXPECT_EQ(browser->source(), home);
}

TEST_F(HelpWindowTest, CtrlFFindsTextInThePageForwardsBackwardsAndRoundTheEnd)
{
    HelpWindow* help = OpenManual();
    ASSERT_NE(help, nullptr);
    help->Contents()->setCurrentRow(4); // the report
    QTextBrowser* browser = help->Browser();
    ASSERT_EQ(browser->documentTitle(), QStringLiteral("计算报告"));

    PressKey(help, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(help->FindField()->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), help->FindField());
    TypeText(help, QStringLiteral("最劣值"));
    EXPECT_EQ(browser->textCursor().selectedText(), QStringLiteral("最劣值"));
    const int first = browser->textCursor().selectionStart();

    // Return goes on to the next match and Shift+Return back. The page needs the word at least
    // twice, or the search would come round to the same place.
    PressKey(help, Qt::Key_Return);
    const int second = browser->textCursor().selectionStart();
    EXPECT_GT(second, first);
    PressKey(help, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(browser->textCursor().selectionStart(), first);
    PressKey(help, Qt::Key_Return, Qt::ShiftModifier); // round the start to the last match
    // Greater than second - 1 means at second or after it: with two matches the last one is second
    // itself, with more it lies further on.
    EXPECT_GT(browser->textCursor().selectionStart(), second - 1);

    help->FindField()->setText(QStringLiteral("没有这段文字"));
    EXPECT_FALSE(help->FindNext());
    EXPECT_EQ(browser->textCursor().selectedText(), QStringLiteral("最劣值")); // the last match stays

    // The first Escape closes only the find field; the manual stays open.
    PressKey(help, Qt::Key_Escape);
    EXPECT_FALSE(help->FindField()->isVisible());
    EXPECT_TRUE(help->isVisible());
}

} // namespace
