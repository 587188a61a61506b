#pragma once
// The printed page as the user last set it up, and the names a printout
// carries. Printers cut a few millimetres off every edge, so the margins
// start at 20 mm all round; 页面设置 changes them (and the paper and its
// orientation), and the choice is kept in the settings
// ("Settings/PageLayout") for the next run.
#include <QString>

class QPrinter;
class QSettings;

namespace vadro::platform {

inline constexpr double kDefaultMarginMillimetres = 20.0;

// The kept page layout, or the printer's paper with 20 mm margins.
void RestorePageLayout(QPrinter& printer, QSettings& settings);
void SavePageLayout(const QPrinter& printer, QSettings& settings);

// The document's name is the printout's name (the PDF's title, the print
// queue's job); a PDF is offered beside the document under its name, or in
// the home folder for a document that was never saved.
void NameDocumentForPrinting(QPrinter& printer, const QString& title, const QString& documentPath);
QString SuggestedPdfFile(const QString& title, const QString& documentPath);

} // namespace vadro::platform
