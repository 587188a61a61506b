/*
 * Draws the frontier line, the current point, and the frame and labels around them, all through
 * one mapping from degree space to widget pixels. SetFrontier fixes the scale from its points, and
 * PositionOf combines that scale with PlotArea at the widget's present size, so a resize needs no
 * recalculation. The setters only store data and request a repaint.
 */
#include "app/FrontierChart.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

CFrontierChart::CFrontierChart(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void CFrontierChart::SetFrontier(std::vector<vadro::FrontierPoint> frontier)
{
    m_frontier = std::move(frontier);
    // The range starts again at 0-1 for each frontier and only widens, so the span PositionOf
    // divides by is at least 1, even with no points.
    m_low = 0.0;
    m_high = 1.0;
    // Degrees may leave 0-1 (lambda is not bounded by 1): the scale follows.
    for (const vadro::FrontierPoint& p : m_frontier) {
        m_low = std::min({m_low, p.mu1, p.mu2});
        m_high = std::max({m_high, p.mu1, p.mu2});
    }
    update();
}

void CFrontierChart::SetCurrent(bool shown, vadro::FrontierPoint current)
{
    m_hasCurrent = shown;
    m_current = current;
    update();
}

QRectF CFrontierChart::PlotArea() const
{
    // Two text lines are kept free below the plot: the first for the scale's numbers, the second
    // for the axis title.
    const int margin = fontMetrics().height() * 2;
    return QRectF(rect()).adjusted(margin + 8, 8, -12, -margin);
}

QPointF CFrontierChart::PositionOf(vadro::FrontierPoint point) const
{
    const QRectF area = PlotArea();
    const double span = m_high - m_low;
    // On a scale of 0 to 1.25, a mu1 of 0.5 lies 40% of the way across. The second term is
    // subtracted because widget y grows downwards.
    return {area.left() + (point.mu1 - m_low) / span * area.width(),
            area.bottom() - (point.mu2 - m_low) / span * area.height()};
}

void CFrontierChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = PlotArea();
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(area);
    painter.setPen(palette().color(QPalette::Text));
    const QFontMetrics metrics = fontMetrics();
    for (double tick : {m_low, m_high}) {
        const QString text = QString::number(tick, 'f', 1);
        const QPointF x = PositionOf({tick, m_low});
        painter.drawText(QPointF(x.x() - metrics.horizontalAdvance(text) / 2.0, area.bottom() + metrics.ascent() + 2),
                         text);
        const QPointF y = PositionOf({m_low, tick});
        painter.drawText(QPointF(area.left() - metrics.horizontalAdvance(text) - 4, y.y() + metrics.ascent() / 2.0),
                         text);
    }
    painter.drawText(QRectF(area.left(), area.bottom() + metrics.height(), area.width(), metrics.height()),
                     Qt::AlignCenter, QStringLiteral("μ1 (目标1的满意度)"));
    painter.save();
    // The origin moves to the middle of the left edge before turning, so the title's rectangle,
    // centred on it, runs upwards along the axis.
    painter.translate(metrics.height() / 2.0, area.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-area.height() / 2, -metrics.height() / 2.0, area.height(), metrics.height()),
                     Qt::AlignCenter, QStringLiteral("μ2 (目标2的满意度)"));
    painter.restore();

    if (!m_frontier.empty()) {
        QPainterPath path(PositionOf(m_frontier.front()));
        for (const vadro::FrontierPoint& p : m_frontier)
            path.lineTo(PositionOf(p));
        // No brush is set until the dot is drawn, so the path is stroked and not filled.
        painter.setPen(QPen(QColor(0x2b, 0x6c, 0xb0), 2));
        painter.drawPath(path);
    }
    if (m_hasCurrent) {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(QColor(0xd9, 0x53, 0x4f));
        painter.drawEllipse(PositionOf(m_current), 5, 5);
    }
}
