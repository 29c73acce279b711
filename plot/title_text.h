// Typeset titles (typeset.h) measured, broken into lines and drawn with Qt:
// subscripts and superscripts in a smaller font, lowered or raised.
#pragma once

#include <QFont>
#include <QPainter>
#include <QPointF>
#include <vector>

#include "plot/typeset.h"

namespace plot {

using TitleLine = std::vector<TextRun>;

// The width of one line in font.
double LineWidth(const TitleLine& line, const QFont& font);

// The height one line of font takes, room for subscripts included.
double LineHeight(const QFont& font);

// The title in as few lines as keep each within width: whole where it fits,
// else broken after " = " (the symbol above its definition), else between
// words as they come. A word wider than width keeps its own line: a title is
// never cut.
std::vector<TitleLine> BreakTitle(const std::vector<TextRun>& title, const QFont& font, double width);

// Draws one line with its baseline starting at origin.
void DrawLine(QPainter& painter, const TitleLine& line, const QFont& font, QPointF origin);

}  // namespace plot
