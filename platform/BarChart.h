#pragma once
// A horizontal bar chart on a common 0-1 scale, drawn with QPainter: one row
// per value, a label at the left and the value as text at the right. A small
// zone left of 0 and right of 1 shows values outside the scale: a bar below 0
// is drawn in red into the left zone, a bar above 1 runs on hatched into the
// right zone; a bar longer than its zone ends in an arrow. Highlighted rows
// get a tinted background and a bold label; a reference value is a dashed
// line across every row, and a row may carry a second value as a diamond.
// The same painting serves the screen, PNG and SVG.
#include <QList>
#include <QString>
#include <QWidget>

class QPainter;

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
enum class LegendSymbol { Group0, Group1, Highlight, Reference, Below, Above, Marker };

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

    const QList<ChartBar>& bars() const { return m_bars; }
    const QString& caption() const { return m_caption; }

    // The x coordinate of value on the scale, and the rectangle of row index,
    // in this widget as it is now sized.
    double xOf(double value) const;
    QRect rowRect(int index) const;

    // The whole chart at the given width, on any paint device.
    void paintChart(QPainter& painter, int width) const;
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }
    QSize sizeHint() const override;

    // Writes the chart at its current width as a PNG picture or an SVG
    // drawing; false with why when the file cannot be written whole.
    bool savePng(const QString& fileName, QString& why) const;
    bool saveSvg(const QString& fileName, QString& why) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Layout;
    Layout layoutFor(int width) const;

    QString m_title;
    QList<ChartBar> m_bars;
    bool m_hasReference = false;
    double m_reference = 0.0;
    QList<LegendEntry> m_legend;
    QString m_caption;
};

} // namespace vadro::platform
