#include "app/tesmoView.h"

#include <QPrinter>
#include <QSettings>

#include "platform/PrintDialogs.h"
#include "platform/Settings.h"
#include "platform/TextPrinter.h"

using vadro::platform::PrintDialogs;

CTesmoView::CTesmoView(QWidget* parent) : EditView(parent) {}

void CTesmoView::SetReportText(const QString& text) { replaceText(text); }

int CTesmoView::print(QPrinter* printer) const
{
    return vadro::platform::PrintText(printer, text(), font());
}

bool CTesmoView::PrintToPdf(const QString& fileName) const
{
    QPrinter pdf(QPrinter::HighResolution);
    if (m_printer)
        pdf.setPageLayout(m_printer->pageLayout());
    pdf.setOutputFormat(QPrinter::PdfFormat);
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
