#pragma once
// The efficient frontier of a two-objective problem in degree space: mu_1
// across, mu_2 up, both on 0-1 (widened to hold every point), the frontier
// as a line through its points and the current answer as a dot on it.
#include <QWidget>

#include <vector>

#include "analysis/Tradeoff.h"

class CFrontierChart : public QWidget {
    Q_OBJECT
public:
    explicit CFrontierChart(QWidget* parent = nullptr);

    void SetFrontier(std::vector<vadro::FrontierPoint> frontier);
    void SetCurrent(bool shown, vadro::FrontierPoint current = {});

    const std::vector<vadro::FrontierPoint>& Frontier() const { return m_frontier; }
    bool HasCurrent() const { return m_hasCurrent; }
    vadro::FrontierPoint Current() const { return m_current; }
    // Where a point of degree space is drawn.
    QPointF PositionOf(vadro::FrontierPoint point) const;

    QSize sizeHint() const override { return {320, 260}; }
    QSize minimumSizeHint() const override { return {200, 160}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF PlotArea() const;

    std::vector<vadro::FrontierPoint> m_frontier;
    bool m_hasCurrent = false;
    vadro::FrontierPoint m_current;
    double m_low = 0.0;  // the scale, both axes alike
    double m_high = 1.0;
};
