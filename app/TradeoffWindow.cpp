#include "app/TradeoffWindow.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

#include "app/FrontierChart.h"
#include "format/NumberFormat.h"
#include "app/ReferenceReport.h"
#include "platform/BarChart.h"
#include "solver/AnalysisText.h"

using vadro::platform::ChartBar;

namespace {

constexpr int kSliderSteps = 100; // a slider step is 0.01, the spin box's step

QString Utf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString Fixed(double value, int decimals = 6)
{
    return Utf8(vadro::FormatFixed(value, decimals));
}

QString RatesText(const vadro::TradeoffPoint& point)
{
    if (point.rates.empty())
        return QStringLiteral("权衡率: 无 (少于两个目标制约 λ)");
    QStringList lines;
    for (const vadro::TradeoffRate& r : point.rates)
        lines << QStringLiteral("目标%1的满意度每提高1, 目标%2的满意度约降低%3")
                     .arg(r.gained + 1)
                     .arg(r.givenUp + 1)
                     .arg(Fixed(r.rate, 4));
    return QStringLiteral("权衡率:\n") + lines.join(QLatin1Char('\n'));
}

} // namespace

CTradeoffWindow::CTradeoffWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), m_result(std::make_unique<SolverResult>())
{
    setWindowTitle(QStringLiteral("交互权衡"));
    m_rowsBox = new QWidget;
    new QGridLayout(m_rowsBox);
    m_lambda = new QLabel;
    m_rates = new QLabel;
    m_pareto = new QLabel;
    m_pareto->setWordWrap(true);
    m_variables = new QLabel;
    m_variables->setWordWrap(true);
    m_variables->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_frontier = new CFrontierChart;
    m_bars = new vadro::platform::BarChart;

    m_btnRestore = new QPushButton(QStringLiteral("恢复"));
    m_btnAdopt = new QPushButton(QStringLiteral("采用此解"));
    auto* close = new QPushButton(QStringLiteral("关闭"));
    connect(m_btnRestore, &QPushButton::clicked, this, &CTradeoffWindow::OnRestore);
    connect(m_btnAdopt, &QPushButton::clicked, this, &CTradeoffWindow::OnAdopt);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_btnRestore);
    buttons->addStretch();
    buttons->addWidget(m_btnAdopt);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_rowsBox);
    layout->addWidget(m_lambda);
    layout->addWidget(m_rates);
    layout->addWidget(m_pareto);
    layout->addWidget(m_variables);
    layout->addWidget(m_frontier, 1);
    layout->addWidget(m_bars, 1);
    layout->addLayout(buttons);
}

CTradeoffWindow::~CTradeoffWindow() = default;

void CTradeoffWindow::ShowProblem(const CProblemRecord& problem)
{
    m_problem.CopyProblem(problem);
    m_reference = std::make_unique<vadro::ReferenceLevelProblem>(m_problem);
    BuildObjectiveRows(m_problem.m_nObjCount);
    const bool two = m_problem.m_nObjCount == 2;
    m_frontier->setVisible(two);
    m_bars->setVisible(!two);
    m_frontier->SetFrontier(two ? vadro::EfficientFrontier(*m_reference) : std::vector<vadro::FrontierPoint>{});
    const bool reached = m_reference->CombinedReached();
    for (const ObjectiveRow& row : m_rows) {
        row.slider->setEnabled(reached);
        row.spin->setEnabled(reached);
    }
    m_btnRestore->setEnabled(reached);
    Resolve();
    if (!isVisible())
        adjustSize();
}

void CTradeoffWindow::BuildObjectiveRows(int count)
{
    auto* grid = static_cast<QGridLayout*>(m_rowsBox->layout());
    for (ObjectiveRow& row : m_rows)
        for (QWidget* w : {static_cast<QWidget*>(row.name), static_cast<QWidget*>(row.slider),
                           static_cast<QWidget*>(row.spin), static_cast<QWidget*>(row.degree),
                           static_cast<QWidget*>(row.value)})
            delete w;
    m_rows.assign(static_cast<size_t>(count), {});
    grid->addWidget(new QLabel(QStringLiteral("参考水平 μ̄")), 0, 1, 1, 2);
    for (int l = 0; l < count; ++l) {
        ObjectiveRow& row = m_rows[l];
        row.name = new QLabel(QStringLiteral("目标%1").arg(l + 1));
        row.slider = new QSlider(Qt::Horizontal);
        row.slider->setRange(0, kSliderSteps);
        row.slider->setPageStep(10);
        row.slider->setValue(kSliderSteps);
        row.slider->setMinimumWidth(160);
        row.spin = new QDoubleSpinBox;
        row.spin->setRange(0.0, 1.0);
        row.spin->setDecimals(2);
        row.spin->setSingleStep(1.0 / kSliderSteps);
        row.spin->setValue(1.0);
        row.degree = new QLabel;
        row.value = new QLabel;
        row.name->setBuddy(row.slider);
        grid->addWidget(row.name, l + 1, 0);
        grid->addWidget(row.slider, l + 1, 1);
        grid->addWidget(row.spin, l + 1, 2);
        grid->addWidget(row.degree, l + 1, 3);
        grid->addWidget(row.value, l + 1, 4);
        connect(row.slider, &QSlider::valueChanged, this, [this, l](int position) { OnSliderMoved(l, position); });
        connect(row.spin, &QDoubleSpinBox::valueChanged, this, [this, l](double level) { OnSpinChanged(l, level); });
    }
}

void CTradeoffWindow::OnSliderMoved(int objective, int position)
{
    {
        const QSignalBlocker quiet(m_rows[objective].spin);
        m_rows[objective].spin->setValue(static_cast<double>(position) / kSliderSteps);
    }
    Resolve();
}

void CTradeoffWindow::OnSpinChanged(int objective, double level)
{
    {
        const QSignalBlocker quiet(m_rows[objective].slider);
        m_rows[objective].slider->setValue(static_cast<int>(std::lround(level * kSliderSteps)));
    }
    Resolve();
}

std::vector<double> CTradeoffWindow::Levels() const
{
    std::vector<double> levels;
    for (const ObjectiveRow& row : m_rows)
        levels.push_back(row.spin->value());
    return levels;
}

void CTradeoffWindow::Resolve()
{
    if (!m_reference)
        return;
    m_point = vadro::SolveTradeoffPoint(*m_reference, Levels(), *m_result);
    ShowPoint();
}

void CTradeoffWindow::ShowPoint()
{
    const vadro::ResultAnalysis& a = m_point.analysis;
    const bool optimal = a.available && a.combinedStatus == 0;
    for (size_t l = 0; l < m_rows.size(); ++l) {
        const bool known = a.available && l < a.objectiveDegrees.size();
        m_rows[l].degree->setText(QStringLiteral("μ%1 = ").arg(l + 1) +
                                  (known ? Utf8(vadro::DegreeText(a.objectiveDegrees[l])) : QStringLiteral("-")));
        m_rows[l].value->setText(QStringLiteral("目标值 ") + (known ? Fixed(a.objectiveValues[l]) : QStringLiteral("-")));
    }
    m_lambda->setText(optimal ? QStringLiteral("满意度 λ = ") + Fixed(a.lambda) : Utf8(vadro::NoOptimumText(a)));
    m_rates->setText(RatesText(m_point));
    m_pareto->setText(QStringLiteral("帕累托检验: ") + Utf8(vadro::ParetoVerdictText(a)));
    QStringList x;
    for (int j = 0; j < m_problem.m_nVarCount && optimal; ++j)
        x << QStringLiteral("X%1 = %2").arg(j + 1).arg(Fixed(m_result->dX[j]));
    m_variables->setText(x.join(QStringLiteral(", ")));
    const bool onChart = optimal && m_rows.size() == 2 && a.objectiveDegrees[0].defined && a.objectiveDegrees[1].defined;
    m_frontier->SetCurrent(onChart, onChart ? vadro::FrontierPoint{a.objectiveDegrees[0].value,
                                                                   a.objectiveDegrees[1].value}
                                            : vadro::FrontierPoint{});
    m_btnAdopt->setEnabled(a.available);
    if (m_rows.size() != 2)
        ShowBars();
}

// The degrees as the analysis window draws them, the binding objectives highlighted.
void CTradeoffWindow::ShowBars()
{
    const vadro::ResultAnalysis& a = m_point.analysis;
    QList<ChartBar> bars;
    for (size_t l = 0; a.available && l < a.objectiveDegrees.size(); ++l) {
        ChartBar bar;
        bar.label = QStringLiteral("目标%1").arg(l + 1);
        bar.defined = a.objectiveDegrees[l].defined;
        bar.value = a.objectiveDegrees[l].value;
        bar.highlighted = std::count(m_point.bindingObjectives.begin(), m_point.bindingObjectives.end(),
                                     static_cast<int>(l)) > 0;
        bar.hasMarker = true;
        bar.marker = m_point.levels[l];
        bar.valueText = Utf8(vadro::DegreeText(a.objectiveDegrees[l]));
        bars << bar;
    }
    for (size_t i = 0; a.available && i < a.constraintDegrees.size(); ++i) {
        ChartBar bar;
        bar.label = QStringLiteral("约束%1").arg(i + 1);
        bar.group = 1;
        bar.defined = a.constraintDegrees[i].defined;
        bar.value = a.constraintDegrees[i].value;
        bar.valueText = Utf8(vadro::DegreeText(a.constraintDegrees[i]));
        bars << bar;
    }
    m_bars->setTitle(QStringLiteral("满意度 (◆ 参考水平)"));
    m_bars->setBars(bars);
    m_bars->setReference(a.available && a.combinedStatus == 0, a.lambda);
}

void CTradeoffWindow::OnRestore()
{
    for (const ObjectiveRow& row : m_rows) {
        const QSignalBlocker quietSlider(row.slider);
        const QSignalBlocker quietSpin(row.spin);
        row.slider->setValue(kSliderSteps);
        row.spin->setValue(1.0);
    }
    Resolve();
}

void CTradeoffWindow::OnAdopt()
{
    if (!m_reference)
        return;
    emit reportAdopted(Utf8(vadro::ComposeReferenceReport(m_problem, *m_result, Levels())));
}
