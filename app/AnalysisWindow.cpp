#include "app/AnalysisWindow.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <string>

#include "app/BackgroundSolve.h"
#include "format/NumberFormat.h"
#include "platform/BarChart.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/ToolWindow.h"
#include "analysis/AnalysisText.h"
#include "analysis/Conditioning.h"
#include "analysis/MarginalText.h"
#include "analysis/MarginalValues.h"

using vadro::Degree;
using vadro::ParetoOutcome;
using vadro::platform::ChartBar;
using vadro::platform::LegendEntry;
using vadro::platform::LegendSymbol;

namespace {

// Tables beyond this height scroll (500 constraints make 500 rows).
constexpr int kMostTableHeight = 180;

QString Utf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString Fixed(double value)
{
    return Utf8(vadro::FormatFixed(value, 6));
}

bool Contains(const std::vector<int>& indices, int index)
{
    return std::find(indices.begin(), indices.end(), index) != indices.end();
}

ChartBar DegreeBar(const QString& label, int group, const Degree& degree, bool binding)
{
    ChartBar bar;
    bar.label = label;
    bar.group = group;
    bar.defined = degree.defined;
    bar.value = degree.value;
    bar.highlighted = binding;
    bar.valueText = Utf8(vadro::DegreeText(degree));
    return bar;
}

// The heading when the combined problem has no optimum, in the report's words
// for its status.
QString NoOptimumHeading(const vadro::ResultAnalysis& a)
{
    return Utf8(vadro::NoOptimumText(a));
}

// A table as high as its rows, up to most pixels (beyond that it scrolls):
// a short table leaves no empty band below its last row.
void FitTableHeight(QTableWidget* table, int most)
{
    const int rows = table->horizontalHeader()->sizeHint().height() + table->verticalHeader()->length() +
                     2 * table->frameWidth();
    table->setMaximumHeight(std::min(rows, most));
}

QTableWidgetItem* NumberItem(double value)
{
    auto* item = new QTableWidgetItem(Fixed(value));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

// A tool window: only those (and dialogs) are marked as their owner's to
// the X11 window manager (WM_TRANSIENT_FOR), which then keeps them above
// the owner and minimises them with it.
CAnalysisWindow::CAnalysisWindow(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setWindowTitle(QStringLiteral("结果分析"));
    m_chart = new vadro::platform::BarChart;

    m_comparison = new QTableWidget(0, 2);
    m_comparison->setHorizontalHeaderLabels({QStringLiteral("本解"), QStringLiteral("另一解")});
    m_comparison->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_comparison->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_comparison->setMaximumHeight(kMostTableHeight);
    m_comparison->hide();

    m_marginal = new QTableWidget(0, 3);
    m_marginal->setHorizontalHeaderLabels({QStringLiteral("边际值"), QStringLiteral("dλ/dD"), QStringLiteral("B的范围")});
    m_marginal->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_marginal->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_marginal->setMaximumHeight(kMostTableHeight);
    m_marginalSentence = new QLabel;
    m_marginalSentence->setWordWrap(true);
    m_conditioningNote = new QLabel;
    m_conditioningNote->setWordWrap(true);
    m_conditioningNote->hide();

    m_btnPng = new QPushButton(QStringLiteral("导出PNG(&P)..."));
    m_btnSvg = new QPushButton(QStringLiteral("导出SVG(&S)..."));
    auto* close = new QPushButton(QStringLiteral("关闭"));
    connect(m_btnPng, &QPushButton::clicked, this, &CAnalysisWindow::OnExportPng);
    connect(m_btnSvg, &QPushButton::clicked, this, &CAnalysisWindow::OnExportSvg);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnPng);
    buttons->addWidget(m_btnSvg);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_chart, 1);
    layout->addWidget(m_comparison);
    layout->addWidget(m_marginal);
    layout->addWidget(m_marginalSentence);
    layout->addWidget(m_conditioningNote);
    layout->addLayout(buttons);
}

bool CAnalysisWindow::ShowAnalysis(const CProblemRecord& problem, const SolverResult& result)
{
    // The worker analyses copies; the marginal values come from the
    // combined problem solved afresh.
    CProblemRecord problemCopy;
    problemCopy.CopyProblem(problem);
    const auto resultCopy = std::make_unique<SolverResult>(result);
    vadro::ResultAnalysis analysis;
    vadro::MarginalValues marginal;
    vadro::Conditioning conditioning;
    auto work = [&] {
        analysis = vadro::AnalyseResult(problemCopy, *resultCopy);
        if (analysis.available && analysis.combinedStatus == 0)
            marginal = vadro::MarginalValuesOf(problemCopy);
        conditioning = vadro::AssessConditioning(problemCopy, *resultCopy);
    };
    QWidget* progressOwner = isVisible() || !parentWidget() ? this : parentWidget();
    if (!CBackgroundSolve::Run(progressOwner, work))
        return false;
    m_analysis = std::move(analysis);
    ShowChart(problem);
    ShowComparison(problem, result);
    ShowMarginalValues(marginal);
    const std::string note = vadro::ConditioningText(conditioning);
    m_conditioningNote->setText(QString::fromStdString(note));
    m_conditioningNote->setVisible(!note.empty());
    // An open window keeps the width and place its user gave it; its height
    // follows the contents, so that a smaller problem leaves no empty band.
    if (!isVisible())
        FitToContents();
    else if (!isMaximized() && !isFullScreen())
        FitHeightToContents();
    return true;
}

void CAnalysisWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The height the contents ask for, within the screen's free area; the top
// stays where it is unless the bottom would then leave the screen.
void CAnalysisWindow::FitHeightToContents()
{
    layout()->activate();
    const QRect available = screen()->availableGeometry();
    const int frameTop = geometry().top() - frameGeometry().top();
    const int frameBottom = frameGeometry().bottom() - geometry().bottom();
    const int height = std::max(minimumSizeHint().height(),
                                std::min(sizeHint().height(), available.height() - frameTop - frameBottom));
    QRect placed = geometry();
    placed.setHeight(height);
    const int lowestTop = available.bottom() - frameBottom - height + 1;
    placed.moveTop(std::max(available.top() + frameTop, std::min(placed.top(), lowestTop)));
    setGeometry(placed);
}

void CAnalysisWindow::FitToContents()
{
    vadro::platform::FitOverOwner(this);
}

void CAnalysisWindow::ShowChart(const CProblemRecord& problem)
{
    const vadro::ResultAnalysis& a = m_analysis;
    const bool dominated = a.pareto.outcome == ParetoOutcome::Dominated;
    QList<ChartBar> bars;
    for (int l = 0; l < int(a.objectiveDegrees.size()); ++l) {
        const QString label = QStringLiteral("目标%1 (%2)").arg(l + 1).arg(
            problem.m_nSense[l] == 1 ? QStringLiteral("max") : QStringLiteral("min"));
        ChartBar bar = DegreeBar(label, 0, a.objectiveDegrees[l], Contains(a.bindingObjectives, l));
        if (dominated && a.pareto.objectiveDegrees[l].defined) {
            bar.hasMarker = true;
            bar.marker = a.pareto.objectiveDegrees[l].value;
        }
        bars.append(bar);
    }
    for (int i = 0; i < int(a.constraintDegrees.size()); ++i)
        bars.append(DegreeBar(QStringLiteral("约束%1").arg(i + 1), 1, a.constraintDegrees[i],
                              Contains(a.bindingConstraints, i)));
    m_chart->setBars(bars);
    // Without an optimum of the combined problem λ and the degrees belong to
    // wherever the solve stopped: they are shown grey, for what they are worth.
    const bool optimal = a.available && a.combinedStatus == kStatusOptimal;
    m_chart->setTitle(optimal ? QStringLiteral("满意度 λ = %1").arg(Fixed(a.lambda)) : NoOptimumHeading(a));
    m_chart->setReference(optimal, a.lambda);
    m_chart->setMuted(!optimal);

    QList<LegendEntry> legend;
    if (optimal) {
        legend = {{LegendSymbol::Group0, QStringLiteral("目标的满意度")},
                  {LegendSymbol::Group1, QStringLiteral("约束的满意度")},
                  {LegendSymbol::Reference, QStringLiteral("λ")},
                  {LegendSymbol::Highlight, QStringLiteral("制约 λ 的行")},
                  {LegendSymbol::Above, QStringLiteral("超过1")},
                  {LegendSymbol::Below, QStringLiteral("小于0: 违反约束")}};
        if (dominated)
            legend.append({LegendSymbol::Marker, QStringLiteral("另一解的满意度")});
    } else if (!bars.isEmpty()) {
        legend = {{LegendSymbol::Muted, QStringLiteral("求解停止处的满意度, 仅供参考")}};
    }
    m_chart->setLegend(legend);
    // After an early stop there are no bars: the caption says which
    // objectives had no optimum, why, and which constraints conflict.
    QString caption = QStringLiteral("帕累托检验: ") + Utf8(vadro::ParetoVerdictText(a));
    if (const std::string why = vadro::EarlyStopText(a); !why.empty())
        caption = Utf8(why) + QLatin1Char('\n') + caption;
    m_chart->setCaption(caption);
    m_btnPng->setEnabled(a.available);
    m_btnSvg->setEnabled(a.available);
}

// Both points' objective values, then their variables, for a dominated answer.
void CAnalysisWindow::ShowComparison(const CProblemRecord& problem, const SolverResult& result)
{
    const vadro::ResultAnalysis& a = m_analysis;
    const bool dominated = a.pareto.outcome == ParetoOutcome::Dominated;
    m_comparison->setVisible(dominated);
    if (!dominated) {
        m_comparison->setRowCount(0);
        return;
    }
    const int k = int(a.objectiveValues.size());
    const int n = problem.m_nVarCount;
    m_comparison->setRowCount(k + n);
    QStringList labels;
    for (int l = 0; l < k; ++l) {
        labels.append(QStringLiteral("目标%1").arg(l + 1));
        m_comparison->setItem(l, 0, NumberItem(a.objectiveValues[l]));
        m_comparison->setItem(l, 1, NumberItem(a.pareto.objectiveValues[l]));
    }
    for (int j = 0; j < n; ++j) {
        labels.append(QStringLiteral("X%1").arg(j + 1));
        m_comparison->setItem(k + j, 0, NumberItem(result.dX[j]));
        m_comparison->setItem(k + j, 1, NumberItem(a.pareto.x[j]));
    }
    m_comparison->setVerticalHeaderLabels(labels);
    FitTableHeight(m_comparison, kMostTableHeight);
}

QString CAnalysisWindow::AskExportName(const QString& filter, const QString& suffix)
{
    return vadro::platform::FileDialog::getSaveFileName(this, QStringLiteral("导出图表"),
                                                        QStringLiteral("结果分析.") + suffix, filter, suffix);
}

void CAnalysisWindow::ReportWriteError(const QString& fileName, const QString& why)
{
    vadro::platform::MessageBox::show(
        this, QStringLiteral("无法写入文件 %1.\n%2").arg(QDir::toNativeSeparators(fileName), why),
        QStringLiteral("Vadro"), vadro::platform::MessageBox::Icon::Warning);
}

void CAnalysisWindow::OnExportPng()
{
    const QString fileName = AskExportName(QStringLiteral("PNG 图片 (*.png)"), QStringLiteral("png"));
    QString why;
    // As many pixels per point as the screen the chart is on shows.
    if (!fileName.isEmpty() && !m_chart->savePng(fileName, why, m_chart->devicePixelRatioF()))
        ReportWriteError(fileName, why);
}

void CAnalysisWindow::OnExportSvg()
{
    const QString fileName = AskExportName(QStringLiteral("SVG 图形 (*.svg)"), QStringLiteral("svg"));
    QString why;
    if (!fileName.isEmpty() && !m_chart->saveSvg(fileName, why))
        ReportWriteError(fileName, why);
}

// What one more unit of each constraint's numbers is worth in λ, read from
// the duals of the combined problem solved afresh.
void CAnalysisWindow::ShowMarginalValues(const vadro::MarginalValues& marginal)
{
    m_marginal->setVisible(marginal.available);
    m_marginalSentence->setVisible(marginal.available);
    m_marginal->setRowCount(static_cast<int>(marginal.constraints.size()));
    QStringList rows;
    for (int i = 0; i < static_cast<int>(marginal.constraints.size()); ++i) {
        const vadro::ConstraintMarginal& c = marginal.constraints[i];
        rows << QStringLiteral("约束%1").arg(i + 1);
        m_marginal->setItem(i, 0, NumberItem(c.b));
        m_marginal->setItem(i, 1, NumberItem(c.d));
        m_marginal->setItem(i, 2, new QTableWidgetItem(Utf8(vadro::RangeText(c.bLow, c.bHigh))));
    }
    m_marginal->setVerticalHeaderLabels(rows);
    FitTableHeight(m_marginal, kMostTableHeight);
    m_marginalSentence->setText(Utf8(vadro::MarginalSentence(marginal)));
}
