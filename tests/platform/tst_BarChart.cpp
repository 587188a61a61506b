// The bar chart as it paints: bar ends where the values lie, the zones for
// values outside 0-1, highlighted rows, and rows that stay apart when there
// are many.
#include <QImage>

#include <QScrollBar>

#include <gtest/gtest.h>

#include <cmath>

#include "platform/BarChart.h"

using vadro::platform::BarChart;
using vadro::platform::ChartBar;

namespace {

ChartBar Bar(const char* label, double value, bool defined = true, bool highlighted = false)
{
    ChartBar bar;
    bar.label = QString::fromUtf8(label);
    bar.value = value;
    bar.defined = defined;
    bar.highlighted = highlighted;
    bar.valueText = defined ? QString::number(value, 'f', 6) : QStringLiteral("无定义");
    return bar;
}

class BarChartTest : public ::testing::Test {
protected:
    // Paints the chart at 600 pixels wide and keeps the picture.
    void paint(const QList<ChartBar>& bars)
    {
        m_chart.setBars(bars);
        m_chart.resize(600, m_chart.fullHeight(600));
        m_image = m_chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    QColor pixel(double x, int row) const
    {
        return m_image.pixelColor(int(std::floor(x)), m_chart.rowRect(row).center().y());
    }

    // The rightmost x of row's middle line, from value 0 on, that has the colour at value 0.
    int barEnd(int row) const
    {
        const int y = m_chart.rowRect(row).center().y();
        const int start = int(std::ceil(m_chart.xOf(0))) + 1;
        const QColor colour = m_image.pixelColor(start, y);
        int end = start;
        for (int x = start; x < m_image.width(); ++x)
            if (m_image.pixelColor(x, y) == colour)
                end = x;
        return end;
    }

    static bool IsRed(const QColor& c) { return c.red() > 150 && c.green() < 100 && c.blue() < 100; }
    static bool IsWhite(const QColor& c) { return c == QColor(Qt::white); }

    BarChart m_chart;
    QImage m_image;
};

TEST_F(BarChartTest, BarsEndWhereTheirValuesLie)
{
    paint({Bar("a", 0.25), Bar("b", 0.5), Bar("c", 7.0 / 9.0), Bar("d", 1.0)});
    for (int row = 0; row < 4; ++row) {
        const double expected = m_chart.xOf(m_chart.bars()[row].value);
        EXPECT_NEAR(barEnd(row), expected, 2.0) << "row " << row;
    }
    EXPECT_NEAR(m_chart.xOf(1) - m_chart.xOf(0), 2 * (m_chart.xOf(0.5) - m_chart.xOf(0)), 1e-9);
}

TEST_F(BarChartTest, ValuesOutsideTheScaleAreMarked)
{
    paint({Bar("above", 1.2), Bar("below", -0.1), Bar("far above", 5.0), Bar("undefined", 0.0, false)});
    const double unit = m_chart.xOf(1) - m_chart.xOf(0);
    // Above 1 the bar goes on, but not in its colour within the scale.
    const QColor inside = pixel(m_chart.xOf(0.5), 0);
    const QColor beyond = pixel(m_chart.xOf(1.1), 0);
    EXPECT_FALSE(IsWhite(beyond));
    EXPECT_NE(beyond, inside);
    // Below 0 the bar is red and lies left of 0.
    EXPECT_TRUE(IsRed(pixel(m_chart.xOf(-0.05), 1)));
    EXPECT_FALSE(IsRed(pixel(m_chart.xOf(0.05), 1)));
    // A bar beyond the zone reaches the zone's end and stops there.
    EXPECT_FALSE(IsWhite(pixel(m_chart.xOf(1.1), 2)));
    EXPECT_LT(barEnd(2), m_chart.xOf(1) + 0.3 * unit);
    // No bar for an undefined value: the row's plot is background only.
    EXPECT_NE(pixel(m_chart.xOf(0.1), 3), inside);
    EXPECT_NE(pixel(m_chart.xOf(0.9), 3), inside);
}

TEST_F(BarChartTest, HighlightedRowsAreTinted)
{
    paint({Bar("plain", 0.5), Bar("bound", 0.5, true, true)});
    const int labelX = 8;
    EXPECT_TRUE(IsWhite(pixel(labelX, 0)));
    const QColor tint = pixel(labelX, 1);
    EXPECT_FALSE(IsWhite(tint));
    EXPECT_GT(tint.red(), 200);
    EXPECT_GT(tint.green(), 200); // a light yellow, not a bar colour
}

TEST_F(BarChartTest, ManyRowsStayApartAndEveryOneIsPainted)
{
    QList<ChartBar> bars;
    for (int i = 0; i < 35; ++i)
        bars.append(Bar(i < 5 ? "目标5 (max)" : "约束30", (i % 10) / 9.0));
    paint(bars);
    const QFontMetrics fm(m_chart.font());
    for (int i = 0; i < 35; ++i) {
        EXPECT_GE(m_chart.rowRect(i).height(), fm.height()) << i;
        if (i > 0) {
            EXPECT_EQ(m_chart.rowRect(i).top(), m_chart.rowRect(i - 1).bottom() + 1) << i;
        }
        if (bars[i].value > 0.2) {
            EXPECT_NEAR(barEnd(i), m_chart.xOf(bars[i].value), 2.0) << i;
        }
    }
    EXPECT_LE(m_chart.rowRect(34).bottom(), m_image.height());
}

// Files may hold hundreds of constraints: in a window's height the rows
// scroll between the scale and the legend, and the last one can be reached.
TEST_F(BarChartTest, FiveHundredRowsScrollToTheLast)
{
    QList<ChartBar> bars;
    for (int i = 0; i < 505; ++i)
        bars.append(Bar(i < 5 ? "目标5 (max)" : "约束500", (i % 10) / 9.0));
    m_chart.setBars(bars);
    m_chart.setCaption(QStringLiteral("帕累托检验"));
    m_chart.resize(600, 700);
    m_chart.show();
    QScrollBar* scroll = m_chart.rowScrollBar();
    ASSERT_TRUE(scroll->isVisible());
    EXPECT_LE(m_chart.rowsViewport().bottom(), 700);
    scroll->setValue(scroll->maximum());
    const QRect rows = m_chart.rowsViewport();
    EXPECT_EQ(m_chart.rowRect(504).bottom(), rows.bottom());
    EXPECT_GE(m_chart.rowRect(504).top(), rows.top());
    m_chart.hide();
}

} // namespace
