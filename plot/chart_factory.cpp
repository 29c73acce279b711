#include "plot/chart_factory.h"

#include <QCategoryAxis>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QPen>
#include <QAreaSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <memory>

#include "plot/axis_text_item.h"
#include "plot/clip.h"
#include "plot/figure_layout.h"
#include "plot/legend.h"
#include "plot/legend_item.h"

namespace plot {
namespace {

// Whether a series holds simulation results (data_overlay.h): data points,
// or a simulated critical point (drawn hollow).
bool SimulationData(const Series& s) {
    const Style first = s.styles.empty() ? Style::Stable : s.styles.front();
    return s.markers && (first == Style::Data || (first == Style::Critical && s.hollow));
}

// The object name of an axis that carries log10 of the plot's values.
const QString kLog10 = QStringLiteral("log10");

// The plot with log10 of its values on its logarithmic axes; points with a
// value <= 0 there leave gaps.
Plot Log10Axes(const Plot& plot) {
    if (!plot.logX && !plot.logY) return plot;
    Plot out = plot;
    out.series.clear();
    for (const Series& s : plot.series) {
        Series piece = s;
        piece.points.clear();
        piece.styles.clear();
        for (std::size_t i = 0; i < s.points.size(); ++i) {
            const Point& p = s.points[i];
            if ((!plot.logX || p.x > 0) && (!plot.logY || p.y > 0)) {
                piece.Add(plot.logX ? std::log10(p.x) : p.x, plot.logY ? std::log10(p.y) : p.y, p.T, p.rho, s.styles[i]);
            } else if (!piece.points.empty()) {
                out.series.push_back(piece);
                piece.points.clear();
                piece.styles.clear();
            }
        }
        if (!piece.points.empty() || s.points.empty()) out.series.push_back(piece);
    }
    return out;
}

// A range of values as the chart's axis carries it: log10 of it on a
// logarithmic axis.
Range AxisRange(const Range& r, bool log) {
    return log ? Range{std::log10(std::max(r.min, 1e-300)), std::log10(std::max(r.max, 1e-299))} : r;
}

Ranges ChartRanges(const Plot& plot, const Ranges& r) { return {AxisRange(r.x, plot.logX), AxisRange(r.y, plot.logY)}; }

QString Text(const std::string& s) { return QString::fromStdString(s); }

QScatterSeries::MarkerShape ShapeOf(Marker m) {
    switch (m) {
        case Marker::Circle: return QScatterSeries::MarkerShapeCircle;
        case Marker::Square: return QScatterSeries::MarkerShapeRectangle;
        case Marker::Triangle: return QScatterSeries::MarkerShapeTriangle;
        case Marker::Diamond: return QScatterSeries::MarkerShapeRotatedRectangle;
        case Marker::Star: return QScatterSeries::MarkerShapeStar;
        case Marker::Pentagon: return QScatterSeries::MarkerShapePentagon;
    }
    return QScatterSeries::MarkerShapeCircle;
}

// The axis line and the grid; its labels and title are drawn by an
// AxisTextItem (Qt Charts would elide them).
void StyleAxis(QAbstractAxis* axis, const ChartLook& look) {
    axis->setLabelsVisible(false);
    axis->setTitleVisible(false);
    QPen line(QColor(0x60, 0x60, 0x60));
    line.setWidthF(std::max(0.5, look.unit));
    axis->setLinePen(line);
    QPen grid(QColor(0xe0, 0xe0, 0xe0));
    grid.setWidthF(std::max(0.5, 0.8 * look.unit));
    axis->setGridLinePen(grid);
    QPen minor(QColor(0xf0, 0xf0, 0xf0));
    minor.setWidthF(std::max(0.5, 0.6 * look.unit));
    axis->setMinorGridLinePen(minor);
}

// The grid lines of an axis at its ticks (the categories' bounds).
void SetGrid(QCategoryAxis* axis, const std::vector<AxisTick>& ticks) {
    for (const QString& label : axis->categoriesLabels()) axis->remove(label);
    // A hair below the minimum, so that a line at the minimum itself shows.
    axis->setStartValue(axis->min() - 1e-9 * (axis->max() - axis->min()));
    for (const AxisTick& t : ticks) {
        if (t.value > axis->startValue()) axis->append(t.label, t.value);
    }
}

}  // namespace

ChartLook LookForSize(QSizeF size) {
    ChartLook look;
    look.unit = std::min(size.width() / 800.0, size.height() / 600.0);
    look.textSize = 12.0 * look.unit;
    return look;
}

std::vector<Tick> RoundTicks(double min, double max, int target) {
    std::vector<Tick> ticks;
    const double span = max - min;
    if (!(span > 0) || !std::isfinite(span) || !WideEnough({min, max})) {
        for (double v : {min, max}) ticks.push_back({v, QString::number(v, 'g', 17)});
        return ticks;
    }
    const double raw = span / std::max(target, 2);
    const double decade = std::pow(10.0, std::floor(std::log10(raw)));
    const double f = raw / decade;
    const double step = f < 1.5 ? decade : f < 3.5 ? 2 * decade : f < 7.5 ? 5 * decade : 10 * decade;
    const int decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
    const double first = std::ceil(min / step - 1e-9);
    const double last = std::floor(max / step + 1e-9);
    for (double k = first; k <= last && ticks.size() < 50; ++k) {
        const double v = k * step;
        QString label = QString::number(k == 0 ? 0.0 : v, 'f', std::min(decimals, 17));
        // A tick that rounds to zero is zero, without a sign.
        if (label.startsWith('-') && label.mid(1).toDouble() == 0) label = label.mid(1);
        ticks.push_back({k == 0 ? 0.0 : v, label});
    }
    return ticks;
}

namespace {

// The plot cut to a box far around the ranges: zooming out shows the curves
// as before, and a value that diverges (c_p at the spinodal, 1e15) does not
// reach the chart, whose line items give up on such coordinates.
Plot CutFarOutside(const Plot& plot, const Ranges& r) {
    constexpr double kFar = 50;
    const double w = r.x.max - r.x.min, h = r.y.max - r.y.min;
    const Range x = plot.logX ? Range{r.x.min * 1e-8, r.x.max * 1e8} : Range{r.x.min - kFar * w, r.x.max + kFar * w};
    const Range y = plot.logY ? Range{r.y.min * 1e-8, r.y.max * 1e8} : Range{r.y.min - kFar * h, r.y.max + kFar * h};
    return ClipToArea(plot, x, y);
}

}  // namespace

namespace {

// What the layout weighs: drawn, the plot as the chart draws it (cut, log10
// of y on a logarithmic plot); the legend of legendOf where given.
FigureContent ContentOf(const Plot& drawn, const Plot& whole, const Ranges& ranges, const Plot* legendOf) {
    FigureContent c;
    for (const Series& s : drawn.series) {
        for (const Point& p : s.points) (s.markers ? c.markers : c.points).emplace_back(p.x, p.y);
    }
    c.logX = whole.logX;
    c.logY = whole.logY;
    c.ranges = ChartRanges(whole, ranges);
    c.xTitle = whole.xTitle;
    c.yTitle = whole.yTitle;
    const Plot& named = legendOf != nullptr ? *legendOf : whole;
    c.legend = BuildLegend(named);
    c.grouped = BuildGroupedLegend(named);
    return c;
}

}  // namespace

std::string LayoutProblem(const Plot& whole, const Ranges& ranges, const ChartLook& look, const Plot* legendOf) {
    const Plot drawn = Log10Axes(CutFarOutside(whole, ranges));
    return LayOutFigure(look.size, look, ContentOf(drawn, whole, ranges, legendOf)).problem;
}

QChart* MakeChart(const Plot& whole, const Ranges& ranges, const ChartLook& look, const Plot* legendOf) {
    const Plot plot = Log10Axes(CutFarOutside(whole, ranges));
    auto* chart = new QChart;
    chart->setBackgroundRoundness(0);
    chart->legend()->hide();
    chart->layout()->setContentsMargins(0, 0, 0, 0);

    auto* xAxis = new QCategoryAxis;
    xAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    auto* yAxis = new QCategoryAxis;
    yAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    if (plot.logX) xAxis->setObjectName(kLog10);
    if (plot.logY) yAxis->setObjectName(kLog10);
    StyleAxis(xAxis, look);
    StyleAxis(yAxis, look);
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);
    const auto attach = [&](QXYSeries* series, const Series& s) {
        chart->addSeries(series);
        series->attachAxis(xAxis);
        series->attachAxis(yAxis);
        series->setName(Text(s.group));
    };
    const auto addMarkers = [&](const Series& s, const QColor& colour, bool file) {
        const Style first = s.styles.empty() ? Style::Stable : s.styles.front();
        const bool critical = first == Style::Critical && !s.hollow;
        const double size = (file ? 7.0 : critical ? 10.0 : 8.0) * look.unit;
        const double width = (s.hollow || file ? 1.4 : 1.0) * look.unit;
        if (SimulationData(s)) {
            // A white halo under each marker of a data set: it stays apart
            // from the curves and critical points it lies on.
            auto* halo = new QScatterSeries;
            halo->setMarkerShape(ShapeOf(s.marker));
            halo->setMarkerSize(size);
            QPen white(Qt::white);
            white.setWidthF(width + 2.4 * look.unit);
            halo->setPen(white);
            halo->setBrush(s.hollow ? QBrush(Qt::NoBrush) : QBrush(Qt::white));
            for (const Point& p : s.points) halo->append(p.x, p.y);
            attach(halo, s);
        }
        auto* scatter = new QScatterSeries;
        scatter->setMarkerShape(ShapeOf(s.marker));
        scatter->setMarkerSize(size);
        QPen pen(critical ? QColor(Qt::white) : colour);
        pen.setWidthF(width);
        scatter->setPen(pen);
        scatter->setBrush(s.hollow || file ? QBrush(Qt::NoBrush) : QBrush(colour));
        for (const Point& p : s.points) scatter->append(p.x, p.y);
        attach(scatter, s);
    };
    // The beads along a curve of the truncated and shifted potential: small
    // white rings in the curve's colour, about every 7 % of the plot's
    // diagonal, so that the family reads apart whatever the line's style.
    const Ranges chartRanges = ChartRanges(whole, ranges);
    const auto addBeads = [&](const Series& s) {
        const double w = chartRanges.x.max - chartRanges.x.min, h = chartRanges.y.max - chartRanges.y.min;
        if (!(w > 0) || !(h > 0) || s.points.size() < 2) return;
        auto* beads = new QScatterSeries;
        beads->setMarkerShape(QScatterSeries::MarkerShapeCircle);
        beads->setMarkerSize(kBeadSize * look.unit);
        QPen pen{QColor(Text(s.colour))};
        pen.setWidthF(kBeadPen * look.unit);
        beads->setPen(pen);
        beads->setBrush(Qt::white);
        constexpr double kSpacing = 0.07;
        double next = kSpacing / 2, along = 0;
        for (std::size_t k = 0; k + 1 < s.points.size(); ++k) {
            const Point& a = s.points[k];
            const Point& b = s.points[k + 1];
            const double step = std::hypot((b.x - a.x) / w, (b.y - a.y) / h) / std::sqrt(2.0);
            while (step > 0 && next <= along + step) {
                const double t = (next - along) / step;
                beads->append(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y));
                next += kSpacing;
            }
            along += step;
        }
        attach(beads, s);
    };

    // Shaded regions under everything: the outline runs up one boundary and
    // back down the other, in halves of equal length.
    for (const Series& s : plot.series) {
        if (s.styles.empty() || s.styles.front() != Style::SolidRegion) continue;
        const std::size_t half = s.points.size() / 2;
        auto* upper = new QLineSeries;
        auto* lower = new QLineSeries;
        for (std::size_t k = 0; k < half; ++k) upper->append(s.points[k].x, s.points[k].y);
        for (std::size_t k = s.points.size(); k-- > half;) lower->append(s.points[k].x, s.points[k].y);
        auto* area = new QAreaSeries(upper, lower);
        upper->setParent(area);
        lower->setParent(area);
        QColor fill(Text(s.colour));
        fill.setAlpha(60);
        area->setBrush(fill);
        area->setPen(Qt::NoPen);
        chart->addSeries(area);
        area->attachAxis(xAxis);
        area->attachAxis(yAxis);
    }

    // The lines first, the markers over them.
    for (const Series& s : plot.series) {
        if (s.markers || s.points.size() == 1) continue;
        if (!s.styles.empty() && s.styles.front() == Style::SolidRegion) continue;
        const QColor colour(Text(s.colour));
        // One line series per run of segments of one style.
        std::size_t i = 0;
        while (i + 1 < s.points.size()) {
            const Style style = std::max(s.styles[i], s.styles[i + 1]);
            std::size_t j = i + 1;
            while (j + 1 < s.points.size() && std::max(s.styles[j], s.styles[j + 1]) == style) ++j;
            auto* line = new QLineSeries;
            line->setPen(PenFor(style, colour, look.unit));
            QList<QPointF> points;
            for (std::size_t k = i; k <= j; ++k) points.append(QPointF(s.points[k].x, s.points[k].y));
            line->replace(points);
            attach(line, s);
            i = j;
        }
    }
    for (const Series& s : plot.series) {
        if (s.truncatedFamily && !s.markers) addBeads(s);
    }
    // The markers of the equations (critical and triple points), then those
    // of the simulation data and the tables above them.
    for (const bool data : {false, true}) {
        for (const Series& s : plot.series) {
            const bool file = !s.styles.empty() && s.styles.front() == Style::File;
            if (!(s.markers || s.points.size() == 1 || file) || (SimulationData(s) || file) != data) continue;
            addMarkers(s, QColor(Text(s.colour)), file && !s.markers);
        }
    }

    // The texts around the plot area and the legend, laid out for the
    // chart's size (the export's, or the window's as it changes) and ranges.
    FigureContent content = ContentOf(plot, whole, ranges, legendOf);
    auto* texts = new AxisTextItem(chart);
    auto* legend = new LegendItem(LegendArrangement{}, chart);
    auto* key = new LegendItem(LegendArrangement{}, chart);
    auto busy = std::make_shared<bool>(false);
    auto relayout = [chart, texts, legend, key, look, content, xAxis, yAxis, busy]() mutable {
        if (*busy) return;
        *busy = true;
        const QSizeF size = look.size.isEmpty() ? chart->size() : look.size;
        if (size.width() > 0 && size.height() > 0) {
            content.ranges = {{xAxis->min(), xAxis->max()}, {yAxis->min(), yAxis->max()}};
            const FigureLayout f = LayOutFigure(size, look, content);
            chart->setPlotArea(f.plot);
            SetGrid(xAxis, f.xTicks);
            SetGrid(yAxis, f.yTicks);
            texts->Set(f, size);
            legend->Set(f.legend);
            legend->setPos(f.legendAt);
            key->Set(f.key);
            key->setPos(f.keyAt);
        }
        *busy = false;
    };
    SetRanges(*chart, ranges);
    relayout();
    QObject::connect(chart, &QGraphicsWidget::geometryChanged, chart, relayout);
    QObject::connect(xAxis, &QValueAxis::rangeChanged, xAxis, relayout);
    QObject::connect(yAxis, &QValueAxis::rangeChanged, yAxis, relayout);
    return chart;
}

bool LogX(const QChart& chart) {
    const QList<QAbstractAxis*> xs = chart.axes(Qt::Horizontal);
    return !xs.isEmpty() && xs.front()->objectName() == kLog10;
}

bool LogY(const QChart& chart) {
    const QList<QAbstractAxis*> ys = chart.axes(Qt::Vertical);
    return !ys.isEmpty() && ys.front()->objectName() == kLog10;
}

QPointF ToChart(const QChart& chart, QPointF v) {
    const auto log = [](double u) { return u > 0 ? std::log10(u) : -INFINITY; };
    return QPointF(LogX(chart) ? log(v.x()) : v.x(), LogY(chart) ? log(v.y()) : v.y());
}

QPointF FromChart(const QChart& chart, QPointF p) {
    return QPointF(LogX(chart) ? std::pow(10.0, p.x()) : p.x(), LogY(chart) ? std::pow(10.0, p.y()) : p.y());
}

std::vector<Tick> LogTicks(double min, double max, int target) {
    std::vector<Tick> ticks;
    if (!(max > min) || !std::isfinite(min) || !std::isfinite(max) || max - min > 600) return ticks;
    for (const std::vector<double>& mantissas : {std::vector<double>{1, 2, 5}, std::vector<double>{1}}) {
        ticks.clear();
        for (double k = std::floor(min); k <= std::ceil(max); ++k) {
            for (double m : mantissas) {
                const double value = m * std::pow(10.0, k);
                const double at = std::log10(value);
                if (at < min - 1e-9 || at > max + 1e-9) continue;
                ticks.push_back({at, QString::number(value, 'g', 15)});
            }
        }
        if (static_cast<int>(ticks.size()) <= target + 2) break;
    }
    return ticks;
}

void SetRanges(QChart& chart, const Ranges& r) {
    const QList<QAbstractAxis*> xs = chart.axes(Qt::Horizontal);
    const QList<QAbstractAxis*> ys = chart.axes(Qt::Vertical);
    if (!xs.isEmpty()) {
        const Range x = AxisRange(r.x, LogX(chart));
        xs.front()->setRange(x.min, x.max);
    }
    if (!ys.isEmpty()) {
        const Range y = AxisRange(r.y, LogY(chart));
        ys.front()->setRange(y.min, y.max);
    }
}

Ranges CurrentRanges(const QChart& chart) {
    Ranges r{{0, 1}, {0, 1}};
    const auto range = [](QAbstractAxis* a, Range& out) {
        if (auto* v = qobject_cast<QValueAxis*>(a)) out = {v->min(), v->max()};
    };
    const QList<QAbstractAxis*> xs = chart.axes(Qt::Horizontal);
    const QList<QAbstractAxis*> ys = chart.axes(Qt::Vertical);
    if (!xs.isEmpty()) range(xs.front(), r.x);
    if (!ys.isEmpty()) range(ys.front(), r.y);
    if (LogX(chart)) r.x = {std::pow(10.0, r.x.min), std::pow(10.0, r.x.max)};
    if (LogY(chart)) r.y = {std::pow(10.0, r.y.min), std::pow(10.0, r.y.max)};
    return r;
}

}  // namespace plot
