#include "plot/axis_text_item.h"

#include <QFontMetricsF>
#include <QPainter>

namespace plot {

AxisTextItem::AxisTextItem(QGraphicsItem* parent) : QGraphicsItem(parent) {
    setZValue(900);  // above the curves, below the legend
}

void AxisTextItem::Set(const FigureLayout& layout, QSizeF figure) {
    prepareGeometryChange();
    layout_ = layout;
    figure_ = figure;
    update();
}

QRectF AxisTextItem::boundingRect() const { return QRectF(QPointF(0, 0), figure_); }

void AxisTextItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const FigureLayout& f = layout_;
    const QRectF& p = f.plot;
    if (p.isEmpty()) return;
    painter->save();
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setPen(QColor(0x30, 0x30, 0x30));
    painter->setFont(f.labelFont);
    const QFontMetricsF labels(f.labelFont);
    const Range& xr = f.ranges.x;
    const Range& yr = f.ranges.y;
    // x labels centred under their ticks, y labels right-aligned beside theirs.
    const double xBaseline = p.bottom() + f.labelGap + labels.ascent();
    for (const AxisTick& t : f.xTicks) {
        if (!t.labelled || !(xr.max > xr.min)) continue;
        const double x = p.left() + (t.value - xr.min) / (xr.max - xr.min) * p.width();
        painter->drawText(QPointF(x - labels.horizontalAdvance(t.label) / 2, xBaseline), t.label);
    }
    for (const AxisTick& t : f.yTicks) {
        if (!t.labelled || !(yr.max > yr.min)) continue;
        const double y = p.bottom() - (t.value - yr.min) / (yr.max - yr.min) * p.height();
        const double baseline = y + (labels.ascent() - labels.descent()) / 2;
        painter->drawText(QPointF(p.left() - f.labelGap - labels.horizontalAdvance(t.label), baseline), t.label);
    }
    // The x title under the labels, each line centred under the plot area.
    const double titleLine = LineHeight(f.titleFont);
    const QFontMetricsF title(f.titleFont);
    double top = p.bottom() + f.labelGap + labels.height() + f.titleGap;
    for (const TitleLine& line : f.xTitle) {
        DrawLine(*painter, line, f.titleFont, QPointF(p.center().x() - LineWidth(line, f.titleFont) / 2, top + title.ascent()));
        top += titleLine;
    }
    // The y title turned to read upwards, its first line leftmost, centred
    // beside the plot area.
    painter->translate(f.margin, p.center().y());
    painter->rotate(-90);
    double lineTop = 0;
    for (const TitleLine& line : f.yTitle) {
        DrawLine(*painter, line, f.titleFont, QPointF(-LineWidth(line, f.titleFont) / 2, lineTop + title.ascent()));
        lineTop += titleLine;
    }
    painter->restore();
}

}  // namespace plot
