#pragma once
// The command "结果分析": it keeps a copy of the last solved problem and its
// answer, is enabled from the first solve on, opens the analysis window and
// keeps an open window following every new solve.
#include <QObject>
#include <QPointer>

#include <memory>

#include "input/ProblemRecord.h"
#include "solver/solve.h"

class CAnalysisWindow;
class QAction;
class QWidget;

class CAnalysisCommand : public QObject {
    Q_OBJECT
public:
    // action is the menu command, disabled until the first solve; the window
    // is made on first use as a top-level window owned by windowOwner.
    CAnalysisCommand(QAction* action, QWidget* windowOwner);
    ~CAnalysisCommand() override;

    CAnalysisWindow* Window() const;

public slots:
    void OnProblemSolved(const CProblemRecord& problem, const SolverResult& result);
    void OnResultAnalysis();

private:
    QAction* m_action;
    QWidget* m_windowOwner;
    CProblemRecord m_problem;
    std::unique_ptr<SolverResult> m_result; // about 10 KB: on the heap
    QPointer<CAnalysisWindow> m_window;
};
