#pragma once
// CBackgroundSolve: a solve that a command starts, run on a worker thread
// while the program's windows repaint and move.
//
// The caller waits in Run as it waited for a synchronous solve, so that a
// command reads as before: solve, then show. Meanwhile the busy cursor shows
// at once, input to the program's windows is held back (a click on a menu
// is dropped, not replayed when the solve ends), and after kProgressDelay a
// modal progress window "正在求解…" names the step and offers 取消. 取消
// (or closing the progress window) stops the work at the engine's next
// poll; Run then returns false and the caller leaves everything as it was.
//
// The work runs with a SolveControl (solver/SolveControl.h) and must touch
// no widget and nothing the GUI thread reads meanwhile: it gets copies.
#include <QObject>
#include <QPointer>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>

#include "solver/SolveControl.h"

class QDialog;
class QLabel;
class QPushButton;
class QThreadPool;
class QWidget;

class CBackgroundSolve;

// Tells when a run starts and when its progress window appears: tests answer
// the progress window through these, as they answer message boxes.
class CSolveRunNotifier : public QObject {
    Q_OBJECT
signals:
    void started(CBackgroundSolve* run);
    void progressShown(CBackgroundSolve* run);
};

class CBackgroundSolve : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kProgressDelay{300};

    // Runs work on a worker; owner's window owns the progress window.
    // True when the work ran to its end; false when it was cancelled.
    // What the work throws (out of memory) is thrown again here.
    static bool Run(QWidget* owner, const std::function<void()>& work);

    // The pool every solve of the desktop program runs on: its threads
    // keep their engine storage between solves.
    static QThreadPool& Pool();

    // The run under way, or nullptr.
    static CBackgroundSolve* Current();
    static CSolveRunNotifier& Notifier();

    void Cancel();
    QDialog* ProgressWindow() const { return m_progress; }
    QPushButton* CancelButton() const { return m_cancelButton; }
    // The step the progress window names, e.g. "目标 2/5".
    QString StepText() const;

    // The words of a step, as the progress window shows them.
    static QString StepName(const vadro::SolveProgress& progress);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CBackgroundSolve(QWidget* owner);
    ~CBackgroundSolve() override;
    bool Exec(const std::function<void()>& work);
    void ShowProgressWindow();
    void ShowStep();
    bool InsideProgressWindow(QObject* object) const;

    QPointer<QWidget> m_owner;
    std::atomic<bool> m_cancel{false};
    mutable std::mutex m_stepMutex;
    vadro::SolveProgress m_step; // the last step the worker began
    bool m_stepKnown = false;
    QDialog* m_progress = nullptr;
    QLabel* m_stepLabel = nullptr;
    QPushButton* m_cancelButton = nullptr;
    CBackgroundSolve* m_outer = nullptr;
};
