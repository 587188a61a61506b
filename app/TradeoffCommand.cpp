/*
 * Keeps a copy of the last solved problem and feeds it to one trade-off window, created on first
 * use and reused afterwards.
 */
#include "app/TradeoffCommand.h"

#include <QAction>

#include "app/TradeoffWindow.h"
#include "app/tesmoView.h"

CTradeoffCommand::CTradeoffCommand(QAction* action, CTesmoView* view)
    : QObject(view), m_action(action), m_view(view)
{
    m_action->setEnabled(false);
}

CTradeoffWindow* CTradeoffCommand::Window() const
{
    return m_window;
}

void CTradeoffCommand::OnProblemSolved(const CProblemRecord& problem, const SolverResult&)
{
    m_problem.CopyProblem(problem);
    m_solved = true;
    m_action->setEnabled(true);
    // A hidden window is left alone: OnInteractiveTradeoff hands it the kept problem when it is
    // next opened.
    if (m_window && m_window->isVisible())
        m_window->ShowProblem(m_problem);
}

void CTradeoffCommand::OnInteractiveTradeoff()
{
    if (!m_solved)
        return;
    // Connecting only on creation keeps one adopted report from being placed twice after
    // reopening.
    if (!m_window) {
        m_window = new CTradeoffWindow(m_view->window());
        connect(m_window, &CTradeoffWindow::reportAdopted, m_view, &CTesmoView::PlaceAdoptedReport);
    }
    m_window->ShowProblem(m_problem);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}
