#pragma once
// CTesmoView: the main window's text, an edit view whose text is the
// document. It prints and previews the text, and hosts the two planning
// commands.
#include "input/DlgMatrixInput.h"
#include "platform/EditView.h"
#include "solver/solve.h"

#include <functional>

class QPrinter;

class CTesmoView : public vadro::platform::EditView {
    Q_OBJECT
public:
    explicit CTesmoView(QWidget* parent = nullptr);

    // The printer that Print Setup configures and every print uses.
    void SetPrinter(QPrinter* printer) { m_printer = printer; }

    // Replaces the whole text (the report goes here); the document's
    // modified flag stays as it was.
    void SetReportText(const QString& text);

    // Places the report of a solved problem: one warning box "解可能有错!"
    // when any status is not 0, then the whole text replaced by the report.
    // The document is then modified: the report is the user's work until saved.
    void ShowReport(const CProblemRecord& problem, const CSolve& solve);

    // A report composed elsewhere (the trade-off window's adopted answer):
    // a new document like every report, after the question about unsaved
    // changes; false when the user cancelled that question.
    bool PlaceAdoptedReport(const QString& report);

    // A report opens as a new document (reportPlaced), so before a command
    // that ends in one begins, guard offers to save a text with unsaved
    // changes, as File New does; false (the user cancelled) cancels the
    // command before anything has changed.
    void SetReportGuard(std::function<bool()> guard) { m_reportGuard = std::move(guard); }

    // The kept problem: the last one accepted, revised in place by 修改数据.
    const CDlgMatrixInput& KeptProblem() const { return m_dlgLast; }
    bool HasInput() const { return m_bHasInput != 0; }
    // problem as if just accepted from the input dialog of 输入数据: kept,
    // weight-checked (the dialog again on a failure) and solved. False when
    // the solve was cancelled: the kept problem and the text are as before.
    bool AcceptProblem(const CProblemRecord& problem);

    // The one print path: paints the text on printer; returns the page count.
    int print(QPrinter* printer) const;
    // Writes the text as a PDF file, paginated as printing it would be.
    bool PrintToPdf(const QString& fileName) const;

signals:
    // A report has replaced the whole text: it is a new, untitled document.
    void reportPlaced();
    // A problem was solved and its report shown.
    void problemSolved(const CProblemRecord& problem, const SolverResult& result);

public slots:
    void OnInputData();
    void OnModifyData();
    void OnFilePrint();
    void OnFilePrintPreview();

private:
    // The kept problem as a command found it, put back when the command is cancelled.
    class KeptProblemSnapshot {
    public:
        explicit KeptProblemSnapshot(CTesmoView& view);
        void Restore();

    private:
        CTesmoView& m_view;
        CProblemRecord m_problem;
        int m_bHadInput;
        int m_bHadData;
    };

    bool AcceptInput(CDlgMatrixInput& dlg);
    // The whole text replaced by a report, which is then a new document.
    void PlaceReportText(const QString& report);
    // Whether the text may give way to a report (see SetReportGuard).
    bool MayReplaceText() const { return !m_reportGuard || m_reportGuard(); }
    // False when the solve was cancelled: nothing is shown or changed.
    bool SolveAndShowReport(const CProblemRecord& problem);
    // A value or problem the command refuses (warning icon), and a notice
    // that the command cannot go on as asked (information icon).
    void ShowRefusal(const QString& text);
    void ShowNotice(const QString& text);

    QPrinter* m_printer = nullptr;
    std::function<bool()> m_reportGuard;
    CDlgMatrixInput m_dlgLast;
    int m_bHasInput = 0; // 1 once a problem has been accepted; never reset
};
