#include "chart_factory.h"

#include <QAreaSeries>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPen>
#include <QScatterSeries>
#include <QSet>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace plot {
namespace {

Qt::PenStyle PenStyle(Style s) {
    switch (s) {
        case Style::Metastable: return Qt::DashLine;
        case Style::Unstable: return Qt::DotLine;
        case Style::Spinodal: return Qt::DashLine;
        case Style::TieLine: return Qt::DashDotLine;
        case Style::RangeBoundary: return Qt::DashLine;
        default: return Qt::SolidLine;
    }
}

double PenWidth(Style s) {
    return s == Style::TieLine || s == Style::SolidBoundary || s == Style::RangeBoundary ? 1.2 : 2.0;
}

// The dashes, in pen widths, of what is otherwise solid in the curves of the
// truncated and shifted potential: long against the metastable stretches'
// short dashes.
const QList<qreal> kLongDashes = {7, 2.5};

QString Text(const std::string& s) { return QString::fromStdString(s); }

// Ticks at round numbers (1, 2 or 5 times a power of ten) for any range, with
// labels of just enough decimals.
// Below MinimumWidth the steps between ticks would vanish in the rounding of
// the axis' values (a step that adds nothing never reaches the end): such an
// axis gets just its two ends.
void RoundTicks(QValueAxis* axis) {
    const double span = axis->max() - axis->min();
    if (!(span > 0) || !std::isfinite(span) || !WideEnough({axis->min(), axis->max()})) {
        axis->setTickType(QValueAxis::TicksFixed);
        axis->setTickCount(2);
        return;
    }
    const double raw = span / 6;
    const double decade = std::pow(10.0, std::floor(std::log10(raw)));
    const double step = raw / decade < 1.5 ? decade : raw / decade < 3.5 ? 2 * decade : raw / decade < 7.5 ? 5 * decade
                                                                                                            : 10 * decade;
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0.0);
    axis->setTickInterval(step);
    const int decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
    axis->setLabelFormat(QString("%.%1f").arg(decimals));
}

void KeepRoundTicks(QAbstractAxis* axis) {
    if (auto* v = qobject_cast<QValueAxis*>(axis)) {
        RoundTicks(v);
        QObject::connect(v, &QValueAxis::rangeChanged, v, [v] { RoundTicks(v); });
    }
}

}  // namespace

QChart* MakeChart(const Plot& plot, const Ranges& ranges) {
    auto* chart = new QChart;
    chart->setBackgroundRoundness(0);
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->legend()->setShowToolTips(true);

    auto* xAxis = new QValueAxis;
    QAbstractAxis* yAxis = nullptr;
    if (plot.logY) {
        auto* log = new QLogValueAxis;
        log->setBase(10);
        log->setLabelFormat("%g");
        log->setMinorTickCount(-1);
        yAxis = log;
    } else {
        yAxis = new QValueAxis;
    }
    xAxis->setTitleText(Text(plot.xTitle));
    yAxis->setTitleText(Text(plot.yTitle));
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);

    QSet<QString> named;
    const auto attach = [&](QXYSeries* series, const Series& s) {
        chart->addSeries(series);
        series->attachAxis(xAxis);
        series->attachAxis(yAxis);
        const QString group = Text(s.group);
        const bool first = !named.contains(group);
        named.insert(group);
        series->setName(group);
        const QList<QLegendMarker*> markers = chart->legend()->markers(series);
        for (QLegendMarker* m : markers) m->setVisible(first);
    };

    for (const Series& s : plot.series) {
        const QColor colour(Text(s.colour));
        if (!s.styles.empty() && s.styles.front() == Style::SolidRegion) {
            // The outline runs up one boundary and back down the other, in
            // halves of equal length: the area between the two.
            const std::size_t half = s.points.size() / 2;
            auto* upper = new QLineSeries;
            auto* lower = new QLineSeries;
            for (std::size_t k = 0; k < half; ++k) upper->append(s.points[k].x, s.points[k].y);
            for (std::size_t k = s.points.size(); k-- > half;) lower->append(s.points[k].x, s.points[k].y);
            auto* area = new QAreaSeries(upper, lower);
            upper->setParent(area);
            lower->setParent(area);
            QColor fill = colour;
            fill.setAlpha(60);
            area->setBrush(fill);
            area->setPen(Qt::NoPen);
            chart->addSeries(area);
            area->attachAxis(xAxis);
            area->attachAxis(yAxis);
            area->setName(Text(s.group));
            for (QLegendMarker* m : chart->legend()->markers(area)) m->setVisible(false);
            continue;
        }
        if (s.markers || s.points.size() == 1) {
            auto* scatter = new QScatterSeries;
            const bool critical = !s.styles.empty() && s.styles.front() == Style::Critical;
            const bool data = !s.styles.empty() && s.styles.front() == Style::Data;
            scatter->setMarkerShape(data ? QScatterSeries::MarkerShapeRectangle : QScatterSeries::MarkerShapeCircle);
            scatter->setMarkerSize(critical ? 10 : 7);
            scatter->setColor(colour);
            scatter->setBorderColor(critical ? QColor(Qt::white) : colour);
            for (const Point& p : s.points) scatter->append(p.x, p.y);
            attach(scatter, s);
            continue;
        }
        // One line series per run of segments of one style.
        std::size_t i = 0;
        while (i + 1 < s.points.size()) {
            const Style style = std::max(s.styles[i], s.styles[i + 1]);
            std::size_t j = i + 1;
            while (j + 1 < s.points.size() && std::max(s.styles[j], s.styles[j + 1]) == style) ++j;
            auto* line = new QLineSeries;
            QPen pen(colour);
            pen.setWidthF(PenWidth(style));
            pen.setStyle(PenStyle(style));
            if (s.truncatedFamily && pen.style() == Qt::SolidLine) pen.setDashPattern(kLongDashes);
            pen.setCapStyle(Qt::FlatCap);
            line->setPen(pen);
            QList<QPointF> points;
            for (std::size_t k = i; k <= j; ++k) points.append(QPointF(s.points[k].x, s.points[k].y));
            line->replace(points);
            attach(line, s);
            i = j;
        }
    }
    SetRanges(*chart, ranges);
    KeepRoundTicks(xAxis);
    KeepRoundTicks(yAxis);
    return chart;
}

void SetRanges(QChart& chart, const Ranges& r) {
    const QList<QAbstractAxis*> xs = chart.axes(Qt::Horizontal);
    const QList<QAbstractAxis*> ys = chart.axes(Qt::Vertical);
    if (!xs.isEmpty()) xs.front()->setRange(r.x.min, r.x.max);
    if (!ys.isEmpty()) ys.front()->setRange(r.y.min, r.y.max);
}

Ranges CurrentRanges(const QChart& chart) {
    Ranges r{{0, 1}, {0, 1}};
    const auto range = [](QAbstractAxis* a, Range& out) {
        if (auto* v = qobject_cast<QValueAxis*>(a)) out = {v->min(), v->max()};
        if (auto* l = qobject_cast<QLogValueAxis*>(a)) out = {l->min(), l->max()};
    };
    const QList<QAbstractAxis*> xs = chart.axes(Qt::Horizontal);
    const QList<QAbstractAxis*> ys = chart.axes(Qt::Vertical);
    if (!xs.isEmpty()) range(xs.front(), r.x);
    if (!ys.isEmpty()) range(ys.front(), r.y);
    return r;
}

}  // namespace plot
