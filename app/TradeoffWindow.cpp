#include "app/TradeoffWindow.h"

#include <QCloseEvent>
#include <QDoubleSpinBox>
#include <QFutureWatcher>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>

#include "app/BackgroundSolve.h"
#include "app/FrontierChart.h"
#include "format/NumberFormat.h"
#include "report/ReferenceReport.h"
#include "platform/BarChart.h"
#include "platform/ToolWindow.h"
#include "analysis/AnalysisText.h"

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

// A label in a frameless area that scrolls down when the window leaves it
// less room than its lines need (5 objectives make many rates, 500 variables
// a long list of x). It asks for its label's lines up to mostLines of them
// (QScrollArea would go on asking for the label as it was when first asked,
// empty), and takes no more than that: the chart below has the room to spare.
class LabelScroller : public QScrollArea {
public:
    LabelScroller(QLabel* label, int mostLines) : m_label(label), m_mostLines(mostLines)
    {
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setWidget(label);
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setBackgroundRole(QPalette::Window);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }

    QSize sizeHint() const override
    {
        const QSize label = m_label->sizeHint();
        const int width = label.width() + verticalScrollBar()->sizeHint().width();
        const int lines = m_label->wordWrap() ? m_label->heightForWidth(std::max(label.width(), viewport()->width()))
                                              : label.height();
        return {width, std::min(lines, m_mostLines * m_label->fontMetrics().lineSpacing())};
    }

    QSize minimumSizeHint() const override
    {
        return {verticalScrollBar()->sizeHint().width(),
                std::min(sizeHint().height(), 2 * m_label->fontMetrics().lineSpacing())};
    }

private:
    QLabel* m_label;
    int m_mostLines;
};

// Runs work on a worker under cancel; done gets its value on context's
// thread, or nullptr when it was cancelled or failed. Should context go
// first, the worker still ends and its value is dropped with it.
template <class T, class Work, class Done>
void RunInBackground(QObject* context, std::shared_ptr<std::atomic<bool>> cancel, Work work, Done done)
{
    auto* watcher = new QFutureWatcher<std::shared_ptr<T>>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context, [watcher, done] {
        std::shared_ptr<T> value = watcher->result();
        watcher->deleteLater();
        done(std::move(value));
    });
    watcher->setFuture(QtConcurrent::run(&CBackgroundSolve::Pool(), [cancel, work]() -> std::shared_ptr<T> {
        vadro::SolveControl control;
        control.cancel = cancel.get();
        const vadro::SolveControlScope scope(control);
        try {
            return work();
        } catch (...) { // cancelled, or out of memory: no answer
            return nullptr;
        }
    }));
}

// The answer at one set of levels.
struct Answer {
    std::vector<double> levels;
    vadro::TradeoffPoint point;
    std::unique_ptr<SolverResult> result = std::make_unique<SolverResult>();
};

// The problem solved once, its answer at every level 1, and a copy of it
// for the frontier sweep, which runs beside the answers.
struct Opening {
    std::shared_ptr<vadro::ReferenceLevelProblem> reference;
    std::shared_ptr<vadro::ReferenceLevelProblem> sweepCopy;
    Answer answer;
};

} // namespace

// A tool window, as 结果分析 is: X11 marks only those (and dialogs) as their
// owner's (WM_TRANSIENT_FOR), so the window manager keeps it above the main
// window and minimises it with it.
CTradeoffWindow::CTradeoffWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool), m_result(std::make_unique<SolverResult>())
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
    m_status = new QLabel;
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
    layout->addWidget(m_status);
    layout->addWidget(m_lambda);
    m_ratesArea = new LabelScroller(m_rates, 8);
    m_variablesArea = new LabelScroller(m_variables, 6);
    layout->addWidget(m_ratesArea);
    layout->addWidget(m_pareto);
    layout->addWidget(m_variablesArea);
    layout->addWidget(m_frontier, 1);
    layout->addWidget(m_bars, 1);
    layout->addLayout(buttons);
}

CTradeoffWindow::~CTradeoffWindow()
{
    AbandonWork();
}

void CTradeoffWindow::AbandonWork()
{
    if (m_cancel)
        m_cancel->store(true);
    m_cancel.reset();
    ++m_generation;
    m_opening = m_solving = m_sweeping = false;
}

void CTradeoffWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CTradeoffWindow::closeEvent(QCloseEvent* event)
{
    // Whatever was under way is for a window no one looks at any more; the
    // next opening starts over (TradeoffCommand shows the problem afresh).
    AbandonWork();
    m_reference.reset();
    ShowStatus();
    QWidget::closeEvent(event);
}

void CTradeoffWindow::ShowProblem(const CProblemRecord& problem)
{
    AbandonWork();
    m_cancel = std::make_shared<std::atomic<bool>>(false);
    const int generation = m_generation;
    m_problem.CopyProblem(problem);
    m_reference.reset();
    BuildObjectiveRows(m_problem.m_nObjCount);
    const bool two = m_problem.m_nObjCount == 2;
    m_frontier->setVisible(two);
    m_bars->setVisible(!two);
    m_frontier->SetFrontier({});
    m_frontier->SetCurrent(false, {});
    // Nothing of the problem before stays on show while this one is solved.
    for (QLabel* label : {m_lambda, m_rates, m_pareto, m_variables})
        label->clear();
    m_bars->setBars({});
    m_opening = true;
    m_sweeping = two;
    EnableControls();
    ShowStatus();
    // A window opening now is fitted again once its contents are known.
    const bool fit = !isVisible();
    if (fit)
        vadro::platform::FitOverOwner(this);

    auto copy = std::make_shared<CProblemRecord>();
    copy->CopyProblem(m_problem);
    const std::vector<double> levels = Levels();
    auto open = [copy, levels, two] {
        auto opened = std::make_shared<Opening>();
        opened->reference = std::make_shared<vadro::ReferenceLevelProblem>(*copy);
        opened->answer.levels = levels;
        opened->answer.point = vadro::SolveTradeoffPoint(*opened->reference, levels, *opened->answer.result);
        if (two)
            opened->sweepCopy = std::make_shared<vadro::ReferenceLevelProblem>(*opened->reference);
        return opened;
    };
    auto opened = [this, generation, fit](std::shared_ptr<Opening> done) {
        if (generation != m_generation)
            return;
        m_opening = false;
        if (!done) {
            m_sweeping = false;
            ShowStatus();
            return;
        }
        ++m_answersSolved;
        m_reference = done->reference;
        m_point = done->answer.point;
        *m_result = *done->answer.result;
        EnableControls();
        ShowPoint();
        ShowStatus();
        if (fit)
            vadro::platform::FitOverOwner(this);
        if (done->sweepCopy)
            StartSweep(done->sweepCopy);
    };
    RunInBackground<Opening>(this, m_cancel, open, opened);
}

void CTradeoffWindow::StartSweep(std::shared_ptr<vadro::ReferenceLevelProblem> copy)
{
    const int generation = m_generation;
    auto sweep = [copy] {
        return std::make_shared<std::vector<vadro::FrontierPoint>>(vadro::EfficientFrontier(*copy));
    };
    auto swept = [this, generation](std::shared_ptr<std::vector<vadro::FrontierPoint>> frontier) {
        if (generation != m_generation)
            return;
        m_sweeping = false;
        if (frontier)
            m_frontier->SetFrontier(*frontier);
        ShowStatus();
    };
    RunInBackground<std::vector<vadro::FrontierPoint>>(this, m_cancel, sweep, swept);
}

// Sliders, spin boxes and 恢复 once the problem is solved and has a combined
// problem; 采用此解 while the answer shown is that of the levels set.
void CTradeoffWindow::EnableControls()
{
    const bool reached = !m_opening && m_reference && m_reference->CombinedReached();
    for (const ObjectiveRow& row : m_rows) {
        row.slider->setEnabled(reached);
        row.spin->setEnabled(reached);
    }
    m_btnRestore->setEnabled(reached);
    m_btnAdopt->setEnabled(!m_opening && !m_solving && m_reference && m_point.analysis.available);
}

void CTradeoffWindow::ShowStatus()
{
    m_status->setText(Busy() ? QStringLiteral("计算中…") : QString());
    m_status->setVisible(Busy());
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
    if (!m_reference || m_opening)
        return;
    // The answer under way is for levels already passed: the latest ones
    // follow when it ends.
    if (m_solving) {
        EnableControls();
        return;
    }
    StartAnswer(Levels());
}

void CTradeoffWindow::StartAnswer(const std::vector<double>& levels)
{
    m_solving = true;
    ++m_answersSolved;
    EnableControls();
    ShowStatus();
    const int generation = m_generation;
    std::shared_ptr<vadro::ReferenceLevelProblem> reference = m_reference;
    auto solve = [reference, levels] {
        auto answer = std::make_shared<Answer>();
        answer->levels = levels;
        answer->point = vadro::SolveTradeoffPoint(*reference, levels, *answer->result);
        return answer;
    };
    auto solved = [this, generation](std::shared_ptr<Answer> answer) {
        if (generation != m_generation)
            return;
        m_solving = false;
        const std::vector<double> wanted = Levels();
        if (answer && answer->levels != wanted) {
            StartAnswer(wanted);
            return;
        }
        if (answer) {
            m_point = answer->point;
            *m_result = *answer->result;
            ShowPoint();
        }
        EnableControls();
        ShowStatus();
    };
    RunInBackground<Answer>(this, m_cancel, solve, solved);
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
    // No-break spaces around "=": a line ends only after a comma, never
    // between a name and its value.
    QStringList x;
    for (int j = 0; j < m_problem.m_nVarCount && optimal; ++j)
        x << QStringLiteral("X%1\u00a0=\u00a0%2").arg(j + 1).arg(Fixed(m_result->dX[j]));
    m_variables->setText(x.join(QStringLiteral(", ")));
    // The areas ask for the new lines (their labels' own requests stop at them).
    m_ratesArea->updateGeometry();
    m_variablesArea->updateGeometry();
    const bool onChart = optimal && m_rows.size() == 2 && a.objectiveDegrees[0].defined && a.objectiveDegrees[1].defined;
    m_frontier->SetCurrent(onChart, onChart ? vadro::FrontierPoint{a.objectiveDegrees[0].value,
                                                                   a.objectiveDegrees[1].value}
                                            : vadro::FrontierPoint{});
    EnableControls();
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
    if (!m_reference || m_opening || m_solving)
        return;
    emit reportAdopted(Utf8(vadro::ComposeReferenceReport(m_problem, *m_result, m_point.levels)));
}
