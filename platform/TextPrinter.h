#pragma once
// The one print path: lays plain text out on the printer's pages and paints
// it. Print, print preview and PDF export all come here, so the preview is
// paginated exactly as the printout. Lines wrap at the printable width, at
// blanks or else after a "+" or a "," (a report's equation wraps between its
// terms, its list of names after a comma: LineBreaks.h);
// a page ends before the first line that no longer fits. Nothing is added: no
// header, footer or page number.
#include <QString>
#include <QStringList>

class QFont;
class QPrinter;

namespace vadro::platform {

// Paints text on printer (an empty text gives one blank page): the page range
// chosen in the print dialog (all pages otherwise) and, where the printer
// does not make copies itself, each of the copies asked for, collated or not
// as chosen. Returns the number of pages of the whole text, or 0 when the
// printer could not be started.
int PrintText(QPrinter* printer, const QString& text, const QFont& font);

// The text of each line as PrintText lays it out on printer's pages, in order.
QStringList PrintedLines(QPrinter* printer, const QString& text, const QFont& font);

} // namespace vadro::platform
