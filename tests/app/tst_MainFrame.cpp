// The main window at start-up and its commands: menu, accelerators, toolbar,
// status bar, caption, view toggles, About box and help.
#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QScreen>
#include <QMenu>
#include <QTextCursor>

#include <memory>

#include <span>

#include "res/resource.h"
#include "modal_guard.h"
#include "tst_ShellFixture.h"

using namespace vadro::testing;
using vadro::platform::HelpLauncher;
using vadro::platform::MessageBox;

namespace {

// One expected line of a menu. text is UTF-8 and is the action's whole text, with the tab and the
// key after it. As id 0 marks a separator, no command in these tables can have the number 0.
struct MenuRow {
    int id; // 0: separator
    const char* text;
    const char* shortcuts; // every accelerator, ", "-separated, the menu's own first
};

// Rows are compared with the menu's actions by index, so their order counts, separators included.
// The recent-file row is the entry that stands there, greyed, while no file has been used yet.
const MenuRow kFile[] = {
    {ID_FILE_NEW, "新建(&N)\tCtrl+N", "Ctrl+N"},
    {ID_FILE_OPEN, "打开(&O)...\tCtrl+O", "Ctrl+O"},
    {ID_FILE_SAVE, "保存(&S)\tCtrl+S", "Ctrl+S"},
    {ID_FILE_SAVE_AS, "另存为(&A)...", ""},
    {0, "", ""},
    {ID_FILE_PRINT, "打印(&P)...\tCtrl+P", "Ctrl+P"},
    {ID_FILE_PRINT_PREVIEW, "打印预览(&V)", ""},
    {ID_FILE_PRINT_SETUP, "打印设置(&R)...", ""},
    {0, "", ""},
    {ID_FILE_MRU_FILE1, "最近文件", ""},
    {0, "", ""},
    {ID_APP_EXIT, "退出(&X)", ""},
};
// Each of these commands answers to two keys, but only the first appears in the text after the
// tab; the second is checked through the third column alone.
const MenuRow kEdit[] = {
    {ID_EDIT_UNDO, "撤消(&U)\tCtrl+Z", "Ctrl+Z, Alt+Backspace"},
    {0, "", ""},
    {ID_EDIT_CUT, "剪切(&T)\tCtrl+X", "Ctrl+X, Shift+Del"},
    {ID_EDIT_COPY, "复制(&C)\tCtrl+C", "Ctrl+C, Ctrl+Ins"},
    {ID_EDIT_PASTE, "粘贴(&P)\tCtrl+V", "Ctrl+V, Shift+Ins"},
};
const MenuRow kView[] = {
    {ID_VIEW_TOOLBAR, "工具栏(&T)", ""},
    {ID_VIEW_STATUS_BAR, "状态栏(&S)", ""},
};
// The last two commands have no key and no tab in their text; for such rows the menu test also
// requires that shortcut() is empty.
const MenuRow kPlanning[] = {
    {ID_INPUT_DATA, "输入数据(&I)\tCtrl+I", "Ctrl+I"},
    {0, "", ""},
    {ID_MODIFY_DATA, "修改数据(&M)\tCtrl+M", "Ctrl+M"},
    {0, "", ""},
    {ID_OPEN_PROBLEM, "打开问题(&O)...\tCtrl+Shift+O", "Ctrl+Shift+O"},
    {ID_SAVE_PROBLEM, "保存问题(&S)...\tCtrl+Shift+S", "Ctrl+Shift+S"},
    {0, "", ""},
    {ID_RESULT_ANALYSIS, "结果分析(&A)...", ""},
    {ID_INTERACTIVE_TRADEOFF, "交互权衡(&T)...", ""},
};
// F1 must stand before Ctrl+H, since the keys are compared as one joined string in the action's
// own order.
const MenuRow kHelp[] = {
    {ID_HELP_TOPICS, "帮助主题(&H)\tF1", "F1, Ctrl+H"},
    {ID_APP_ABOUT, "关于 Vadro(&A)...", ""},
};

// rows only points into one of the arrays above and carries its length, which lets menus of
// different lengths share one table. The arrays live as long as the program, so the pointer stays
// valid.
struct PopupRow {
    const char* title;
    std::span<const MenuRow> rows;
};
const PopupRow kMenu[] = {
    {"文件(&F)", kFile}, {"编辑(&E)", kEdit}, {"查看(&V)", kView}, {"规划(&L)", kPlanning}, {"帮助(&H)", kHelp},
};

// Joins the keys in the order the action holds them and in Qt's untranslated spelling, to match
// MenuRow::shortcuts: undo gives "Ctrl+Z, Alt+Backspace". An action without keys gives an empty
// string.
QString Shortcuts(const QAction* action)
{
    QStringList keys;
    for (const QKeySequence& key : action->shortcuts())
        keys.append(key.toString(QKeySequence::PortableText));
    return keys.join(QStringLiteral(", "));
}

using MainFrameTest = ShellTest;

TEST_F(MainFrameTest, MenuHasEveryItemWithItsTextAndShortcuts)
{
    ASSERT_TRUE(Start());
    const QList<QAction*> popups = Frame()->menuBar()->actions();
    // The sizes are asserted before each loop because an index counted on one side is used on the
    // other; a missing menu or item would otherwise be read past the end.
    ASSERT_EQ(size_t(popups.size()), std::size(kMenu));
    for (size_t p = 0; p < std::size(kMenu); ++p) {
        EXPECT_EQ(popups[p]->text(), QString::fromUtf8(kMenu[p].title));
        const QList<QAction*> items = popups[p]->menu()->actions();
        ASSERT_EQ(size_t(items.size()), kMenu[p].rows.size()) << kMenu[p].title;
        for (qsizetype i = 0; i < items.size(); ++i) {
            const MenuRow& row = kMenu[p].rows[i];
            SCOPED_TRACE(row.text);
            EXPECT_EQ(items[i]->isSeparator(), row.id == 0);
            if (row.id == 0)
                continue;
            // Compares pointers: the menu has to hold the very action that Action() gives for the
            // id, not another one with the same text.
            EXPECT_EQ(items[i], Action(row.id));
            EXPECT_EQ(items[i]->text(), QString::fromUtf8(row.text));
            EXPECT_EQ(Shortcuts(items[i]), QString::fromLatin1(row.shortcuts));
            // A menu shows the text after the tab, or else the first shortcut:
            // exactly menu 128's text either way.
            if (!items[i]->text().contains(QLatin1Char('\t'))) {
                EXPECT_TRUE(items[i]->shortcut().isEmpty());
            }
        }
    }
    EXPECT_FALSE(Action(ID_FILE_MRU_FILE1)->isEnabled()); // grayed while the recent-file list is empty
    EXPECT_FALSE(Action(ID_RESULT_ANALYSIS)->isEnabled()); // grayed until a problem has been solved
}

TEST_F(MainFrameTest, OpensAtThreeQuartersOfTheScreenWithEveryMenuTitleVisible)
{
    ASSERT_TRUE(Start());
    const QRect available = Frame()->screen()->availableGeometry();
    // Width and height are each multiplied by 3 and then divided by 4: an available area of 1920
    // by 1040 gives a window of 1440 by 780. This is the size without the window's frame; the next
    // check takes the frame in.
    EXPECT_EQ(Frame()->size(), available.size() * 3 / 4);
    EXPECT_TRUE(available.contains(Frame()->frameGeometry()));
    QMenuBar* bar = Frame()->menuBar();
    for (QAction* popup : bar->actions())
        EXPECT_TRUE(bar->rect().contains(bar->actionGeometry(popup))) << popup->text().toStdString();
    // Qt moves menu titles that do not fit behind a button with this internal name. The button may
    // be absent or present but hidden; both mean that every title has its place.
    auto* overflow = bar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    EXPECT_TRUE(!overflow || !overflow->isVisible());
}

// Runs the program three times: the first run leaves a chosen place and size, the second must open
// with them and is then maximised, and the third must open maximised.
TEST_F(MainFrameTest, SizePositionAndMaximisedStateAreKeptAcrossRuns)
{
    ASSERT_TRUE(Start());
    const QRect available = Frame()->screen()->availableGeometry();
    // Placed relative to the available area, so that panels at the screen's edge do not push the
    // window away from the place that is compared later.
    const QRect chosen(available.topLeft() + QPoint(20, 30), QSize(400, 300));
    Frame()->setGeometry(chosen);
    CloseProgram();
    QSettings settings(vadro::platform::kSettingsOrganisation, vadro::platform::kSettingsApplication);
    // Shows only that something was stored under this key. That the bytes mean the right geometry
    // is shown by the next run.
    EXPECT_FALSE(settings.value(QStringLiteral("Settings/WindowGeometry")).toByteArray().isEmpty());
    ASSERT_TRUE(Start());
    EXPECT_EQ(Frame()->geometry(), chosen);
    Frame()->showMaximized();
    CloseProgram();
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Frame()->isMaximized());
}

TEST_F(MainFrameTest, RecentFileNamesShowAnAmpersandAsItIs)
{
    ASSERT_TRUE(Start());
    Frame()->SetRecentFiles({QStringLiteral("/tmp/A&B.txt")});
    const QList<QAction*> items = Frame()->menuBar()->actions().first()->menu()->actions();
    QStringList texts;
    for (QAction* item : items)
        texts.append(item->text());
    // The first ampersand makes the digit the mnemonic. The one in the file name is doubled,
    // because a menu would take a single one for another mnemonic mark and not show it: A&&B.txt
    // appears as A&B.txt.
    EXPECT_TRUE(texts.contains(QStringLiteral("&1 /tmp/A&&B.txt"))) << texts.join('|').toStdString();
}

TEST_F(MainFrameTest, ToolbarIsNamedInTheFramesContextMenu)
{
    ASSERT_TRUE(Start());
    // createPopupMenu leaves the menu to its caller to delete, hence the unique_ptr. It can also
    // return null, when the window has no toolbar or dock to list.
    std::unique_ptr<QMenu> menu(Frame()->createPopupMenu());
    ASSERT_TRUE(menu);
    QStringList texts;
    for (QAction* item : menu->actions())
        texts.append(item->text());
    // Qt takes this entry's text from the toolbar's window title, so a toolbar without a title
    // would show an empty line here.
    EXPECT_EQ(texts, QStringList{QStringLiteral("工具栏")});
    EXPECT_TRUE(menu->actions().first()->isCheckable());
}

// The Edit commands act only when they can; greyed, their keys do nothing.
TEST_F(MainFrameTest, EditCommandsAreGreyedWhileTheyCannotAct)
{
    // The clipboard is not part of the program, so text left by an earlier test would enable Paste
    // from the start.
    QApplication::clipboard()->clear();
    ASSERT_TRUE(Start());
    struct State {
        const char* when;
        bool undo, cut, copy, paste;
    };
    // The trace names the stage, since the same four checks run seven times and a failure would
    // otherwise not tell which one it was.
    const auto check = [this](const State& expected) {
        SCOPED_TRACE(expected.when);
        EXPECT_EQ(Action(ID_EDIT_UNDO)->isEnabled(), expected.undo);
        EXPECT_EQ(Action(ID_EDIT_CUT)->isEnabled(), expected.cut);
        EXPECT_EQ(Action(ID_EDIT_COPY)->isEnabled(), expected.copy);
        EXPECT_EQ(Action(ID_EDIT_PASTE)->isEnabled(), expected.paste);
    };
    check({"at start-up, clipboard empty", false, false, false, false});
    PressKey(Frame(), Qt::Key_Backspace, Qt::AltModifier); // undo's key, greyed: nothing
    TypeText(View(), QStringLiteral("ab"));
    check({"after typing", true, false, false, false});
    View()->selectAll();
    check({"with a selection", true, true, true, false});
    PressKey(View(), Qt::Key_C, Qt::ControlModifier);
    check({"after copying", true, true, true, true});
    // textCursor() gives a copy; clearing its selection changes nothing in the view until the copy
    // is set back.
    QTextCursor cursor = View()->textCursor();
    cursor.clearSelection();
    View()->setTextCursor(cursor);
    check({"selection gone", true, false, false, true});
    // A new document takes the undo history and the selection with it but leaves the clipboard, so
    // Paste alone stays enabled.
    Doc()->OnNewDocument();
    check({"new document", false, false, false, true});
    QApplication::clipboard()->clear();
    check({"clipboard emptied", false, false, false, false});
    PressKey(Frame(), Qt::Key_Insert, Qt::ShiftModifier); // paste's key, greyed: nothing
    EXPECT_TRUE(View()->toPlainText().isEmpty());
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(MainFrameTest, AltWithALetterThatIsNoMnemonicTypesNothing)
{
    ASSERT_TRUE(Start());
    View()->setFocus();
    // None of these is among the menu titles' mnemonics F, E, V, L and H. The character is sent
    // along with the key, as a keyboard would send it, so a view that ignored Alt would insert it.
    // Qt's codes for these keys are the characters themselves, and toLower leaves the 1 as it is.
    for (Qt::Key key : {Qt::Key_N, Qt::Key_Q, Qt::Key_1})
        PressKey(Frame(), key, Qt::AltModifier, QString(QChar(key).toLower()));
    EXPECT_TRUE(View()->toPlainText().isEmpty());
    EXPECT_FALSE(Doc()->IsModified());
    // The counter-check: the same letter without Alt does arrive, so the text above was not empty
    // merely because typing did not reach the view.
    TypeText(View(), QStringLiteral("n"));
    EXPECT_EQ(View()->toPlainText(), QStringLiteral("n"));
}

TEST_F(MainFrameTest, ToolbarHasItsEightButtonsInOrderWithTooltips)
{
    ASSERT_TRUE(Start());
    struct Button {
        int id;
        const char* tip;
    };
    // Eleven entries in all, eight buttons and three separators; as in the menu tables, id 0 marks
    // a separator.
    const Button expected[] = {{ID_FILE_NEW, "新建"}, {ID_FILE_OPEN, "打开"}, {ID_FILE_SAVE, "保存"}, {0, ""},
                               {ID_EDIT_CUT, "剪切"}, {ID_EDIT_COPY, "复制"}, {ID_EDIT_PASTE, "粘贴"}, {0, ""},
                               {ID_FILE_PRINT, "打印"}, {0, ""}, {ID_APP_ABOUT, "关于"}};
    QToolBar* bar = Frame()->ToolBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(Frame()->toolBarArea(bar), Qt::TopToolBarArea);
    EXPECT_TRUE(bar->isVisible());
    const QList<QAction*> actions = bar->actions();
    ASSERT_EQ(size_t(actions.size()), std::size(expected));
    for (qsizetype i = 0; i < actions.size(); ++i) {
        EXPECT_EQ(actions[i]->isSeparator(), expected[i].id == 0) << i;
        if (expected[i].id == 0)
            continue;
        // The button holds the same action as the menu item, so greying a command greys both.
        EXPECT_EQ(actions[i], Action(expected[i].id)) << i;
        EXPECT_EQ(actions[i]->toolTip(), QString::fromUtf8(expected[i].tip)) << i;
        EXPECT_FALSE(actions[i]->icon().isNull()) << i;
    }
}

// On a screen at scale 2 each button shows its double-size image, not the
// 16-pixel one enlarged (which would be blurred), and at scale 1 the original.
TEST_F(MainFrameTest, ToolbarIconsHaveDoubleSizeImages)
{
    ASSERT_TRUE(Start());
    const QImage strip(QStringLiteral(":/images/toolbar.png"));
    const QImage strip2x(QStringLiteral(":/images/toolbar@2x.png"));
    // The cells below are scaled by exactly 2, which finds the right images only if the whole
    // strip is twice as wide and twice as high.
    ASSERT_EQ(strip2x.size(), strip.size() * 2);
    int image = 0;
    for (QAction* action : Frame()->ToolBar()->actions()) {
        if (action->isSeparator())
            continue;
        SCOPED_TRACE(action->toolTip().toStdString());
        // The strip holds the images side by side in the order of the buttons, and separators use
        // none up. The fourth button, image 3, has its cell at x 48, and in the double-size strip
        // at x 96 with 32 by 30 pixels.
        const QRect cell(image++ * 16, 0, 16, 15);
        // The last argument is the device pixel ratio: the size asked for stays 16 by 15, but at
        // 2.0 the pixmap should hold 32 by 30 real pixels.
        const QPixmap small = action->icon().pixmap(QSize(16, 15), 1.0);
        const QPixmap large = action->icon().pixmap(QSize(16, 15), 2.0);
        // Both sides are brought to one format first, because two QImages of different formats are
        // unequal even when they show the same picture.
        EXPECT_EQ(small.toImage().convertToFormat(QImage::Format_ARGB32),
                  strip.copy(cell).convertToFormat(QImage::Format_ARGB32));
        ASSERT_EQ(large.size(), QSize(32, 30));
        EXPECT_EQ(large.toImage().convertToFormat(QImage::Format_ARGB32),
                  strip2x.copy(QRect(cell.topLeft() * 2, cell.size() * 2)).convertToFormat(QImage::Format_ARGB32));
    }
    EXPECT_EQ(image, 8);
}

TEST_F(MainFrameTest, StatusBarShowsReadyAndPromptsWithoutLockPanes)
{
    ASSERT_TRUE(Start());
    QStatusBar* bar = Frame()->statusBar();
    EXPECT_EQ(bar->currentMessage(), QStringLiteral("就绪"));
    // No lock-state panes that could never know the state.
    EXPECT_TRUE(bar->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly).isEmpty());

    // Highlighting a menu item shows its prompt; leaving it shows the idle text again.
    Action(ID_MODIFY_DATA)->showStatusText(Frame());
    EXPECT_EQ(bar->currentMessage(), QStringLiteral("修改上次输入的数据"));
    // Qt sends an empty status tip when a menu item is left. The window has to answer it with the
    // idle text, where Qt by itself would leave the bar blank.
    QStatusTipEvent leave{QString()};
    QApplication::sendEvent(Frame(), &leave);
    EXPECT_EQ(bar->currentMessage(), QStringLiteral("就绪"));
    Action(ID_APP_ABOUT)->showStatusText(Frame());
    EXPECT_EQ(bar->currentMessage(), QStringLiteral("Vadro 1.0 (β版)"));
}

TEST_F(MainFrameTest, CaptionShowsTheUntitledDocumentAndTheModifiedMarker)
{
    ASSERT_TRUE(Start());
    // The [*] is Qt's placeholder for the modified marker. windowTitle() returns it as written
    // whether or not the document is modified, so the state itself is read from
    // isWindowModified().
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("无标题[*] - Vadro"));
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_FALSE(Frame()->isWindowModified());
    EXPECT_TRUE(View()->toPlainText().isEmpty());
    TypeText(View(), QStringLiteral("x"));
    EXPECT_TRUE(Frame()->isWindowModified());
}

TEST_F(MainFrameTest, CommandLineFileBecomesTheDocument)
{
    const QString path = CopyFixture(QStringLiteral("report-gbk-crlf.txt"));
    ASSERT_TRUE(Start({path}));
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("report-gbk-crlf.txt[*] - Vadro"));
    // toPlainText gives a plain \n between lines whatever line ends the file has, so the expected
    // text has no \r.
    EXPECT_TRUE(View()->toPlainText().startsWith(QStringLiteral("计算结果:\n")));
    // Loading fills the same view that typing does, yet must not count as a change by the user.
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(MainFrameTest, CommandLineFileThatCannotBeOpenedEndsTheProgramWithAMessage)
{
    const QString missing = TempPath(QStringLiteral("missing.txt"));
    // The start itself reports the failure, so nothing that needs the main window may follow; the
    // message is fetched from the recorded boxes instead.
    EXPECT_FALSE(Start({missing}));
    const auto shown = MessageBox::takeShown();
    // Asserted because shown[0] is read next; it also shows that one failure gives one message,
    // not several.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].text.contains(QDir::toNativeSeparators(missing))) << shown[0].text.toStdString();
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("打开文档失败。")));
}

// Accelerators of commands: the key pressed in the main window triggers the command.
struct CommandKey {
    // Also becomes the last part of the test's name, so it may hold only letters and digits and
    // must differ from row to row: CtrlShiftO, not Ctrl+Shift+O.
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int id;
};

// GoogleTest finds this function through the parameter's namespace and prints the name in its
// messages; without it a failure would show the struct as raw bytes.
void PrintTo(const CommandKey& c, std::ostream* out)
{
    *out << c.name;
}

// ShellTest is already a test class, so only the parameter interface is added to it; TestWithParam
// would bring in a second test base.
class MainFrameCommandKeys : public ShellTest, public ::testing::WithParamInterface<CommandKey> {};

TEST_P(MainFrameCommandKeys, KeyTriggersItsCommand)
{
    ASSERT_TRUE(Start());
    vadro::platform::PrintDialogs::setNextAnswer(false); // Ctrl+P: cancel the print dialog
    int triggered = 0;
    QObject::connect(Action(GetParam().id), &QAction::triggered, [&triggered] { ++triggered; });
    PressKey(Frame(), GetParam().key, GetParam().modifiers);
    // Exactly once: a key shared by two enabled actions is ambiguous to Qt and triggers neither,
    // which would give 0 here.
    EXPECT_EQ(triggered, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Accelerators, MainFrameCommandKeys,
    ::testing::Values(CommandKey{"CtrlN", Qt::Key_N, Qt::ControlModifier, ID_FILE_NEW},
                      CommandKey{"CtrlO", Qt::Key_O, Qt::ControlModifier, ID_FILE_OPEN},
                      CommandKey{"CtrlS", Qt::Key_S, Qt::ControlModifier, ID_FILE_SAVE},
                      CommandKey{"CtrlP", Qt::Key_P, Qt::ControlModifier, ID_FILE_PRINT},
                      CommandKey{"F1", Qt::Key_F1, Qt::NoModifier, ID_HELP_TOPICS},
                      CommandKey{"CtrlH", Qt::Key_H, Qt::ControlModifier, ID_HELP_TOPICS},
                      CommandKey{"CtrlI", Qt::Key_I, Qt::ControlModifier, ID_INPUT_DATA},
                      CommandKey{"CtrlM", Qt::Key_M, Qt::ControlModifier, ID_MODIFY_DATA},
                      CommandKey{"CtrlShiftO", Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier, ID_OPEN_PROBLEM},
                      CommandKey{"CtrlShiftS", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, ID_SAVE_PROBLEM}),
    [](const auto& info) { return std::string(info.param.name); });

// Goes a step further than KeyTriggersItsCommand, which only counts the signal: here the command
// has to get as far as its dialog. Taking the count also resets it, so the second dialog is again
// 1 and not 2.
TEST_F(MainFrameTest, CommandKeysReachTheirSeams)
{
    ASSERT_TRUE(Start());
    PressKey(Frame(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(vadro::platform::FileDialog::takeShownCount(), 1); // the open dialog, cancelled
    PressKey(Frame(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(vadro::platform::FileDialog::takeShownCount(), 1); // Save As for an untitled document
    vadro::platform::PrintDialogs::setNextAnswer(false);
    PressKey(Frame(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(vadro::platform::PrintDialogs::takeShown(), QStringList{QStringLiteral("print")});
}

// Edit accelerators, pressed where the keyboard focus is (the text).
struct EditKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // The two results start from the state KeyEditsTheText sets up: "abc" typed and wholly
    // selected, with "clip" on the clipboard.
    const char* textAfter;
    const char* clipboardAfter;
};

void PrintTo(const EditKey& c, std::ostream* out)
{
    *out << c.name;
}

class MainFrameEditKeys : public ShellTest, public ::testing::WithParamInterface<EditKey> {};

TEST_P(MainFrameEditKeys, KeyEditsTheText)
{
    ASSERT_TRUE(Start());
    // Differs from the typed text, so the result tells whether a key wrote to the clipboard, read
    // from it or left it alone.
    QApplication::clipboard()->setText(QStringLiteral("clip"));
    TypeText(View(), QStringLiteral("abc"));
    View()->selectAll();
    PressKey(View(), GetParam().key, GetParam().modifiers);
    EXPECT_EQ(View()->toPlainText(), QString::fromUtf8(GetParam().textAfter));
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8(GetParam().clipboardAfter));
}

// Cut empties the text and puts "abc" on the clipboard, copy changes the clipboard alone, and
// paste replaces the selection with "clip". Undo leaves nothing, not "ab", because the three
// letters typed in a row are taken back as one step.
INSTANTIATE_TEST_SUITE_P(
    Accelerators, MainFrameEditKeys,
    ::testing::Values(EditKey{"CtrlX", Qt::Key_X, Qt::ControlModifier, "", "abc"},
                      EditKey{"ShiftDelete", Qt::Key_Delete, Qt::ShiftModifier, "", "abc"},
                      EditKey{"CtrlC", Qt::Key_C, Qt::ControlModifier, "abc", "abc"},
                      EditKey{"CtrlInsert", Qt::Key_Insert, Qt::ControlModifier, "abc", "abc"},
                      EditKey{"CtrlV", Qt::Key_V, Qt::ControlModifier, "clip", "clip"},
                      EditKey{"ShiftInsert", Qt::Key_Insert, Qt::ShiftModifier, "clip", "clip"},
                      EditKey{"CtrlZ", Qt::Key_Z, Qt::ControlModifier, "", "clip"},
                      EditKey{"AltBackspace", Qt::Key_Backspace, Qt::AltModifier, "", "clip"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainFrameTest, ViewMenuTogglesToolbarAndStatusBarWithCheckMarks)
{
    ASSERT_TRUE(Start());
    struct Toggle {
        int id;
        QWidget* bar;
    };
    // Each bar is toggled twice, off and on again, with the check mark and the bar's visibility
    // compared after both steps, so neither can change without the other.
    for (const Toggle& t : {Toggle{ID_VIEW_TOOLBAR, Frame()->ToolBar()}, Toggle{ID_VIEW_STATUS_BAR, Frame()->statusBar()}}) {
        QAction* action = Action(t.id);
        EXPECT_TRUE(action->isCheckable());
        EXPECT_TRUE(action->isChecked());
        action->trigger();
        EXPECT_FALSE(action->isChecked());
        EXPECT_FALSE(t.bar->isVisible());
        action->trigger();
        EXPECT_TRUE(action->isChecked());
        EXPECT_TRUE(t.bar->isVisible());
    }
}

TEST_F(MainFrameTest, AboutBoxShowsDialog100AndClosesWithEscapeOrItsButton)
{
    // Made directly, without Start(): the box needs no main window, and its parts can be examined
    // before it is shown.
    CAboutDlg about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("关于 Vadro"));
    QStringList labels;
    int icons = 0;
    for (QLabel* label : about.findChildren<QLabel*>()) {
        // A label holds either the picture or text, so those without a pixmap are taken as text.
        // The exact list below then also fails if a further label is added.
        if (!label->pixmap().isNull())
            ++icons;
        else
            labels.append(label->text());
    }
    EXPECT_EQ(icons, 1);
    EXPECT_EQ(labels, QStringList{QStringLiteral("Vadro 1.0 (β版)")});
    const auto buttons = about.findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("确定"));
    EXPECT_TRUE(buttons[0]->isDefault());
    // Neither maximised nor resized: a window manager offers neither for a
    // window whose smallest and largest sizes are one.
    EXPECT_FALSE(about.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(about.minimumSize(), about.maximumSize());

    // show() and not exec(), which would not return until the box was closed. Closing still sets
    // the result, so Escape can be told from the button by Rejected and Accepted.
    about.show();
    PressKey(&about, Qt::Key_Escape);
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Rejected);
    about.show();
    buttons[0]->click();
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

TEST_F(MainFrameTest, AboutCommandRunsTheAboutBoxModally)
{
    QString shownTitle;
    ASSERT_TRUE(Start());
    // The driver is handed the open dialog and accepts it, which ends the command. The title is
    // copied out there, as the dialog need not exist any longer when trigger() has returned.
    vadro::platform::SetModalDialogDriverForTests([&shownTitle](QDialog& dialog) {
        shownTitle = dialog.windowTitle();
        EXPECT_TRUE(dialog.isVisible());
        dialog.accept();
    });
    Action(ID_APP_ABOUT)->trigger();
    // The driver writes to a local variable of this test, so it must not stay installed after the
    // test has ended.
    vadro::testing::CancelEveryModalDialog();
    EXPECT_EQ(shownTitle, QStringLiteral("关于 Vadro"));
}

// Help: "help.exe" through PATH only, one start per press; without it the
// program's own manual (tst_HelpWindow.cpp).
class HelpTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // PATH and the current folder belong to the process, not to the program under test, so
        // both are kept here and put back in TearDown.
        m_savedPath = qgetenv("PATH");
        m_savedCwd = QDir::currentPath();
    }
    void TearDown() override
    {
        qputenv("PATH", m_savedPath);
        // Done before the base class cleans up, since a test may have moved into a folder among
        // its temporary files.
        QDir::setCurrent(m_savedCwd);
        ShellTest::TearDown();
    }
    // Writes a script that does nothing and ends with success, and returns its full path for
    // comparison with what was launched. The folder is made with any missing parents, and one that
    // exists already does no harm.
    QString MakeHelpProgram(const QString& folder)
    {
        QDir().mkpath(folder);
        const QString program = QDir(folder).filePath(QStringLiteral("help.exe"));
        WriteBytes(program, "#!/bin/sh\nexit 0\n");
        // A newly written file has no execute permission, so the owner's bit is set for it to
        // count as a program.
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return program;
    }
    QByteArray m_savedPath;
    QString m_savedCwd;
};

TEST_F(HelpTest, EachPressStartsHelpFoundThroughPath)
{
    const QString program = MakeHelpProgram(TempPath(QStringLiteral("bin")));
    // Two folders separated by a colon, and the first has no help.exe, so the search has to go on
    // to the second entry.
    qputenv("PATH", QFile::encodeName(TempPath(QStringLiteral("empty")) + QLatin1Char(':') + TempPath(QStringLiteral("bin"))));
    ASSERT_TRUE(Start());
    PressKey(Frame(), Qt::Key_F1);
    PressKey(Frame(), Qt::Key_F1);
    PressKey(Frame(), Qt::Key_H, Qt::ControlModifier);
    Action(ID_HELP_TOPICS)->trigger();
    // Two presses of F1, one of Ctrl+H and the menu item make four starts, each with the full path
    // found through PATH.
    EXPECT_EQ(HelpLauncher::takeLaunched(), QStringList(4, program));
    EXPECT_TRUE(MessageBox::takeShown().isEmpty());
    EXPECT_EQ(Frame()->HelpWindow(), nullptr); // the help program replaces the own manual
}

TEST_F(HelpTest, HelpInTheCurrentFolderIsNeverUsed)
{
    const QString folder = TempPath(QStringLiteral("cwd"));
    MakeHelpProgram(folder);
    QDir::setCurrent(folder);
    // An empty entry in PATH, at either end or between two colons, traditionally means the current
    // folder. This value splits into an empty entry, ".", "bin", another empty one and the
    // absolute path of a folder without a help program. The empty entries and "." would all lead
    // to the help.exe just made, and "bin" is relative to the same folder.
    qputenv("PATH", QByteArray(":.:bin::") + QFile::encodeName(TempPath(QStringLiteral("empty"))));
    ASSERT_TRUE(Start());
    PressKey(Frame(), Qt::Key_F1);
    EXPECT_TRUE(HelpLauncher::takeLaunched().isEmpty());
    EXPECT_TRUE(MessageBox::takeShown().isEmpty());
    ASSERT_NE(Frame()->HelpWindow(), nullptr); // the program's own manual instead
    EXPECT_TRUE(Frame()->HelpWindow()->isVisible());
    // Closed by the test itself, because TearDown of this class, unlike that of HelpWindowTest,
    // does not close the manual.
    Frame()->HelpWindow()->close();
}

} // namespace
