#include "plot/chart_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QRubberBand>
#include <QWheelEvent>
#include <cmath>

#include "plot/chart_factory.h"

namespace plot {
namespace {

constexpr int kClickSlop = 4;  // pixels a click may move and stay a click

}  // namespace

ChartView::ChartView(QWidget* parent) : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing);
    setRubberBand(QChartView::NoRubberBand);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    band_ = new QRubberBand(QRubberBand::Rectangle, viewport());
    band_->hide();
}

void ChartView::ShowChart(QChart* newChart, const Ranges& ranges) {
    QChart* old = chart();
    setChart(newChart);
    if (old != nullptr && old != newChart) delete old;
    home_ = ranges;
    emit ViewChanged();
}

void ChartView::ResetZoom() {
    if (chart() == nullptr) return;
    SetRanges(*chart(), home_);
    emit ViewChanged();
}

void ChartView::Zoom(double factor) {
    if (chart() == nullptr) return;
    ZoomAbout(chart()->plotArea().center(), factor);
}

void ChartView::ZoomAbout(QPointF pixel, double factor) {
    const QRectF area = chart()->plotArea();
    const QSizeF size = area.size() / factor;
    const QPointF f((pixel.x() - area.left()) / area.width(), (pixel.y() - area.top()) / area.height());
    const QRectF rect(pixel.x() - f.x() * size.width(), pixel.y() - f.y() * size.height(), size.width(), size.height());
    ZoomTo(rect);
}

void ChartView::ZoomTo(const QRectF& rect) {
    const Ranges now = CurrentRanges(*chart());
    const QRectF area = chart()->plotArea();
    // The axes' ranges after the zoom, by the same linear (or logarithmic)
    // mapping the chart applies.
    const auto part = [](const Range& r, double from, double to, bool log) {
        if (log) {
            const double a = std::log(r.min), b = std::log(r.max);
            return Range{std::exp(a + from * (b - a)), std::exp(a + to * (b - a))};
        }
        return Range{r.min + from * (r.max - r.min), r.min + to * (r.max - r.min)};
    };
    const bool logY = LogY(*chart());
    const Range x = part(now.x, (rect.left() - area.left()) / area.width(), (rect.right() - area.left()) / area.width(),
                         LogX(*chart()));
    const Range y = part(now.y, (area.bottom() - rect.bottom()) / area.height(),
                         (area.bottom() - rect.top()) / area.height(), logY);
    if (!WideEnough(x) || !WideEnough(y)) {
        emit ZoomLimited();
        return;
    }
    chart()->zoomIn(rect);
    emit ViewChanged();
}

void ChartView::mousePressEvent(QMouseEvent* event) {
    if (chart() == nullptr) return;
    pressAt_ = event->position().toPoint();
    if (event->button() == Qt::MiddleButton ||
        (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ShiftModifier))) {
        panning_ = true;
        panFrom_ = pressAt_;
        setCursor(Qt::ClosedHandCursor);
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton) {
        banding_ = true;
        band_->setGeometry(QRect(pressAt_, QSize()));
        event->accept();
        return;
    }
    if (event->button() == Qt::RightButton) {
        chart()->zoomOut();
        emit ViewChanged();
        event->accept();
    }
}

void ChartView::mouseMoveEvent(QMouseEvent* event) {
    if (chart() == nullptr) return;
    const QPoint at = event->position().toPoint();
    const QPointF value = FromChart(*chart(), chart()->mapToValue(at));
    emit CursorMoved(value, chart()->plotArea().contains(at));
    if (panning_) {
        const QPoint d = at - panFrom_;
        chart()->scroll(-d.x(), d.y());
        panFrom_ = at;
        emit ViewChanged();
    } else if (banding_) {
        band_->setGeometry(QRect(pressAt_, at).normalized());
        if ((at - pressAt_).manhattanLength() > kClickSlop) band_->show();
    }
    event->accept();
}

void ChartView::mouseReleaseEvent(QMouseEvent* event) {
    if (chart() == nullptr) return;
    const QPoint at = event->position().toPoint();
    if (panning_) {
        panning_ = false;
        unsetCursor();
    } else if (banding_ && event->button() == Qt::LeftButton) {
        banding_ = false;
        band_->hide();
        const QRect rect = QRect(pressAt_, at).normalized().intersected(chart()->plotArea().toAlignedRect());
        if ((at - pressAt_).manhattanLength() <= kClickSlop) {
            emit Clicked(FromChart(*chart(), chart()->mapToValue(at)), at);
        } else if (rect.width() > kClickSlop && rect.height() > kClickSlop) {
            ZoomTo(rect);
        }
    }
    event->accept();
}

void ChartView::wheelEvent(QWheelEvent* event) {
    if (chart() == nullptr) return;
    const double steps = event->angleDelta().y() / 120.0;
    if (steps != 0) ZoomAbout(event->position(), std::pow(1.25, steps));
    event->accept();
}

void ChartView::keyPressEvent(QKeyEvent* event) {
    if (chart() == nullptr) return;
    const QRectF area = chart()->plotArea();
    const double dx = area.width() / 10, dy = area.height() / 10;
    switch (event->key()) {
        case Qt::Key_Left: chart()->scroll(-dx, 0); break;
        case Qt::Key_Right: chart()->scroll(dx, 0); break;
        case Qt::Key_Up: chart()->scroll(0, dy); break;
        case Qt::Key_Down: chart()->scroll(0, -dy); break;
        default: QChartView::keyPressEvent(event); return;
    }
    emit ViewChanged();
    event->accept();
}

void ChartView::leaveEvent(QEvent* event) {
    emit CursorMoved(QPointF(), false);
    QChartView::leaveEvent(event);
}

}  // namespace plot
