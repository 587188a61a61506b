#include "app/tesmoView.h"

#include <QPrinter>
#include <QSettings>

#include <memory>

#include "app/BackgroundSolve.h"
#include "report/report.h"
#include "input/WeightCheck.h"
#include "platform/MessageBox.h"
#include "platform/PrintDialogs.h"
#include "platform/Settings.h"
#include "platform/TextPrinter.h"
#include "solver/solve.h"

using vadro::platform::MessageBox;
using vadro::platform::PrintDialogs;

namespace {

const QString kCaption = QStringLiteral("Vadro");

// A problem read from a file may be larger than the input dialog shows.
const QString kBeyondDialog =
    QStringLiteral("此问题超出输入对话框的范围(最多5个目标、30个变量、30个约束), 请编辑问题文件后重新打开。");

} // namespace

CTesmoView::CTesmoView(QWidget* parent) : EditView(parent)
{
    // The program takes no dropped files or text.
    setAcceptDrops(false);
    viewport()->setAcceptDrops(false);
}

void CTesmoView::SetReportText(const QString& text) { replaceText(text); }

int CTesmoView::print(QPrinter* printer) const
{
    // A font sized in pixels would shrink on a fine printer: print in points.
    QFont printFont = font();
    if (printFont.pointSizeF() <= 0)
        printFont.setPointSizeF(printFont.pixelSize() * 72.0 / logicalDpiY());
    return vadro::platform::PrintText(printer, text(), printFont);
}

bool CTesmoView::PrintToPdf(const QString& fileName) const
{
    // The configured printer's page and resolution, so the pages break where a printout's would.
    QPrinter pdf;
    pdf.setOutputFormat(QPrinter::PdfFormat);
    if (m_printer) {
        pdf.setPageLayout(m_printer->pageLayout());
        pdf.setResolution(m_printer->resolution());
        pdf.setDocName(m_printer->docName());
    }
    pdf.setOutputFileName(fileName);
    return print(&pdf) > 0;
}

// A new problem.
void CTesmoView::OnInputData()
{
    if (!MayReplaceText())
        return;
    CDlgMatrixInput dlg;
    dlg.m_bHasData = 0;
    if (dlg.DoModal() == vadro::platform::IDOK)
        AcceptInput(dlg);
}

bool CTesmoView::AcceptProblem(const CProblemRecord& problem)
{
    if (!MayReplaceText())
        return false;
    CDlgMatrixInput dlg;
    dlg.CopyProblem(problem);
    return AcceptInput(dlg);
}

// The accepted problem is kept before the weight check, so 修改数据 reopens
// it even when its weights were refused. Cancelling the dialog that then
// comes back gives back the problem kept before the command, not the refused
// one; so does cancelling the solve.
bool CTesmoView::AcceptInput(CDlgMatrixInput& dlg)
{
    KeptProblemSnapshot before(*this);
    for (;;) {
        m_bHasInput = 1;
        dlg.m_bHasData = 1;
        m_dlgLast.CopyProblem(dlg);
        if (dlg.m_nMode == 1 && !WeightsSumToOne(dlg)) {
            ShowRefusal(QStringLiteral("权值之和不等于1."));
            if (!dlg.FitsInputDialog()) {
                ShowNotice(kBeyondDialog);
                return true;
            }
            // The same problem again, in the default combination.
            if (dlg.DoModal() != vadro::platform::IDOK) {
                before.Restore();
                return true;
            }
            continue;
        }
        if (SolveAndShowReport(dlg))
            return true;
        before.Restore();
        return false;
    }
}

// The kept problem itself is revised in the dialog. Cancel, however many
// times the dialog came back after refused weights, leaves it as it was
// when the command started.
void CTesmoView::OnModifyData()
{
    m_dlgLast.m_bHasData = 1;
    if (!m_bHasInput) {
        ShowNotice(QStringLiteral("请先输入数据!"));
        return;
    }
    // The problem stays kept as it is: it can still be saved, solved from
    // its file again or analysed.
    if (!m_dlgLast.FitsInputDialog()) {
        ShowNotice(kBeyondDialog);
        return;
    }
    if (!MayReplaceText())
        return;
    KeptProblemSnapshot before(*this);
    for (;;) {
        if (m_dlgLast.DoModal() != vadro::platform::IDOK) {
            before.Restore();
            return;
        }
        if (m_dlgLast.m_nMode == 1 && !WeightsSumToOne(m_dlgLast)) {
            ShowRefusal(QStringLiteral("权值之和不等于1."));
            continue;
        }
        if (!SolveAndShowReport(m_dlgLast))
            before.Restore();
        return;
    }
}

CTesmoView::KeptProblemSnapshot::KeptProblemSnapshot(CTesmoView& view)
    : m_view(view), m_bHadInput(view.m_bHasInput), m_bHadData(view.m_dlgLast.m_bHasData)
{
    m_problem.CopyProblem(view.m_dlgLast);
}

void CTesmoView::KeptProblemSnapshot::Restore()
{
    m_view.m_dlgLast.CopyProblem(m_problem);
    m_view.m_dlgLast.m_bHasData = m_bHadData;
    m_view.m_bHasInput = m_bHadInput;
}

bool CTesmoView::SolveAndShowReport(const CProblemRecord& problem)
{
    // The dialog's ranges and the problem-file reader keep every accepted
    // problem within the solver's capacities; this guards the arrays should
    // that ever change.
    const char* why = nullptr;
    if (!CSolve::FitsCapacity(problem, &why)) {
        ShowRefusal(QString::fromUtf8(why ? why : "The problem does not fit the solver."));
        return true;
    }
    // The worker solves its own copy: the dialog and the kept problem stay
    // the GUI thread's. Some 100 KB of fixed-size records: on the heap.
    CProblemRecord copy;
    copy.CopyProblem(problem);
    std::unique_ptr<CSolve> solve;
    if (!CBackgroundSolve::Run(this, [&copy, &solve] { solve = std::make_unique<CSolve>(copy); }))
        return false;
    ShowReport(problem, *solve);
    emit problemSolved(problem, solve->m_result);
    return true;
}

void CTesmoView::ShowReport(const CProblemRecord& problem, const CSolve& solve)
{
    const std::string report = vadro::ComposeReport(problem, solve.m_result);
    // The box comes while the window still shows the text from before.
    if (vadro::ReportNeedsWarning(solve))
        MessageBox::show(this, QStringLiteral("解可能有错!"), kCaption, MessageBox::Icon::Warning,
                         MessageBox::Buttons::Ok);
    PlaceReportText(QString::fromUtf8(report.data(), qsizetype(report.size())));
}

bool CTesmoView::PlaceAdoptedReport(const QString& report)
{
    if (!MayReplaceText())
        return false;
    PlaceReportText(report);
    return true;
}

void CTesmoView::PlaceReportText(const QString& report)
{
    SetReportText(report);
    document()->setModified(true);
    emit reportPlaced();
}

void CTesmoView::ShowRefusal(const QString& text)
{
    MessageBox::show(this, text, kCaption, MessageBox::Icon::Warning, MessageBox::Buttons::Ok);
}

void CTesmoView::ShowNotice(const QString& text)
{
    MessageBox::show(this, text, kCaption, MessageBox::Icon::Information, MessageBox::Buttons::Ok);
}

void CTesmoView::OnFilePrint()
{
    if (!m_printer || !PrintDialogs::execPrintDialog(m_printer, window()))
        return;
    if (print(m_printer) == 0)
        MessageBox::show(window(),
                         QStringLiteral("打印失败：无法开始在“%1”上打印。").arg(m_printer->printerName()),
                         kCaption, MessageBox::Icon::Warning);
}

void CTesmoView::OnFilePrintPreview()
{
    if (!m_printer)
        return;
    QSettings settings(vadro::platform::kSettingsOrganisation, vadro::platform::kSettingsApplication);
    int pages = vadro::platform::ReadPreviewPages(settings);
    // The preview shows the whole text once, whatever the last print chose.
    const QPrinter::PrintRange range = m_printer->printRange();
    const int copies = m_printer->copyCount();
    m_printer->setPrintRange(QPrinter::AllPages);
    m_printer->setCopyCount(1);
    PrintDialogs::execPreview(m_printer, window(), [this](QPrinter* printer) { print(printer); }, pages);
    m_printer->setPrintRange(range);
    m_printer->setCopyCount(copies);
    vadro::platform::WritePreviewPages(settings, pages);
}
