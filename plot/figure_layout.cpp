#include "plot/figure_layout.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "plot/typeset.h"

namespace plot {
namespace {

// The positions along an axis of length from its start: where value lies.
double Along(double value, const Range& r, double length) {
    return r.max > r.min ? (value - r.min) / (r.max - r.min) * length : 0.0;
}

// Whether the labelled ticks' labels keep spacing apart.
bool LabelsFit(const std::vector<AxisTick>& ticks, const Range& r, double length,
               const std::function<double(const QString&)>& extent, double spacing) {
    double previousEnd = -INFINITY;
    for (const AxisTick& t : ticks) {
        if (!t.labelled) continue;
        const double at = Along(t.value, r, length), half = extent(t.label) / 2;
        if (at - half < previousEnd + spacing) return false;
        previousEnd = at + half;
    }
    return true;
}

std::vector<AxisTick> TicksOf(const std::vector<Tick>& ticks, const Range& r) {
    std::vector<AxisTick> out;
    // A hair below the minimum still counts, so that a label at the minimum itself shows.
    const double low = r.min - 1e-9 * (r.max - r.min), high = r.max + 1e-9 * (r.max - r.min);
    for (const Tick& t : ticks) {
        if (t.value >= low && t.value <= high) out.push_back({t.value, t.label, true});
    }
    return out;
}

// How far labels stick out beyond the ends of the axis: before its start and
// after its end.
std::pair<double, double> Overhang(const std::vector<AxisTick>& ticks, const Range& r, double length,
                                   const std::function<double(const QString&)>& extent) {
    double before = 0, after = 0;
    for (const AxisTick& t : ticks) {
        if (!t.labelled) continue;
        const double at = Along(t.value, r, length), half = extent(t.label) / 2;
        before = std::max(before, half - at);
        after = std::max(after, at + half - length);
    }
    return {before, after};
}

double TitleHeight(const std::vector<TitleLine>& lines, const QFont& font) {
    return static_cast<double>(lines.size()) * LineHeight(font);
}

}  // namespace

QFont AxisFont(const ChartLook& look, double factor) {
    QFont font;
    if (!look.family.isEmpty()) font.setFamily(look.family);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(look.textSize * factor))));
    return font;
}

std::vector<AxisTick> FitTicks(const Range& r, bool logarithmic, double length, double textSize,
                               const std::function<double(const QString&)>& extent, double spacing) {
    if (!(r.max > r.min) || !(length > 0)) return {};
    const int first = logarithmic ? std::max(3, static_cast<int>(length / 1.6 / (textSize * 2.2)))
                                  : std::clamp(static_cast<int>(length / (textSize * 4.5)), 3, 6);
    std::vector<AxisTick> ticks;
    for (int target = first; target >= 2; --target) {
        ticks = TicksOf(logarithmic ? LogTicks(r.min, r.max, target) : RoundTicks(r.min, r.max, target), r);
        if (LabelsFit(ticks, r, length, extent, spacing)) return ticks;
    }
    // Every k-th label, counted from the last so that the axis's end keeps one.
    const std::vector<AxisTick> all = ticks;
    for (std::size_t k = 2; k <= all.size(); ++k) {
        ticks = all;
        for (std::size_t i = 0; i < ticks.size(); ++i) ticks[i].labelled = (ticks.size() - 1 - i) % k == 0;
        if (LabelsFit(ticks, r, length, extent, spacing)) return ticks;
    }
    for (std::size_t i = 0; i + 1 < ticks.size(); ++i) ticks[i].labelled = false;
    return ticks;
}

FigureLayout LayOutFigure(QSizeF size, const ChartLook& look, const FigureContent& content) {
    const double W = size.width(), H = size.height();
    FigureLayout base;
    base.ranges = content.ranges;
    base.labelFont = AxisFont(look, 1.0);
    base.titleFont = AxisFont(look, 1.08);
    const QFontMetricsF labels(base.labelFont);
    const double lh = labels.height();
    base.margin = 0.35 * lh;
    base.labelGap = 0.35 * lh;
    base.titleGap = 0.2 * lh;
    const double legendGap = 0.5 * lh;
    const double m = base.margin;
    const std::vector<TextRun> xTitle = Typeset(content.xTitle), yTitle = Typeset(content.yTitle);
    const auto width = [&labels](const QString& t) { return labels.horizontalAdvance(t); };
    const auto height = [lh](const QString&) { return lh; };
    const Range xr = content.ranges.x, yr = content.ranges.y;

    // One try: the legend's lines at a text size, at a place.
    const auto attempt = [&](const std::vector<LegendLine>& lines, double shrink, LegendPlace place) {
        FigureLayout f = base;
        f.place = place;
        ChartLook legendLook = look;
        legendLook.legendText = look.legendText * shrink;
        // From a first guess, the margins follow the labels and titles,
        // which follow the plot's size in turn: three rounds settle it.
        QRectF plot(6 * lh, lh, W - 8 * lh, H - 5 * lh);
        for (int round = 0; round < 3; ++round) {
            f.xTitle = BreakTitle(xTitle, f.titleFont, std::max(plot.width(), lh));
            f.yTitle = BreakTitle(yTitle, f.titleFont, std::max(plot.height(), lh));
            f.yTicks = FitTicks(yr, content.logY, plot.height(), look.textSize, height, 0.3 * lh);
            f.xTicks = FitTicks(xr, false, plot.width(), look.textSize, width, 0.9 * lh);
            double yLabels = 0;
            for (const AxisTick& t : f.yTicks) {
                if (t.labelled) yLabels = std::max(yLabels, width(t.label));
            }
            const auto [xBefore, xAfter] = Overhang(f.xTicks, xr, plot.width(), width);
            const auto [yBelow, yAbove] = Overhang(f.yTicks, yr, plot.height(), height);
            const double yTitleWidth = TitleHeight(f.yTitle, f.titleFont);
            const double left = std::max(m + yTitleWidth + (yTitleWidth > 0 ? f.titleGap : 0) + yLabels + f.labelGap,
                                         m + xBefore);
            const double top = std::max(m, m + yAbove);
            const double xTitleHeight = TitleHeight(f.xTitle, f.titleFont);
            double bottom = std::max(f.labelGap + lh + (xTitleHeight > 0 ? f.titleGap : 0) + xTitleHeight + m,
                                     m + yBelow);
            double right = m + xAfter;
            if (lines.empty()) {
                f.legend = ArrangeLegend({}, legendLook);
            } else if (place == LegendPlace::Right) {
                f.legend = ArrangeLegend(lines, legendLook, LegendShape{0, plot.height()});
                right = std::max(right, legendGap + f.legend.size.width() + m);
            } else if (place == LegendPlace::Below) {
                f.legend = ArrangeLegend(lines, legendLook, LegendShape{W - 2 * m, 0});
                bottom += f.legend.size.height() + legendGap;
            } else {
                f.legend = ArrangeLegend(lines, legendLook);
            }
            plot = QRectF(left, top, W - left - right, H - top - bottom);
        }
        f.plot = plot;
        return f;
    };
    const auto fits = [&](const FigureLayout& f) {
        if (!(f.plot.width() >= 0.5 * W - 1e-9 && f.plot.height() >= 0.5 * H - 1e-9)) return false;
        const QSizeF box = f.legend.size;
        switch (f.place) {
            case LegendPlace::Inside: return box.width() <= 0.6 * f.plot.width() && box.height() <= 0.6 * f.plot.height();
            case LegendPlace::Right: return box.height() <= f.plot.height() + 1e-9;
            case LegendPlace::Below: return box.width() <= W - 2 * m + 1e-9;
        }
        return false;
    };

    std::vector<const std::vector<LegendLine>*> legends{&content.legend};
    if (!content.grouped.empty()) legends.push_back(&content.grouped);
    std::vector<LegendPlace> places;
    if (look.legendInside) places.push_back(LegendPlace::Inside);
    places.push_back(LegendPlace::Right);
    places.push_back(LegendPlace::Below);
    FigureLayout chosen;
    bool found = false;
    if (content.legend.empty()) {
        chosen = attempt(content.legend, 1.0, LegendPlace::Right);
        found = fits(chosen);
    }
    for (std::size_t g = 0; g < legends.size() && !found; ++g) {
        for (const double shrink : {1.0, 13.0 / 14, 6.0 / 7}) {
            for (const LegendPlace place : places) {
                FigureLayout f = attempt(*legends[g], shrink, place);
                if (fits(f)) {
                    chosen = std::move(f);
                    chosen.grouped = g > 0;
                    found = true;
                    break;
                }
            }
            if (found) break;
        }
    }
    if (!found && !content.legend.empty()) {
        // The last resort, drawn where no export is asked for: the shortest
        // legend, smallest, below the plot.
        chosen = attempt(*legends.back(), 6.0 / 7, LegendPlace::Below);
        chosen.grouped = legends.size() > 1;
        const auto entries = [](const std::vector<LegendLine>& lines) {
            return std::count_if(lines.begin(), lines.end(), [](const LegendLine& l) { return !l.heading; });
        };
        chosen.problem = "the legend's " + std::to_string(entries(content.legend)) + " entries" +
                         (content.grouped.empty() ? std::string()
                                                  : " (" + std::to_string(entries(content.grouped)) + " grouped)") +
                         " leave the plot less than half the figure's width or height, beside it, below it or "
                         "inside it";
    } else if (!found) {
        chosen.problem = "the axes' labels and titles leave the plot less than half the figure's width or height";
    }

    // The legend's place.
    const QRectF& p = chosen.plot;
    const QSizeF box = chosen.legend.size;
    switch (chosen.place) {
        case LegendPlace::Right: chosen.legendAt = QPointF(W - m - box.width(), p.top()); break;
        case LegendPlace::Below:
            chosen.legendAt = QPointF(std::clamp(p.center().x() - box.width() / 2, m, std::max(m, W - m - box.width())),
                                      H - m - box.height());
            break;
        case LegendPlace::Inside: {
            // The corner of the plot area that covers the fewest points.
            const double inset = 0.5 * lh;
            const QPointF corners[] = {
                {p.right() - box.width() - inset, p.top() + inset},
                {p.left() + inset, p.top() + inset},
                {p.right() - box.width() - inset, p.bottom() - box.height() - inset},
                {p.left() + inset, p.bottom() - box.height() - inset},
            };
            std::size_t fewest = SIZE_MAX;
            for (const QPointF& c : corners) {
                const QRectF r(c, box);
                std::size_t covered = 0;
                for (const QPointF& q : content.points) {
                    const QPointF at(p.left() + Along(q.x(), xr, p.width()), p.bottom() - Along(q.y(), yr, p.height()));
                    covered += r.contains(at) ? 1 : 0;
                }
                if (covered < fewest) {
                    fewest = covered;
                    chosen.legendAt = c;
                }
            }
            break;
        }
    }
    return chosen;
}

}  // namespace plot
