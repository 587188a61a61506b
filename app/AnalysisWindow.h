#pragma once
// CAnalysisWindow: the result analysis of the last solved problem, in a
// window of its own beside the report. One bar per objective and per
// constraint shows its satisfaction degree on a common 0-1 scale, with λ as
// a dashed line and the rows that hold λ back highlighted; below the chart
// the Pareto check's verdict, and for a dominated answer both points'
// objective and variable values side by side. The chart can be exported as
// a PNG picture or an SVG drawing. The window only draws what the analysis
// (analysis/ResultAnalysis) returns.
//
// It is a tool window of the main window: owned by it (the window manager
// keeps it above its owner and minimises it with it), closed by Escape, and
// as high as each new analysis asks.
#include <QWidget>

#include "input/ProblemRecord.h"
#include "analysis/MarginalValues.h"
#include "analysis/ResultAnalysis.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace vadro::platform {
class BarChart;
}

class CAnalysisWindow : public QWidget {
    Q_OBJECT
public:
    explicit CAnalysisWindow(QWidget* parent = nullptr);

    // Analyses result, the answer to problem, and shows it in place of what
    // the window showed before.
    // A window not yet shown is sized to its contents and placed.
    // The analysis solves LPs (the Pareto check, the marginal values, the
    // conflict search): it runs in the background and can be cancelled;
    // then the window is left as it was and the result is false.
    bool ShowAnalysis(const CProblemRecord& problem, const SolverResult& result);

    const vadro::ResultAnalysis& Analysis() const { return m_analysis; }
    vadro::platform::BarChart* Chart() const { return m_chart; }
    QTableWidget* Comparison() const { return m_comparison; }
    // One row per constraint: "边际值" (dλ/dB), dλ/dD and the range of B
    // (analysis/MarginalValues), and below it the sentence for the constraint
    // worth most; hidden without a combined optimum.
    QTableWidget* Marginal() const { return m_marginal; }
    QLabel* MarginalSentence() const { return m_marginalSentence; }
    // The conditioning note (analysis/Conditioning), below everything the
    // analysis shows; hidden when the answer hangs on no rounding.
    QLabel* ConditioningNote() const { return m_conditioningNote; }

public slots:
    void OnExportPng();
    void OnExportSvg();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FitToContents();
    void FitHeightToContents();
    void ShowChart(const CProblemRecord& problem);
    void ShowComparison(const CProblemRecord& problem, const SolverResult& result);
    void ShowMarginalValues(const vadro::MarginalValues& marginal);
    QString AskExportName(const QString& filter, const QString& suffix);
    void ReportWriteError(const QString& fileName, const QString& why);

    vadro::ResultAnalysis m_analysis;
    vadro::platform::BarChart* m_chart = nullptr;
    QTableWidget* m_comparison = nullptr;
    QTableWidget* m_marginal = nullptr;
    QLabel* m_marginalSentence = nullptr;
    QLabel* m_conditioningNote = nullptr;
    QPushButton* m_btnPng = nullptr;
    QPushButton* m_btnSvg = nullptr;
};
