#include "plot/legend_item.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace plot {

QPen PenFor(Style style, const QColor& colour, double unit, bool truncatedFamily) {
    QPen pen(colour);
    const bool thin = style == Style::TieLine || style == Style::File || style == Style::SolidBoundary ||
                      style == Style::RangeBoundary;
    pen.setWidthF((thin ? 1.2 : 2.0) * unit);
    switch (style) {
        case Style::Metastable:
        case Style::Spinodal: pen.setStyle(Qt::DashLine); break;
        case Style::Unstable: pen.setStyle(Qt::DotLine); break;
        case Style::TieLine: pen.setStyle(Qt::DashDotLine); break;
        case Style::RangeBoundary: pen.setStyle(Qt::DashLine); break;
        default: pen.setStyle(Qt::SolidLine); break;
    }
    pen.setCapStyle(Qt::FlatCap);
    // The dashes in pen widths.
    if (truncatedFamily && pen.style() == Qt::SolidLine) pen.setDashPattern({7, 2.5});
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

LegendItem::LegendItem(std::vector<LegendLine> lines, const ChartLook& look, double columns, QGraphicsItem* parent)
    : QGraphicsItem(parent), lines_(std::move(lines)), look_(look) {
    if (!look.family.isEmpty()) font_.setFamily(look.family);
    font_.setPixelSize(std::max(1, static_cast<int>(std::lround(look.textSize * look.legendText))));
    headingFont_ = font_;
    headingFont_.setBold(true);
    const QFontMetricsF metrics(font_), bold(headingFont_);
    row_ = metrics.height() * 1.15;
    pad_ = 0.5 * metrics.height();
    sample_ = 2.2 * metrics.height();
    indent_ = 0.8 * metrics.height();
    gap_ = 0.5 * metrics.height();
    const auto width = [&](const LegendLine& l) {
        return l.heading ? bold.horizontalAdvance(QString::fromStdString(l.text))
                         : (l.indented ? indent_ : 0) + sample_ + gap_ + metrics.horizontalAdvance(QString::fromStdString(l.text));
    };
    std::vector<double> widths;
    for (const LegendLine& l : lines_) widths.push_back(width(l));
    const std::size_t n = lines_.size();
    // The lines of the block that starts at line i: a group's heading with
    // its values, or the key; 1 for any other line.
    const auto block = [&](std::size_t i) {
        if (!lines_[i].heading && !lines_[i].keyStart) return std::size_t(1);
        std::size_t j = i + 1;
        while (j < n && (lines_[i].keyStart ? !lines_[j].heading : lines_[j].indented)) ++j;
        return j - i;
    };
    // The column and row of each line with r rows: down each column in turn,
    // a group or the key kept in one column where it fits in one.
    const auto arrange = [&](std::size_t r, std::vector<std::pair<std::size_t, std::size_t>>& cells) {
        cells.clear();
        std::size_t column = 0, row = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t length = block(i);
            if (row == r || (row > 0 && length > 1 && length <= r && row + length > r)) {
                ++column;
                row = 0;
            }
            cells.emplace_back(column, row++);
        }
        return column + 1;
    };
    const auto totalWidth = [&](const std::vector<std::pair<std::size_t, std::size_t>>& cells, std::size_t columns) {
        std::vector<double> w(columns, 0.0);
        for (std::size_t i = 0; i < n; ++i) w[cells[i].first] = std::max(w[cells[i].first], widths[i]);
        double total = 2 * pad_ + 2 * gap_ * static_cast<double>(columns - 1);
        for (double x : w) total += x;
        return std::pair(total, w);
    };
    // The fewest rows whose columns fit the width (one column when none do).
    std::size_t rows = n;
    std::vector<std::pair<std::size_t, std::size_t>> cells;
    if (columns > 0) {
        for (std::size_t r = 1; r <= n; ++r) {
            if (totalWidth(cells, arrange(r, cells)).first <= columns) {
                rows = r;
                break;
            }
        }
    }
    const std::size_t columnCount = arrange(rows, cells);
    const std::vector<double> columnWidths = totalWidth(cells, columnCount).second;
    double right = 0, bottom = 0;
    std::vector<double> left(columnCount, pad_);
    for (std::size_t c = 1; c < columnCount; ++c) left[c] = left[c - 1] + columnWidths[c - 1] + 2 * gap_;
    double extra = 0;  // the space above the key in a single column
    for (std::size_t i = 0; i < n; ++i) {
        if (columnCount == 1 && lines_[i].keyStart) extra += 0.5 * row_;
        const double x = left[cells[i].first];
        const double y = pad_ + static_cast<double>(cells[i].second) * row_ + (columnCount == 1 ? extra : 0);
        at_.emplace_back(x, y);
        right = std::max(right, x + widths[i]);
        bottom = std::max(bottom, y + row_);
    }
    size_ = lines_.empty() ? QSizeF() : QSizeF(std::ceil(right + pad_ + 1), std::ceil(bottom + pad_));
    setZValue(1000);  // above the curves and markers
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
        const double top = at_[i].y();
        const double mid = top + row_ / 2;
        const double baseline = mid + (metrics.ascent() - metrics.descent()) / 2;
        double x = at_[i].x();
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
            painter->setPen(PenFor(l.style, colour, look_.unit, l.truncatedFamily));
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
