// The legend of a chart: the lines of BuildLegend (legend.h), each with a
// sample of its line style or marker, on a white ground, in one column or in
// columns side by side. Its size follows from the text: a name is never cut.
// ArrangeLegend places the lines without drawing them, so that a figure's
// layout can weigh where a legend fits; LegendItem draws an arrangement.
#pragma once

#include <QFont>
#include <QGraphicsItem>
#include <vector>

#include "plot/chart_factory.h"
#include "plot/legend.h"

namespace plot {

// The pen of a line drawn in style (width by the look's unit): solid,
// dashed (metastable, spinodal, a stated range), dotted (unstable) or
// dash-dotted (tie line, two phases).
QPen PenFor(Style style, const QColor& colour, double unit);

// The beads along the curves of the truncated and shifted potential: their
// size and pen width at unit 1. Its family reads apart from the full
// potential's whatever the curve's style (solid binodal, dashed spinodal).
inline constexpr double kBeadSize = 5.5;
inline constexpr double kBeadPen = 1.3;

// How the columns are chosen: one column (both 0); as few rows as fit
// maxWidth (a legend below the plot); or as few columns as keep the height
// within maxHeight (a legend beside the plot). The lines run down each
// column in turn; a group with its values, or the key, stays in one column
// where it fits in one.
struct LegendShape {
    double maxWidth = 0;
    double maxHeight = 0;
};

// The lines placed: each line's top left, the whole size (empty for no lines).
struct LegendArrangement {
    std::vector<LegendLine> lines;
    std::vector<QPointF> at;
    QSizeF size;
    std::size_t columns = 0;
    ChartLook look;  // its text size and unit
};

// The font of the legend's text for a look (textSize x legendText).
QFont LegendFont(const ChartLook& look);

LegendArrangement ArrangeLegend(std::vector<LegendLine> lines, const ChartLook& look, LegendShape shape = {});

class LegendItem : public QGraphicsItem {
public:
    explicit LegendItem(LegendArrangement arrangement, QGraphicsItem* parent = nullptr);
    // In one column, or in as few rows as fit width (> 0), as ArrangeLegend.
    LegendItem(std::vector<LegendLine> lines, const ChartLook& look, double width = 0, QGraphicsItem* parent = nullptr);

    void Set(LegendArrangement arrangement);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    bool Empty() const { return a_.lines.empty(); }
    const LegendArrangement& Arrangement() const { return a_; }

private:
    LegendArrangement a_;
};

// Draws a marker of that shape and size (pixels across) centred at centre.
void DrawMarker(QPainter& painter, Marker shape, QPointF centre, double size, const QColor& colour, bool hollow,
                const QColor& border, double borderWidth);

}  // namespace plot
