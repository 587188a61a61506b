/*
 * Draws a horizontal bar chart on a scale from 0 to 1, with a zone either side for values outside
 * it, on the widget or into a PNG or SVG. Setters store the content and request a repaint; those
 * that can change sizes also refresh the geometry and the scroll bar. Positions come from a Layout
 * computed afresh by layoutFor, which the screen calls with the widget's height and the exports
 * with height 0, meaning every row at full height and no scrolling. One paint routine draws from
 * that Layout in both cases.
 */
#include "platform/BarChart.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

#include "platform/AtomicFile.h"

namespace vadro::platform {
namespace {

constexpr int kMargin = 10;
constexpr int kDefaultWidth = 640;
constexpr double kZoneShare = 0.1; // each out-of-scale zone, as a share of the plot's width
constexpr int kSymbolSize = 12;
constexpr int kMinimumPlotWidth = 320; // the plot with both zones, on the screen

const QColor kGroupColours[] = {QColor(47, 109, 181), QColor(46, 139, 87)};
const QColor kBelowColour(192, 57, 43);
const QColor kHighlightColour(255, 241, 184);
const QColor kReferenceColour(211, 84, 0);
const QColor kZoneColour(238, 238, 238);
const QColor kGridColour(210, 210, 210);
const QColor kMutedColour(185, 185, 185);

QFont BoldFont(QFont font)
{
    font.setBold(true);
    return font;
}

QString TickText(double value)
{
    return QString::number(value, 'g', 3);
}

// A filled triangle pointing left or right with its tip at (x, y).
void DrawArrow(QPainter& p, double x, double y, double half, bool pointsRight, const QColor& colour)
{
    // The base lies half behind the tip, so the triangle is half wide and twice half tall. The
    // save and restore around the fill keep antialiasing from spreading to the plain rectangles
    // drawn next.
    const double back = pointsRight ? x - half : x + half;
    QPainterPath path;
    path.moveTo(x, y);
    path.lineTo(back, y - half);
    path.lineTo(back, y + half);
    path.closeSubpath();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(path, colour.darker(140));
    p.restore();
}

void DrawDiamond(QPainter& p, QPointF centre, double half)
{
    QPainterPath path;
    path.moveTo(centre.x(), centre.y() - half);
    path.lineTo(centre.x() + half, centre.y());
    path.lineTo(centre.x(), centre.y() + half);
    path.lineTo(centre.x() - half, centre.y());
    path.closeSubpath();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(Qt::white);
    p.drawPath(path);
    p.restore();
}

} // namespace

// Geometry for one painting or one query, in logical pixels from the chart's top left corner. It
// is not kept between calls, so it cannot go stale when the content, size or scroll position
// changes.
struct BarChart::Layout {
    int width = 0;        // the whole chart's
    int contentWidth = 0; // left of the scroll bar, when there is one
    int titleTop = 0;
    int axisTop = 0;
    int rowsTop = 0;
    int rowHeight = 0;
    int viewHeight = 0; // the rows' area
    int rowsHeight = 0; // every row's
    int offset = 0;     // how far the rows are scrolled
    bool scrolls = false;
    int labelLeft = 0;
    int valueLeft = 0;
    double plotLeft = 0, plotRight = 0; // the plot with both zones
    double x0 = 0, x1 = 0;              // where the values 0 and 1 lie
    QList<QRect> legendItems; // one per legend entry: symbol and text
    QRect caption;
    int height = 0;

    double xOf(double value) const { return x0 + value * (x1 - x0); }
    // xOf(value), kept inside the plot; clipped tells whether it had to be.
    double clippedX(double value, bool& clipped) const
    {
        // Each zone is 0.1 of the plot and the scale the remaining 0.8, so the plot reaches from
        // about -0.125 to 1.125. A value of 1.2 is held at plotRight and reported as clipped.
        const double x = xOf(value);
        clipped = x < plotLeft || x > plotRight;
        return std::clamp(x, plotLeft, plotRight);
    }
    // Scrolled rows can start above rowsTop: with rowsTop 40, rowHeight 18 and offset 30, row 1
    // starts at 40 + 18 - 30 = 28 and only its lower part shows.
    int rowTop(int index) const { return rowsTop + index * rowHeight - offset; }
    int viewBottom() const { return rowsTop + viewHeight; }
};

BarChart::BarChart(QWidget* parent) : QWidget(parent)
{
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_scroll = new QScrollBar(Qt::Vertical, this);
    m_scroll->hide();
    // Every layout reads the offset from the scroll bar, so a repaint is all that scrolling needs.
    // The empty qOverload picks the update() without arguments.
    connect(m_scroll, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
}

// Needed after any change that layoutFor measures: the size hints, the row height and the need for
// a scroll bar may all differ. updateGeometry makes the parent's layout ask for the hints again.
void BarChart::contentsChanged()
{
    updateGeometry();
    placeScrollBar();
    update();
}

void BarChart::setTitle(const QString& title)
{
    m_title = title;
    contentsChanged();
}

void BarChart::setBars(const QList<ChartBar>& bars)
{
    m_bars = bars;
    contentsChanged();
}

void BarChart::setReference(bool shown, double value)
{
    m_hasReference = shown;
    m_reference = value;
    // The reference takes no room of its own, so the layout stands and a repaint is enough.
    update();
}

void BarChart::setLegend(const QList<LegendEntry>& legend)
{
    m_legend = legend;
    contentsChanged();
}

void BarChart::setCaption(const QString& caption)
{
    m_caption = caption;
    contentsChanged();
}

void BarChart::setMuted(bool muted)
{
    m_muted = muted;
    // Muting changes only colours, font weight and overlays. Label columns are measured in bold
    // whether or not a row is highlighted, so nothing moves.
    update();
}

// Computes the whole geometry for a given width. A positive height makes the rows shrink, then
// scroll, to fit it; a height of 0 gives the natural size. The order matters: the footer's height
// decides the room for rows, the rows decide whether a scroll bar narrows the columns, and the
// footer is placed last.
BarChart::Layout BarChart::layoutFor(int width, int height) const
{
    const QFontMetrics fm(font());
    const QFontMetrics bold(BoldFont(font()));
    Layout l;
    l.width = width;
    l.titleTop = kMargin;
    l.axisTop = l.titleTop + (m_title.isEmpty() ? 0 : bold.height() + 8);
    // Without rows there is no scale: the caption follows the title.
    l.rowsTop = l.axisTop + (m_bars.isEmpty() ? 0 : fm.height() + 4);

    // Rows from full height down to one line of bold text with a pixel
    // either side; below that they scroll.
    const int rows = int(m_bars.size());
    const int fullRow = fm.height() + 8;
    // Must not exceed fullRow, as the clamp below requires; that holds while bold text is at most
    // 6 pixels taller than regular text.
    const int minimumRow = std::max(fm.height(), bold.height()) + 2;
    l.rowHeight = fullRow;
    l.viewHeight = rows * fullRow;
    if (height > 0 && rows > 0) {
        // Laid out from top 0, the footer's returned bottom is its height. This pass only
        // measures; the call at the end puts the legend and caption in their real places.
        const int available = height - l.rowsTop - layOutFooter(l, 0);
        // With both fonts 16 pixels high, rows range from 18 to 24. Ten rows in 200 pixels get 20
        // each and fit; in 100 pixels they stay at 18, need 180 and scroll.
        l.rowHeight = std::clamp(available / rows, minimumRow, fullRow);
        l.viewHeight = rows * l.rowHeight;
        if (l.viewHeight > available) {
            l.scrolls = true;
            // At least one row stays visible even when the title and footer leave no room, where
            // available may be negative. The chart is then taller than the height asked for.
            l.viewHeight = std::max(available, minimumRow);
        }
    }
    l.rowsHeight = rows * l.rowHeight;
    l.contentWidth = width - (l.scrolls ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) : 0);
    // The scroll bar may still hold a value from a longer list or a smaller window, because
    // placeScrollBar asks for this layout before it sets the new range. Scrolling implies
    // rowsHeight is at least viewHeight, so the bounds are in order.
    if (l.scrolls)
        l.offset = std::clamp(m_scroll->value(), 0, l.rowsHeight - l.viewHeight);
    placeColumns(l);
    l.height = layOutFooter(l, l.viewBottom());
    return l;
}

// The legend flows in lines as wide as the chart, from top on; the caption
// follows it. Returns the bottom.
int BarChart::layOutFooter(Layout& l, int top) const
{
    const QFontMetrics fm(font());
    const QFontMetrics bold(BoldFont(font()));
    const int width = l.width;
    l.legendItems.clear();
    int x = kMargin;
    int y = top + 10;
    const int lineHeight = std::max(fm.height(), kSymbolSize) + 4;
    for (const LegendEntry& entry : m_legend) {
        const int itemWidth = kSymbolSize + 5 + fm.horizontalAdvance(entry.text);
        // The first test keeps an entry wider than the chart on the line it starts, instead of
        // leaving an empty line above it.
        if (x > kMargin && x + itemWidth > width - kMargin) {
            x = kMargin;
            y += lineHeight;
        }
        l.legendItems.append(QRect(x, y, itemWidth, lineHeight));
        x += itemWidth + 18;
    }
    const int legendBottom = m_legend.isEmpty() ? top : y + lineHeight;
    // The great height lets the caption wrap to as many lines as it needs; boundingRect then
    // returns the part really used. The width is kept at 1 or more for very narrow charts.
    const QRect captionArea(kMargin, legendBottom + 8, std::max(1, width - 2 * kMargin), 10000);
    l.caption = m_caption.isEmpty() ? QRect(kMargin, legendBottom, 0, 0)
                                    : bold.boundingRect(captionArea, Qt::TextWordWrap, m_caption);
    // QRect::bottom() is the last pixel row inside, hence the + 1. Without legend or caption the
    // result is just top + kMargin.
    return l.caption.bottom() + 1 + kMargin;
}

// The labels at the left, the values at the right and the plot with its
// zones between them, within the content width.
void BarChart::placeColumns(Layout& l) const
{
    const QFontMetrics fm(font());
    const QFontMetrics bold(BoldFont(font()));
    int labelWidth = 0;
    for (const ChartBar& bar : m_bars)
        labelWidth = std::max(labelWidth, bold.horizontalAdvance(bar.label));
    // A minimum width for the value column keeps the plot from shifting when short texts replace
    // longer ones.
    int valueWidth = fm.horizontalAdvance(QStringLiteral("-0.000000"));
    for (const ChartBar& bar : m_bars)
        valueWidth = std::max(valueWidth, fm.horizontalAdvance(bar.valueText));
    l.labelLeft = kMargin;
    l.plotLeft = kMargin + labelWidth + 12;
    l.valueLeft = l.contentWidth - kMargin - valueWidth;
    // The plot keeps at least 60 pixels, so in a very narrow chart it may run into the value
    // column. With a content width of 640, labels 100 and values 60 wide, it spans 122 to 558;
    // each zone takes 43.6, putting 0 at 165.6 and 1 at 514.4.
    l.plotRight = std::max(l.plotLeft + 60.0, l.valueLeft - 12.0);
    const double zone = kZoneShare * (l.plotRight - l.plotLeft);
    l.x0 = l.plotLeft + zone;
    l.x1 = l.plotRight - zone;
}

BarChart::Layout BarChart::screenLayout() const
{
    return layoutFor(width(), height());
}

// The result is not held inside the plot: values far outside 0 to 1 give positions over the
// labels, the values or beyond the widget.
double BarChart::xOf(double value) const
{
    return screenLayout().xOf(value);
}

// The rectangle follows the scroll position and is not cut to the visible area, so it can lie
// partly or wholly outside rowsViewport(). The index is not checked.
QRect BarChart::rowRect(int index) const
{
    const Layout l = screenLayout();
    return QRect(0, l.rowTop(index), l.contentWidth, l.rowHeight);
}

QRect BarChart::rowsViewport() const
{
    const Layout l = screenLayout();
    return QRect(0, l.rowsTop, l.contentWidth, l.viewHeight);
}

int BarChart::fullHeight(int width) const
{
    return layoutFor(width, 0).height;
}

QSize BarChart::sizeHint() const
{
    const QFontMetrics fm(font());
    const QFontMetrics bold(BoldFont(font()));
    int labelWidth = 0;
    int valueWidth = fm.horizontalAdvance(QStringLiteral("-0.000000"));
    for (const ChartBar& bar : m_bars) {
        labelWidth = std::max(labelWidth, bold.horizontalAdvance(bar.label));
        valueWidth = std::max(valueWidth, fm.horizontalAdvance(bar.valueText));
    }
    // The 24 is the two gaps of 12 beside the plot. Labels 300 and values 60 wide give 20 + 300 +
    // 60 + 24 + 320 = 724, which leaves the plot exactly its 320.
    const int width = std::max(kDefaultWidth, 2 * kMargin + labelWidth + valueWidth + 24 + kMinimumPlotWidth);
    return QSize(width, fullHeight(width));
}

QSize BarChart::minimumSizeHint() const
{
    const int width = sizeHint().width();
    const Layout full = layoutFor(width, 0);
    const int shownRows = std::min(int(m_bars.size()), 3);
    const QFontMetrics fm(font());
    const int minimumRow = std::max(fm.height(), QFontMetrics(BoldFont(font())).height()) + 2;
    // The full height with its rows swapped for at most three of the smallest: ten rows of 24
    // pixels with a minimum of 18 take off 240 and put back 54. Further rows are reached by
    // scrolling.
    return QSize(std::min(width, 2 * kMargin + kMinimumPlotWidth),
                 full.height - full.rowsHeight + shownRows * minimumRow);
}

void BarChart::placeScrollBar()
{
    const Layout l = screenLayout();
    m_scroll->setVisible(l.scrolls);
    // A hidden scroll bar keeps its old range and value, which does no harm because layoutFor
    // reads the value only when the rows scroll.
    if (!l.scrolls)
        return;
    m_scroll->setGeometry(l.contentWidth, l.rowsTop, width() - l.contentWidth, l.viewHeight);
    // The largest value brings the last row's bottom to the bottom of the visible area. If the
    // range moves the current value, valueChanged only requests a repaint, so this does not call
    // itself again.
    m_scroll->setRange(0, l.rowsHeight - l.viewHeight);
    m_scroll->setPageStep(l.viewHeight);
    m_scroll->setSingleStep(l.rowHeight);
}

void BarChart::resizeEvent(QResizeEvent*)
{
    placeScrollBar();
}

void BarChart::wheelEvent(QWheelEvent* event)
{
    if (m_scroll->isVisible())
        QCoreApplication::sendEvent(m_scroll, event);
    else
        event->ignore();
}

void BarChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, screenLayout());
}

void BarChart::paintChart(QPainter& painter, int width) const
{
    paint(painter, layoutFor(width, 0));
}

void BarChart::paint(QPainter& p, const Layout& l) const
{
    p.save();
    // An image or SVG painter does not start with the widget's font, yet the layout was measured
    // with it. The title, scale and legend rely on this font being current and put it back if they
    // change it.
    p.setFont(font());
    p.fillRect(QRect(0, 0, l.width, l.height), Qt::white);
    paintTitle(p, l);
    paintScale(p, l);
    paintRows(p, l);
    paintLegend(p, l);
    paintCaption(p, l);
    p.restore();
}

void BarChart::paintTitle(QPainter& p, const Layout& l) const
{
    if (!m_title.isEmpty()) {
        p.setFont(BoldFont(font()));
        p.setPen(Qt::black);
        p.drawText(QRect(kMargin, l.titleTop, l.width - 2 * kMargin, l.axisTop - l.titleTop),
                   Qt::AlignLeft | Qt::AlignTop, m_title);
        p.setFont(font());
    }
}

// The scale above the rows.
void BarChart::paintScale(QPainter& p, const Layout& l) const
{
    if (!m_bars.isEmpty()) {
        const QRectF axisRow(0, l.axisTop, 0, l.rowsTop - l.axisTop);
        p.setPen(Qt::black);
        // Each number is centred in a box 60 pixels wide around its grid line, so the outer ones
        // reach past the ends of the scale.
        for (double tick : {0.0, 0.25, 0.5, 0.75, 1.0})
            p.drawText(QRectF(l.xOf(tick) - 30, axisRow.top(), 60, axisRow.height()), Qt::AlignCenter,
                       TickText(tick));
        p.setPen(Qt::darkGray);
        p.drawText(QRectF(l.plotLeft, axisRow.top(), l.x0 - l.plotLeft, axisRow.height()), Qt::AlignCenter,
                   QStringLiteral("<0"));
        p.drawText(QRectF(l.x1, axisRow.top(), l.plotRight - l.x1, axisRow.height()), Qt::AlignCenter,
                   QStringLiteral(">1"));
    }
}

// The rows, clipped to their area (they may be scrolled).
void BarChart::paintRows(QPainter& p, const Layout& l) const
{
    p.save();
    // The clip cuts rows that are partly scrolled away; without it they would paint over the scale
    // above or the legend below.
    p.setClipRect(QRect(0, l.rowsTop, l.contentWidth, l.viewHeight));
    paintRowBackground(p, l);
    // The bar keeps 4 pixels above and below at full row height, less in
    // shrunken rows, but never less than 1.
    const double inset = std::clamp((l.rowHeight - QFontMetrics(font()).height()) / 2.0, 1.0, 4.0);
    paintBars(p, l, inset);
    paintMarkers(p, l, inset);
    paintReference(p, l);
    p.restore();
}

// Highlighted rows, the out-of-scale zones and the grid lie under the bars.
void BarChart::paintRowBackground(QPainter& p, const Layout& l) const
{
    const int width = l.contentWidth;
    const bool highlights = !m_muted;
    // Highlights go first, so the zones and grid lines painted next stay visible across them.
    for (int i = 0; i < m_bars.size(); ++i)
        if (highlights && m_bars[i].highlighted)
            p.fillRect(QRectF(kMargin / 2.0, l.rowTop(i), width - kMargin, l.rowHeight), kHighlightColour);
    const double top = l.rowsTop;
    const double bottom = l.viewBottom();
    p.fillRect(QRectF(l.plotLeft, top, l.x0 - l.plotLeft, bottom - top), kZoneColour);
    p.fillRect(QRectF(l.x1, top, l.plotRight - l.x1, bottom - top), kZoneColour);
    p.setPen(QPen(kGridColour, 1));
    for (double tick : {0.0, 0.25, 0.5, 0.75, 1.0})
        p.drawLine(QPointF(l.xOf(tick), top), QPointF(l.xOf(tick), bottom));

    // A rule where the rows change from one group to the other.
    p.setPen(QPen(Qt::darkGray, 1));
    // Only neighbours are compared, so the bars must arrive sorted by group; groups 0, 0, 1, 0
    // would get two rules.
    for (int i = 1; i < m_bars.size(); ++i)
        if (m_bars[i].group != m_bars[i - 1].group) {
            const double y = l.rowTop(i) + 0.5;
            p.drawLine(QPointF(kMargin / 2.0, y), QPointF(width - kMargin / 2.0, y));
        }
}

// Each row's label, value text and bar, the rows scrolled away skipped.
void BarChart::paintBars(QPainter& p, const Layout& l, double inset) const
{
    const int width = l.contentWidth;
    const bool highlights = !m_muted;
    const double top = l.rowsTop;
    const double bottom = l.viewBottom();
    for (int i = 0; i < m_bars.size(); ++i) {
        const ChartBar& bar = m_bars[i];
        const QRectF row(0, l.rowTop(i), width, l.rowHeight);
        if (row.bottom() < top || row.top() > bottom)
            continue;
        p.setFont(highlights && bar.highlighted ? BoldFont(font()) : font());
        p.setPen(Qt::black);
        p.drawText(QRectF(l.labelLeft, row.top(), l.plotLeft - l.labelLeft, row.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, bar.label);
        p.setFont(font());
        // Muting takes precedence, and the sign is looked at only for a defined value.
        p.setPen(m_muted ? Qt::darkGray : bar.defined && bar.value < 0 ? kBelowColour : Qt::black);
        p.drawText(QRectF(l.valueLeft, row.top(), width - kMargin - l.valueLeft, row.height()),
                   Qt::AlignRight | Qt::AlignVCenter, bar.valueText);
        // An undefined bar still shows its label and value text; only the bar itself is left out.
        if (!bar.defined)
            continue;
        const double barTop = row.top() + inset;
        const double height = row.height() - 2 * inset;
        const double middle = row.center().y();
        bool clipped = false;
        const double end = l.clippedX(bar.value, clipped);
        const QColor colour = m_muted ? kMutedColour : kGroupColours[bar.group == 1 ? 1 : 0];
        const QColor below = m_muted ? kMutedColour : kBelowColour;
        // A negative bar runs leftwards from 0 to its end. If it was cut at the plot's edge, an
        // arrow slightly taller than the bar points on to the left.
        if (bar.value < 0) {
            p.fillRect(QRectF(end, barTop, l.x0 - end, height), below);
            if (clipped)
                DrawArrow(p, end - 1, middle, height / 2 + 2, false, below);
        } else {
            // The solid part stops at 1 and the hatched part continues into the zone. On a scale
            // from 165.6 to 514.4, a value of 1.05 ends at 531.84, so about 17 pixels are hatched.
            // A value of 0 draws nothing.
            p.fillRect(QRectF(l.x0, barTop, std::min(end, l.x1) - l.x0, height), colour);
            if (end > l.x1) {
                const QRectF over(l.x1, barTop, end - l.x1, height);
                p.fillRect(over, colour.lighter(150));
                p.fillRect(over, QBrush(colour.darker(150), Qt::BDiagPattern));
            }
            if (clipped)
                DrawArrow(p, end + 1, middle, height / 2 + 2, true, colour);
        }
    }
}

// The second values, as diamonds over the bars.
void BarChart::paintMarkers(QPainter& p, const Layout& l, double inset) const
{
    // Markers do not depend on defined, so a row without a bar can still show one. A marker
    // outside the plot sits at its edge without an arrow, and muting drops all of them.
    for (int i = 0; i < m_bars.size() && !m_muted; ++i) {
        const ChartBar& bar = m_bars[i];
        if (!bar.hasMarker)
            continue;
        bool clipped = false;
        const double x = l.clippedX(bar.marker, clipped);
        DrawDiamond(p, QPointF(x, l.rowTop(i) + 0.5 * l.rowHeight), l.rowHeight / 2.0 - inset);
    }
}

// The reference value, a dashed line across every row.
void BarChart::paintReference(QPainter& p, const Layout& l) const
{
    if (m_hasReference && !m_muted) {
        bool clipped = false;
        // A reference outside the plot is drawn along its nearer edge. Painted last, the line lies
        // over bars and markers.
        const double x = l.clippedX(m_reference, clipped);
        p.setPen(QPen(kReferenceColour, 2, Qt::DashLine));
        p.drawLine(QPointF(x, l.rowsTop), QPointF(x, l.viewBottom()));
    }
}

// The legend: one symbol per entry, drawn as the chart draws it.
void BarChart::paintLegend(QPainter& p, const Layout& l) const
{
    // Symbols keep their normal colours even when the chart is muted. The rectangles come from
    // layOutFooter in the same order as the entries, and the second test guards against there
    // being fewer of them.
    for (int k = 0; k < m_legend.size() && k < l.legendItems.size(); ++k) {
        const QRect item = l.legendItems[k];
        const QRectF symbol(item.left(), item.center().y() - kSymbolSize / 2.0, kSymbolSize, kSymbolSize);
        switch (m_legend[k].symbol) {
        case LegendSymbol::Group0: p.fillRect(symbol, kGroupColours[0]); break;
        case LegendSymbol::Group1: p.fillRect(symbol, kGroupColours[1]); break;
        case LegendSymbol::Highlight:
            p.fillRect(symbol, kHighlightColour);
            p.setPen(kGridColour);
            p.drawRect(symbol);
            break;
        case LegendSymbol::Reference:
            p.setPen(QPen(kReferenceColour, 2, Qt::DashLine));
            p.drawLine(QPointF(symbol.center().x(), symbol.top()), QPointF(symbol.center().x(), symbol.bottom()));
            break;
        case LegendSymbol::Below: p.fillRect(symbol, kBelowColour); break;
        case LegendSymbol::Above:
            p.fillRect(symbol, kGroupColours[0].lighter(150));
            p.fillRect(symbol, QBrush(kGroupColours[0].darker(150), Qt::BDiagPattern));
            break;
        case LegendSymbol::Marker: DrawDiamond(p, symbol.center(), kSymbolSize / 2.0 - 1); break;
        case LegendSymbol::Muted: p.fillRect(symbol, kMutedColour); break;
        }
        // Some symbols change the pen, so it is set again before each text.
        p.setPen(Qt::black);
        p.drawText(QRect(item.left() + kSymbolSize + 5, item.top(), item.width() - kSymbolSize - 5, item.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, m_legend[k].text);
    }
}

void BarChart::paintCaption(QPainter& p, const Layout& l) const
{
    if (!m_caption.isEmpty()) {
        p.setPen(Qt::black);
        p.setFont(BoldFont(font()));
        // Font and wrap flag must match those layOutFooter measured with, or the lines would break
        // elsewhere and overrun the caption's rectangle.
        p.drawText(l.caption, Qt::TextWordWrap, m_caption);
    }
}

// Both exports are drawn in memory and written in one piece: a failed write
// leaves an older file whole.
bool BarChart::savePng(const QString& fileName, QString& why, qreal pixelRatio) const
{
    const int w = width() > 0 ? width() : kDefaultWidth;
    // The chart is laid out in logical pixels and the image holds pixelRatio times as many: 640 x
    // 300 at ratio 2 becomes 1280 x 600. The density set below grows alike, from 3780 to 7559 dots
    // per metre, so the physical size stays the same.
    const QSize size = (QSizeF(w, fullHeight(w)) * pixelRatio).toSize();
    QImage image(size, QImage::Format_ARGB32);
    image.setDevicePixelRatio(pixelRatio);
    constexpr double kDotsPerMetreAt96Dpi = 96 / 0.0254;
    image.setDotsPerMeterX(qRound(kDotsPerMetreAt96Dpi * pixelRatio));
    image.setDotsPerMeterY(qRound(kDotsPerMetreAt96Dpi * pixelRatio));
    // A new QImage has undefined pixels, and rounding the size can leave an edge that the chart's
    // own white background does not fully cover.
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is encoded.
        QPainter painter(&image);
        paintChart(painter, w);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        why = QStringLiteral("无法生成 PNG 图片");
        return false;
    }
    return WriteFileAtomically(fileName, bytes, why);
}

bool BarChart::saveSvg(const QString& fileName, QString& why) const
{
    const int w = width() > 0 ? width() : kDefaultWidth;
    const int h = fullHeight(w);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(w, h));
    generator.setViewBox(QRect(0, 0, w, h));
    // Using the widget's resolution keeps text at the size the layout was measured for.
    generator.setResolution(logicalDpiX());
    generator.setTitle(m_title);
    QPainter painter;
    if (!painter.begin(&generator)) {
        why = QStringLiteral("无法生成 SVG 图形");
        return false;
    }
    paintChart(painter, w);
    // The painter must end before bytes is used, since the generator completes the SVG document
    // only then.
    if (!painter.end()) {
        why = QStringLiteral("无法生成 SVG 图形");
        return false;
    }
    return WriteFileAtomically(fileName, bytes, why);
}

} // namespace vadro::platform
