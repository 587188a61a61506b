#pragma once
// A horizontal bar chart on a common 0-1 scale, drawn with QPainter: one row
// per value, a label at the left and the value as text at the right. A small
// zone left of 0 and right of 1 shows values outside the scale: a bar below 0
// is drawn in red into the left zone, a bar above 1 runs on hatched into the
// right zone; a bar longer than its zone ends in an arrow. Highlighted rows
// get a tinted background and a bold label; a reference value is a dashed
// line across every row, and a row may carry a second value as a diamond.
// A muted chart draws every bar grey, without highlights or the reference:
// values shown for what they are worth, not as an answer.
// The same painting serves the screen, PNG and SVG. On the screen the title
// and the scale stay at the top and the legend and caption right below the
// rows, whatever the widget's height: the rows shrink down to a readable
// minimum height and, below that, scroll between them. Exports are always
// drawn whole, at the full row height.
#include <QList>
#include <QString>
#include <QWidget>

class QPainter;
class QScrollBar;

namespace vadro::platform {

struct ChartBar {
    QString label;
    int group = 0;        // 0 or 1: the bar's colour
    bool defined = true;  // false: no bar, only the text
    double value = 0.0;
    bool highlighted = false;
    bool hasMarker = false;
    double marker = 0.0;  // the diamond's value
    QString valueText;    // shown at the right
};

// What the legend explains, each with its own symbol.
enum class LegendSymbol { Group0, Group1, Highlight, Reference, Below, Above, Marker, Muted };

struct LegendEntry {
    LegendSymbol symbol;
    QString text;
};

class BarChart : public QWidget {
    Q_OBJECT
public:
    explicit BarChart(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setBars(const QList<ChartBar>& bars);
    void setReference(bool shown, double value = 0.0);
    void setLegend(const QList<LegendEntry>& legend);
    void setCaption(const QString& caption); // word-wrapped below the legend
    void setMuted(bool muted);

    const QString& title() const { return m_title; }
    const QList<ChartBar>& bars() const { return m_bars; }
    const QString& caption() const { return m_caption; }
    bool muted() const { return m_muted; }

    // The x coordinate of value on the scale, and the rectangle of row index,
    // in this widget as it is now sized and scrolled.
    double xOf(double value) const;
    QRect rowRect(int index) const;
    // Where the rows are shown; rows outside it are scrolled away.
    QRect rowsViewport() const;
    QScrollBar* rowScrollBar() const { return m_scroll; }

    // The whole chart at the given width with every row at full height, on
    // any paint device.
    void paintChart(QPainter& painter, int width) const;
    int fullHeight(int width) const;
    // Full height at a width that fits the labels; the minimum shows the
    // title, the scale, the legend and the caption with a few rows between.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Writes the chart at its current width as a PNG picture or an SVG
    // drawing; false with why when the file cannot be written whole. The
    // picture has pixelRatio pixels per point of the chart (2 on a screen at
    // scale 2, so that it is as sharp as the screen shows it) and says so in
    // its resolution, so that viewers show it at the chart's size.
    bool savePng(const QString& fileName, QString& why, qreal pixelRatio = 1.0) const;
    bool saveSvg(const QString& fileName, QString& why) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct Layout;
    // The layout at width; height 0 lays every row out at full height,
    // otherwise the rows fit into height as far as they can.
    Layout layoutFor(int width, int height) const;
    // The legend and caption below top, into layout; returns their bottom.
    int layOutFooter(Layout& layout, int top) const;
    void placeColumns(Layout& layout) const;
    Layout screenLayout() const;
    // The whole chart, in these steps from top to bottom.
    void paint(QPainter& painter, const Layout& layout) const;
    void paintTitle(QPainter& painter, const Layout& layout) const;
    void paintScale(QPainter& painter, const Layout& layout) const;
    void paintRows(QPainter& painter, const Layout& layout) const;
    void paintRowBackground(QPainter& painter, const Layout& layout) const;
    void paintBars(QPainter& painter, const Layout& layout, double inset) const;
    void paintMarkers(QPainter& painter, const Layout& layout, double inset) const;
    void paintReference(QPainter& painter, const Layout& layout) const;
    void paintLegend(QPainter& painter, const Layout& layout) const;
    void paintCaption(QPainter& painter, const Layout& layout) const;
    void contentsChanged();
    void placeScrollBar();

    QString m_title;
    QList<ChartBar> m_bars;
    bool m_hasReference = false;
    double m_reference = 0.0;
    QList<LegendEntry> m_legend;
    QString m_caption;
    bool m_muted = false;
    QScrollBar* m_scroll = nullptr;
};

} // namespace vadro::platform
