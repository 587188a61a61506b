// The result analysis window on solved problems: one bar per objective and
// constraint at its degree, binding rows highlighted, the verdict, the
// comparison of a dominated answer with the point that dominates it, and the
// chart exported as PNG and SVG through the file-dialog seam.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QWindow>
#include <QtWidgets/qtestsupport_widgets.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "../solver/problem_builder.h"
#include "app/AnalysisWindow.h"
#include "file_size_limit.h"
#include "input_driver.h"
#include "platform/BarChart.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

using namespace vadro_test;
using vadro::platform::FileDialog;
using vadro::platform::MessageBox;
namespace drive = vadro::tests::drive;

namespace {

// max x1 + 2 x2, min 2 x1 - x2; x1 + x2 ≤ 6, x1 ≤ 4, x2 ≤ 5; every D = 1:
// λ = 7/9; the objectives at 7/9, the constraints at 1, 1 and 7/9.
ProblemData TwoObjectiveExample()
{
    return {{{kMax, {1, 2}}, {kMin, {2, -1}}}, {{{1, 1}, kLe, 6, 1}, {{1, 0}, kLe, 4, 1}, {{0, 1}, kLe, 5, 1}}};
}

// max x1 and min x1 meet at x1 = 2 (λ = 0.5); max x2 is left at x2 = 2
// although x2 = 4 is allowed: the answer is dominated.
ProblemData WeaklyEfficientExample()
{
    return {{{kMax, {1, 0}}, {kMin, {1, 0}}, {kMax, {0, 1}}}, {{{2, 0}, kLe, 8, 0}, {{0, 2}, kLe, 8, 0}}};
}

class AnalysisWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        FileDialog::setTestMode(true);
        FileDialog::takeShownCount();
        MessageBox::takeShown();
    }

    void TearDown() override
    {
        m_window.close();
        MessageBox::takeShown();
    }

    void show(const ProblemData& problem)
    {
        FillRecord(problem, m_record);
        m_solver = std::make_unique<CSolve>(m_record);
        m_window.ShowAnalysis(m_record, m_solver->m_result);
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }

    QImage chartPicture() const { return m_window.Chart()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // As the bar chart's own test measures it: the rightmost pixel of the
    // row's middle line in the colour the bar has just right of 0.
    static int BarEnd(const QImage& image, const vadro::platform::BarChart& chart, int row)
    {
        const int y = chart.rowRect(row).center().y();
        const int start = int(std::ceil(chart.xOf(0))) + 1;
        const QColor colour = image.pixelColor(start, y);
        int end = start;
        for (int x = start; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                end = x;
        return end;
    }

    QPushButton* button(const QString& text) const
    {
        for (QPushButton* b : m_window.findChildren<QPushButton*>())
            if (b->text() == text)
                return b;
        return nullptr;
    }

    QTemporaryDir m_dir;
    CProblemRecord m_record;
    std::unique_ptr<CSolve> m_solver;
    CAnalysisWindow m_window;
};

TEST_F(AnalysisWindowTest, TwoObjectiveExampleShowsItsDegreesAsBars)
{
    show(TwoObjectiveExample());
    const vadro::platform::BarChart& chart = *m_window.Chart();
    const double lambda = 7.0 / 9.0;
    const double degrees[] = {lambda, lambda, 1.0, 1.0, lambda};
    const bool binding[] = {true, true, false, false, true};
    ASSERT_EQ(chart.bars().size(), 5);
    const QImage picture = chartPicture();
    const double unit = chart.xOf(1) - chart.xOf(0);
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(chart.bars()[row].label.toStdString());
        EXPECT_NEAR((BarEnd(picture, chart, row) - chart.xOf(0)) / unit, degrees[row], 3.0 / unit);
        EXPECT_EQ(chart.bars()[row].highlighted, binding[row]);
        // The tint of a binding row shows beside its label.
        const QColor besideLabel = picture.pixelColor(8, chart.rowRect(row).center().y());
        EXPECT_EQ(besideLabel != QColor(Qt::white), binding[row]);
    }
    EXPECT_EQ(chart.bars()[0].label, QStringLiteral("目标1 (max)"));
    EXPECT_EQ(chart.bars()[4].label, QStringLiteral("约束3"));
    EXPECT_EQ(chart.bars()[4].valueText, QStringLiteral("0.777778"));
    EXPECT_EQ(chart.caption(), QStringLiteral("帕累托检验: 此解是帕累托有效解: 满意度不变时, "
                                              "没有哪个解能使某个目标更优而其他目标不变差."));
    EXPECT_FALSE(m_window.Comparison()->isVisible());
}

// A row and ten times it as doubles write it (-1.44 x 10 is
// -14.399999999999999): one hyperplane in doubles, two in the decimals as
// typed. The note below the analysis says so; a new solve of an ordinary
// problem takes it away again.
TEST_F(AnalysisWindowTest, ConditioningNoteNamesRowsProportionalOnlyToRounding)
{
    show({{{kMax, {1, 1}}},
          {{{6.44, -1.44}, kApprox, 39.2417}, {{1, 1}, kLe, 20, 1}, {{6.44 * 10, -1.44 * 10}, kApprox, 39.2417 * 10}}});
    EXPECT_TRUE(m_window.ConditioningNote()->isVisible());
    EXPECT_EQ(m_window.ConditioningNote()->text(),
              QStringLiteral("注意: 约束1与约束3在舍入误差范围内成比例, 约束条件能否同时满足或是否相关在舍入误差范围内判定, "
                             "结果对数据的第15位以后的数字敏感"));
    show(TwoObjectiveExample());
    EXPECT_FALSE(m_window.ConditioningNote()->isVisible());
}

// The first constraint does not bind; its dual value comes out of the solve
// as -4e-17, 0 within rounding: the marginal-value column shows 0, not "-0".
TEST_F(AnalysisWindowTest, MarginalValueWithinRoundingOfZeroShowsAsZero)
{
    show({{{kMax, {-4, 2}, 1.0}},
          {{{-0.0, -1}, kLe, 4, 2.75}, {{9, -2}, kGe, 2.12, 2.88}, {{6, 6}, kLe, 7.08, 1.9}},
          kWeights});
    QTableWidget* table = m_window.Marginal();
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("0.000000"));
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("0.000000"));
    EXPECT_EQ(table->item(1, 0)->text(), QStringLiteral("-0.146723"));
}

TEST_F(AnalysisWindowTest, DominatedAnswerIsComparedWithTheDominatingPoint)
{
    show(WeaklyEfficientExample());
    EXPECT_TRUE(m_window.Chart()->caption().contains(QStringLiteral("此解不是帕累托有效解")));
    const QTableWidget* table = m_window.Comparison();
    ASSERT_TRUE(table->isVisible());
    ASSERT_EQ(table->rowCount(), 3 + 2); // three objectives, two variables
    EXPECT_EQ(table->verticalHeaderItem(2)->text(), QStringLiteral("目标3"));
    EXPECT_EQ(table->item(2, 0)->text(), QStringLiteral("2.000000"));
    EXPECT_EQ(table->item(2, 1)->text(), QStringLiteral("4.000000"));
    EXPECT_EQ(table->verticalHeaderItem(4)->text(), QStringLiteral("X2"));
    // The dominating point's degree of objective 3 shows as a marker at 1.
    const vadro::platform::ChartBar& third = m_window.Chart()->bars()[2];
    EXPECT_TRUE(third.hasMarker);
    EXPECT_DOUBLE_EQ(third.marker, 1.0);

    // The pictures of the README.
    const QString folder = QStringLiteral(VADRO_BINARY_DIR "/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(m_window.grab().save(folder + QStringLiteral("/analysis-window.png")));
}

TEST_F(AnalysisWindowTest, ChartIsExportedAsPngAndSvg)
{
    show(TwoObjectiveExample());
    const QString png = m_dir.filePath(QStringLiteral("chart.png"));
    const QString svg = m_dir.filePath(QStringLiteral("chart.svg"));
    FileDialog::setNextFileName(png);
    drive::click(button(QStringLiteral("导出PNG(&P)...")));
    FileDialog::setNextFileName(svg);
    drive::click(button(QStringLiteral("导出SVG(&S)...")));
    EXPECT_EQ(FileDialog::takeShownCount(), 2);
    EXPECT_TRUE(MessageBox::takeShown().isEmpty());

    // As many pixels per point as the screen shows: twice as many at scale 2
    // (this test runs once more under QT_SCALE_FACTOR=2).
    const qreal ratio = m_window.Chart()->devicePixelRatioF();
    if (qEnvironmentVariable("QT_SCALE_FACTOR") == QLatin1String("2")) {
        EXPECT_EQ(ratio, 2.0);
    }
    QImage picture;
    ASSERT_TRUE(picture.load(png));
    EXPECT_EQ(picture.width(), qRound(m_window.Chart()->width() * ratio));
    EXPECT_EQ(picture.height(), qRound(m_window.Chart()->fullHeight(m_window.Chart()->width()) * ratio));
    EXPECT_EQ(picture.dotsPerMeterX(), qRound(96 / 0.0254 * ratio)) << "shown at the chart's size";
    QSvgRenderer drawing(svg);
    EXPECT_TRUE(drawing.isValid());
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains(QStringLiteral("满意度 λ = 0.777778")));
}

TEST_F(AnalysisWindowTest, ExportThatCannotBeWrittenSaysSo)
{
    show(TwoObjectiveExample());
    const QString path = m_dir.filePath(QStringLiteral("no such folder/chart.png"));
    FileDialog::setNextFileName(path);
    drive::click(button(QStringLiteral("导出PNG(&P)...")));
    const auto boxes = MessageBox::takeShown();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("无法写入文件 %1.\n").arg(QDir::toNativeSeparators(path))))
        << boxes[0].text.toStdString();
    EXPECT_FALSE(boxes[0].text.section(QLatin1Char('\n'), 1).isEmpty()) << "a reason follows";
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Vadro"));
    EXPECT_EQ(boxes[0].icon, MessageBox::Icon::Warning);
    // Cancelling the file dialog writes nothing and says nothing.
    drive::click(button(QStringLiteral("导出SVG(&S)...")));
    EXPECT_TRUE(MessageBox::takeShown().isEmpty());
}

// An export cut short (here by a limit on file sizes, as a full disk would)
// says so and leaves the older file whole.
TEST_F(AnalysisWindowTest, ExportCutShortKeepsTheOlderFile)
{
    show(TwoObjectiveExample());
    for (const QString& name : {QStringLiteral("chart.png"), QStringLiteral("chart.svg")}) {
        const QString path = m_dir.filePath(name);
        const QByteArray older("older picture");
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(older), older.size());
        }
        FileDialog::setNextFileName(path);
        {
            const vadro::testing::FileSizeLimit limit(64);
            ASSERT_TRUE(limit.active());
            drive::click(button(name.endsWith(QStringLiteral("png")) ? QStringLiteral("导出PNG(&P)...")
                                                                     : QStringLiteral("导出SVG(&S)...")));
        }
        const auto boxes = MessageBox::takeShown();
        ASSERT_EQ(boxes.size(), 1) << name.toStdString();
        EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("无法写入文件 %1.\n").arg(QDir::toNativeSeparators(path))));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), older) << name.toStdString();
    }
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).size(), 2); // no leftovers
}

// Five objectives and thirty constraints, in 30 variables.
ProblemData LargestExample()
{
    ProblemData p;
    for (int l = 0; l < 5; ++l) {
        ObjectiveSpec o{l % 2 == 0 ? kMax : kMin, std::vector<double>(30, 0.0)};
        o.c[l] = 1;
        o.c[l + 5] = 0.5;
        p.objectives.push_back(o);
    }
    for (int i = 0; i < 30; ++i) {
        ConstraintSpec con{std::vector<double>(30, 0.0), i % 3 == 1 ? kGe : kLe, 10.0 + i, 2.0};
        con.a[i] = 1;
        con.a[(i + 1) % 30] = 1;
        if (i % 3 == 1)
            con.b = 1.0;
        p.constraints.push_back(con);
    }
    return p;
}

// Whether the horizontal strip [top, bottom) of picture holds dark (text) pixels.
bool HasText(const QImage& picture, int top, int bottom)
{
    for (int y = std::max(0, top); y < std::min(bottom, picture.height()); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 80)
                return true;
    return false;
}

TEST_F(AnalysisWindowTest, WindowIsAsLargeAsItsContentsAsk)
{
    show(TwoObjectiveExample());
    const vadro::platform::BarChart& chart = *m_window.Chart();
    EXPECT_FALSE(chart.rowScrollBar()->isVisible());
    // Every row at full height and no room left over below the caption.
    const QFontMetrics fm(chart.font());
    EXPECT_EQ(chart.rowRect(0).height(), fm.height() + 8);
    EXPECT_EQ(chart.height(), chart.fullHeight(chart.width()));
    EXPECT_LE(m_window.height(), m_window.sizeHint().height());
}

TEST_F(AnalysisWindowTest, LargestProblemFitsTheScreenWithScaleAndVerdictInSight)
{
    show(LargestExample());
    const vadro::platform::BarChart& chart = *m_window.Chart();
    ASSERT_EQ(chart.bars().size(), 35);
    const QRect screen = m_window.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(m_window.frameGeometry()))
        << m_window.frameGeometry().width() << "x" << m_window.frameGeometry().height();

    // In any height the rows stay readable, apart and in order; the title
    // and the scale stay above them, legend and verdict right below.
    const QFontMetrics fm(chart.font());
    int scrolled = 0;
    for (const int height : {screen.height() - 40, 500, 300}) {
        SCOPED_TRACE(height);
        m_window.resize(m_window.width(), height);
        QApplication::processEvents();
        const QRect rows = chart.rowsViewport();
        EXPECT_GE(chart.rowRect(0).height(), fm.height());
        EXPECT_EQ(chart.rowRect(1).top(), chart.rowRect(0).bottom() + 1);
        QScrollBar* scroll = chart.rowScrollBar();
        EXPECT_EQ(scroll->isVisible(), chart.rowRect(34).bottom() > rows.bottom());
        if (scroll->isVisible()) {
            // The wheel over the bars scrolls them.
            scroll->setValue(0);
            const QPointF at = chart.rowRect(0).center();
            QWheelEvent wheel(at, chart.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(m_window.Chart(), &wheel);
            EXPECT_GT(scroll->value(), 0);
        }
        scrolled += scroll->isVisible();
        scroll->setValue(scroll->maximum());
        QApplication::processEvents();
        EXPECT_LE(chart.rowRect(34).bottom(), rows.bottom());
        const QImage picture = chartPicture();
        EXPECT_TRUE(HasText(picture, 0, rows.top())) << "title and scale";
        EXPECT_TRUE(HasText(picture, rows.bottom() + 1, chart.height())) << "legend and verdict";
        EXPECT_GT(BarEnd(picture, chart, 34), chart.xOf(0) + 3) << "the last row is painted";
    }
    EXPECT_GE(scrolled, 2);
    // Exports are whole: every row at full height.
    const QString png = m_dir.filePath(QStringLiteral("chart.png"));
    FileDialog::setNextFileName(png);
    drive::click(button(QStringLiteral("导出PNG(&P)...")));
    QImage picture;
    ASSERT_TRUE(picture.load(png));
    EXPECT_GE(picture.height(), 35 * (fm.height() + 8));
}

TEST_F(AnalysisWindowTest, OpensCentredOverItsOwner)
{
    QWidget owner;
    owner.setGeometry(100, 60, 600, 500);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    FillRecord(TwoObjectiveExample(), m_record);
    m_solver = std::make_unique<CSolve>(m_record);
    auto* window = new CAnalysisWindow(&owner);
    window->ShowAnalysis(m_record, m_solver->m_result);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const QPoint offset = window->frameGeometry().center() - owner.frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();
}

// A tool window of its owner: the window manager is told whose it is (and so
// keeps it above it and minimises it with it), and Escape closes it
// wherever the focus is in it.
TEST_F(AnalysisWindowTest, IsOwnedByItsOwnerAndEscapeClosesIt)
{
    QWidget owner;
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    FillRecord(TwoObjectiveExample(), m_record);
    m_solver = std::make_unique<CSolve>(m_record);
    auto* window = new CAnalysisWindow(&owner);
    window->ShowAnalysis(m_record, m_solver->m_result);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    ASSERT_TRUE(window->isWindow());
    EXPECT_EQ(window->windowType(), Qt::Tool) << "X11 marks tool windows, not plain ones, as their owner's";
    ASSERT_NE(window->windowHandle(), nullptr);
    EXPECT_EQ(window->windowHandle()->transientParent(), owner.windowHandle());

    for (QWidget* focus : {static_cast<QWidget*>(window->Marginal()), static_cast<QWidget*>(window->Chart())}) {
        window->show();
        window->activateWindow();
        // A tool window counts as active while its owner is; wait for its own activation.
        for (int i = 0; i < 100 && QApplication::activeWindow() != window; ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_EQ(QApplication::activeWindow(), window);
        focus->setFocusPolicy(Qt::StrongFocus);
        focus->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), focus) << focus->metaObject()->className();
        drive::key(window, Qt::Key_Escape); // to the focus widget, as the window system delivers it
        EXPECT_FALSE(window->isVisible()) << focus->metaObject()->className();
    }
}

// An open window follows each new solve in height: after the largest
// problem a small one leaves no empty band, and a large one after a small
// one gets its rows back; the width and the top stay where the user left them.
TEST_F(AnalysisWindowTest, OpenWindowRefitsItsHeightToEachNewProblem)
{
    show(LargestExample());
    const int largeHeight = m_window.height();
    m_window.move(m_window.x() + 7, m_window.y() + 5);
    m_window.resize(m_window.width() + 30, largeHeight);
    QApplication::processEvents();
    const QRect before = m_window.geometry();

    show(TwoObjectiveExample());
    QApplication::processEvents();
    EXPECT_LT(m_window.height(), largeHeight);
    EXPECT_EQ(m_window.height(), m_window.sizeHint().height());
    EXPECT_EQ(m_window.width(), before.width());
    EXPECT_EQ(m_window.geometry().topLeft(), before.topLeft());
    EXPECT_EQ(m_window.Chart()->height(), m_window.Chart()->fullHeight(m_window.Chart()->width()))
        << "no white band below the caption";

    show(LargestExample());
    QApplication::processEvents();
    EXPECT_GE(m_window.height(), largeHeight);
    EXPECT_TRUE(m_window.screen()->availableGeometry().contains(m_window.frameGeometry()));
}

// Without an optimum of the combined problem λ means nothing: the heading
// says why in the report's words, the bars are grey, without λ's line.
TEST_F(AnalysisWindowTest, CombinedProblemWithoutOptimumIsNotShownAsAnAnswer)
{
    // Every number 0: nothing bounds λ.
    show({{{kMin, {0, 0}}, {kMin, {0, 0}}}, {{{0, 0}, kLe, 0, 0}}});
    ASSERT_EQ(m_window.Analysis().combinedStatus, kStatusUnbounded);
    const vadro::platform::BarChart& chart = *m_window.Chart();
    EXPECT_EQ(chart.title(), QStringLiteral("总体目标为无界解, 满意度 λ 无意义"));
    const QImage picture = chartPicture();
    const QColor bar = picture.pixelColor(int(chart.xOf(0.5)), chart.rowRect(2).center().y()); // constraint 1, at 1
    EXPECT_TRUE(bar.red() == bar.green() && bar.green() == bar.blue() && bar != QColor(Qt::white))
        << bar.name().toStdString();
    EXPECT_EQ(chart.caption(), QStringLiteral("帕累托检验: 总体目标没有最优解, 未作帕累托检验."));

    // An optimum shows λ again, in colour.
    show(TwoObjectiveExample());
    EXPECT_EQ(chart.title(), QStringLiteral("满意度 λ = 0.777778"));
    EXPECT_FALSE(chart.muted());

    // Every status the combined problem can end with, set on a solved answer,
    // is named as the report names it.
    const struct {
        int status;
        const char* heading;
    } statuses[] = {{kStatusInfeasible, "总体目标无解, 满意度 λ 无意义"},
                    {kStatusUnbounded, "总体目标为无界解, 满意度 λ 无意义"},
                    {kStatusRedundant, "目标或条件多余, 满意度 λ 无意义"}};
    for (const auto& c : statuses) {
        SolverResult stopped = m_solver->m_result;
        stopped.nStatus[m_record.m_nObjCount] = c.status;
        m_window.ShowAnalysis(m_record, stopped);
        EXPECT_EQ(chart.title(), QString::fromUtf8(c.heading)) << c.status;
        EXPECT_TRUE(chart.muted()) << c.status;
    }
}

// When the procedure stops early there is nothing to chart: the window names
// every objective without an optimum and why, and the conflicting constraints.
TEST_F(AnalysisWindowTest, EarlyStopNamesObjectivesAndConflict)
{
    show({{{kMax, {1, 1}}, {kMin, {1, 0}}}, {{{1, 1}, kLe, 1, 0}, {{1, 0}, kLe, 5, 0}, {{1, 1}, kGe, 3, 0}}});
    ASSERT_FALSE(m_window.Analysis().available);
    const vadro::platform::BarChart& chart = *m_window.Chart();
    EXPECT_EQ(chart.title(), QStringLiteral("求解提前结束, 没有满意度"));
    EXPECT_EQ(chart.caption(), QStringLiteral("目标1无解: 约束条件不能同时满足\n目标2无解: 约束条件不能同时满足\n"
                                              "约束1与约束3不能同时满足\n帕累托检验: 求解提前结束, 未作帕累托检验."));
    // No empty scale: the reasons follow the heading.
    QFont bold = chart.font();
    bold.setBold(true);
    const int headingBottom = 10 + QFontMetrics(bold).height() + 8;
    EXPECT_EQ(chart.rowsViewport().height(), 0);
    EXPECT_EQ(chart.rowsViewport().top(), headingBottom) << "no scale between the heading and the reasons";
}

// An unbounded objective solved alone: the window names it and why in the
// diagnosis's words.
TEST_F(AnalysisWindowTest, EarlyStopSaysWhichObjectiveIsUnbounded)
{
    show({{{kMax, {1, 1}}, {kMin, {1, 0}}}, {{{1, -1}, kLe, 1, 0}}});
    ASSERT_FALSE(m_window.Analysis().available);
    EXPECT_TRUE(m_window.Chart()->caption().startsWith(QStringLiteral("目标1为无界解: 约束条件不限制它的改进\n")))
        << m_window.Chart()->caption().toStdString();
    EXPECT_FALSE(button(QStringLiteral("导出PNG(&P)..."))->isEnabled());
}

} // namespace
