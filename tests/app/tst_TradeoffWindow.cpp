// The interactive trade-off window driven as a user would: sliders moved by
// key, levels typed into the spin boxes, 恢复 and 采用此解 clicked, and the
// menu command on the running program.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextCursor>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextLayout>
#include <QWindow>
#include <QSignalSpy>
#include <QSlider>
#include <QTableWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

#include "../solver/problem_builder.h"
#include "app/AnalysisWindow.h"
#include "app/FrontierChart.h"
#include "format/NumberFormat.h"
#include "report/ReferenceReport.h"
#include "app/TradeoffWindow.h"
#include "report/report.h"
#include "platform/BarChart.h"
#include "res/resource.h"
#include "analysis/ReferenceLevels.h"
#include "tst_KeyInput.h"
#include "tst_ShellFixture.h"

using namespace vadro_test;

namespace {

QString Utf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString Fixed(double value)
{
    return Utf8(vadro::FormatFixed(value, 6));
}

bool WaitUntilIdle(const CTradeoffWindow& window)
{
    return QTest::qWaitFor([&window] { return !window.Busy(); }, 60000);
}

ProblemData TwoObjectiveExample()
{
    return {{{kMax, {1, 2}}, {kMin, {2, -1}}}, {{{1, 1}, kLe, 6, 1}, {{1, 0}, kLe, 4, 1}, {{0, 1}, kLe, 5, 1}}};
}

class TradeoffWindowTest : public ::testing::Test {
protected:
    void TearDown() override { m_window.close(); }

    void show(const ProblemData& problem)
    {
        FillRecord(problem, m_record);
        m_plain = std::make_unique<CSolve>(m_record);
        m_window.ShowProblem(m_record);
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        settle();
    }

    // The answer and the frontier are solved in the background: waits for both.
    void settle() { ASSERT_TRUE(WaitUntilIdle(m_window)); }

    QPushButton* button(const QString& text) const
    {
        for (QPushButton* b : m_window.findChildren<QPushButton*>())
            if (b->text() == text)
                return b;
        return nullptr;
    }

    // Types level into objective's spin box and presses Enter.
    void typeLevel(int objective, const QString& level)
    {
        QDoubleSpinBox* spin = m_window.SpinBox(objective);
        spin->setFocus();
        QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(spin, level);
        QTest::keyClick(spin, Qt::Key_Return);
        settle();
    }

    // The window shows the report's own numbers for λ, the objectives and x.
    void expectShows(const SolverResult& r)
    {
        EXPECT_EQ(m_window.LambdaLabel()->text(), QStringLiteral("满意度 λ = ") + Fixed(r.dSatisfaction));
        for (int l = 0; l < m_record.m_nObjCount; ++l)
            EXPECT_EQ(m_window.ValueLabel(l)->text(), QStringLiteral("目标值 ") + Fixed(r.dZ[l]));
        QStringList x;
        for (int j = 0; j < m_record.m_nVarCount; ++j)
            x << QStringLiteral("X%1\u00a0=\u00a0%2").arg(j + 1).arg(Fixed(r.dX[j]));
        EXPECT_EQ(m_window.VariablesLabel()->text(), x.join(QStringLiteral(", ")));
    }

    CProblemRecord m_record;
    std::unique_ptr<CSolve> m_plain;
    CTradeoffWindow m_window;
};

TEST_F(TradeoffWindowTest, StartsAtThePlainAnswerOnItsFrontier)
{
    show(TwoObjectiveExample());
    EXPECT_EQ(m_window.windowTitle(), QStringLiteral("交互权衡"));
    for (int l = 0; l < 2; ++l) {
        EXPECT_EQ(m_window.Slider(l)->value(), 100);
        EXPECT_EQ(m_window.SpinBox(l)->value(), 1.0);
    }
    expectShows(m_plain->m_result);
    EXPECT_EQ(m_window.DegreeLabel(1)->text(), QStringLiteral("μ2 = 0.777778"));
    EXPECT_EQ(m_window.RatesLabel()->text(),
              QStringLiteral("权衡率:\n目标1的满意度每提高1, 目标2的满意度约降低1.0000\n"
                             "目标2的满意度每提高1, 目标1的满意度约降低1.0000"));
    EXPECT_TRUE(m_window.ParetoLabel()->text().startsWith(QStringLiteral("帕累托检验: 此解是帕累托有效解")));
    ASSERT_TRUE(m_window.Frontier()->isVisible());
    EXPECT_FALSE(m_window.Bars()->isVisible());
    EXPECT_FALSE(m_window.Frontier()->Frontier().empty());
    ASSERT_TRUE(m_window.Frontier()->HasCurrent());
    EXPECT_NEAR(m_window.Frontier()->Current().mu1, 7.0 / 9, 1e-12);
}

// A slider moved by key solves at once; 恢复 gives the report's numbers back.
TEST_F(TradeoffWindowTest, SliderMovesTheAnswerAndRestoreBringsTheReportBack)
{
    show(TwoObjectiveExample());
    QSlider* second = m_window.Slider(1);
    second->setFocus();
    QTest::keyClick(second, Qt::Key_PageDown); // a page is 0.10
    settle();
    EXPECT_EQ(second->value(), 90);
    EXPECT_DOUBLE_EQ(m_window.SpinBox(1)->value(), 0.9);
    const SolverResult moved = vadro::SolveWithReferenceLevels(m_record, {1.0, 0.9});
    expectShows(moved);
    EXPECT_NE(m_window.LambdaLabel()->text(), QStringLiteral("满意度 λ = 0.777778"));
    EXPECT_NEAR(m_window.Frontier()->Current().mu1, moved.dSatisfaction, 1e-12);

    QTest::mouseClick(button(QStringLiteral("恢复")), Qt::LeftButton);
    settle();
    EXPECT_EQ(second->value(), 100);
    EXPECT_EQ(m_window.SpinBox(1)->value(), 1.0);
    expectShows(m_plain->m_result);
}

// 采用此解 hands over the report of the answer shown, naming its levels; at
// every level 1 it is the plain report byte for byte.
TEST_F(TradeoffWindowTest, AdoptHandsOverTheReportOfTheAnswerShown)
{
    show(TwoObjectiveExample());
    QSignalSpy adopted(&m_window, &CTradeoffWindow::reportAdopted);
    typeLevel(1, QStringLiteral("0.8"));
    EXPECT_EQ(m_window.Slider(1)->value(), 80);
    QTest::mouseClick(button(QStringLiteral("采用此解")), Qt::LeftButton);
    ASSERT_EQ(adopted.count(), 1);
    const std::vector<double> levels{1.0, 0.8};
    const QString report = adopted.takeFirst().at(0).toString();
    EXPECT_EQ(report, Utf8(vadro::ComposeReferenceReport(m_record, vadro::SolveWithReferenceLevels(m_record, levels),
                                                         levels)));
    EXPECT_TRUE(report.contains(QStringLiteral("\n参考水平: μ1=1.00, μ2=0.80\n")));

    QTest::mouseClick(button(QStringLiteral("恢复")), Qt::LeftButton);
    settle();
    QTest::mouseClick(button(QStringLiteral("采用此解")), Qt::LeftButton);
    ASSERT_EQ(adopted.count(), 1);
    EXPECT_EQ(adopted.takeFirst().at(0).toString(), Utf8(vadro::ComposeReport(m_record, m_plain->m_result)));

    // The picture of the README: the example with objective 2 asked for less.
    typeLevel(1, QStringLiteral("0.6"));
    const QString folder = QStringLiteral(VADRO_BINARY_DIR "/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    m_window.resize(m_window.sizeHint().expandedTo(QSize(560, 600)));
    QApplication::processEvents();
    EXPECT_TRUE(m_window.grab().save(folder + QStringLiteral("/tradeoff-window.png")));
}

TEST_F(TradeoffWindowTest, MoreThanTwoObjectivesShowTheirDegreesAsBars)
{
    show({{{kMax, {1, 0}}, {kMin, {1, 0}}, {kMax, {0, 1}}}, {{{2, 0}, kLe, 8, 1}, {{0, 2}, kLe, 8, 1}}});
    EXPECT_FALSE(m_window.Frontier()->isVisible());
    ASSERT_TRUE(m_window.Bars()->isVisible());
    EXPECT_EQ(m_window.Bars()->bars().size(), 3 + 2);
    m_window.Slider(0)->setFocus();
    QTest::keyClick(m_window.Slider(0), Qt::Key_PageDown);
    settle();
    EXPECT_DOUBLE_EQ(m_window.Bars()->bars()[0].marker, 0.9);
    expectShows(vadro::SolveWithReferenceLevels(m_record, {0.9, 1.0, 1.0}));
}

// Five objectives, each wanting its own variable of one shared budget: all
// of them hold λ back, so every pair has a rate.
ProblemData FiveObjectivesSharingABudget()
{
    ProblemData problem;
    for (int l = 0; l < 5; ++l) {
        std::vector<double> c(5, 0.0);
        c[l] = 1.0 + l;
        problem.objectives.push_back({kMax, c});
    }
    for (int i = 0; i < 40; ++i)
        problem.constraints.push_back({std::vector<double>(5, 1.0 + i % 3), kLe, 10.0 + i, 2.0});
    return problem;
}

// Whether every line of label can be brought into view: the label is as
// high as its lines, and where the window shows less of it at once, it
// scrolls down to the last one. Expects that the window could not show it
// whole, or nothing was tried.
void ExpectWhollyReachable(QLabel* label)
{
    QApplication::processEvents(); // the answer's texts laid out
    const int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
    EXPECT_GE(label->height(), needed) << "lines cut off";
    QWidget* viewport = label->parentWidget();
    auto* area = viewport ? qobject_cast<QScrollArea*>(viewport->parentWidget()) : nullptr;
    const int shown = area ? area->viewport()->height() : label->height();
    EXPECT_LT(shown, needed) << "there was room for every line: nothing tried";
    if (area) {
        EXPECT_GE(area->viewport()->height() + area->verticalScrollBar()->maximum(), label->height());
    }
}

// With more than fits on the screen the window stays on it, and the rates
// and the bars scroll: every rate and every bar can be brought into view.
TEST_F(TradeoffWindowTest, FiveObjectivesScrollTheirRatesAndBars)
{
    show(FiveObjectivesSharingABudget());
    const QRect available = m_window.screen()->availableGeometry();
    EXPECT_TRUE(available.contains(m_window.geometry())) << m_window.width() << "x" << m_window.height();
    const int rates = int(m_window.Point().rates.size());
    ASSERT_GE(rates, 12);
    EXPECT_EQ(m_window.RatesLabel()->text().count(QLatin1Char('\n')), rates);
    ExpectWhollyReachable(m_window.RatesLabel());

    vadro::platform::BarChart* chart = m_window.Bars();
    const int last = int(chart->bars().size()) - 1;
    ASSERT_EQ(last, 5 + 40 - 1);
    QScrollBar* rows = chart->rowScrollBar();
    rows->setValue(rows->maximum());
    QApplication::processEvents();
    EXPECT_LE(chart->rowRect(last).bottom(), chart->rowsViewport().bottom());
    EXPECT_GE(chart->rowRect(last).top(), chart->rowsViewport().top());
}

// 200 variables: x scrolls down to X200, and a line of it ends only after
// a comma, never between a name, its "=" and its value.
TEST_F(TradeoffWindowTest, ManyVariablesScrollAndNeverBreakFromTheirValues)
{
    ProblemData problem;
    std::vector<double> c1(200, 1.0), c2(200, 0.0), c3(200, 0.0);
    c2[0] = 1.0;
    c3[199] = 1.0;
    problem.objectives = {{kMax, c1}, {kMax, c2}, {kMin, c3}};
    problem.constraints = {{std::vector<double>(200, 1.0), kLe, 400.0, 10.0}};
    show(problem);
    EXPECT_TRUE(m_window.screen()->availableGeometry().contains(m_window.geometry()));
    QLabel* x = m_window.VariablesLabel();
    ASSERT_TRUE(x->text().endsWith(QStringLiteral("X200\u00a0=\u00a0") + Fixed(m_window.Result().dX[199])));
    ExpectWhollyReachable(x);

    // The label's own line breaking, at its width and narrower.
    const QRegularExpression whole(QStringLiteral("^X\\d+\u00a0=\u00a0-?\\d+\\.\\d{6}"
                                                  "(, X\\d+\u00a0=\u00a0-?\\d+\\.\\d{6})*,?$"));
    for (const int width : {x->contentsRect().width(), 333, 120}) {
        QTextLayout layout(x->text(), x->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        int lines = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            const QString text = x->text().mid(line.textStart(), line.textLength()).trimmed();
            EXPECT_TRUE(whole.match(text).hasMatch()) << width << ": " << text.toStdString();
            ++lines;
        }
        layout.endLayout();
        EXPECT_GT(lines, 10);
    }
}

// On the running program: greyed until a solve, then the window on the last
// problem, and an adopted answer's report in the view.
class TradeoffCommandTest : public vadro::testing::ShellTest {
protected:
    CTradeoffWindow* OpenWindow()
    {
        Action(ID_INTERACTIVE_TRADEOFF)->trigger();
        CTradeoffWindow* window = Frame()->findChild<CTradeoffWindow*>();
        return window && WaitUntilIdle(*window) ? window : nullptr;
    }
    static void ClickAdopt(CTradeoffWindow& window)
    {
        for (QPushButton* b : window.findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("采用此解"))
                QTest::mouseClick(b, Qt::LeftButton);
    }
};

TEST_F(TradeoffCommandTest, MenuCommandOpensTheWindowAndAdoptPlacesTheReport)
{
    ASSERT_TRUE(Start());
    QAction* tradeoff = Action(ID_INTERACTIVE_TRADEOFF);
    EXPECT_FALSE(tradeoff->isEnabled());
    CProblemRecord record;
    FillRecord(TwoObjectiveExample(), record);
    View()->AcceptProblem(record);
    ASSERT_TRUE(tradeoff->isEnabled());
    const QString plainReport = View()->toPlainText();
    tradeoff->trigger();
    CTradeoffWindow* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<CTradeoffWindow*>(w); found && found->isVisible())
            window = found;
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitUntilIdle(*window));
    window->Slider(0)->setFocus();
    QTest::keyClick(window->Slider(0), Qt::Key_PageDown);
    ASSERT_TRUE(WaitUntilIdle(*window));
    DiscardWhenAsked(); // the plain report is unsaved work
    ClickAdopt(*window);
    const QString adopted = View()->toPlainText();
    EXPECT_NE(adopted, plainReport);
    EXPECT_TRUE(adopted.contains(QStringLiteral("\n参考水平: μ1=0.90, μ2=1.00\n")));
    window->close();
}

// An adopted answer's report is a new document like every report: a text
// file opened since the solve is never written over by the next Ctrl+S, and
// cancelling the question about its unsaved changes leaves it as it was.
TEST_F(TradeoffCommandTest, AdoptedReportOpensUntitledAndNeverOverwritesTheOpenedFile)
{
    ASSERT_TRUE(Start());
    CProblemRecord record;
    FillRecord(TwoObjectiveExample(), record);
    View()->AcceptProblem(record);
    const QString keepMe = QFileInfo(TempPath(QStringLiteral("keep-me.txt"))).absoluteFilePath();
    vadro::testing::WriteBytes(keepMe, "keep me\r\n");
    ASSERT_TRUE(Doc()->OnOpenDocument(keepMe));
    ASSERT_EQ(Doc()->GetPathName(), keepMe);
    CTradeoffWindow* window = OpenWindow();
    ASSERT_TRUE(window);
    window->Slider(0)->setFocus();
    QTest::keyClick(window->Slider(0), Qt::Key_PageDown);
    ASSERT_TRUE(WaitUntilIdle(*window));

    View()->moveCursor(QTextCursor::End);
    View()->insertPlainText(QStringLiteral("edited"));
    vadro::platform::MessageBox::takeShown();
    vadro::platform::MessageBox::setNextAnswer(vadro::platform::IDCANCEL);
    ClickAdopt(*window);
    ASSERT_EQ(vadro::platform::MessageBox::takeShown().size(), 1);
    EXPECT_EQ(View()->toPlainText(), QStringLiteral("keep me\nedited"));
    EXPECT_EQ(Doc()->GetPathName(), keepMe);

    vadro::platform::MessageBox::setNextAnswer(vadro::platform::IDNO);
    ClickAdopt(*window);
    EXPECT_TRUE(View()->toPlainText().contains(QStringLiteral("\n参考水平: ")));
    EXPECT_TRUE(Doc()->GetPathName().isEmpty());
    EXPECT_TRUE(Doc()->IsModified());
    vadro::platform::FileDialog::takeSuggestedNames();
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    vadro::testing::PressKey(Frame(), Qt::Key_S, Qt::ControlModifier); // no name queued: the dialog is cancelled
    EXPECT_EQ(vadro::platform::FileDialog::takeSuggestedNames(), QStringList{QStringLiteral("无标题.txt")});
    EXPECT_EQ(vadro::testing::ReadBytes(keepMe), QByteArray("keep me\r\n"));
    window->close();
}

// Like 结果分析: a tool window of the main window (the window manager keeps
// it above its owner and minimises it with it), opened centred over it, and
// Escape closes it wherever the focus is in it.
TEST_F(TradeoffCommandTest, IsAToolWindowOfTheMainWindowCentredOverItAndEscapeClosesIt)
{
    ASSERT_TRUE(Start());
    Frame()->setGeometry(60, 50, 700, 520);
    QApplication::processEvents();
    CProblemRecord record;
    FillRecord({{{kMax, {1, 0}}, {kMin, {1, 0}}, {kMax, {0, 1}}}, {{{2, 0}, kLe, 8, 1}, {{0, 2}, kLe, 8, 1}}}, record);
    View()->AcceptProblem(record);
    for (const bool viaSlider : {true, false}) {
        Action(ID_INTERACTIVE_TRADEOFF)->trigger();
        CTradeoffWindow* window = Frame()->findChild<CTradeoffWindow*>();
        ASSERT_TRUE(window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        ASSERT_TRUE(WaitUntilIdle(*window));
        EXPECT_EQ(window->parentWidget(), Frame());
        EXPECT_EQ(window->windowType(), Qt::Tool) << "X11 marks tool windows, not plain ones, as their owner's";
        ASSERT_NE(window->windowHandle(), nullptr);
        EXPECT_EQ(window->windowHandle()->transientParent(), Frame()->windowHandle());
        if (viaSlider) {
            const QPoint offset = window->frameGeometry().center() - Frame()->frameGeometry().center();
            EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();
        }
        window->activateWindow();
        for (int i = 0; i < 100 && QApplication::activeWindow() != window; ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_EQ(QApplication::activeWindow(), window);
        QWidget* focus = viaSlider ? static_cast<QWidget*>(window->Slider(1)) : window->SpinBox(2);
        focus->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), focus);
        vadro::testing::PressKey(window, Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible()) << focus->metaObject()->className();
    }
}

// The analysis window's "边际值" column: what one more unit of B_i is worth
// in λ, per constraint, and the sentence for the one worth most.
TEST(AnalysisWindowMarginal, ColumnAndSentenceShowTheMarginalValues)
{
    CProblemRecord record;
    FillRecord(TwoObjectiveExample(), record);
    const auto solved = std::make_unique<CSolve>(record);
    CAnalysisWindow window;
    window.ShowAnalysis(record, solved->m_result);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTableWidget* table = window.Marginal();
    ASSERT_TRUE(table->isVisible());
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), QStringLiteral("边际值"));
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->verticalHeaderItem(2)->text(), QStringLiteral("约束3"));
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("0.000000"));
    EXPECT_EQ(table->item(2, 0)->text(), QStringLiteral("0.555556"));
    EXPECT_EQ(table->item(2, 1)->text(), QStringLiteral("0.123457"));
    EXPECT_EQ(table->item(2, 2)->text(), QStringLiteral("[3.600000, 6.000000]"));
    EXPECT_EQ(window.MarginalSentence()->text(), QStringLiteral("放宽约束3的右端项一个单位, λ约提高0.556"));

    const QString folder = QStringLiteral(VADRO_BINARY_DIR "/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(window.grab().save(folder + QStringLiteral("/marginal-values.png")));

    // Every D = 0: no combined optimum, nothing to show.
    CProblemRecord noStretch;
    FillRecord({{{kMax, {3, 2}}}, {{{1, 1}, kLe, 4, 0}, {{1, 3}, kLe, 6, 0}}}, noStretch);
    const auto redundant = std::make_unique<CSolve>(noStretch);
    window.ShowAnalysis(noStretch, redundant->m_result);
    EXPECT_FALSE(table->isVisible());
    EXPECT_FALSE(window.MarginalSentence()->isVisible());
    window.close();
}

} // namespace
