// The chart on screen: a rubber band zooms in (left drag), the wheel zooms
// about the cursor, a middle or Shift+left drag and the arrow keys pan,
// ResetZoom goes back to the ranges the plot came with. A left click without
// a drag is a pick; the cursor's position is reported in the plot's units
// (on a logarithmic plot the value, not its log10).
// Zooming stops where an axis would become narrower than MinimumWidth
// (plot_request.h): ZoomLimited tells of a zoom that was refused.
#pragma once

#include <QChartView>
#include <QPoint>
#include <QPointF>

#include "plot/axis_range.h"

class QRubberBand;

namespace plot {

class ChartView : public QChartView {
    Q_OBJECT
public:
    explicit ChartView(QWidget* parent = nullptr);

    // Shows chart (taking it over) with its axes at ranges, which ResetZoom restores.
    void ShowChart(QChart* chart, const Ranges& ranges);
    void ResetZoom();
    void Zoom(double factor);  // > 1 zooms in, about the plot area's centre

signals:
    void CursorMoved(QPointF value, bool inside);
    void Clicked(QPointF value, QPoint pixel);
    void ViewChanged();
    void ZoomLimited();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void ZoomAbout(QPointF pixel, double factor);
    // Zooms to the part of the plot area in rect (pixels), unless an axis
    // would become too narrow.
    void ZoomTo(const QRectF& rect);

    Ranges home_{};
    QRubberBand* band_ = nullptr;
    QPoint pressAt_;
    QPoint panFrom_;
    bool panning_ = false;
    bool banding_ = false;
};

}  // namespace plot
