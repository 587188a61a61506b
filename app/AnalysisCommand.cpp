#include "app/AnalysisCommand.h"

#include <QAction>

#include "app/AnalysisWindow.h"

CAnalysisCommand::CAnalysisCommand(QAction* action, QWidget* windowOwner)
    : QObject(windowOwner), m_action(action), m_windowOwner(windowOwner)
{
    m_action->setEnabled(false);
}

CAnalysisCommand::~CAnalysisCommand() = default;

CAnalysisWindow* CAnalysisCommand::Window() const
{
    return m_window;
}

void CAnalysisCommand::OnProblemSolved(const CProblemRecord& problem, const SolverResult& result)
{
    m_problem.CopyProblem(problem);
    if (!m_result)
        m_result = std::make_unique<SolverResult>();
    *m_result = result;
    m_action->setEnabled(true);
    // An analysis cancelled here would leave the window on the problem
    // before: it closes instead, and 结果分析 opens it on this one.
    if (m_window && m_window->isVisible() && !m_window->ShowAnalysis(m_problem, *m_result))
        m_window->close();
}

void CAnalysisCommand::OnResultAnalysis()
{
    if (!m_result)
        return;
    if (!m_window)
        m_window = new CAnalysisWindow(m_windowOwner);
    if (!m_window->ShowAnalysis(m_problem, *m_result))
        return;
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}
