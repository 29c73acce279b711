// The texts around a chart's plot area as one graphics item: the tick
// labels of both axes and their typeset titles, where a FigureLayout
// (figure_layout.h) puts them. Qt Charts' own labels are not used: they
// elide what they find no room for.
#pragma once

#include <QGraphicsItem>

#include "plot/figure_layout.h"

namespace plot {

class AxisTextItem : public QGraphicsItem {
public:
    explicit AxisTextItem(QGraphicsItem* parent = nullptr);

    void Set(const FigureLayout& layout, QSizeF figure);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    FigureLayout layout_;
    QSizeF figure_;
};

}  // namespace plot
