/*
 * Breaks text into lines, assigns each line a page and a top, and then either paints the pages or
 * returns the lines as strings. Both public functions go through layOut() with a font made for the
 * printer, so their line breaks agree. The layout covers the whole text first; the page range and
 * the copies only decide which finished pages are painted, and how often.
 */
#include "platform/TextPrinter.h"

#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>

#include <memory>
#include <vector>

#include "platform/LineBreaks.h"

namespace vadro::platform {
namespace {

// Where one printed line goes: its paragraph's layout, its index there, page and top.
struct LinePlace {
    int paragraph;
    // Borrowed from PagedText::layouts, so a place must not outlive its PagedText.
    const QTextLayout* layout;
    int line;
    int page;
    qreal top;
};

// Hands out positions from top to bottom; lines must be passed in text order, as each call moves
// the position on.
class PageFlow {
public:
    explicit PageFlow(qreal pageHeight) : m_pageHeight(pageHeight) {}

    // The page index and top for a line of lineHeight.
    std::pair<int, qreal> place(qreal lineHeight)
    {
        // With a page height of 100 and lines of 40, the tops are 0 and 40, and the third line
        // starts page 1 at 0 because 80 + 40 exceeds 100. The test for m_top > 0 keeps a line
        // taller than the page from leaving an empty page before it.
        if (m_top > 0 && m_top + lineHeight > m_pageHeight) {
            ++m_page;
            m_top = 0;
        }
        const std::pair<int, qreal> where{m_page, m_top};
        m_top += lineHeight;
        return where;
    }
    int pages() const { return m_page + 1; }

private:
    qreal m_pageHeight;
    int m_page = 0;
    qreal m_top = 0;
};

QTextOption wrappingOption(const QFont& font, QPaintDevice* device)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Tab stops lie eight blanks apart, measured with the device's metrics so that they scale with
    // its resolution.
    option.setTabStopDistance(8 * QFontMetricsF(font, device).horizontalAdvance(QLatin1Char(' ')));
    return option;
}

// The text laid out in lines on pages of the printer's printable area.
struct PagedText {
    // Held by pointer so that each layout keeps its address when the vector grows or the struct is
    // moved; the places in lines point to them.
    std::vector<std::unique_ptr<QTextLayout>> layouts;
    std::vector<QString> paragraphs; // each layout's text as the document holds it
    std::vector<LinePlace> lines; // in page order
    int pages = 1;
};

PagedText layOut(QPrinter* printer, const QString& text, const QFont& font)
{
    PagedText paged;
    const QRectF page = printer->pageLayout().paintRectPixels(printer->resolution());
    const QTextOption option = wrappingOption(font, printer);
    PageFlow flow(page.height());
    // An empty text still splits into one empty paragraph, which gets one line and so one page.
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        // Equations wrap between their terms, name lists after a comma.
        auto layout = std::make_unique<QTextLayout>(WithLineBreakMarks(paragraph), font, printer);
        layout->setTextOption(option);
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(page.width());
            // Each line sits at the layout's origin, so the offset given when painting is its
            // whole position on the page.
            line.setPosition(QPointF(0, 0));
            const auto [pageIndex, top] = flow.place(line.height());
            // The layout is appended only after this loop, so the current size is already its
            // index.
            paged.lines.push_back({int(paged.layouts.size()), layout.get(), line.lineNumber(), pageIndex, top});
        }
        layout->endLayout();
        paged.layouts.push_back(std::move(layout));
        paged.paragraphs.push_back(paragraph);
    }
    paged.pages = flow.pages();
    return paged;
}

// The pages to print, 0-based and inclusive: the chosen range, or all of them.
std::pair<int, int> chosenPages(const QPrinter* printer, int pages)
{
    if (printer->printRange() != QPrinter::PageRange || printer->fromPage() <= 0)
        return {0, pages - 1};
    const int last = printer->toPage() > 0 ? printer->toPage() : pages;
    // Of 10 pages, a range from 3 to 12 gives {2, 9}; with no last page set, the range runs to the
    // end. A start beyond the text gives first > last, and the painting loops do nothing.
    return {printer->fromPage() - 1, std::min(last, pages) - 1};
}

void paintPage(QPainter& painter, const PagedText& paged, int page)
{
    for (const LinePlace& place : paged.lines)
        if (place.page == page)
            place.layout->lineAt(place.line).draw(&painter, QPointF(0, place.top));
}

} // namespace

QStringList PrintedLines(QPrinter* printer, const QString& text, const QFont& font)
{
    const PagedText paged = layOut(printer, text, QFont(font, printer));
    QStringList lines;
    for (const LinePlace& place : paged.lines) {
        const QTextLine line = place.layout->lineAt(place.line);
        const QString laidOut = place.layout->text();
        // The laid-out text carries break marks that the paragraph lacks, so both ends are
        // converted before cutting the line from the original.
        const int start = TextPosition(laidOut, line.textStart());
        const int end = TextPosition(laidOut, line.textStart() + line.textLength());
        lines.append(paged.paragraphs[size_t(place.paragraph)].mid(start, end - start));
    }
    return lines;
}

int PrintText(QPrinter* printer, const QString& text, const QFont& font)
{
    QPainter painter;
    if (!painter.begin(printer))
        return 0;
    const QFont printFont(font, printer);
    painter.setFont(printFont);
    const PagedText paged = layOut(printer, text, printFont);
    const auto [first, last] = chosenPages(printer, paged.pages);
    // A printer that makes the copies itself gets one; otherwise each is painted.
    const int copies = printer->supportsMultipleCopies() ? 1 : std::max(1, printer->copyCount());
    const bool collate = printer->collateCopies();
    bool firstSheet = true;
    const auto sheet = [&](int page) {
        // painter.begin() has already opened the first page, so a new one is asked for only before
        // later sheets.
        if (!firstSheet)
            printer->newPage();
        firstSheet = false;
        paintPage(painter, paged, page);
    };
    // Two copies of pages 1 and 2 come out as 1, 2, 1, 2 when collated and as 1, 1, 2, 2
    // otherwise.
    if (collate) {
        for (int copy = 0; copy < copies; ++copy)
            for (int page = first; page <= last; ++page)
                sheet(page);
    } else {
        for (int page = first; page <= last; ++page)
            for (int copy = 0; copy < copies; ++copy)
                sheet(page);
    }
    painter.end();
    return paged.pages;
}

} // namespace vadro::platform
