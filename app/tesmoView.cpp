#include "app/tesmoView.h"

#include <QPrinter>
#include <QSettings>

#include "platform/PrintDialogs.h"
#include "platform/Settings.h"
#include "platform/TextPrinter.h"

using vadro::platform::PrintDialogs;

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
    }
    pdf.setOutputFileName(fileName);
    return print(&pdf) > 0;
}

void CTesmoView::OnInputData()
{
    // The problem dialog and the solver are reached from here.
}

void CTesmoView::OnModifyData()
{
    // Revising the kept problem is reached from here.
}

void CTesmoView::OnFilePrint()
{
    if (m_printer && PrintDialogs::execPrintDialog(m_printer, window()))
        print(m_printer);
}

void CTesmoView::OnFilePrintPreview()
{
    if (!m_printer)
        return;
    QSettings settings(vadro::platform::kSettingsOrganisation, vadro::platform::kSettingsApplication);
    int pages = vadro::platform::ReadPreviewPages(settings);
    PrintDialogs::execPreview(m_printer, window(), [this](QPrinter* printer) { print(printer); }, pages);
    vadro::platform::WritePreviewPages(settings, pages);
}
