#pragma once
// The command "交互权衡": enabled from the first solve on, it opens the
// trade-off window on the last solved problem, keeps an open window following
// every new solve, and places an adopted answer's report in the view.
#include <QObject>
#include <QPointer>

#include "input/ProblemRecord.h"
#include "solver/solve.h"

class CTradeoffWindow;
class CTesmoView;
class QAction;

class CTradeoffCommand : public QObject {
    Q_OBJECT
public:
    // action is the menu command, disabled until the first solve; the
    // window is made on first use as a tool window of view's window.
    CTradeoffCommand(QAction* action, CTesmoView* view);

    CTradeoffWindow* Window() const;

public slots:
    void OnProblemSolved(const CProblemRecord& problem, const SolverResult& result);
    void OnInteractiveTradeoff();

private:
    QAction* m_action;
    CTesmoView* m_view;
    CProblemRecord m_problem;
    bool m_solved = false;
    QPointer<CTradeoffWindow> m_window;
};
