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
    const double legendGap = 0.4 * lh;
    const double m = base.margin;
    const std::vector<TextRun> xTitle = Typeset(content.xTitle), yTitle = Typeset(content.yTitle);
    const auto width = [&labels](const QString& t) { return labels.horizontalAdvance(t); };
    const auto height = [lh](const QString&) { return lh; };
    const Range xr = content.ranges.x, yr = content.ranges.y;

    // A key inside on its own goes to a corner without markers where there is one.
    constexpr std::size_t kAvoidMarkers = 1000000;
    const auto inside = [&](QSizeF box, const QRectF& p) {
        return box.width() <= 0.6 * p.width() && box.height() <= 0.6 * p.height();
    };
    // The corner of the plot area p where a box covers the fewest points.
    const auto corner = [&](QSizeF box, const QRectF& p, std::size_t markerWeight = 50) {
        const double inset = 0.5 * lh;
        const QPointF corners[] = {
            {p.right() - box.width() - inset, p.top() + inset},
            {p.left() + inset, p.top() + inset},
            {p.right() - box.width() - inset, p.bottom() - box.height() - inset},
            {p.left() + inset, p.bottom() - box.height() - inset},
        };
        QPointF best = corners[0];
        std::size_t fewest = SIZE_MAX;
        const auto count = [&](const QRectF& r, const std::vector<QPointF>& points) {
            std::size_t n = 0;
            for (const QPointF& q : points) {
                n += r.contains(QPointF(p.left() + Along(q.x(), xr, p.width()), p.bottom() - Along(q.y(), yr, p.height()))) ? 1 : 0;
            }
            return n;
        };
        for (const QPointF& c : corners) {
            const QRectF r(c, box);
            const std::size_t covered = count(r, content.points) + markerWeight * count(r, content.markers);
            if (covered < fewest) {
                fewest = covered;
                best = c;
            }
        }
        return best;
    };

    // Whether a box in its best corner would hide a marker (a critical
    // point, a data point): a key placed inside on its own never does.
    const auto covers = [&](QSizeF box, const QRectF& p) {
        const QRectF r(corner(box, p, kAvoidMarkers), box);
        return std::any_of(content.markers.begin(), content.markers.end(), [&](const QPointF& q) {
            return r.contains(QPointF(p.left() + Along(q.x(), xr, p.width()), p.bottom() - Along(q.y(), yr, p.height())));
        });
    };

    // One try: the legend's lines at a text size, the names at one place,
    // the key with them or at its own.
    const auto attempt = [&](const std::vector<LegendLine>& lines, double shrink, LegendPlace place, KeyPlace keyPlace) {
        FigureLayout f = base;
        f.place = place;
        f.keyPlace = keyPlace;
        ChartLook legendLook = look;
        legendLook.legendText = look.legendText * shrink;
        std::vector<LegendLine> names, key;
        if (keyPlace == KeyPlace::WithNames) {
            names = lines;
        } else {
            for (const LegendLine& l : lines) (l.key ? key : names).push_back(l);
            if (!key.empty()) key.front().keyStart = false;
        }
        // From a first guess, the margins follow the labels and titles,
        // which follow the plot's size in turn: three rounds settle it.
        QRectF plot(6 * lh, lh, W - 8 * lh, H - 5 * lh);
        for (int round = 0; round < 3; ++round) {
            f.xTitle = BreakTitle(xTitle, f.titleFont, std::max(plot.width(), lh));
            f.yTitle = BreakTitle(yTitle, f.titleFont, std::max(plot.height(), lh));
            f.yTicks = FitTicks(yr, content.logY, plot.height(), look.textSize, height, 0.3 * lh);
            f.xTicks = FitTicks(xr, content.logX, plot.width(), look.textSize, width, 0.9 * lh);
            double yLabels = 0;
            for (const AxisTick& t : f.yTicks) {
                if (t.labelled) yLabels = std::max(yLabels, width(t.label));
            }
            const auto [xBefore, xAfter] = Overhang(f.xTicks, xr, plot.width(), width);
            const auto [yBelow, yAbove] = Overhang(f.yTicks, yr, plot.height(), height);
            const double yTitleWidth = TitleHeight(f.yTitle, f.titleFont);
            const double left = std::max(m + yTitleWidth + (yTitleWidth > 0 ? f.titleGap : 0) + yLabels + f.labelGap,
                                         m + xBefore);
            const double top = std::max(m, yAbove);
            const double xTitleHeight = TitleHeight(f.xTitle, f.titleFont);
            double bottom = std::max(f.labelGap + lh + (xTitleHeight > 0 ? f.titleGap : 0) + xTitleHeight + m,
                                     m + yBelow);
            double right = m + xAfter;
            switch (place) {
                case LegendPlace::Right:
                    f.legend = ArrangeLegend(names, legendLook, LegendShape{0, plot.height()});
                    if (!names.empty()) right = std::max(right, legendGap + f.legend.size.width() + m);
                    break;
                case LegendPlace::Below:
                    f.legend = ArrangeLegend(names, legendLook, LegendShape{W - 2 * m, 0});
                    if (!names.empty()) bottom += f.legend.size.height() + legendGap;
                    break;
                case LegendPlace::Inside: f.legend = ArrangeLegend(names, legendLook); break;
            }
            f.key = ArrangeLegend(key, legendLook, LegendShape{0, keyPlace == KeyPlace::Right ? plot.height() : 0});
            if (keyPlace == KeyPlace::Right && !key.empty()) right = std::max(right, legendGap + f.key.size.width() + m);
            plot = QRectF(left, top, W - left - right, H - top - bottom);
        }
        f.plot = plot;
        return f;
    };
    const auto fits = [&](const FigureLayout& f) {
        if (!(f.plot.width() >= 0.5 * W - 1e-9 && f.plot.height() >= 0.5 * H - 1e-9)) return false;
        bool ok = true;
        switch (f.place) {
            case LegendPlace::Inside: ok = inside(f.legend.size, f.plot); break;
            case LegendPlace::Right: ok = f.legend.size.height() <= f.plot.height() + 1e-9; break;
            case LegendPlace::Below: ok = f.legend.size.width() <= W - 2 * m + 1e-9; break;
        }
        switch (f.keyPlace) {
            case KeyPlace::WithNames: break;
            case KeyPlace::Right: ok = ok && f.key.size.height() <= f.plot.height() + 1e-9; break;
            case KeyPlace::Inside: ok = ok && inside(f.key.size, f.plot) && !covers(f.key.size, f.plot); break;
        }
        return ok;
    };

    std::vector<const std::vector<LegendLine>*> legends{&content.legend};
    if (!content.grouped.empty()) legends.push_back(&content.grouped);
    std::vector<std::pair<LegendPlace, KeyPlace>> places;
    if (look.legendInside) places.emplace_back(LegendPlace::Inside, KeyPlace::WithNames);
    places.emplace_back(LegendPlace::Right, KeyPlace::WithNames);
    places.emplace_back(LegendPlace::Below, KeyPlace::WithNames);
    const bool keyed = std::any_of(content.legend.begin(), content.legend.end(), [](const LegendLine& l) { return l.key; }) &&
                       std::any_of(content.legend.begin(), content.legend.end(), [](const LegendLine& l) { return !l.key; });
    if (keyed) {
        places.emplace_back(LegendPlace::Below, KeyPlace::Right);
        places.emplace_back(LegendPlace::Below, KeyPlace::Inside);
    }
    FigureLayout chosen;
    bool found = false;
    if (content.legend.empty()) {
        chosen = attempt(content.legend, 1.0, LegendPlace::Right, KeyPlace::WithNames);
        found = fits(chosen);
    }
    for (std::size_t g = 0; g < legends.size() && !found; ++g) {
        for (const double shrink : {1.0, 13.0 / 14, 6.0 / 7}) {
            for (const auto& [place, keyPlace] : places) {
                FigureLayout f = attempt(*legends[g], shrink, place, keyPlace);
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
        chosen = attempt(*legends.back(), 6.0 / 7, LegendPlace::Below, KeyPlace::WithNames);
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

    // The legend's and the key's places.
    const QRectF& p = chosen.plot;
    const QSizeF box = chosen.legend.size;
    switch (chosen.place) {
        case LegendPlace::Right: chosen.legendAt = QPointF(W - m - box.width(), p.top()); break;
        case LegendPlace::Below:
            chosen.legendAt = QPointF(std::clamp(p.center().x() - box.width() / 2, m, std::max(m, W - m - box.width())),
                                      H - m - box.height());
            break;
        case LegendPlace::Inside: chosen.legendAt = corner(box, p); break;
    }
    switch (chosen.keyPlace) {
        case KeyPlace::WithNames: break;
        case KeyPlace::Right: chosen.keyAt = QPointF(W - m - chosen.key.size.width(), p.top()); break;
        case KeyPlace::Inside: chosen.keyAt = corner(chosen.key.size, p, kAvoidMarkers); break;
    }
    return chosen;
}

}  // namespace plot
