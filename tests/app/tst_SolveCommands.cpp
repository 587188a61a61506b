// The two planning commands end to end: the real menu actions and
// accelerators, the real input dialog typed into, the solver and the report
// in the main window. Modal dialogs run through the dialog's test driver;
// message boxes through their seam.
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStatusBar>

#include <deque>
#include <iterator>
#include <functional>
#include <string>

#include "app/AnalysisWindow.h"
#include "codec/TextCodec.h"
#include "input/DlgMatrixInput.h"
#include "input_driver.h"
#include "modal_guard.h"
#include "platform/BarChart.h"
#include "tst_ShellFixture.h"

namespace vadro::testing {
namespace {

using platform::CDialog;
using platform::MessageBox;
namespace drive = vadro::tests::drive;

// The report of the new problem (3 min objectives, 3 variables, 3 "≤"
// constraints, every number 0): nothing bounds λ, so the combined problem
// is unbounded.
const char* const kAllZeroReport =
    "\n总体目标为无界解!\n\n平均满意度0.000000\n\n"
    "目标1 =  0.000000\n目标2 =  0.000000\n目标3 =  0.000000\n\n"
    "目标1的最劣值0.000000        伸缩因子0.000000\n"
    "目标2的最劣值0.000000        伸缩因子0.000000\n"
    "目标3的最劣值0.000000        伸缩因子0.000000\n\n"
    "条件1 =  0.000000\n条件2 =  0.000000\n条件3 =  0.000000\n\n"
    "X1 =  0.000000\nX2 =  0.000000\nX3 =  0.000000\n\n"
    "目标方程:\n"
    "min F1(x) = 0.000000*x1+0.000000*x2+0.000000*x3\n"
    "min F2(x) = 0.000000*x1+0.000000*x2+0.000000*x3\n"
    "min F3(x) = 0.000000*x1+0.000000*x2+0.000000*x3\n"
    "约束条件方程组:\n"
    "s.t.(1) = 0.0000*x1+0.0000*x2+0.0000*x3≤0.00~0.00\n"
    "s.t.(2) = 0.0000*x1+0.0000*x2+0.0000*x3≤0.00~0.00\n"
    "s.t.(3) = 0.0000*x1+0.0000*x2+0.0000*x3≤0.00~0.00\n\n"
    "X1,X2,X3≥ 0";

// A user at the input dialog: clicks, typing, buttons.
class DialogUser {
public:
    explicit DialogUser(CDialog& dialog) : m_dlg(static_cast<CDlgMatrixInput&>(dialog)) {}

    CDlgMatrixInput& dialog() { return m_dlg; }
    QLineEdit* edit(int id) const { return qobject_cast<QLineEdit*>(m_dlg.GetDlgItem(id)); }
    QListWidget* list(int id) const { return qobject_cast<QListWidget*>(m_dlg.GetDlgItem(id)); }

    void click(int id) { drive::click(m_dlg.GetDlgItem(id)); }

    void clickEntry(int listId, int row)
    {
        QListWidget* l = list(listId);
        ASSERT_LT(row, l->count());
        drive::click(l->viewport(), l->visualItemRect(l->item(row)).center());
    }

    // Replaces the text of the edit that has the focus.
    void type(const QString& text)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        drive::key(focus, Qt::Key_A, Qt::ControlModifier);
        drive::key(focus, Qt::Key_Delete);
        drive::type(focus, text);
    }

    void typeInto(int editId, const QString& text)
    {
        click(editId);
        type(text);
    }

    // Chooses an entry of a value list and types that element's value.
    void enter(int listId, int row, const QString& text)
    {
        clickEntry(listId, row);
        type(text);
    }

    void pressOk() { click(IDOK_BUTTON); }
    void pressCancel() { click(IDCANCEL_BUTTON); }

private:
    CDlgMatrixInput& m_dlg;
};

class SolveCommandsTest : public ShellTest {
protected:
    using Step = std::function<void(DialogUser&)>;

    void SetUp() override
    {
        ShellTest::SetUp();
        CDialog::setModalDriverForTests([this](CDialog& dialog) {
            ++m_runs;
            ASSERT_FALSE(m_steps.empty()) << "the dialog opened once more than expected";
            Step step = std::move(m_steps.front());
            m_steps.pop_front();
            // Typing must reach the dialog, not the main window behind it.
            dialog.window()->activateWindow();
            ASSERT_TRUE(drive::waitForWindowActive(dialog.window()));
            DialogUser user(dialog);
            step(user);
        });
        ASSERT_TRUE(Start());
    }

    void TearDown() override
    {
        CancelEveryModalDialog();
        EXPECT_TRUE(m_steps.empty()) << "the dialog opened fewer times than expected";
        ShellTest::TearDown();
    }

    // What the user does at the next run of the dialog.
    void atDialog(Step step) { m_steps.push_back(std::move(step)); }

    void command(int id) { Action(id)->trigger(); }

    QString text() const { return View()->toPlainText(); }

    static QStringList boxTexts(const QList<MessageBox::Record>& boxes)
    {
        QStringList texts;
        for (const MessageBox::Record& box : boxes)
            texts << box.text;
        return texts;
    }

    std::deque<Step> m_steps;
    int m_runs = 0;
};

TEST_F(SolveCommandsTest, NewProblemAcceptedAtOnceShowsTheUnboundedReportAndOneWarning)
{
    View()->setPlainText(QStringLiteral("text typed before"));
    View()->document()->setModified(false);
    atDialog([](DialogUser& user) { user.pressOk(); });

    PressKey(Frame(), Qt::Key_I, Qt::ControlModifier);

    EXPECT_EQ(m_runs, 1);
    const auto boxes = MessageBox::takeShown();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("解可能有错!"));
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Vadro"));
    EXPECT_EQ(boxes[0].icon, MessageBox::Icon::Warning);
    EXPECT_EQ(text(), QString::fromUtf8(kAllZeroReport));
    EXPECT_TRUE(View()->HasInput());
}

// A report is the user's work until saved: the title shows the unsaved mark,
// and New, Open and Exit ask before it goes; saving clears the mark.
TEST_F(SolveCommandsTest, APlacedReportIsOfferedForSavingBeforeItGoes)
{
    View()->document()->setModified(false);
    atDialog([](DialogUser& user) { user.pressOk(); });
    command(ID_INPUT_DATA);
    MessageBox::takeShown();
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_TRUE(Frame()->isWindowModified());

    MessageBox::setNextAnswer(platform::IDCANCEL);
    command(ID_FILE_NEW);
    EXPECT_EQ(boxTexts(MessageBox::takeShown()), QStringList{QStringLiteral("是否保存对 无标题 的修改？")});
    EXPECT_EQ(text(), QString::fromUtf8(kAllZeroReport)) << "cancelled: the report stays";

    MessageBox::setNextAnswer(platform::IDCANCEL);
    EXPECT_FALSE(Frame()->close());
    EXPECT_EQ(MessageBox::takeShown().size(), 1);
    EXPECT_TRUE(Frame()->isVisible());

    platform::FileDialog::setNextFileName(TempPath(QStringLiteral("r.txt")));
    command(ID_FILE_SAVE);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_FALSE(Frame()->isWindowModified());
    command(ID_FILE_NEW);
    EXPECT_TRUE(MessageBox::takeShown().isEmpty());
    EXPECT_TRUE(text().isEmpty());
}

// max x1 + 2 x2, min 2 x1 - x2; x1 + x2 ≤ 6, x1 ≤ 4, x2 ≤ 5; every D = 1.
void TypeTwoObjectiveExample(DialogUser& u)
{
    {
        u.typeInto(IDC_EDIT_OBJECTIVES, "2");
        u.typeInto(IDC_EDIT_CONSTRAINTS, "3");
        u.typeInto(IDC_EDIT_VARIABLES, "2");
        u.clickEntry(IDC_LIST_SENSE, 1);            // objective 1: max
        u.enter(IDC_LIST_COST, 0, "1");             // C11
        u.enter(IDC_LIST_COST, 1, "2");             // C12
        u.enter(IDC_LIST_OBJECTIVE, 1, "-1");       // C22 (the cost list stays on C2)
        u.enter(IDC_LIST_COST, 0, "2");             // C21
        u.enter(IDC_LIST_CONSTRAINT, 0, "1");       // A11
        u.enter(IDC_LIST_TECH, 1, "1");             // A12
        u.enter(IDC_LIST_CONSTRAINT, 1, "0");       // A22
        u.enter(IDC_LIST_TECH, 0, "1");             // A21
        u.enter(IDC_LIST_CONSTRAINT, 2, "0");       // A31
        u.enter(IDC_LIST_TECH, 1, "1");             // A32
        const char* rhs[] = {"6", "4", "5"};
        for (int i = 0; i < 3; ++i)
            u.enter(IDC_LIST_RHS, i, rhs[i]);
        for (int i = 0; i < 3; ++i)
            u.enter(IDC_LIST_STRETCH, i, "1");
    }
}

TEST_F(SolveCommandsTest, TwoObjectiveExampleTypedInIsSolved)
{
    atDialog([](DialogUser& u) {
        TypeTwoObjectiveExample(u);
        u.pressOk();
    });

    command(ID_INPUT_DATA);

    EXPECT_TRUE(MessageBox::takeShown().isEmpty());
    const QStringList lines = text().split(QLatin1Char('\n'));
    const QStringList expectedStart = {
        "", "", "平均满意度0.777778", "",
        "目标1 =  10.777778", "目标2 =  -4.555556", "",
        "目标1的最劣值10.000000        伸缩因子1.000000",
        "目标2的最劣值-3.000000        伸缩因子2.000000", "",
        "条件1 =  5.555556", "条件2 =  0.333333", "条件3 =  5.222222", "",
        "X1 =  0.333333", "X2 =  5.222222", "",
        "目标方程:",
        "max F1(x) = 1.000000*x1+2.000000*x2",
        "min F2(x) = 2.000000*x1+-1.000000*x2",
        "约束条件方程组:",
        "s.t.(1) = 1.0000*x1+1.0000*x2≤6.00~7.00",
        "s.t.(2) = 1.0000*x1+0.0000*x2≤4.00~5.00",
        "s.t.(3) = 0.0000*x1+1.0000*x2≤5.00~6.00",
        "",
        "X1,X2≥ 0"};
    EXPECT_EQ(lines, expectedStart);
}

// The pictures of the README's walk-through: the dialog with the example
// typed in, and the main window with its report.
TEST_F(SolveCommandsTest, WalkthroughPictures)
{
    const QString folder = QStringLiteral(VADRO_BINARY_DIR "/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    atDialog([&folder](DialogUser& u) {
        TypeTwoObjectiveExample(u);
        u.clickEntry(IDC_LIST_CONSTRAINT, 0); // leave the last value stored and shown
        EXPECT_TRUE(u.dialog().window()->grab().save(folder + QStringLiteral("/input-dialog.png")));
        u.pressOk();
    });
    command(ID_INPUT_DATA);

    Frame()->resize(760, 620);
    QApplication::processEvents();
    EXPECT_TRUE(Frame()->grab().save(folder + QStringLiteral("/report.png")));
    EXPECT_TRUE(text().contains(QStringLiteral("平均满意度0.777778")));
}

struct WeightCase {
    const char* name;
    const char* weights[3];
    bool accepted;
};

void PrintTo(const WeightCase& c, std::ostream* out)
{
    *out << c.name;
}

class WeightCheckTest : public SolveCommandsTest, public ::testing::WithParamInterface<WeightCase> {};

TEST_P(WeightCheckTest, WeightsMustSumToExactlyOneInIndexOrder)
{
    const WeightCase& c = GetParam();
    atDialog([&c](DialogUser& u) {
        u.click(IDC_RADIO_WEIGHT);
        for (int i = 0; i < 3; ++i)
            u.enter(IDC_LIST_WEIGHT, i, c.weights[i]);
        u.pressOk();
    });
    if (!c.accepted) {
        // The same problem again, with the weights typed, in the weights mode.
        atDialog([&c](DialogUser& u) {
            EXPECT_EQ(u.dialog().m_nMode, 1);
            EXPECT_EQ(u.list(IDC_LIST_WEIGHT)->count(), 3);
            EXPECT_TRUE(qobject_cast<QRadioButton*>(u.dialog().GetDlgItem(IDC_RADIO_WEIGHT))->isChecked());
            EXPECT_EQ(u.edit(IDC_EDIT_WEIGHT)->text(), QString::fromLatin1(c.weights[0]));
            u.pressCancel();
        });
    }
    View()->setPlainText(QStringLiteral("before"));

    command(ID_INPUT_DATA);

    const auto boxes = MessageBox::takeShown();
    if (c.accepted) {
        EXPECT_EQ(boxTexts(boxes), QStringList{QStringLiteral("解可能有错!")}); // the all-zero problem is unbounded
        EXPECT_TRUE(text().startsWith(QStringLiteral("\n总体目标为无界解!")));
    } else {
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].text, QStringLiteral("权值之和不等于1."));
        EXPECT_EQ(boxes[0].caption, QStringLiteral("Vadro"));
        EXPECT_EQ(boxes[0].icon, MessageBox::Icon::Warning);
        EXPECT_EQ(text(), QStringLiteral("before"));
        // 取消 gives back what was kept before the command: nothing.
        EXPECT_FALSE(View()->HasInput());
    }
}

INSTANTIATE_TEST_SUITE_P(Weights, WeightCheckTest,
                         ::testing::Values(WeightCase{"ascending", {"0.1", "0.2", "0.7"}, true},
                                           WeightCase{"descending", {"0.7", "0.2", "0.1"}, false},
                                           WeightCase{"thirds", {"0.3", "0.3", "0.3"}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The reopened dialog holds the weights typed: OK at once is refused again,
// one corrected weight is enough.
TEST_F(SolveCommandsTest, RefusedWeightsAreShownAgainForCorrection)
{
    atDialog([](DialogUser& u) {
        u.click(IDC_RADIO_WEIGHT);
        u.enter(IDC_LIST_WEIGHT, 0, "0.9");
        u.pressOk();
    });
    atDialog([](DialogUser& u) { u.pressOk(); });
    atDialog([](DialogUser& u) {
        u.enter(IDC_LIST_WEIGHT, 1, "0.1");
        u.pressOk();
    });

    command(ID_INPUT_DATA);

    EXPECT_EQ(boxTexts(MessageBox::takeShown()),
              (QStringList{QStringLiteral("权值之和不等于1."), QStringLiteral("权值之和不等于1."),
                           QStringLiteral("解可能有错!")}));
    EXPECT_TRUE(text().startsWith(QStringLiteral("\n总体目标为无界解!")));
    EXPECT_EQ(View()->KeptProblem().m_nMode, 1);
    EXPECT_EQ(View()->KeptProblem().m_matW(0, 0), 0.9);
    EXPECT_EQ(View()->KeptProblem().m_matW(1, 0), 0.1);
}

TEST_F(SolveCommandsTest, ModifyDataBeforeAnyInputOnlyAsksForInput)
{
    PressKey(Frame(), Qt::Key_M, Qt::ControlModifier);

    EXPECT_EQ(m_runs, 0);
    const auto boxes = MessageBox::takeShown();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("请先输入数据!"));
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Vadro"));
    EXPECT_EQ(boxes[0].icon, MessageBox::Icon::Information);
}

TEST_F(SolveCommandsTest, CancelledInputKeepsNothing)
{
    atDialog([](DialogUser& u) {
        u.typeInto(IDC_EDIT_COST, "5");
        u.pressCancel();
    });
    command(ID_INPUT_DATA);
    EXPECT_FALSE(View()->HasInput());

    command(ID_MODIFY_DATA);
    EXPECT_EQ(boxTexts(MessageBox::takeShown()), QStringList{QStringLiteral("请先输入数据!")});
}

// A cancelled revision leaves the kept problem and the report as they were,
// whatever the dialog had stored (here: a count raised and a coefficient).
TEST_F(SolveCommandsTest, ModifyDataCancelledLeavesTheKeptProblem)
{
    atDialog([](DialogUser& u) { u.pressOk(); });
    command(ID_INPUT_DATA);
    const QString report = text();
    MessageBox::takeShown();

    atDialog([](DialogUser& u) {
        u.enter(IDC_LIST_COST, 0, "5");   // C11
        u.clickEntry(IDC_LIST_COST, 1);   // leaving the edit stores it
        u.typeInto(IDC_EDIT_CONSTRAINTS, "4");
        u.click(IDC_EDIT_TECH);
        ASSERT_EQ(u.dialog().m_nConCount, 4);
        drive::key(u.dialog().window(), Qt::Key_Escape);
    });
    DiscardWhenAsked();
    command(ID_MODIFY_DATA);
    EXPECT_EQ(text(), report) << "a cancelled revision leaves the report";
    EXPECT_EQ(View()->KeptProblem().m_matC(0, 0), 0.0);
    EXPECT_EQ(View()->KeptProblem().m_nConCount, 3);

    atDialog([](DialogUser& u) {
        EXPECT_EQ(u.edit(IDC_EDIT_COST)->text(), QStringLiteral("0"));
        u.pressOk();
    });
    DiscardWhenAsked();
    command(ID_MODIFY_DATA);
    EXPECT_EQ(text(), report);
}

TEST_F(SolveCommandsTest, ModifyDataWithRefusedWeightsReopensTheDialog)
{
    atDialog([](DialogUser& u) { u.pressOk(); });
    command(ID_INPUT_DATA);
    const QString report = text();
    MessageBox::takeShown();

    atDialog([](DialogUser& u) {
        u.click(IDC_RADIO_WEIGHT);
        u.enter(IDC_LIST_WEIGHT, 0, "0.5"); // 0.5 + 0 + 0: not 1
        u.pressOk();
    });
    atDialog([](DialogUser& u) {
        EXPECT_EQ(u.dialog().m_nMode, 1); // again, with the weights typed
        EXPECT_EQ(u.dialog().m_matW(0, 0), 0.5);
        EXPECT_EQ(u.edit(IDC_EDIT_WEIGHT)->text(), QStringLiteral("0.5"));
        u.pressCancel();
    });
    DiscardWhenAsked();
    command(ID_MODIFY_DATA);
    EXPECT_EQ(m_runs, 3);
    EXPECT_EQ(boxTexts(MessageBox::takeShown()),
              (QStringList{QStringLiteral("是否保存对 无标题 的修改？"), QStringLiteral("权值之和不等于1.")}));
    EXPECT_EQ(text(), report);
}

TEST_F(SolveCommandsTest, CancelledInputDataLeavesTheKeptProblemAlone)
{
    atDialog([](DialogUser& u) {
        u.enter(IDC_LIST_COST, 0, "3");
        u.pressOk();
    });
    command(ID_INPUT_DATA);
    MessageBox::takeShown();
    ASSERT_EQ(View()->KeptProblem().m_matC(0, 0), 3.0);

    atDialog([](DialogUser& u) {
        u.enter(IDC_LIST_COST, 0, "8");
        u.clickEntry(IDC_LIST_COST, 1); // stored in the new dialog's own record
        u.typeInto(IDC_EDIT_VARIABLES, "5");
        u.pressCancel();
    });
    DiscardWhenAsked();
    command(ID_INPUT_DATA);
    EXPECT_TRUE(View()->HasInput());
    EXPECT_EQ(View()->KeptProblem().m_matC(0, 0), 3.0);
    EXPECT_EQ(View()->KeptProblem().m_nVarCount, 3);
}

TEST_F(SolveCommandsTest, FileNewKeepsTheProblemForModifyData)
{
    atDialog([](DialogUser& u) {
        u.typeInto(IDC_EDIT_VARIABLES, "4");
        u.pressOk();
    });
    command(ID_INPUT_DATA);
    MessageBox::takeShown();

    MessageBox::setNextAnswer(platform::IDNO); // the report is not wanted
    command(ID_FILE_NEW);
    EXPECT_TRUE(text().isEmpty());

    atDialog([](DialogUser& u) {
        EXPECT_EQ(u.edit(IDC_EDIT_VARIABLES)->text(), QStringLiteral("4"));
        EXPECT_EQ(u.list(IDC_LIST_COST)->count(), 4);
        u.pressOk();
    });
    command(ID_MODIFY_DATA);
    EXPECT_TRUE(text().endsWith(QStringLiteral("X1,X2,X3,X4≥ 0")));
}

TEST_F(SolveCommandsTest, SavingAReportWritesItsGbkBytes)
{
    atDialog([](DialogUser& u) { u.pressOk(); });
    command(ID_INPUT_DATA);
    MessageBox::takeShown();

    const QString path = TempPath(QStringLiteral("report.txt"));
    platform::FileDialog::setNextFileName(path);
    command(ID_FILE_SAVE);

    std::string expected;
    ASSERT_TRUE(text::Utf8ToGbk(text::ToCrLf(kAllZeroReport), expected));
    EXPECT_EQ(ReadBytes(path).toStdString(), expected);
}

CAnalysisWindow* OpenAnalysisWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<CAnalysisWindow*>(w); window && window->isVisible())
            return window;
    return nullptr;
}

// 结果分析 is grayed until a problem has been solved; then it opens a window
// for the last solved problem, and an open window follows every new solve.
TEST_F(SolveCommandsTest, ResultAnalysisFollowsEverySolve)
{
    QAction* analysis = Action(ID_RESULT_ANALYSIS);
    EXPECT_FALSE(analysis->isEnabled());
    analysis->showStatusText(Frame());
    EXPECT_EQ(Frame()->statusBar()->currentMessage(),
              QStringLiteral("分析上次求解的结果: 各目标和约束的满意度, 帕累托检验"));

    atDialog([](DialogUser& u) {
        TypeTwoObjectiveExample(u);
        u.pressOk();
    });
    command(ID_INPUT_DATA);
    ASSERT_TRUE(analysis->isEnabled());
    command(ID_RESULT_ANALYSIS);
    CAnalysisWindow* window = OpenAnalysisWindow();
    ASSERT_TRUE(window);
    EXPECT_NEAR(window->Analysis().lambda, 7.0 / 9.0, 1e-12);
    EXPECT_EQ(window->Chart()->bars().size(), 5);

    // A new problem (every number 0, so λ is unbounded): the open window
    // shows its analysis at once.
    atDialog([](DialogUser& u) { u.pressOk(); });
    DiscardWhenAsked();
    command(ID_INPUT_DATA);
    EXPECT_EQ(boxTexts(MessageBox::takeShown()),
              (QStringList{QStringLiteral("是否保存对 无标题 的修改？"), QStringLiteral("解可能有错!")}));
    EXPECT_EQ(OpenAnalysisWindow(), window);
    EXPECT_EQ(window->Analysis().combinedStatus, 2);
    EXPECT_EQ(window->Chart()->bars().size(), 3 + 3);
    EXPECT_EQ(window->Chart()->caption(), QStringLiteral("帕累托检验: 总体目标没有最优解, 未作帕累托检验."));
}

// Revising the solved example chooser by chooser, each in its own run of
// Modify data, every entry clicked in turn: each choice moves the focus
// between the edits and rebuilds the equation lists, whose sideways scroll
// bars are laid out anew every time.
TEST_F(SolveCommandsTest, RevisingTheSolvedExampleEntryByEntryKeepsTheDialog)
{
    atDialog([](DialogUser& u) {
        TypeTwoObjectiveExample(u);
        u.pressOk();
    });
    command(ID_INPUT_DATA);

    const int choosers[] = {IDC_LIST_RHS,  IDC_LIST_STRETCH,   IDC_LIST_CONSTRAINT, IDC_LIST_TECH,
                            IDC_LIST_OBJECTIVE, IDC_LIST_COST, IDC_LIST_SENSE,      IDC_LIST_RELATION};
    for (const int chooser : choosers) {
        atDialog([chooser](DialogUser& u) {
            for (int row = 0; row < u.list(chooser)->count(); ++row)
                u.clickEntry(chooser, row);
            u.pressOk();
        });
        MessageBox::takeShown();
        DiscardWhenAsked();
        command(ID_MODIFY_DATA);
        EXPECT_EQ(boxTexts(MessageBox::takeShown()), QStringList{QStringLiteral("是否保存对 无标题 的修改？")});
    }
    EXPECT_EQ(m_runs, 1 + static_cast<int>(std::size(choosers)));
}

} // namespace
} // namespace vadro::testing
