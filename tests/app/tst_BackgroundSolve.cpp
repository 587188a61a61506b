// Solves that run in the background: the window stays alive while a large
// problem is solved, 取消 stops the solve and leaves everything as it was,
// and the trade-off window solves only the latest levels.
#include <QAction>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../solver/problem_builder.h"
#include "../solver/random_problems.h"
#include "app/AnalysisWindow.h"
#include "app/BackgroundSolve.h"
#include "app/ProblemFileCommands.h"
#include "app/TradeoffWindow.h"
#include "report/report.h"
#include "format/NumberFormat.h"
#include "problemfile/ProblemFileWriter.h"
#include "res/resource.h"
#include "analysis/ReferenceLevels.h"
#include "tst_ShellFixture.h"

using namespace vadro_test;

// The sanitizers' run-time library is linked exactly in a sanitized build.
extern "C" void __asan_init() __attribute__((weak));

namespace {

bool RunsUnderSanitizers()
{
    return __asan_init != nullptr;
}

// Two objectives on n variables and m dense constraints of mixed relations:
// large enough that its solve takes a good while on any machine.
void LargeProblem(int n, int m, CProblemRecord& record)
{
    ProblemGenerator g(20261217);
    ProblemData p = DenseProblem(g, n, m, kDefault);
    p.objectives.resize(2);
    FillRecord(p, record);
}

ProblemData SmallExample()
{
    return {{{kMax, {1, 2}}, {kMin, {2, -1}}}, {{{1, 1}, kLe, 6, 1}, {{1, 0}, kLe, 4, 1}, {{0, 1}, kLe, 5, 1}}};
}

// What a command may change: the text, its modified flag, the kept problem.
struct Observed {
    QString text;
    bool modified = false;
    bool hasInput = false;
    std::string kept;
    QString title;
    bool analysisEnabled = false;
    QStringList recentProblems;

    bool operator==(const Observed&) const = default;
};

// Presses 取消 as soon as the progress window shows, and notes when.
class CancelOnProgress {
public:
    CancelOnProgress()
    {
        m_connection = QObject::connect(&CBackgroundSolve::Notifier(), &CSolveRunNotifier::progressShown,
                                        [this](CBackgroundSolve* run) {
                                            ++m_shown;
                                            m_step = run->StepText();
                                            m_modal = run->ProgressWindow()->isModal();
                                            QTest::mouseClick(run->CancelButton(), Qt::LeftButton);
                                            m_clicked.start();
                                        });
    }
    ~CancelOnProgress() { QObject::disconnect(m_connection); }

    int shown() const { return m_shown; }
    QString step() const { return m_step; }
    bool modal() const { return m_modal; }
    qint64 sinceClick() const { return m_clicked.elapsed(); }

private:
    QMetaObject::Connection m_connection;
    QElapsedTimer m_clicked;
    QString m_step;
    bool m_modal = false;
    int m_shown = 0;
};

class BackgroundSolveTest : public vadro::testing::ShellTest {
protected:
    Observed Observe() const
    {
        Observed o;
        o.text = View()->toPlainText();
        o.modified = View()->document()->isModified();
        o.hasInput = View()->HasInput();
        o.kept = vadro::FormatProblemFile(View()->KeptProblem());
        o.title = Frame()->windowTitle();
        o.analysisEnabled = Action(ID_RESULT_ANALYSIS)->isEnabled();
        o.recentProblems = m_app->ProblemFiles()->RecentProblemFiles();
        return o;
    }

    // The program after one small solve: a report, a kept problem, the analysis enabled.
    void StartWithASolvedProblem()
    {
        ASSERT_TRUE(Start());
        CProblemRecord small;
        FillRecord(SmallExample(), small);
        ASSERT_TRUE(View()->AcceptProblem(small));
        ASSERT_TRUE(View()->toPlainText().contains(QStringLiteral("满意度")));
        // As if saved: the next command's report replaces it without a question.
        View()->document()->setModified(false);
    }
};

// A timer every 50 ms keeps firing on time while a large problem is solved:
// the solve is not on the thread that serves the window.
TEST_F(BackgroundSolveTest, EventLoopKeepsTurningDuringALargeSolve)
{
    StartWithASolvedProblem();
    // The largest a file may hold: even a fast engine on an idle machine
    // takes long enough for the beat to say something.
    CProblemRecord large;
    LargeProblem(500, 500, large);
    QElapsedTimer clock;
    std::vector<qint64> ticks;
    QTimer beat;
    beat.setTimerType(Qt::PreciseTimer);
    QObject::connect(&beat, &QTimer::timeout, [&] { ticks.push_back(clock.elapsed()); });
    int runs = 0;
    bool progressShown = false;
    auto started = QObject::connect(&CBackgroundSolve::Notifier(), &CSolveRunNotifier::started,
                                    [&](CBackgroundSolve*) { ++runs; });
    auto shown = QObject::connect(&CBackgroundSolve::Notifier(), &CSolveRunNotifier::progressShown,
                                  [&](CBackgroundSolve* run) {
                                      progressShown = true;
                                      EXPECT_TRUE(run->ProgressWindow()->isVisible());
                                      EXPECT_TRUE(run->ProgressWindow()->isModal());
                                  });
    clock.start();
    beat.start(50);
    ASSERT_TRUE(View()->AcceptProblem(large));
    const qint64 solveTime = clock.elapsed();
    beat.stop();
    QObject::disconnect(started);
    QObject::disconnect(shown);
    EXPECT_GE(runs, 1);
    // The solve took long enough to say something about the beat.
    ASSERT_GT(solveTime, 400) << "the problem solved too fast to measure";
    EXPECT_TRUE(progressShown);
    ASSERT_GE(ticks.size(), 2u);
    qint64 worstGap = ticks.front();
    for (size_t i = 1; i < ticks.size(); ++i)
        worstGap = std::max(worstGap, ticks[i] - ticks[i - 1]);
    RecordProperty("solve_ms", static_cast<int>(solveTime));
    RecordProperty("worst_beat_gap_ms", static_cast<int>(worstGap));
    // A window blocked by the solve misses every beat until it ends. Under
    // the sanitizers the window's own work runs several times slower while
    // another test shares the two cores, so a beat may come a few hundred
    // milliseconds late there without anything being blocked.
    const qint64 allowedGap = RunsUnderSanitizers() ? 50 + 500 : 50 + 100;
    EXPECT_LE(worstGap, allowedGap) << ticks.size() << " beats in " << solveTime << " ms";
    EXPECT_GE(static_cast<qint64>(ticks.size()), solveTime / 50 / 2) << "beats missed during the solve";
    // And the answer is the one a synchronous solve gives.
    const auto direct = std::make_unique<CSolve>(large);
    EXPECT_EQ(View()->toPlainText().toStdString(), vadro::ComposeReport(large, direct->m_result));
}

// 取消 in the progress window: the solve stops at once, and the text, the
// kept problem and the menu are as before the command.
TEST_F(BackgroundSolveTest, CancelLeavesEverythingAsBefore)
{
    StartWithASolvedProblem();
    const Observed before = Observe();
    CProblemRecord large;
    LargeProblem(500, 500, large);
    CancelOnProgress cancel;
    EXPECT_FALSE(View()->AcceptProblem(large));
    const qint64 stopped = cancel.sinceClick();
    RecordProperty("cancel_ms", static_cast<int>(stopped));
    EXPECT_EQ(cancel.shown(), 1);
    EXPECT_TRUE(cancel.modal());
    EXPECT_TRUE(cancel.step() == QStringLiteral("目标 1/2") || cancel.step() == QStringLiteral("目标 2/2") ||
                cancel.step() == QStringLiteral("综合问题"))
        << cancel.step().toStdString();
    EXPECT_LE(stopped, 250) << "ms from 取消 to the command's end";
    EXPECT_TRUE(Observe() == before);
    EXPECT_EQ(CBackgroundSolve::Current(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The engine's kept storage is fit for the next solve.
    CProblemRecord small;
    FillRecord(SmallExample(), small);
    ASSERT_TRUE(View()->AcceptProblem(small));
    EXPECT_EQ(View()->toPlainText(), before.text);
}

// The very first solve cancelled: no problem is kept, so 修改数据 and 保存问题
// still ask for input, and 结果分析 stays greyed.
TEST_F(BackgroundSolveTest, CancelledFirstSolveKeepsNoProblem)
{
    ASSERT_TRUE(Start());
    CProblemRecord large;
    LargeProblem(500, 500, large);
    {
        CancelOnProgress cancel;
        EXPECT_FALSE(View()->AcceptProblem(large));
        EXPECT_EQ(cancel.shown(), 1);
    }
    EXPECT_FALSE(View()->HasInput());
    EXPECT_TRUE(View()->toPlainText().isEmpty());
    EXPECT_FALSE(Action(ID_RESULT_ANALYSIS)->isEnabled());
}

// 打开问题 on a large file, cancelled: the document, the kept problem and the
// recent problem files stay as they were.
TEST_F(BackgroundSolveTest, CancelledOpenProblemChangesNothing)
{
    StartWithASolvedProblem();
    CProblemRecord large;
    LargeProblem(500, 500, large);
    const QString path = TempPath(QStringLiteral("large.vlp"));
    vadro::testing::WriteBytes(path, QByteArray::fromStdString(vadro::FormatProblemFile(large)));
    const Observed before = Observe();
    CancelOnProgress cancel;
    vadro::platform::FileDialog::setNextFileName(path);
    Action(ID_OPEN_PROBLEM)->trigger();
    EXPECT_EQ(cancel.shown(), 1);
    EXPECT_TRUE(Observe() == before);
    EXPECT_FALSE(m_app->ProblemFiles()->RecentProblemFiles().contains(path));
}

CAnalysisWindow* VisibleAnalysisWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<CAnalysisWindow*>(w); window && window->isVisible())
            return window;
    return nullptr;
}

// 结果分析 of a large problem (its Pareto check and marginal values solve
// LPs of their own) is cancelled like a solve: no window opens; a second
// try runs to the end and opens it.
TEST_F(BackgroundSolveTest, CancelledResultAnalysisOpensNoWindow)
{
    ASSERT_TRUE(Start());
    CProblemRecord large;
    LargeProblem(500, 500, large);
    ASSERT_TRUE(View()->AcceptProblem(large));
    const Observed before = Observe();
    {
        CancelOnProgress cancel;
        Action(ID_RESULT_ANALYSIS)->trigger();
        EXPECT_EQ(cancel.shown(), 1);
        EXPECT_TRUE(cancel.step() == QStringLiteral("帕累托检验") || cancel.step() == QStringLiteral("边际值") ||
                    cancel.step().startsWith(QStringLiteral("目标")) || cancel.step() == QStringLiteral("综合问题"))
            << cancel.step().toStdString();
    }
    EXPECT_EQ(VisibleAnalysisWindow(), nullptr);
    EXPECT_TRUE(Observe() == before);
    Action(ID_RESULT_ANALYSIS)->trigger();
    CAnalysisWindow* window = VisibleAnalysisWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Analysis().available);
    EXPECT_EQ(window->Marginal()->rowCount(), 500);
    window->close();
}

// Input meant for the main window while it solves is dropped, not played
// back once the solve ends.
TEST_F(BackgroundSolveTest, InputDuringASolveIsNotReplayedAfterIt)
{
    StartWithASolvedProblem();
    CProblemRecord large;
    LargeProblem(160, 160, large);
    int typed = 0;
    auto started = QObject::connect(&CBackgroundSolve::Notifier(), &CSolveRunNotifier::started, [&](CBackgroundSolve*) {
        // F1 would open the guide, a menu's mnemonic its menu, a letter would type.
        vadro::testing::PressKey(Frame(), Qt::Key_F1);
        vadro::testing::PressKey(Frame(), Qt::Key_F, Qt::AltModifier);
        vadro::testing::PressKey(Frame(), Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        ++typed;
    });
    ASSERT_TRUE(View()->AcceptProblem(large));
    QObject::disconnect(started);
    EXPECT_EQ(typed, 1);
    QApplication::processEvents();
    const auto direct = std::make_unique<CSolve>(large);
    EXPECT_EQ(View()->toPlainText().toStdString(), vadro::ComposeReport(large, direct->m_result));
    EXPECT_TRUE(vadro::platform::MessageBox::takeShown().isEmpty());
    EXPECT_TRUE(vadro::platform::HelpLauncher::takeLaunched().isEmpty());
    EXPECT_EQ(Frame()->HelpWindow(), nullptr);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible() && w != Frame()) << w->metaObject()->className();
}

// Start-up with a problem file: the main window is up, with its title,
// before the solve's progress window shows.
TEST_F(BackgroundSolveTest, StartUpWithAProblemFileShowsTheWindowFirst)
{
    CProblemRecord large;
    LargeProblem(500, 500, large);
    const QString path = TempPath(QStringLiteral("start.vlp"));
    vadro::testing::WriteBytes(path, QByteArray::fromStdString(vadro::FormatProblemFile(large)));
    bool frameShownFirst = false;
    QString title;
    auto shown = QObject::connect(&CBackgroundSolve::Notifier(), &CSolveRunNotifier::progressShown,
                                  [&](CBackgroundSolve* run) {
                                      frameShownFirst = Frame()->isVisible();
                                      title = Frame()->windowTitle();
                                      run->Cancel();
                                  });
    ASSERT_TRUE(Start({path}));
    QObject::disconnect(shown);
    EXPECT_TRUE(frameShownFirst);
    EXPECT_FALSE(title.isEmpty());
    EXPECT_FALSE(View()->HasInput());
}

// Ten slider steps pressed while an answer is being solved: the one under
// way ends, then only the last levels are solved, and shown.
TEST(TradeoffWindowCoalescing, TenQueuedStepsRunAtMostTwoSolves)
{
    CProblemRecord record;
    LargeProblem(120, 120, record);
    CTradeoffWindow window;
    window.ShowProblem(record);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(window.Busy());
    EXPECT_EQ(window.StatusLabel()->text(), QStringLiteral("计算中…"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Busy(); }, 120000));
    EXPECT_FALSE(window.StatusLabel()->isVisible());
    ASSERT_TRUE(window.Slider(0)->isEnabled());
    const int before = window.AnswersSolved();
    QSlider* slider = window.Slider(0);
    slider->setFocus();
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(slider, Qt::Key_PageDown);
    EXPECT_EQ(slider->value(), 0);
    EXPECT_TRUE(window.Busy());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Busy(); }, 120000));
    EXPECT_LE(window.AnswersSolved() - before, 2);
    const std::vector<double> last{0.0, 1.0};
    EXPECT_EQ(window.Point().levels, last);
    const SolverResult expected = vadro::SolveWithReferenceLevels(record, last);
    EXPECT_EQ(window.Result().dSatisfaction, expected.dSatisfaction);
    EXPECT_EQ(window.LambdaLabel()->text(),
              QStringLiteral("满意度 λ = ") + QString::fromStdString(vadro::FormatFixed(expected.dSatisfaction, 6)));
    // Shown afresh, the window keeps nothing of the answer before while it solves.
    window.ShowProblem(record);
    EXPECT_TRUE(window.Busy());
    EXPECT_TRUE(window.LambdaLabel()->text().isEmpty());
    EXPECT_TRUE(window.VariablesLabel()->text().isEmpty());
    EXPECT_FALSE(window.Slider(0)->isEnabled());
    window.close();
}

// Closing the window while it opens abandons the work: nothing arrives later.
TEST(TradeoffWindowCoalescing, ClosingWhileOpeningAbandonsTheWork)
{
    CProblemRecord record;
    LargeProblem(200, 200, record);
    CTradeoffWindow window;
    window.ShowProblem(record);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(window.Busy());
    window.close();
    EXPECT_FALSE(window.Busy());
    QTest::qWait(300);
    EXPECT_EQ(window.AnswersSolved(), 0);
    EXPECT_TRUE(window.LambdaLabel()->text().isEmpty());
}

} // namespace
