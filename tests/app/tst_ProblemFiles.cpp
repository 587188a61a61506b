// 打开问题 and 保存问题 end to end: the real actions and accelerators, the
// file dialog and message boxes through their seams, the input dialog through
// its modal driver; the report compared with vadro-solve's own bytes.
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QTextCursor>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "codec/DocumentCodec.h"
#include "app/ProblemFileCommands.h"
#include "report/report.h"
#include "cli/SolveCommand.h"
#include "file_size_limit.h"
#include "input/DlgMatrixInput.h"
#include "problemfile/ProblemFile.h"
#include "problemfile/ProblemFileWriter.h"
#include "input_driver.h"
#include "modal_guard.h"
#include "res/resource.h"
#include "tst_ShellFixture.h"
#include "VadroVersion.h"

namespace vadro::testing {
namespace {

using platform::CDialog;
using platform::FileDialog;
using platform::MessageBox;

const QString kExamples = QStringLiteral(VADRO_TEST_DIR "/../examples/");

// vadro-solve -o OUT FILE run in-process: the exit status and OUT's bytes.
struct SolveRun {
    int status = -1;
    QByteArray bytes;
};

SolveRun RunVadroSolve(const QString& problem, const QString& out, const char* option = "-o")
{
    std::vector<std::string> args = {"vadro-solve", option, out.toStdString(), problem.toStdString()};
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    std::istringstream in;
    std::ostringstream sout, serr;
    SolveRun run;
    run.status = cli::RunVadroSolve(int(argv.size()), argv.data(), in, sout, serr);
    run.bytes = ReadBytes(out);
    return run;
}

// The bytes the window's text becomes when saved as a report.
QByteArray ReportBytes(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    const std::string bytes = ReportFileBytes(std::string(utf8.constData(), size_t(utf8.size())));
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

std::string ProblemText(const CProblemRecord& problem) { return FormatProblemFile(problem); }

// A click on 计算, as the user presses it.
void PressOk(CDlgMatrixInput& dlg)
{
    dlg.window()->activateWindow();
    ASSERT_TRUE(tests::drive::waitForWindowActive(dlg.window()));
    tests::drive::click(dlg.GetDlgItem(IDOK_BUTTON));
}

class ProblemFilesTest : public ShellTest {
protected:
    using Step = std::function<void(CDlgMatrixInput&)>;

    void SetUp() override
    {
        ShellTest::SetUp();
        CDialog::setModalDriverForTests([this](CDialog& dialog) {
            ASSERT_FALSE(m_steps.empty()) << "the input dialog opened once more than expected";
            Step step = std::move(m_steps.front());
            m_steps.pop_front();
            step(static_cast<CDlgMatrixInput&>(dialog));
        });
    }

    void TearDown() override
    {
        CancelEveryModalDialog();
        EXPECT_TRUE(m_steps.empty()) << "the input dialog opened fewer times than expected";
        ShellTest::TearDown();
    }

    void atDialog(Step step) { m_steps.push_back(std::move(step)); }

    // A key in the main window, active again as after a closed dialog.
    void PressInFrame(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        Frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
        PressKey(Frame(), key, modifiers);
    }

    // 打开问题 by its accelerator, the file dialog answered with path.
    void OpenByKey(const QString& path)
    {
        FileDialog::setNextFileName(path);
        PressInFrame(Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_EQ(FileDialog::takeShownCount(), 1);
    }

    void SaveByKey(const QString& path)
    {
        FileDialog::setNextFileName(path);
        PressInFrame(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_EQ(FileDialog::takeShownCount(), 1);
    }

    QString WriteProblem(const QString& name, const QByteArray& text)
    {
        const QString path = TempPath(name);
        WriteBytes(path, text);
        return path;
    }

    QString CopyExample(const QString& name)
    {
        const QString copy = TempPath(name);
        QFile::remove(copy);
        EXPECT_TRUE(QFile::copy(kExamples + name, copy));
        return copy;
    }

    static QStringList BoxTexts(const QList<MessageBox::Record>& boxes)
    {
        QStringList texts;
        for (const MessageBox::Record& box : boxes)
            texts << box.text;
        return texts;
    }

    QMenu* PlanningMenu() const
    {
        for (QAction* popup : Frame()->menuBar()->actions())
            if (popup->text() == QStringLiteral("规划(&L)"))
                return popup->menu();
        return nullptr;
    }

    std::deque<Step> m_steps;
};

// ---------------------------------------------------------------- the menu

TEST_F(ProblemFilesTest, MenuItemsFollowModifyDataWithTheirPrompts)
{
    ASSERT_TRUE(Start());
    QMenu* menu = PlanningMenu();
    ASSERT_TRUE(menu);
    const QList<QAction*> items = menu->actions();
    const qsizetype modify = items.indexOf(Action(ID_MODIFY_DATA));
    ASSERT_GE(modify, 0);
    ASSERT_GT(items.size(), modify + 3);
    EXPECT_TRUE(items[modify + 1]->isSeparator());
    EXPECT_EQ(items[modify + 2], Action(ID_OPEN_PROBLEM));
    EXPECT_EQ(items[modify + 3], Action(ID_SAVE_PROBLEM));
    EXPECT_EQ(Action(ID_OPEN_PROBLEM)->text(), QStringLiteral("打开问题(&O)...\tCtrl+Shift+O"));
    EXPECT_EQ(Action(ID_SAVE_PROBLEM)->text(), QStringLiteral("保存问题(&S)...\tCtrl+Shift+S"));

    const struct {
        int id;
        const char* prompt;
    } prompts[] = {{ID_OPEN_PROBLEM, "打开一个问题文件并求解"}, {ID_SAVE_PROBLEM, "把上次输入的问题保存到文件"}};
    for (const auto& p : prompts) {
        Action(p.id)->showStatusText(Frame());
        EXPECT_EQ(Frame()->statusBar()->currentMessage(), QString::fromUtf8(p.prompt));
    }
}

// No key of one command is a key of another.
TEST_F(ProblemFilesTest, EveryShortcutBelongsToOneCommand)
{
    ASSERT_TRUE(Start());
    QHash<QKeySequence, int> owner;
    for (QAction* action : Frame()->actions())
        for (const QKeySequence& key : action->shortcuts()) {
            const int id = action->data().toInt();
            EXPECT_EQ(owner.value(key, id), id) << key.toString().toStdString();
            owner.insert(key, id);
        }
    EXPECT_EQ(owner.value(QKeySequence(QStringLiteral("Ctrl+Shift+O"))), ID_OPEN_PROBLEM);
    EXPECT_EQ(owner.value(QKeySequence(QStringLiteral("Ctrl+Shift+S"))), ID_SAVE_PROBLEM);
}

// ---------------------------------------------------------------- opening

struct OpenCase {
    const char* file;
    int mode;
};

void PrintTo(const OpenCase& c, std::ostream* out) { *out << c.file; }

class OpenGoodProblem : public ProblemFilesTest, public ::testing::WithParamInterface<OpenCase> {};

// The report equals, byte for byte, what vadro-solve -o writes for the file;
// the problem is kept, and 修改数据 reopens it.
TEST_P(OpenGoodProblem, IsSolvedAsVadroSolveSolvesIt)
{
    ASSERT_TRUE(Start());
    const QString path = CopyExample(QString::fromLatin1(GetParam().file));
    View()->setPlainText(QStringLiteral("text from before"));
    View()->document()->setModified(false);

    OpenByKey(path);

    const SolveRun expected = RunVadroSolve(path, TempPath(QStringLiteral("expected.txt")));
    const auto boxes = MessageBox::takeShown();
    EXPECT_EQ(BoxTexts(boxes), expected.status == 0 ? QStringList() : QStringList{QStringLiteral("解可能有错!")});
    EXPECT_EQ(ReportBytes(View()->toPlainText()), expected.bytes);
    EXPECT_TRUE(View()->document()->isModified()) << "the report is unsaved work";
    EXPECT_EQ(Doc()->GetTitle(), QStringLiteral("无标题"));

    ASSERT_TRUE(View()->HasInput());
    CProblemRecord read;
    ProblemFileError error;
    ASSERT_TRUE(ReadProblemFile(ReadBytes(path).toStdString(), read, error));
    EXPECT_EQ(ProblemText(View()->KeptProblem()), ProblemText(read));
    EXPECT_EQ(View()->KeptProblem().m_nMode, GetParam().mode);

    // 修改数据 and 计算 at once solve exactly the problem of the file.
    const QByteArray report = ReportBytes(View()->toPlainText());
    View()->setPlainText(QString());
    atDialog([&read](CDlgMatrixInput& dlg) {
        EXPECT_EQ(dlg.m_nObjCount, read.m_nObjCount);
        EXPECT_EQ(dlg.m_nConCount, read.m_nConCount);
        EXPECT_EQ(dlg.m_nMode, read.m_nMode);
        EXPECT_EQ(qobject_cast<QLineEdit*>(dlg.GetDlgItem(IDC_EDIT_COST))->text(),
                  QString::number(read.m_matC(0, 0)));
        PressOk(dlg);
    });
    Action(ID_MODIFY_DATA)->trigger();
    MessageBox::takeShown();
    EXPECT_EQ(ReportBytes(View()->toPlainText()), report);
    EXPECT_EQ(ProblemText(View()->KeptProblem()), ProblemText(read));
}

INSTANTIATE_TEST_SUITE_P(Examples, OpenGoodProblem,
                         ::testing::Values(OpenCase{"two-objectives.vlp", 3}, OpenCase{"two-objectives-saved.vlp", 3},
                                           OpenCase{"weights.vlp", 1},
                                           OpenCase{"stretch.vlp", 2}, OpenCase{"one-objective.vlp", 3},
                                           OpenCase{"about-equal.vlp", 3}),
                         [](const auto& info) {
                             QString name = QString::fromLatin1(info.param.file).section(QLatin1Char('.'), 0, 0);
                             return name.replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
                         });

TEST_F(ProblemFilesTest, AProblemWithANonZeroStatusWarnsOnceAndShowsVadroSolvesReport)
{
    ASSERT_TRUE(Start());
    const QString path = WriteProblem(QStringLiteral("unbounded.vlp"), "max 1 1\nmin 1 1\n1 0 <= 4 1\n");
    OpenByKey(path);
    const SolveRun expected = RunVadroSolve(path, TempPath(QStringLiteral("expected.txt")));
    EXPECT_EQ(expected.status, 1);
    EXPECT_EQ(BoxTexts(MessageBox::takeShown()), QStringList{QStringLiteral("解可能有错!")});
    EXPECT_EQ(ReportBytes(View()->toPlainText()), expected.bytes);
}

struct BadCase {
    const char* name;
    QByteArray text;
    const char* where; // the reader's fault in Chinese, with the line
};

void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

class OpenBadProblem : public ProblemFilesTest, public ::testing::WithParamInterface<BadCase> {};

// One message with the file, the line and the reader's words; the text, the
// kept problem and the recent problems stay as they were.
TEST_P(OpenBadProblem, ShowsOneMessageAndChangesNothing)
{
    ASSERT_TRUE(Start());
    OpenByKey(CopyExample(QStringLiteral("two-objectives.vlp")));
    const std::string kept = ProblemText(View()->KeptProblem());
    View()->setPlainText(QStringLiteral("text from before"));
    MessageBox::takeShown();
    const QStringList recent = m_app->ProblemFiles()->RecentProblemFiles();

    const QString path = WriteProblem(QStringLiteral("bad.vlp"), GetParam().text);
    OpenByKey(path);

    const auto boxes = MessageBox::takeShown();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("打开问题失败。\n%1\n%2")
                                 .arg(QDir::toNativeSeparators(path), QString::fromUtf8(GetParam().where)));
    EXPECT_EQ(View()->toPlainText(), QStringLiteral("text from before"));
    EXPECT_EQ(ProblemText(View()->KeptProblem()), kept);
    EXPECT_EQ(m_app->ProblemFiles()->RecentProblemFiles(), recent);
}

INSTANTIATE_TEST_SUITE_P(
    Files, OpenBadProblem,
    ::testing::Values(BadCase{"coefficient_count", "max 1 2\nmin 2 -1\n# c\n1 1 1 <= 6 1\n",
                              "第4行: 应有2个系数, 却有3个"},
                      BadCase{"missing_d", "max 1 2\n# c\n1 1 <= 6\n", "第3行: 关系之后应有B和D, 却只有1个数"},
                      BadCase{"not_a_number", "max 1 2\n1 1,5 <= 6 1\n", "第2行: \"1,5\"不是数"},
                      BadCase{"text_document", "\r\n平均满意度0.777778\r\n",
                              "第2行: 不认识的词\"平均满意度0.777778\" (一行应以min、max、weights、stretch"
                              "或约束的第一个系数开头)"},
                      BadCase{"weight_count", "max 1 2\nmin 1 2\n1 1 <= 4 1\nweights 1\n",
                              "第4行: 应有2个权值 (每个目标一个), 却只有1个"},
                      BadCase{"weight_above_one", "max 1 2\n1 1 <= 4 1\nweights 1.5\n", "第3行: 权值1超出0到1的范围"},
                      BadCase{"empty", "", "文件中没有问题"},
                      BadCase{"one_byte_over_the_size_limit",
                              [] {
                                  QByteArray text("max 1 2\n1 1 <= 4 1\n#");
                                  text.resize(qsizetype(vadro::kMaxProblemFileBytes) + 1, 'c');
                                  return text;
                              }(),
                              "文件大于16777216字节, 不是问题文件"}),
    [](const auto& info) { return std::string(info.param.name); });

// The largest problem file there may be opens and is solved.
TEST_F(ProblemFilesTest, AProblemFileOfExactlyTheSizeLimitOpens)
{
    ASSERT_TRUE(Start());
    QByteArray text("max 1 2\nmin 2 -1\n1 1 <= 6 1\n#");
    text.resize(qsizetype(vadro::kMaxProblemFileBytes), 'c');
    const QString path = WriteProblem(QStringLiteral("largest.vlp"), text);
    OpenByKey(path);
    EXPECT_EQ(BoxTexts(MessageBox::takeShown()), QStringList());
    ASSERT_TRUE(View()->HasInput());
    EXPECT_EQ(View()->KeptProblem().m_nConCount, 1);
    EXPECT_EQ(ReportBytes(View()->toPlainText()), RunVadroSolve(path, TempPath(QStringLiteral("expected.txt"))).bytes);
}

TEST_F(ProblemFilesTest, AFileThatCannotBeReadIsNamedWithTheReason)
{
    ASSERT_TRUE(Start());
    const QString missing = TempPath(QStringLiteral("missing.vlp"));
    OpenByKey(missing);
    const auto boxes = MessageBox::takeShown();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("打开问题失败。\n") + QDir::toNativeSeparators(missing) +
                                         QLatin1Char('\n')))
        << boxes[0].text.toStdString();
    EXPECT_FALSE(View()->HasInput());
}

// Weights that do not sum to 1: the box and the dialog on the problem with
// its weights, as 输入数据 does; choosing 默认 there solves without them.
TEST_F(ProblemFilesTest, WeightsOfAnOpenedFileAreCheckedFirst)
{
    ASSERT_TRUE(Start());
    const QString path = WriteProblem(QStringLiteral("weights.vlp"),
                                      "max 1 2\nmin 2 -1\nmax 1 1\n1 1 <= 6 1\n1 0 <= 4 1\nweights 0.7 0.2 0.1\n");
    View()->setPlainText(QStringLiteral("before"));
    atDialog([](CDlgMatrixInput& dlg) {
        EXPECT_EQ(MessageBox::takeShown().size(), 1) << "the box comes before the dialog";
        EXPECT_EQ(dlg.m_nMode, 1);
        EXPECT_EQ(qobject_cast<QListWidget*>(dlg.GetDlgItem(IDC_LIST_WEIGHT))->count(), 3);
        EXPECT_EQ(dlg.m_nObjCount, 3);
        tests::drive::click(dlg.GetDlgItem(IDC_RADIO_DEFAULT));
        PressOk(dlg);
    });
    OpenByKey(path);

    EXPECT_EQ(View()->KeptProblem().m_nMode, 3);
    const QString defaultMode =
        WriteProblem(QStringLiteral("default.vlp"), "max 1 2\nmin 2 -1\nmax 1 1\n1 1 <= 6 1\n1 0 <= 4 1\n");
    EXPECT_EQ(ReportBytes(View()->toPlainText()), RunVadroSolve(defaultMode, TempPath(QStringLiteral("r.txt"))).bytes);
}

// Cancel after refused weights gives back the problem kept before 打开问题
// (none at all, or the one solved last), never the refused one.
TEST_F(ProblemFilesTest, RefusedWeightsThenCancelLeaveThePreviousProblemKept)
{
    ASSERT_TRUE(Start());
    const QString path = WriteProblem(QStringLiteral("weights.vlp"), "max 1 2\nmin 2 -1\n1 1 <= 6 1\nweights 0.5 0.25\n");
    View()->setPlainText(QStringLiteral("before"));
    atDialog([](CDlgMatrixInput& dlg) { tests::drive::key(dlg.window(), Qt::Key_Escape); });
    OpenByKey(path);

    const auto boxes = MessageBox::takeShown();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("权值之和不等于1."));
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Vadro"));
    EXPECT_EQ(boxes[0].icon, MessageBox::Icon::Warning);
    EXPECT_EQ(View()->toPlainText(), QStringLiteral("before"));
    EXPECT_FALSE(View()->HasInput()) << "nothing was kept before";

    OpenByKey(WriteProblem(QStringLiteral("kept.vlp"), "max 1 2\nmin 2 -1\n1 1 <= 6 1\n"));
    MessageBox::takeShown();
    const std::string kept = ProblemText(View()->KeptProblem());
    const QString report = View()->toPlainText();
    atDialog([](CDlgMatrixInput& dlg) {
        tests::drive::click(dlg.GetDlgItem(IDC_RADIO_WEIGHT)); // the refused weights, once more
        PressOk(dlg);
    });
    atDialog([](CDlgMatrixInput& dlg) { dlg.window()->close(); });
    DiscardWhenAsked();
    OpenByKey(path);
    EXPECT_EQ(BoxTexts(MessageBox::takeShown()),
              (QStringList{QStringLiteral("是否保存对 无标题 的修改？"), QStringLiteral("权值之和不等于1."),
                           QStringLiteral("权值之和不等于1.")}));
    EXPECT_TRUE(View()->HasInput());
    EXPECT_EQ(ProblemText(View()->KeptProblem()), kept);
    EXPECT_EQ(View()->toPlainText(), report);
}

// ---------------------------------------------------------------- saving

TEST_F(ProblemFilesTest, SaveBeforeAnyInputAsksForInput)
{
    ASSERT_TRUE(Start());
    PressInFrame(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(FileDialog::takeShownCount(), 0);
    const auto boxes = MessageBox::takeShown();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("请先输入数据!"));
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Vadro"));
    EXPECT_EQ(boxes[0].icon, MessageBox::Icon::Information);
}

// The problem accepted in the dialog is written in the normal form; opening
// the file again gives the same problem and the same report.
TEST_F(ProblemFilesTest, SaveWritesTheKeptProblemAndItOpensAgain)
{
    ASSERT_TRUE(Start());
    atDialog([](CDlgMatrixInput& dlg) { PressOk(dlg); }); // the new problem, all zero
    Action(ID_INPUT_DATA)->trigger();
    const QString report = View()->toPlainText();
    MessageBox::takeShown();

    const QString path = TempPath(QStringLiteral("zero.vlp"));
    SaveByKey(path);
    EXPECT_TRUE(MessageBox::takeShown().isEmpty());
    EXPECT_EQ(ReadBytes(path), QByteArray("# Vadro ") + kVadroVersion +
                                   " problem\nmin 0 0 0\nmin 0 0 0\nmin 0 0 0\n"
                                   "0 0 0 <= 0 0\n0 0 0 <= 0 0\n0 0 0 <= 0 0\n");

    View()->setPlainText(QString());
    OpenByKey(path);
    EXPECT_EQ(View()->toPlainText(), report);
}

// The old file stays whole when the new one cannot be written (here the
// process may not write files larger than a few bytes).
TEST_F(ProblemFilesTest, AFailedSaveNamesTheFileAndKeepsTheOldOne)
{
    ASSERT_TRUE(Start());
    OpenByKey(CopyExample(QStringLiteral("two-objectives.vlp")));
    MessageBox::takeShown();
    const QString path = WriteProblem(QStringLiteral("old.vlp"), "max 1 2\n1 1 <= 6 1\n");

    {
        const FileSizeLimit limit(16);
        ASSERT_TRUE(limit.active());
        SaveByKey(path);
    }

    const auto boxes = MessageBox::takeShown();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("保存问题失败。\n") + QDir::toNativeSeparators(path) +
                                         QLatin1Char('\n')))
        << boxes[0].text.toStdString();
    EXPECT_GT(boxes[0].text.section(QLatin1Char('\n'), 2).size(), 0) << "a reason follows";
    EXPECT_EQ(ReadBytes(path), QByteArray("max 1 2\n1 1 <= 6 1\n"));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).filter(QStringLiteral("old")).size(), 1); // no leftovers
}

// A value the dialog stored outside its range would make a file that does
// not open again: the save is refused with the reader's words.
TEST_F(ProblemFilesTest, AProblemThatWouldNotReadBackIsNotSaved)
{
    ASSERT_TRUE(Start());
    OpenByKey(CopyExample(QStringLiteral("two-objectives.vlp")));
    MessageBox::takeShown();
    const_cast<CDlgMatrixInput&>(View()->KeptProblem()).m_matB(1, 0) = 1e11;
    const QString path = TempPath(QStringLiteral("out.vlp"));
    SaveByKey(path);
    const auto boxes = MessageBox::takeShown();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("第5行: 右端项B超出-9999999999到9999999999的范围"))) << boxes[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(path));
}

// ---------------------------------------------------------------- recent problems

TEST_F(ProblemFilesTest, TheLastFourProblemFilesAreListedAndKept)
{
    ASSERT_TRUE(Start());
    QStringList paths;
    for (int i = 1; i <= 5; ++i) {
        paths.prepend(QFileInfo(WriteProblem(QStringLiteral("p%1.vlp").arg(i), "max 1 2\n1 1 <= 6 1\n")).absoluteFilePath());
        DiscardWhenAsked();
        OpenByKey(paths.first());
    }
    MessageBox::takeShown();
    const QStringList newest = paths.mid(0, 4);
    EXPECT_EQ(m_app->ProblemFiles()->RecentProblemFiles(), newest);
    EXPECT_TRUE(m_app->RecentFiles().isEmpty()) << "the text files' list is a list of its own";

    QSettings settings(platform::kSettingsOrganisation, platform::kSettingsApplication);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(settings.value(QStringLiteral("Recent Problem List/File%1").arg(i + 1)).toString(), newest[i]);

    // The entries follow 保存问题 after a separator; choosing one opens it.
    const QList<QAction*> items = PlanningMenu()->actions();
    const qsizetype save = items.indexOf(Action(ID_SAVE_PROBLEM));
    ASSERT_GT(items.size(), save + 5);
    EXPECT_TRUE(items[save + 1]->isSeparator());
    EXPECT_EQ(items[save + 2]->text(), QStringLiteral("&1 ") + QDir::toNativeSeparators(newest[0]));
    EXPECT_EQ(items[save + 5]->text(), QStringLiteral("&4 ") + QDir::toNativeSeparators(newest[3]));
    // A separator keeps the list apart from the command after it.
    ASSERT_GT(items.size(), save + 7);
    EXPECT_TRUE(items[save + 6]->isSeparator());
    EXPECT_EQ(items[save + 7], Action(ID_RESULT_ANALYSIS));

    WriteBytes(newest[2], "max 1 2 3\n1 1 1 <= 6 1\n");
    DiscardWhenAsked();
    items[save + 4]->trigger();
    EXPECT_TRUE(View()->toPlainText().endsWith(QStringLiteral("X1,X2,X3≥ 0")));
    EXPECT_EQ(m_app->ProblemFiles()->RecentProblemFiles().first(), newest[2]);
    MessageBox::takeShown();

    // An entry that no longer opens is dropped.
    QFile::remove(newest[1]);
    const QString entry = QStringLiteral("&3 ") + QDir::toNativeSeparators(newest[1]); // newest[2] came first
    ASSERT_EQ(PlanningMenu()->actions()[save + 4]->text(), entry);
    PlanningMenu()->actions()[save + 4]->trigger();
    EXPECT_EQ(MessageBox::takeShown().size(), 1);
    EXPECT_FALSE(m_app->ProblemFiles()->RecentProblemFiles().contains(newest[1]));
}

TEST_F(ProblemFilesTest, ARecentProblemNameShowsAnAmpersandAsItIs)
{
    ASSERT_TRUE(Start());
    const QString path = QFileInfo(WriteProblem(QStringLiteral("A&B.vlp"), "max 1 2\n1 1 <= 6 1\n")).absoluteFilePath();
    OpenByKey(path);
    MessageBox::takeShown();
    const QList<QAction*> items = PlanningMenu()->actions();
    const qsizetype save = items.indexOf(Action(ID_SAVE_PROBLEM));
    ASSERT_GT(items.size(), save + 2);
    EXPECT_EQ(items[save + 2]->text(), QStringLiteral("&1 ") + QDir::toNativeSeparators(path).replace(
                                                                       QLatin1Char('&'), QStringLiteral("&&")));
}

// ---------------------------------------------------------------- revising an opened problem

// The user's work survives the dialog: Modify data and 计算 at once keeps the
// problem as the file has it, weights included; a raised count cancelled
// changes nothing; a raised count accepted keeps the constraints entered.
TEST_F(ProblemFilesTest, RevisingAnOpenedProblemKeepsWhatWasEntered)
{
    ASSERT_TRUE(Start());
    const QString path = WriteProblem(QStringLiteral("p.vlp"), "max 3 2 1\nmin 1 1 2\n1 1 1 <= 10 2\n"
                                                               "2 1 0 >= 4 1\nweights 0.25 0.75\n");
    const QByteArray normalForm = RunVadroSolve(path, TempPath(QStringLiteral("w.vlp")), "--write-problem").bytes;
    ASSERT_FALSE(normalForm.isEmpty());
    OpenByKey(path);
    MessageBox::takeShown();
    const QString saved = TempPath(QStringLiteral("saved.vlp"));

    // Ctrl+M, Enter.
    atDialog([](CDlgMatrixInput& dlg) {
        dlg.window()->activateWindow();
        ASSERT_TRUE(tests::drive::waitForWindowActive(dlg.window()));
        tests::drive::key(dlg.window(), Qt::Key_Return);
    });
    DiscardWhenAsked();
    PressInFrame(Qt::Key_M, Qt::ControlModifier);
    MessageBox::takeShown();
    SaveByKey(saved);
    EXPECT_EQ(ReadBytes(saved), normalForm);

    // Ctrl+M, count 2 -> 3, Tab, Escape.
    const auto raiseConstraints = [](CDlgMatrixInput& dlg) {
        dlg.window()->activateWindow();
        ASSERT_TRUE(tests::drive::waitForWindowActive(dlg.window()));
        tests::drive::click(dlg.GetDlgItem(IDC_EDIT_CONSTRAINTS));
        tests::drive::key(dlg.window(), Qt::Key_A, Qt::ControlModifier);
        tests::drive::type(dlg.window(), QStringLiteral("3"));
        tests::drive::key(dlg.window(), Qt::Key_Tab);
        ASSERT_EQ(dlg.m_nConCount, 3);
    };
    atDialog([&](CDlgMatrixInput& dlg) {
        raiseConstraints(dlg);
        tests::drive::key(dlg.window(), Qt::Key_Escape);
    });
    DiscardWhenAsked();
    PressInFrame(Qt::Key_M, Qt::ControlModifier);
    MessageBox::takeShown();
    SaveByKey(saved);
    EXPECT_EQ(ReadBytes(saved), normalForm);

    // Ctrl+M, count 2 -> 3, Tab, Enter.
    atDialog([&](CDlgMatrixInput& dlg) {
        raiseConstraints(dlg);
        tests::drive::key(dlg.window(), Qt::Key_Return);
    });
    DiscardWhenAsked();
    PressInFrame(Qt::Key_M, Qt::ControlModifier);
    MessageBox::takeShown();
    SaveByKey(saved);
    const QByteArray revised = ReadBytes(saved);
    EXPECT_TRUE(revised.contains("\n1 1 1 <= 10 2\n2 1 0 >= 4 1\n0 0 0 <= 0 0\n")) << revised.toStdString();
    EXPECT_TRUE(revised.endsWith("weights 0.25 0.75\n")) << revised.toStdString();
}

// 保存问题 adds the file to the recent problems and offers its name the next time.
// ---------------------------------------------------------------- beyond the input dialog

const QString kBeyondDialog =
    QStringLiteral("此问题超出输入对话框的范围(最多5个目标、30个变量、30个约束), 请编辑问题文件后重新打开。");

// n variables and m "≤" constraints with coefficients 0..9, every column
// held by some row, every right-hand side non-negative: feasible and bounded.
QByteArray LargeProblemText(int n, int m, const char* modeLine = "")
{
    std::string text;
    for (const char* sense : {"max", "min"}) {
        text += sense;
        for (int j = 0; j < n; ++j)
            text += ' ' + std::to_string(sense[1] == 'a' ? j % 7 + 1 : j % 5 - 2);
        text += '\n';
    }
    for (int i = 0; i < m; ++i) {
        int sum = 0;
        for (int j = 0; j < n; ++j) {
            const int a = (i * 7 + j * 3) % 10;
            sum += a;
            text += std::to_string(a) + ' ';
        }
        text += "<= " + std::to_string(5 * sum + i) + ' ' + std::to_string(1 + i % 4) + '\n';
    }
    text += modeLine;
    return QByteArray::fromStdString(text);
}

// A problem only a file can hold is solved and its report shown in full,
// longer than a document file may be; 修改数据 does not open the dialog on
// it but says why and keeps it; 保存问题 writes it in the normal form.
TEST_F(ProblemFilesTest, AProblemBeyondTheDialogIsSolvedKeptAndSavedButNotOpenedInTheDialog)
{
    ASSERT_TRUE(Start());
    const QString path = WriteProblem(QStringLiteral("large.vlp"), LargeProblemText(330, 330));
    OpenByKey(path);
    EXPECT_EQ(BoxTexts(MessageBox::takeShown()), QStringList());
    ASSERT_TRUE(View()->HasInput());
    EXPECT_EQ(View()->KeptProblem().m_nVarCount, 330);
    EXPECT_EQ(View()->KeptProblem().m_nConCount, 330);
    const QByteArray expected = RunVadroSolve(path, TempPath(QStringLiteral("expected.txt"))).bytes;
    EXPECT_GT(expected.size(), qsizetype(vadro::kMaxDocumentBytes));
    EXPECT_EQ(ReportBytes(View()->toPlainText()), expected);
    const std::string kept = ProblemText(View()->KeptProblem());
    const QString report = View()->toPlainText();

    PressInFrame(Qt::Key_M, Qt::ControlModifier); // the dialog must not open: no step is queued
    const auto boxes = MessageBox::takeShown();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, kBeyondDialog);
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Vadro"));
    EXPECT_EQ(boxes[0].icon, MessageBox::Icon::Information);
    EXPECT_TRUE(View()->HasInput());
    EXPECT_EQ(ProblemText(View()->KeptProblem()), kept);
    EXPECT_EQ(View()->toPlainText(), report);

    const QString saved = TempPath(QStringLiteral("saved.vlp"));
    SaveByKey(saved);
    EXPECT_TRUE(MessageBox::takeShown().isEmpty());
    EXPECT_EQ(ReadBytes(saved), QByteArray::fromStdString(kept));
    EXPECT_EQ(ReadBytes(saved), RunVadroSolve(path, TempPath(QStringLiteral("w.vlp")), "--write-problem").bytes);
}

// Refused weights reopen the dialog on a problem it can show; on a larger
// one the second message says why it does not, and the problem stays kept.
TEST_F(ProblemFilesTest, RefusedWeightsOfAProblemBeyondTheDialogKeepItWithoutTheDialog)
{
    ASSERT_TRUE(Start());
    View()->setPlainText(QStringLiteral("before"));
    OpenByKey(WriteProblem(QStringLiteral("weights.vlp"), LargeProblemText(31, 3, "weights 0.5 0.25\n")));
    EXPECT_EQ(BoxTexts(MessageBox::takeShown()), (QStringList{QStringLiteral("权值之和不等于1."), kBeyondDialog}));
    EXPECT_EQ(View()->toPlainText(), QStringLiteral("before"));
    EXPECT_TRUE(View()->HasInput());
    EXPECT_EQ(View()->KeptProblem().m_nVarCount, 31);
    EXPECT_EQ(View()->KeptProblem().m_matW(1, 0), 0.25);
}

TEST_F(ProblemFilesTest, SavingRemembersTheFileAndSuggestsItsName)
{
    ASSERT_TRUE(Start());
    atDialog([](CDlgMatrixInput& dlg) { PressOk(dlg); });
    Action(ID_INPUT_DATA)->trigger();
    MessageBox::takeShown();
    FileDialog::takeSuggestedNames();

    const QString path = QFileInfo(TempPath(QStringLiteral("first.vlp"))).absoluteFilePath();
    SaveByKey(path);
    EXPECT_EQ(FileDialog::takeSuggestedNames(), QStringList{QStringLiteral("无标题.vlp")});
    EXPECT_EQ(m_app->ProblemFiles()->RecentProblemFiles(), QStringList{path});

    SaveByKey(QString()); // the dialog cancelled
    EXPECT_EQ(FileDialog::takeSuggestedNames(), QStringList{path});
}

// ---------------------------------------------------------------- a report is a new document

// A command that ends in a report, run by its key: 打开问题 answers its
// file dialog with an example, 输入数据 and 修改数据 press 计算.
struct ReportCommand {
    const char* name;
    int id;
};

void PrintTo(const ReportCommand& c, std::ostream* out) { *out << c.name; }

const QByteArray kKeepMe = "keep me\r\n";

class ReportDocument : public ProblemFilesTest, public ::testing::WithParamInterface<ReportCommand> {
protected:
    // A problem kept (for 修改数据), then keep-me.txt opened with Ctrl+O.
    void OpenKeepMe()
    {
        ASSERT_TRUE(Start());
        m_problem = CopyExample(QStringLiteral("two-objectives.vlp"));
        OpenByKey(m_problem);
        m_keepMe = QFileInfo(TempPath(QStringLiteral("keep-me.txt"))).absoluteFilePath();
        WriteBytes(m_keepMe, kKeepMe);
        MessageBox::setNextAnswer(platform::IDNO); // the report above is not kept
        FileDialog::setNextFileName(m_keepMe);
        PressInFrame(Qt::Key_O, Qt::ControlModifier);
        MessageBox::takeShown();
        FileDialog::takeShownCount();
        ASSERT_EQ(Doc()->GetPathName(), m_keepMe);
        ASSERT_EQ(Frame()->windowTitle(), QStringLiteral("keep-me.txt[*] - Vadro"));
    }

    // The command by its key; the input dialog, should it open, takes 计算.
    void RunCommand(int id)
    {
        switch (id) {
        case ID_OPEN_PROBLEM:
            OpenByKey(m_problem);
            break;
        case ID_INPUT_DATA:
            atDialog([](CDlgMatrixInput& dlg) { PressOk(dlg); });
            PressInFrame(Qt::Key_I, Qt::ControlModifier);
            break;
        case ID_MODIFY_DATA:
            atDialog([](CDlgMatrixInput& dlg) { PressOk(dlg); });
            PressInFrame(Qt::Key_M, Qt::ControlModifier);
            break;
        }
    }

    void ExpectUntitledReport()
    {
        EXPECT_TRUE(View()->toPlainText().contains(QStringLiteral("平均满意度")));
        EXPECT_TRUE(Doc()->GetPathName().isEmpty());
        EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("无标题[*] - Vadro"));
        EXPECT_TRUE(Frame()->isWindowModified());
    }

    QString m_problem;
    QString m_keepMe;
};

const QString kSaveKeepMe = QStringLiteral("是否保存对 keep-me.txt 的修改？");

// keep-me.txt unchanged: the report opens untitled without a question, and
// Ctrl+S asks for a name instead of writing over keep-me.txt.
TEST_P(ReportDocument, OpensUntitledAndSaveNeverWritesOverTheOpenedFile)
{
    OpenKeepMe();
    RunCommand(GetParam().id);

    EXPECT_FALSE(BoxTexts(MessageBox::takeShown()).contains(kSaveKeepMe));
    ExpectUntitledReport();
    FileDialog::takeSuggestedNames();
    PressInFrame(Qt::Key_S, Qt::ControlModifier); // no name queued: the dialog is cancelled
    EXPECT_EQ(FileDialog::takeShownCount(), 1);
    EXPECT_EQ(FileDialog::takeSuggestedNames(), QStringList{QStringLiteral("无标题.txt")});
    EXPECT_EQ(ReadBytes(m_keepMe), kKeepMe);
}

// keep-me.txt edited: the usual question first; 取消 there cancels the
// command before anything changes (no input dialog opens: none is queued).
TEST_P(ReportDocument, CancellingTheQuestionAboutUnsavedChangesCancelsTheCommand)
{
    OpenKeepMe();
    View()->setFocus();
    View()->moveCursor(QTextCursor::End);
    TypeText(View(), QStringLiteral("edited"));
    const QString edited = View()->toPlainText();
    const std::string kept = ProblemText(View()->KeptProblem());
    const QStringList recent = m_app->ProblemFiles()->RecentProblemFiles();
    MessageBox::setNextAnswer(platform::IDCANCEL);

    switch (GetParam().id) {
    case ID_OPEN_PROBLEM: OpenByKey(m_problem); break;
    case ID_INPUT_DATA: PressInFrame(Qt::Key_I, Qt::ControlModifier); break;
    case ID_MODIFY_DATA: PressInFrame(Qt::Key_M, Qt::ControlModifier); break;
    }

    const auto boxes = MessageBox::takeShown();
    ASSERT_EQ(BoxTexts(boxes), QStringList{kSaveKeepMe});
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Vadro"));
    EXPECT_EQ(View()->toPlainText(), edited);
    EXPECT_EQ(Doc()->GetPathName(), m_keepMe);
    EXPECT_TRUE(Frame()->isWindowModified());
    EXPECT_EQ(ProblemText(View()->KeptProblem()), kept);
    EXPECT_EQ(m_app->ProblemFiles()->RecentProblemFiles(), recent);
    EXPECT_EQ(ReadBytes(m_keepMe), kKeepMe);
}

INSTANTIATE_TEST_SUITE_P(Commands, ReportDocument,
                         ::testing::Values(ReportCommand{"OpenProblem", ID_OPEN_PROBLEM},
                                           ReportCommand{"InputData", ID_INPUT_DATA},
                                           ReportCommand{"ModifyData", ID_MODIFY_DATA}),
                         [](const auto& info) { return std::string(info.param.name); });

// 保存 writes the edited text to keep-me.txt, 不保存 leaves the file as it
// was; either way the report then opens as a new untitled document.
TEST_F(ReportDocument, SavingOrNotTheEditedTextThenTheReportOpensUntitled)
{
    OpenKeepMe();
    for (const int answer : {platform::IDNO, platform::IDYES}) {
        SCOPED_TRACE(answer == platform::IDYES ? "保存" : "不保存");
        Doc()->OnOpenDocument(m_keepMe);
        View()->setFocus();
        View()->moveCursor(QTextCursor::End);
        TypeText(View(), QStringLiteral("edited"));
        MessageBox::setNextAnswer(answer);
        RunCommand(ID_MODIFY_DATA);
        EXPECT_EQ(BoxTexts(MessageBox::takeShown()), QStringList{kSaveKeepMe});
        EXPECT_EQ(ReadBytes(m_keepMe), answer == platform::IDYES ? kKeepMe + "edited" : kKeepMe);
        ExpectUntitledReport();
    }
}

// ---------------------------------------------------------------- command line

TEST_F(ProblemFilesTest, CommandLineProblemFileIsOpenedAsAProblem)
{
    const QString path = CopyExample(QStringLiteral("two-objectives.vlp"));
    ASSERT_TRUE(Start({path}));
    EXPECT_EQ(ReportBytes(View()->toPlainText()), RunVadroSolve(path, TempPath(QStringLiteral("r.txt"))).bytes);
    EXPECT_EQ(Doc()->GetTitle(), QStringLiteral("无标题"));
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_TRUE(View()->HasInput());
}

TEST_F(ProblemFilesTest, CommandLineProblemFileThatDoesNotReadLeavesTheProgramRunning)
{
    const QString path = WriteProblem(QStringLiteral("BAD.VLP"), "max 1\n");
    ASSERT_TRUE(Start({path}));
    EXPECT_EQ(BoxTexts(MessageBox::takeShown()),
              QStringList{QStringLiteral("打开问题失败。\n%1\n第1行: 应有2到500个系数 (每个变量一个), 却只有1个")
                              .arg(QDir::toNativeSeparators(path))});
    EXPECT_TRUE(View()->toPlainText().isEmpty());
    EXPECT_FALSE(View()->HasInput());
}

// ---------------------------------------------------------------- picture

// The README's picture: the report of the example opened with 打开问题, and
// the menu 规划 open over it.
TEST_F(ProblemFilesTest, WalkthroughPicture)
{
    ASSERT_TRUE(Start());
    Frame()->resize(760, 620);
    OpenByKey(CopyExample(QStringLiteral("two-objectives.vlp")));
    ASSERT_TRUE(MessageBox::takeShown().isEmpty());

    QMenu* menu = PlanningMenu();
    ASSERT_TRUE(menu);
    const QRect title = Frame()->menuBar()->actionGeometry(menu->menuAction());
    menu->popup(Frame()->menuBar()->mapToGlobal(title.bottomLeft()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    menu->setActiveAction(Action(ID_OPEN_PROBLEM));
    QApplication::processEvents();

    QPixmap picture = Frame()->grab();
    {
        QPainter painter(&picture);
        painter.drawPixmap(Frame()->mapFromGlobal(menu->pos()), menu->grab());
    }
    menu->hide();
    const QString folder = QStringLiteral(VADRO_BINARY_DIR "/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(picture.save(folder + QStringLiteral("/problem-menu.png")));
}

} // namespace
} // namespace vadro::testing
