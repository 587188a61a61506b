#include "platform/TextPrinter.h"

#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>

#include <vector>

namespace vadro::platform {
namespace {

// Where the lines of one paragraph go: one page index and top per line.
struct LinePlace {
    int page;
    qreal top;
};

class PageFlow {
public:
    explicit PageFlow(qreal pageHeight) : m_pageHeight(pageHeight) {}

    LinePlace place(qreal lineHeight)
    {
        if (m_top > 0 && m_top + lineHeight > m_pageHeight) {
            ++m_page;
            m_top = 0;
        }
        const LinePlace where{m_page, m_top};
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
    option.setTabStopDistance(8 * QFontMetricsF(font, device).horizontalAdvance(QLatin1Char(' ')));
    return option;
}

} // namespace

int PrintText(QPrinter* printer, const QString& text, const QFont& font)
{
    QPainter painter;
    if (!painter.begin(printer))
        return 0;
    const QFont printFont(font, printer);
    painter.setFont(printFont);
    const QRectF page = printer->pageLayout().paintRectPixels(printer->resolution());
    const QTextOption option = wrappingOption(printFont, printer);
    PageFlow flow(page.height());
    int paintedPage = 0;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, printFont, printer);
        layout.setTextOption(option);
        layout.beginLayout();
        std::vector<LinePlace> places;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(page.width());
            places.push_back(flow.place(line.height()));
            line.setPosition(QPointF(0, 0));
        }
        layout.endLayout();
        for (int i = 0; i < layout.lineCount(); ++i) {
            for (; paintedPage < places[i].page; ++paintedPage)
                printer->newPage();
            layout.lineAt(i).draw(&painter, QPointF(0, places[i].top));
        }
    }
    painter.end();
    return flow.pages();
}

} // namespace vadro::platform
