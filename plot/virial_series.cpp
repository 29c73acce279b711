#include "plot/virial_series.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fdravel/common/error.h"
#include "fdravel/common/number_text.h"
#include "fdravel/phase/coexistence.h"
#include "fdravel/virial/characteristic_curves.h"
#include "fdravel/virial/equation_virial.h"
#include "fdravel/virial/exact_virial.h"
#include "plot/curve_pieces.h"
#include "plot/series_builder.h"

namespace plot {
namespace {

constexpr const char* kExactColour = "#000000";

Style StyleOf(fdravel::virial::CurveKind kind) {
    switch (kind) {
        case fdravel::virial::CurveKind::kZeno: return Style::ZenoCurve;
        case fdravel::virial::CurveKind::kBoyle: return Style::BoyleCurve;
        case fdravel::virial::CurveKind::kJouleThomson: return Style::InversionCurve;
        case fdravel::virial::CurveKind::kAmagat: return Style::AmagatCurve;
    }
    return Style::ZenoCurve;
}

// What the key and the notes call a curve.
const char* NameOf(fdravel::virial::CurveKind kind) {
    switch (kind) {
        case fdravel::virial::CurveKind::kZeno: return "Zeno";
        case fdravel::virial::CurveKind::kBoyle: return "Boyle";
        case fdravel::virial::CurveKind::kJouleThomson: return "Joule–Thomson inversion";
        case fdravel::virial::CurveKind::kAmagat: return "Amagat";
    }
    return "";
}

// The pair potentials of the request's equations, in the registry's order.
std::vector<fdravel::models::Potential> PotentialsOf(const Request& r) {
    std::vector<fdravel::models::Potential> out;
    for (const fdravel::models::PotentialInfo& info : fdravel::models::kPotentials) {
        for (const fdravel::eos::Equation* eq : r.equations) {
            if (eq->info.potential == info.potential) {
                out.push_back(info.potential);
                break;
            }
        }
    }
    return out;
}

fdravel::virial::Potential PairOf(fdravel::models::Potential potential) {
    return potential == fdravel::models::Potential::kFull ? fdravel::virial::Potential::kFull
                                                          : fdravel::virial::Potential::kTruncatedShifted;
}

// The legend's name of the exact values of a potential.
std::string ExactGroup(fdravel::models::Potential potential) {
    return potential == fdravel::models::Potential::kFull ? "exact (full potential)" : "exact (truncated at 2.5σ)";
}

// Four significant digits: the notes.
std::string Short(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", value);
    return text;
}

// The exact zero-density ends of the curves of each potential, as markers on
// the T* axis: filled for the full potential, open for the truncated one.
// The key names them; each lies at the end of its curve. Returns whether
// any lies in the range of T*.
bool Landmarks(const Request& r, bool pressurePlane, Plot& plot) {
    bool any = false;
    for (const fdravel::models::Potential potential : PotentialsOf(r)) {
        const fdravel::virial::VirialLandmarks exact = fdravel::virial::ExactLandmarks(PairOf(potential));
        const std::pair<std::optional<double>, const char*> ends[] = {
            {exact.boyle, "Zeno and Boyle"}, {exact.jouleThomson, "J–T inversion"}, {exact.amagat, "Amagat"}};
        for (const auto& [T, what] : ends) {
            if (!T || *T < r.sweep.min || *T > r.sweep.max) continue;
            Series s;
            s.name = ExactGroup(potential) + " " + what + " end";
            s.group = ExactGroup(potential);
            s.colour = kExactColour;
            s.markers = true;
            s.inLegend = false;
            s.marker = Marker::Diamond;
            s.hollow = potential != fdravel::models::Potential::kFull;
            if (pressurePlane) {
                s.Add(*T, kCurvesPressureFloor, *T, 0.0, Style::Landmark);
            } else {
                s.Add(0.0, *T, *T, 0.0, Style::Landmark);
            }
            plot.series.push_back(std::move(s));
            any = true;
        }
    }
    return any;
}

}  // namespace

void CharacteristicCurvesPlot(const Request& r, Plot& plot, const std::function<void()>& step) {
    const bool pressurePlane = r.kind == Kind::CurvesPT;
    plot.xTitle = pressurePlane ? kTemperatureTitle : kDensityTitle;
    plot.yTitle = pressurePlane ? kPressureTitle : kTemperatureTitle;
    plot.stateAxes = !pressurePlane;
    // The traced points with T* in the sweep; on the p*-T* plane those
    // above the floor of p*, and where a curve crosses the floor a point of
    // the straight step between two traced points, at the floor.
    for (const fdravel::eos::Equation* eq : r.equations) {
        step();
        const std::string name(eq->Name());
        std::vector<fdravel::virial::CharacteristicCurve> curves;
        std::vector<fdravel::phase::CoexistenceRow> rows;
        try {
            curves = fdravel::virial::CharacteristicCurves(*eq);
            rows = fdravel::phase::CoexistenceCurve(*eq, std::max(r.points / 3, 2));
        } catch (const fdravel::Error& e) {
            plot.errors.push_back(name + ": " + e.Message());
            continue;
        }
        for (const fdravel::virial::CharacteristicCurve& c : curves) {
            step();
            if (c.points.empty()) {
                plot.notes.push_back(name + ": no " + NameOf(c.kind) + " curve (no zero-density end in " +
                                     fdravel::NumberText(fdravel::virial::kExactLowestTemperature) + " ≤ T* ≤ " +
                                     fdravel::NumberText(fdravel::virial::kExactHighestTemperature) + ")");
            }
            if (!c.otherPieces.empty()) {
                plot.notes.push_back(name + ": the " + NameOf(c.kind) + " condition also holds off the curve, from T* = " +
                                     Short(c.otherPieces.front().T) + ", ρ* = " + Short(c.otherPieces.front().rho) +
                                     " (not drawn)");
            }
            Curve line(plot, name + " " + std::string(fdravel::virial::CurveName(c.kind)), *eq);
            const Style style = StyleOf(c.kind);
            for (std::size_t i = 0; i < c.points.size(); ++i) {
                const fdravel::virial::CurvePoint& p = c.points[i];
                if (p.T < r.sweep.min || p.T > r.sweep.max) {
                    line.Gap();
                    continue;
                }
                if (!pressurePlane) {
                    line.Add(p.rho, p.T, p.T, p.rho, style);
                    continue;
                }
                // Where the curve crosses the floor of p*, a point on it (p* is
                // all but linear along a step near zero density, where it crosses).
                const bool above = p.p >= kCurvesPressureFloor;
                if (i > 0 && above != (c.points[i - 1].p >= kCurvesPressureFloor)) {
                    const fdravel::virial::CurvePoint& q = c.points[i - 1];
                    const double t = (kCurvesPressureFloor - q.p) / (p.p - q.p);
                    const double T = q.T + t * (p.T - q.T), rho = q.rho + t * (p.rho - q.rho);
                    if (T >= r.sweep.min && T <= r.sweep.max) line.Add(T, kCurvesPressureFloor, T, rho, style);
                }
                if (above) line.Add(p.T, p.p, p.T, p.rho, style);
                else line.Gap();
            }
        }
        // The coexistence curve, for orientation: the vapour pressure, or the
        // binodal up the vapour side and down the liquid side.
        Curve guide(plot, name + (pressurePlane ? " p_sat" : " binodal"), *eq);
        const auto add = [&](const fdravel::phase::SaturationState& sat, double rho) {
            const bool shown = sat.T >= r.sweep.min && sat.T <= r.sweep.max && (!pressurePlane || sat.p >= kCurvesPressureFloor);
            if (!shown) guide.Gap();
            else if (pressurePlane) guide.Add(sat.T, sat.p, sat.T, rho, Style::Guide);
            else guide.Add(rho, sat.T, sat.T, rho, Style::Guide);
        };
        for (const fdravel::phase::CoexistenceRow& row : rows) add(row.sat, row.sat.rhoVap);
        if (!pressurePlane && !rows.empty()) {
            for (std::size_t i = rows.size() - 1; i-- > 0;) add(rows[i].sat, rows[i].sat.rhoLiq);
        }
    }
    const bool landmarks = Landmarks(r, pressurePlane, plot);
    for (const fdravel::virial::CurveKind kind : fdravel::virial::kCurveKinds) {
        plot.key.push_back({kind == fdravel::virial::CurveKind::kZeno ? "Zeno (Z = 1)" : NameOf(kind), StyleOf(kind)});
    }
    plot.key.push_back({pressurePlane ? "vapour pressure" : "binodal", Style::Guide});
    if (landmarks) plot.key.push_back({"exact end at ρ* = 0", Style::Landmark, Marker::Diamond});
}

void VirialCoefficientPlot(const Request& r, Plot& plot, const std::function<void()>& step) {
    const bool second = r.kind == Kind::VirialB2;
    plot.xTitle = kTemperatureTitle;
    plot.yTitle = second ? kB2Title : kB3Title;
    // Evenly spaced on the logarithmic T* axis.
    const int n = std::max(r.points, 2);
    std::vector<double> temperatures;
    for (int i = 0; i < n; ++i) {
        temperatures.push_back(i == 0       ? r.sweep.min
                               : i == n - 1 ? r.sweep.max
                                            : r.sweep.min * std::pow(r.sweep.max / r.sweep.min, double(i) / (n - 1)));
    }
    const char* symbol = second ? " B2" : " B3";
    for (const fdravel::eos::Equation* eq : r.equations) {
        Curve line(plot, std::string(eq->Name()) + symbol, *eq);
        for (double T : temperatures) {
            step();
            try {
                const fdravel::virial::VirialCoefficients v = fdravel::virial::EquationVirial(*eq, T);
                line.Add(T, second ? v.B2 : v.B3, T, 0.0);
            } catch (const fdravel::Error&) {
                line.Gap();
            }
        }
    }
    for (const fdravel::models::Potential potential : PotentialsOf(r)) {
        const fdravel::virial::Potential pair = PairOf(potential);
        Series exact;
        exact.name = ExactGroup(potential) + symbol;
        exact.group = ExactGroup(potential);
        exact.colour = kExactColour;
        exact.truncatedFamily = potential != fdravel::models::Potential::kFull;
        const auto flush = [&] {
            if (!exact.points.empty()) plot.series.push_back(exact);
            exact.points.clear();
            exact.styles.clear();
        };
        for (double T : temperatures) {
            step();
            if (T < fdravel::virial::kExactLowestTemperature || T > fdravel::virial::kExactHighestTemperature) {
                flush();
                continue;
            }
            const double B = second ? fdravel::virial::ExactB2(pair, T).B2 : fdravel::virial::ExactB3(pair, T);
            exact.Add(T, B, T, 0.0, Style::Exact);
        }
        flush();
    }
}

}  // namespace plot
