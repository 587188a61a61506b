#pragma once
// CTradeoffWindow "交互权衡": one slider (0-1, with a spin box) per objective
// for its reference level, starting at 1. Every change solves the
// reference-level problem at once (analysis/ReferenceLevels, analysis/Tradeoff)
// and shows λ, each objective's degree and value, the trade-off rates
// between the binding objectives, the Pareto verdict and x. With two
// objectives the efficient frontier is drawn with the answer on it; with
// more, the degrees as bars. "恢复" puts every level back to 1; "采用此解"
// hands the report of the answer shown (reportAdopted). The window only
// draws what the core returns.
//
// Every solve runs on a worker (CBackgroundSolve::Pool) with copies, so the
// window stays alive: it opens at once and shows "计算中…" while it solves
// the problem and sweeps the frontier; closing it abandons both. Slider and
// spin-box changes are coalesced: at most one answer is solved at a time,
// and when it ends the latest levels are solved next, the levels in between
// never; an answer is shown only for the levels the controls hold.
//
// It is a tool window of the main window, like 结果分析: owned by it, opened
// centred over it within the screen, closed by Escape. What does not fit
// scrolls: the rates, x and the bars each in their own place.
#include <QWidget>

#include <atomic>
#include <memory>
#include <vector>

#include "input/ProblemRecord.h"
#include "analysis/Tradeoff.h"

class CFrontierChart;
class QDoubleSpinBox;
class QCloseEvent;
class QLabel;
class QPushButton;
class QScrollArea;
class QSlider;

namespace vadro::platform {
class BarChart;
}

class CTradeoffWindow : public QWidget {
    Q_OBJECT
public:
    explicit CTradeoffWindow(QWidget* parent = nullptr);
    ~CTradeoffWindow() override;

    // Starts over on problem: every level 1, the frontier computed once.
    void ShowProblem(const CProblemRecord& problem);
    // Whether an answer or the frontier is still being computed.
    bool Busy() const { return m_opening || m_solving || m_sweeping; }
    // Answers solved since the window was made (the opening one included).
    int AnswersSolved() const { return m_answersSolved; }
    QLabel* StatusLabel() const { return m_status; }

    std::vector<double> Levels() const;
    const vadro::TradeoffPoint& Point() const { return m_point; }
    const SolverResult& Result() const { return *m_result; }
    QSlider* Slider(int objective) const { return m_rows.at(objective).slider; }
    QDoubleSpinBox* SpinBox(int objective) const { return m_rows.at(objective).spin; }
    QLabel* DegreeLabel(int objective) const { return m_rows.at(objective).degree; }
    QLabel* ValueLabel(int objective) const { return m_rows.at(objective).value; }
    QLabel* LambdaLabel() const { return m_lambda; }
    QLabel* RatesLabel() const { return m_rates; }
    QLabel* ParetoLabel() const { return m_pareto; }
    QLabel* VariablesLabel() const { return m_variables; }
    // The rates and x scroll in these when the window is too small for them.
    QScrollArea* RatesArea() const { return m_ratesArea; }
    QScrollArea* VariablesArea() const { return m_variablesArea; }
    CFrontierChart* Frontier() const { return m_frontier; }
    vadro::platform::BarChart* Bars() const { return m_bars; }

signals:
    // The report of the answer shown, with its reference levels.
    void reportAdopted(const QString& report);

public slots:
    void OnRestore();
    void OnAdopt();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct ObjectiveRow {
        QLabel* name = nullptr;
        QSlider* slider = nullptr;
        QDoubleSpinBox* spin = nullptr;
        QLabel* degree = nullptr;
        QLabel* value = nullptr;
    };

    void BuildObjectiveRows(int count);
    void OnSliderMoved(int objective, int position);
    void OnSpinChanged(int objective, double level);
    void Resolve();
    void StartAnswer(const std::vector<double>& levels);
    void StartSweep(std::shared_ptr<vadro::ReferenceLevelProblem> copy);
    void AbandonWork();
    void EnableControls();
    void ShowStatus();
    void ShowPoint();
    void ShowBars();

    CProblemRecord m_problem;
    // Used by one worker at a time: the one solving the answer.
    std::shared_ptr<vadro::ReferenceLevelProblem> m_reference;
    // Raised when the problem changes or the window closes: the workers of
    // this problem stop, and what they still deliver is dropped.
    std::shared_ptr<std::atomic<bool>> m_cancel;
    int m_generation = 0;
    bool m_opening = false;
    bool m_solving = false;
    bool m_sweeping = false;
    int m_answersSolved = 0;
    QLabel* m_status = nullptr;
    std::unique_ptr<SolverResult> m_result;
    vadro::TradeoffPoint m_point;
    std::vector<ObjectiveRow> m_rows;
    QWidget* m_rowsBox = nullptr;
    QLabel* m_lambda = nullptr;
    QLabel* m_rates = nullptr;
    QLabel* m_pareto = nullptr;
    QLabel* m_variables = nullptr;
    QScrollArea* m_ratesArea = nullptr;
    QScrollArea* m_variablesArea = nullptr;
    CFrontierChart* m_frontier = nullptr;
    vadro::platform::BarChart* m_bars = nullptr;
    QPushButton* m_btnRestore = nullptr;
    QPushButton* m_btnAdopt = nullptr;
};
