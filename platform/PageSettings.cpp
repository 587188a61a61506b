/*
 * Carries the page layout between the printer and the settings, and derives the file name offered
 * for a PDF. Saving writes margins, paper and orientation as one group; restoring reads them back
 * on top of the printer's own layout. The "Margins" key stands for the whole group: without it,
 * kept paper and orientation are not looked at. The suggested name goes into the state that
 * PrintDialogs holds, so it has to be set before the print dialog opens.
 */
#include "platform/PageSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QSettings>

#include "platform/PrintDialogs.h"

namespace vadro::platform {
namespace {

const QString kLayoutGroup = QStringLiteral("Settings/PageLayout");

} // namespace

void RestorePageLayout(QPrinter& printer, QSettings& settings)
{
    // This is a copy; nothing reaches the printer until setPageLayout() at the end.
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    QMarginsF margins(kDefaultMarginMillimetres, kDefaultMarginMillimetres, kDefaultMarginMillimetres,
                      kDefaultMarginMillimetres);
    settings.beginGroup(kLayoutGroup);
    if (settings.contains(QStringLiteral("Margins"))) {
        const QStringList kept = settings.value(QStringLiteral("Margins")).toStringList();
        // A list of any other length leaves the 20 mm defaults, while the paper and orientation
        // below still apply.
        if (kept.size() == 4)
            margins = QMarginsF(kept[0].toDouble(), kept[1].toDouble(), kept[2].toDouble(), kept[3].toDouble());
        const QPageSize size(QPageSize::PageSizeId(settings.value(QStringLiteral("PageSize"), int(QPageSize::A4)).toInt()));
        // An id that gives no valid size keeps the printer's current paper.
        if (size.isValid())
            layout.setPageSize(size);
        layout.setOrientation(settings.value(QStringLiteral("Orientation")).toInt() == QPageLayout::Landscape
                                  ? QPageLayout::Landscape
                                  : QPageLayout::Portrait);
    }
    settings.endGroup();
    // Set after paper and orientation because Qt checks margins against the page they belong to.
    // The numbers count as millimetres through setUnits() above.
    layout.setMargins(margins);
    printer.setPageLayout(layout);
}

void SavePageLayout(const QPrinter& printer, QSettings& settings)
{
    const QPageLayout layout = printer.pageLayout();
    // Asked for in millimetres whatever unit the printer's layout uses, since restoring reads them
    // as such.
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    settings.beginGroup(kLayoutGroup);
    // Numbers as text with "." whatever the locale.
    settings.setValue(QStringLiteral("Margins"),
                      QStringList{QString::number(margins.left()), QString::number(margins.top()),
                                  QString::number(margins.right()), QString::number(margins.bottom())});
    settings.setValue(QStringLiteral("PageSize"), int(layout.pageSize().id()));
    settings.setValue(QStringLiteral("Orientation"), int(layout.orientation()));
    settings.endGroup();
}

QString SuggestedPdfFile(const QString& title, const QString& documentPath)
{
    if (documentPath.isEmpty())
        return QDir::home().filePath(title + QStringLiteral(".pdf"));
    const QFileInfo document(documentPath);
    // Only the last suffix is replaced: "report.v2.txt" gives "report.v2.pdf" in the same folder.
    // The title plays no part here.
    return document.dir().filePath(document.completeBaseName() + QStringLiteral(".pdf"));
}

void NameDocumentForPrinting(QPrinter& printer, const QString& title, const QString& documentPath)
{
    printer.setDocName(title);
    PrintDialogs::setSuggestedFile(SuggestedPdfFile(title, documentPath));
}

} // namespace vadro::platform
