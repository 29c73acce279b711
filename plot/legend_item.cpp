#include "plot/legend_item.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace plot {

QPen PenFor(Style style, const QColor& colour, double unit) {
    QPen pen(colour);
    const bool thin = style == Style::TieLine || style == Style::File || style == Style::SolidBoundary ||
                      style == Style::RangeBoundary || style == Style::Guide;
    pen.setWidthF((thin ? 1.2 : 2.0) * unit);
    switch (style) {
        case Style::Metastable:
        case Style::Spinodal: pen.setStyle(Qt::DashLine); break;
        case Style::Unstable: pen.setStyle(Qt::DotLine); break;
        case Style::TieLine:
        case Style::TwoPhase: pen.setStyle(Qt::DashDotLine); break;
        case Style::RangeBoundary: pen.setStyle(Qt::DashLine); break;
        case Style::BoyleCurve: pen.setStyle(Qt::DashLine); break;
        case Style::InversionCurve: pen.setStyle(Qt::DashDotLine); break;
        case Style::AmagatCurve: pen.setStyle(Qt::DotLine); break;
        case Style::Exact: pen.setStyle(Qt::DashLine); break;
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

namespace {

// The measures of a legend's lines, from its font.
struct LegendMetrics {
    QFont font, heading;
    double row, pad, sample, indent, gap;
};

LegendMetrics MetricsOf(const ChartLook& look) {
    LegendMetrics m;
    m.font = LegendFont(look);
    m.heading = m.font;
    m.heading.setBold(true);
    const double h = QFontMetricsF(m.font).height();
    m.row = h * 1.04;
    m.pad = 0.35 * h;
    m.sample = 1.8 * h;
    m.indent = 0.8 * h;
    m.gap = 0.5 * h;
    return m;
}

}  // namespace

QFont LegendFont(const ChartLook& look) {
    QFont font;
    if (!look.family.isEmpty()) font.setFamily(look.family);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(look.textSize * look.legendText))));
    return font;
}

LegendArrangement ArrangeLegend(std::vector<LegendLine> lines, const ChartLook& look, LegendShape shape) {
    LegendArrangement a;
    a.lines = std::move(lines);
    a.look = look;
    const LegendMetrics m = MetricsOf(look);
    const QFontMetricsF metrics(m.font), bold(m.heading);
    const std::vector<LegendLine>& ls = a.lines;
    const auto width = [&](const LegendLine& l) {
        return l.heading ? bold.horizontalAdvance(QString::fromStdString(l.text))
                         : (l.indented ? m.indent : 0) + m.sample + m.gap + metrics.horizontalAdvance(QString::fromStdString(l.text));
    };
    std::vector<double> widths;
    for (const LegendLine& l : ls) widths.push_back(width(l));
    const std::size_t n = ls.size();
    if (n == 0) return a;
    // The lines of the block that starts at line i: a group's heading with
    // its values, or the key; 1 for any other line.
    const auto block = [&](std::size_t i) {
        if (!ls[i].heading && !ls[i].keyStart) return std::size_t(1);
        std::size_t j = i + 1;
        while (j < n && (ls[i].keyStart ? !ls[j].heading : ls[j].indented)) ++j;
        return j - i;
    };
    // The column and row of each line with r rows: down each column in turn,
    // a group or the key kept in one column where it fits in one.
    using Cells = std::vector<std::pair<std::size_t, std::size_t>>;
    const auto arrange = [&](std::size_t r, Cells& cells) {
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
    const auto totalWidth = [&](const Cells& cells, std::size_t columns) {
        std::vector<double> w(columns, 0.0);
        for (std::size_t i = 0; i < n; ++i) w[cells[i].first] = std::max(w[cells[i].first], widths[i]);
        double total = 2 * m.pad + 2 * m.gap * static_cast<double>(columns - 1);
        for (double x : w) total += x;
        return std::pair(total, w);
    };
    std::size_t rows = n;
    Cells cells;
    if (shape.maxWidth > 0) {
        // The fewest rows whose columns fit the width (one column when none do).
        for (std::size_t r = 1; r <= n; ++r) {
            if (totalWidth(cells, arrange(r, cells)).first <= shape.maxWidth) {
                rows = r;
                break;
            }
        }
    } else if (shape.maxHeight > 0) {
        // As many rows as the height holds: the fewest columns.
        const double fit = std::floor((shape.maxHeight - 2 * m.pad) / m.row);
        rows = std::clamp<std::size_t>(fit > 1 ? static_cast<std::size_t>(fit) : 1, 1, n);
    }
    a.columns = arrange(rows, cells);
    const std::vector<double> columnWidths = totalWidth(cells, a.columns).second;
    double right = 0, bottom = 0;
    std::vector<double> left(a.columns, m.pad);
    for (std::size_t c = 1; c < a.columns; ++c) left[c] = left[c - 1] + columnWidths[c - 1] + 2 * m.gap;
    double extra = 0;  // the space above the key in a single column
    for (std::size_t i = 0; i < n; ++i) {
        if (a.columns == 1 && ls[i].keyStart) extra += 0.5 * m.row;
        const double x = left[cells[i].first];
        const double y = m.pad + static_cast<double>(cells[i].second) * m.row + (a.columns == 1 ? extra : 0);
        a.at.emplace_back(x, y);
        right = std::max(right, x + widths[i]);
        bottom = std::max(bottom, y + m.row);
    }
    a.size = QSizeF(right + m.pad + 0.5, bottom + m.pad);
    return a;
}

LegendItem::LegendItem(LegendArrangement arrangement, QGraphicsItem* parent)
    : QGraphicsItem(parent), a_(std::move(arrangement)) {
    setZValue(1000);  // above the curves and markers
}

LegendItem::LegendItem(std::vector<LegendLine> lines, const ChartLook& look, double width, QGraphicsItem* parent)
    : LegendItem(ArrangeLegend(std::move(lines), look, LegendShape{width, 0}), parent) {}

void LegendItem::Set(LegendArrangement arrangement) {
    prepareGeometryChange();
    a_ = std::move(arrangement);
    update();
}

QRectF LegendItem::boundingRect() const { return QRectF(QPointF(0, 0), a_.size); }

void LegendItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (a_.lines.empty()) return;
    const LegendMetrics m = MetricsOf(a_.look);
    const double unit = a_.look.unit;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPen frame(QColor(0xb0, 0xb0, 0xb0));
    frame.setWidthF(std::max(0.5, 0.8 * unit));
    painter->setPen(frame);
    painter->setBrush(QColor(255, 255, 255, 235));
    painter->drawRect(boundingRect().adjusted(0.5, 0.5, -0.5, -0.5));
    const QFontMetricsF metrics(m.font);
    for (std::size_t i = 0; i < a_.lines.size(); ++i) {
        const LegendLine& l = a_.lines[i];
        const double top = a_.at[i].y();
        const double mid = top + m.row / 2;
        const double baseline = mid + (metrics.ascent() - metrics.descent()) / 2;
        double x = a_.at[i].x();
        painter->setPen(QColor(0x20, 0x20, 0x20));
        if (l.heading) {
            painter->setFont(m.heading);
            painter->drawText(QPointF(x, baseline), QString::fromStdString(l.text));
            continue;
        }
        if (l.indented) x += m.indent;
        const QColor colour(QString::fromStdString(l.colour));
        if (l.markers) {
            const bool critical = l.style == Style::Critical && !l.hollow;
            const double size = (critical ? 10.0 : 8.0) * unit;
            DrawMarker(*painter, l.marker, QPointF(x + m.sample / 2, mid), size, colour, l.hollow,
                       critical ? QColor(Qt::white) : colour, unit);
        } else if (!l.shades.empty()) {
            const double piece = m.sample / static_cast<double>(l.shades.size());
            for (std::size_t k = 0; k < l.shades.size(); ++k) {
                painter->setPen(PenFor(l.style, QColor(QString::fromStdString(l.shades[k])), unit));
                painter->drawLine(QPointF(x + piece * static_cast<double>(k), mid), QPointF(x + piece * static_cast<double>(k + 1), mid));
            }
        } else {
            painter->setPen(PenFor(l.style, colour, unit));
            painter->drawLine(QPointF(x, mid), QPointF(x + m.sample, mid));
            if (l.truncatedFamily) {
                DrawMarker(*painter, Marker::Circle, QPointF(x + m.sample / 2, mid), kBeadSize * unit, Qt::white, false,
                           colour, kBeadPen * unit);
            }
            if (l.style == Style::File) {
                DrawMarker(*painter, l.marker, QPointF(x + m.sample / 2, mid), 7.0 * unit, colour, true, colour, unit);
            }
        }
        painter->setPen(QColor(0x20, 0x20, 0x20));
        painter->setFont(m.font);
        painter->drawText(QPointF(x + m.sample + m.gap, baseline), QString::fromStdString(l.text));
    }
    painter->restore();
}

}  // namespace plot
