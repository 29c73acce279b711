#include "legend_item.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace plot {

QPen PenFor(Style style, const QColor& colour, double unit) {
    QPen pen(colour);
    const bool thin = style == Style::TieLine || style == Style::File;
    pen.setWidthF((thin ? 1.2 : 2.0) * unit);
    switch (style) {
        case Style::Metastable:
        case Style::Spinodal: pen.setStyle(Qt::DashLine); break;
        case Style::Unstable: pen.setStyle(Qt::DotLine); break;
        case Style::TieLine: pen.setStyle(Qt::DashDotLine); break;
        default: pen.setStyle(Qt::SolidLine); break;
    }
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void DrawMarker(QPainter& painter, Marker shape, QPointF c, double size, const QColor& colour, bool hollow,
                const QColor& border, double borderWidth) {
    painter.save();
    QPen pen(hollow ? colour : border);
    pen.setWidthF(hollow ? std::max(borderWidth, size / 7) : borderWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(hollow ? QBrush(Qt::NoBrush) : QBrush(colour));
    const double r = size / 2;
    QPainterPath path;
    const auto polygon = [&](int corners, double startDeg, double inner) {
        QPolygonF poly;
        const int n = inner > 0 ? 2 * corners : corners;
        for (int i = 0; i < n; ++i) {
            const double a = qDegreesToRadians(startDeg + 360.0 * i / n);
            const double rr = (inner > 0 && i % 2 == 1) ? r * inner : r;
            poly << QPointF(c.x() + rr * std::cos(a), c.y() - rr * std::sin(a));
        }
        path.addPolygon(poly);
        path.closeSubpath();
    };
    switch (shape) {
        case Marker::Circle: path.addEllipse(c, r, r); break;
        case Marker::Square: path.addRect(QRectF(c.x() - r * 0.85, c.y() - r * 0.85, r * 1.7, r * 1.7)); break;
        case Marker::Triangle: polygon(3, 90, 0); break;
        case Marker::Diamond: polygon(4, 90, 0); break;
        case Marker::Star: polygon(5, 90, 0.45); break;
        case Marker::Pentagon: polygon(5, 90, 0); break;
    }
    painter.drawPath(path);
    painter.restore();
}

LegendItem::LegendItem(std::vector<LegendLine> lines, const ChartLook& look, QGraphicsItem* parent)
    : QGraphicsItem(parent), lines_(std::move(lines)), look_(look) {
    if (!look.family.isEmpty()) font_.setFamily(look.family);
    font_.setPixelSize(std::max(1, static_cast<int>(std::lround(look.textSize * look.legendText))));
    headingFont_ = font_;
    headingFont_.setBold(true);
    const QFontMetricsF metrics(font_), bold(headingFont_);
    row_ = metrics.height() * 1.2;
    pad_ = 0.5 * metrics.height();
    sample_ = 2.2 * metrics.height();
    indent_ = 0.8 * metrics.height();
    gap_ = 0.5 * metrics.height();
    double text = 0;
    for (const LegendLine& l : lines_) {
        const double w = l.heading ? bold.horizontalAdvance(QString::fromStdString(l.text))
                                   : (l.indented ? indent_ : 0) + sample_ + gap_ +
                                         metrics.horizontalAdvance(QString::fromStdString(l.text));
        text = std::max(text, w);
    }
    const double height = lines_.empty() ? 0 : RowY(lines_.size()) + pad_;
    size_ = lines_.empty() ? QSizeF() : QSizeF(std::ceil(text + 2 * pad_ + 1), std::ceil(height));
    setZValue(1000);  // above the curves and markers
}

double LegendItem::RowY(std::size_t i) const {
    double y = pad_;
    for (std::size_t k = 0; k < i && k < lines_.size(); ++k) y += row_;
    for (std::size_t k = 0; k <= i && k < lines_.size(); ++k) {
        if (lines_[k].keyStart) y += 0.5 * row_;
    }
    return y;
}

QRectF LegendItem::boundingRect() const { return QRectF(QPointF(0, 0), size_); }

void LegendItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (lines_.empty()) return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPen frame(QColor(0xb0, 0xb0, 0xb0));
    frame.setWidthF(std::max(0.5, 0.8 * look_.unit));
    painter->setPen(frame);
    painter->setBrush(QColor(255, 255, 255, 235));
    painter->drawRect(boundingRect().adjusted(0.5, 0.5, -0.5, -0.5));
    const QFontMetricsF metrics(font_);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const LegendLine& l = lines_[i];
        const double top = RowY(i);
        const double mid = top + row_ / 2;
        const double baseline = mid + (metrics.ascent() - metrics.descent()) / 2;
        double x = pad_;
        painter->setPen(QColor(0x20, 0x20, 0x20));
        if (l.heading) {
            painter->setFont(headingFont_);
            painter->drawText(QPointF(x, baseline), QString::fromStdString(l.text));
            continue;
        }
        if (l.indented) x += indent_;
        const QColor colour(QString::fromStdString(l.colour));
        if (l.markers) {
            const bool critical = l.style == Style::Critical && !l.hollow;
            const double size = (critical ? 10.0 : 8.0) * look_.unit;
            DrawMarker(*painter, l.marker, QPointF(x + sample_ / 2, mid), size, colour, l.hollow,
                       critical ? QColor(Qt::white) : colour, look_.unit);
        } else {
            painter->setPen(PenFor(l.style, colour, look_.unit));
            painter->drawLine(QPointF(x, mid), QPointF(x + sample_, mid));
            if (l.style == Style::File) {
                DrawMarker(*painter, l.marker, QPointF(x + sample_ / 2, mid), 7.0 * look_.unit, colour, true, colour,
                           look_.unit);
            }
        }
        painter->setPen(QColor(0x20, 0x20, 0x20));
        painter->setFont(font_);
        painter->drawText(QPointF(x + sample_ + gap_, baseline), QString::fromStdString(l.text));
    }
    painter->restore();
}

}  // namespace plot
