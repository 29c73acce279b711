// The legend of a chart as one graphics item: the lines of BuildLegend
// (legend.h), each with a sample of its line style or marker, on a white
// ground, in one column or in columns side by side. Its size follows from the
// text: a name is never cut.
#pragma once

#include <QFont>
#include <QGraphicsItem>
#include <vector>

#include "plot/chart_factory.h"
#include "plot/legend.h"

namespace plot {

// The pen of a line drawn in style (width by the look's unit). What is
// otherwise solid is long-dashed in the curves of the truncated and shifted
// potential (truncatedFamily): long dashes against the metastable
// stretches' short ones.
QPen PenFor(Style style, const QColor& colour, double unit, bool truncatedFamily = false);

class LegendItem : public QGraphicsItem {
public:
    // In one column, or (width > 0, a legend below the plot) in as few rows
    // as fit that width, the lines running down each column in turn.
    LegendItem(std::vector<LegendLine> lines, const ChartLook& look, double width = 0, QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    bool Empty() const { return lines_.empty(); }

private:
    std::vector<LegendLine> lines_;
    std::vector<QPointF> at_;  // the top left of each line
    ChartLook look_;
    QFont font_, headingFont_;
    double row_ = 0, pad_ = 0, sample_ = 0, indent_ = 0, gap_ = 0;
    QSizeF size_;
};

// Draws a marker of that shape and size (pixels across) centred at centre.
void DrawMarker(QPainter& painter, Marker shape, QPointF centre, double size, const QColor& colour, bool hollow,
                const QColor& border, double borderWidth);

}  // namespace plot
