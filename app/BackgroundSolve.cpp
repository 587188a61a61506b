#include "app/BackgroundSolve.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>

namespace {

CBackgroundSolve* g_current = nullptr;

// How often the progress window reads the worker's step.
constexpr std::chrono::milliseconds kStepPoll{50};

// Input the user aims at a window; a run holds it back from every window but
// its progress window.
bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// The progress window: closing it (its title bar, Escape) is 取消.
class ProgressDialog : public QDialog {
public:
    using QDialog::QDialog;
    std::function<void()> onCancel;

protected:
    void reject() override
    {
        if (onCancel)
            onCancel();
    }
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        reject();
    }
};

} // namespace

CBackgroundSolve::CBackgroundSolve(QWidget* owner) : m_owner(owner) {}

CBackgroundSolve::~CBackgroundSolve()
{
    delete m_progress;
}

QThreadPool& CBackgroundSolve::Pool()
{
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool(qApp);
        // A command's solve, the trade-off window's answer and its frontier
        // sweep may all run at once; each thread keeps its engine storage
        // while it lives.
        p->setMaxThreadCount(4);
        p->setExpiryTimeout(60000);
        return p;
    }();
    return *pool;
}

CBackgroundSolve* CBackgroundSolve::Current()
{
    return g_current;
}

CSolveRunNotifier& CBackgroundSolve::Notifier()
{
    static CSolveRunNotifier notifier;
    return notifier;
}

bool CBackgroundSolve::Run(QWidget* owner, const std::function<void()>& work)
{
    CBackgroundSolve run(owner);
    return run.Exec(work);
}

void CBackgroundSolve::Cancel()
{
    m_cancel.store(true);
    if (m_cancelButton)
        m_cancelButton->setEnabled(false);
    if (m_stepLabel)
        m_stepLabel->setText(QStringLiteral("正在取消…"));
}

QString CBackgroundSolve::StepName(const vadro::SolveProgress& progress)
{
    using vadro::SolveStep;
    switch (progress.step) {
    case SolveStep::Objective: return QStringLiteral("目标 %1/%2").arg(progress.index).arg(progress.count);
    case SolveStep::Relaxed: return QStringLiteral("松弛问题");
    case SolveStep::Combined: return QStringLiteral("综合问题");
    case SolveStep::Pareto: return QStringLiteral("帕累托检验");
    case SolveStep::Conflict: return QStringLiteral("冲突约束");
    case SolveStep::Marginal: return QStringLiteral("边际值");
    case SolveStep::Exact: return QStringLiteral("精确求解");
    case SolveStep::Frontier: return QStringLiteral("有效前沿 %1/%2").arg(progress.index).arg(progress.count);
    }
    return {};
}

QString CBackgroundSolve::StepText() const
{
    const std::lock_guard<std::mutex> lock(m_stepMutex);
    return m_stepKnown ? StepName(m_step) : QString();
}

bool CBackgroundSolve::Exec(const std::function<void()>& work)
{
    vadro::SolveControl control;
    control.cancel = &m_cancel;
    control.progress = [this](const vadro::SolveProgress& step) {
        const std::lock_guard<std::mutex> lock(m_stepMutex);
        m_step = step;
        m_stepKnown = true;
    };
    bool cancelled = false;
    std::exception_ptr failure;
    // The worker is waited for below, whatever happens, so it may use what
    // lives on this frame.
    QFutureWatcher<void> watcher;
    QEventLoop loop;
    connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(QtConcurrent::run(&Pool(), [&] {
        const vadro::SolveControlScope scope(control);
        try {
            work();
        } catch (const vadro::SolveCancelled&) {
            cancelled = true;
        } catch (...) {
            failure = std::current_exception();
        }
    }));

    m_outer = g_current;
    g_current = this;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    qApp->installEventFilter(this);
    QTimer later;
    later.setSingleShot(true);
    connect(&later, &QTimer::timeout, this, &CBackgroundSolve::ShowProgressWindow);
    later.start(kProgressDelay);
    QTimer steps;
    connect(&steps, &QTimer::timeout, this, &CBackgroundSolve::ShowStep);
    steps.start(kStepPoll);
    emit Notifier().started(this);
    // Should the work end before the loop turns, its finished signal still
    // comes through the loop's queue and ends it.
    if (!watcher.future().isFinished())
        loop.exec();
    watcher.waitForFinished();

    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
    g_current = m_outer;
    if (m_progress)
        m_progress->hide();
    if (failure)
        std::rethrow_exception(failure);
    // 取消 pressed after the last poll still means: nothing changes.
    return !cancelled && !m_cancel.load();
}

void CBackgroundSolve::ShowProgressWindow()
{
    QWidget* owner = m_owner ? m_owner->window() : nullptr;
    auto* dialog = new ProgressDialog(owner);
    dialog->onCancel = [this] { Cancel(); };
    m_progress = dialog;
    dialog->setWindowTitle(QStringLiteral("Vadro"));
    dialog->setWindowModality(Qt::ApplicationModal);
    auto* text = new QLabel(QStringLiteral("正在求解…"));
    m_stepLabel = new QLabel;
    m_stepLabel->setMinimumWidth(220);
    auto* bar = new QProgressBar;
    bar->setRange(0, 0); // moving: the window is alive, however long the step
    bar->setTextVisible(false);
    m_cancelButton = new QPushButton(QStringLiteral("取消"));
    m_cancelButton->setEnabled(!m_cancel.load());
    connect(m_cancelButton, &QPushButton::clicked, this, &CBackgroundSolve::Cancel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancelButton);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(text);
    layout->addWidget(m_stepLabel);
    layout->addWidget(bar);
    layout->addLayout(buttons);
    ShowStep();
    dialog->show();
    emit Notifier().progressShown(this);
}

void CBackgroundSolve::ShowStep()
{
    if (!m_stepLabel || m_cancel.load())
        return;
    const QString step = StepText();
    if (m_stepLabel->text() != step)
        m_stepLabel->setText(step);
}

bool CBackgroundSolve::InsideProgressWindow(QObject* object) const
{
    if (!m_progress)
        return false;
    if (auto* widget = qobject_cast<QWidget*>(object))
        return widget->window() == m_progress;
    if (auto* window = qobject_cast<QWindow*>(object))
        return window == m_progress->windowHandle();
    return false;
}

bool CBackgroundSolve::eventFilter(QObject* watched, QEvent* event)
{
    // Only the innermost run answers: an outer one's progress window waits.
    if (g_current != this)
        return false;
    if (IsUserInput(event->type()) && !InsideProgressWindow(watched))
        return true;
    // Closing the main window while it solves would pull the view away from
    // under the command: it waits until the solve ends or is cancelled.
    if (event->type() == QEvent::Close && event->spontaneous() && !InsideProgressWindow(watched) &&
        (qobject_cast<QWidget*>(watched) || qobject_cast<QWindow*>(watched))) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
