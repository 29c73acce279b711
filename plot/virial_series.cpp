#include "plot/virial_series.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "fdravel/common/error.h"
#include "fdravel/common/number_text.h"
#include "fdravel/phase/coexistence.h"
#include "fdravel/virial/characteristic_curves.h"
#include "fdravel/virial/equation_virial.h"
#include "fdravel/virial/exact_virial.h"
#include "plot/clip.h"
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

// Four significant digits: the landmarks in the legend.
std::string Short(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", value);
    return text;
}

// The exact zero-density ends of the curves of each potential, as markers on
// the T* axis: filled for the full potential, open for the truncated one.
void Landmarks(const Request& r, bool pressurePlane, Plot& plot) {
    for (const fdravel::models::Potential potential : PotentialsOf(r)) {
        const fdravel::virial::VirialLandmarks exact =
            fdravel::virial::ExactLandmarks(PairOf(potential));
        const struct {
            std::optional<double> T;
            const char* label;
            Marker marker;
        } ends[] = {
            {exact.boyle, "Zeno and Boyle, T* = ", Marker::Triangle},
            {exact.jouleThomson, "J–T inversion, T* = ", Marker::Diamond},
            {exact.amagat, "Amagat, T* = ", Marker::Square},
        };
        for (const auto& end : ends) {
            if (!end.T || *end.T < r.sweep.min || *end.T > r.sweep.max) continue;
            Series s;
            s.name = ExactGroup(potential) + " " + end.label + Short(*end.T);
            s.group = ExactGroup(potential) + ", ends at ρ* = 0";
            s.label = std::string(end.label) + Short(*end.T);
            s.colour = kExactColour;
            s.markers = true;
            s.marker = end.marker;
            s.hollow = potential != fdravel::models::Potential::kFull;
            if (pressurePlane) {
                s.Add(*end.T, kCurvesPressureFloor, *end.T, 0.0, Style::Landmark);
            } else {
                s.Add(0.0, *end.T, *end.T, 0.0, Style::Landmark);
            }
            plot.series.push_back(std::move(s));
        }
    }
}

}  // namespace

void CharacteristicCurvesPlot(const Request& r, Plot& plot, const std::function<void()>& step) {
    const bool pressurePlane = r.kind == Kind::CurvesPT;
    plot.xTitle = pressurePlane ? kTemperatureTitle : kDensityTitle;
    plot.yTitle = pressurePlane ? kPressureTitle : kTemperatureTitle;
    plot.stateAxes = !pressurePlane;
    // The curves as traced, then cut to the plane: T* in the sweep, and on
    // the p*-T* plane p* above the floor.
    Plot traced;
    traced.logX = pressurePlane;
    traced.logY = true;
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
            Curve line(traced, name + " " + std::string(fdravel::virial::CurveName(c.kind)), *eq);
            const Style style = StyleOf(c.kind);
            for (std::size_t i = 0; i < c.points.size(); ++i) {
                const fdravel::virial::CurvePoint& p = c.points[i];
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
                    line.Add(T, kCurvesPressureFloor, T, rho, style);
                }
                if (above) line.Add(p.T, p.p, p.T, p.rho, style);
                else line.Gap();
            }
        }
        // The coexistence curve, for orientation: the vapour pressure, or the
        // binodal up the vapour side and down the liquid side.
        Curve guide(traced, name + (pressurePlane ? " p_sat" : " binodal"), *eq);
        for (const fdravel::phase::CoexistenceRow& row : rows) {
            if (pressurePlane) guide.Add(row.sat.T, row.sat.p, row.sat.T, row.sat.rhoVap, Style::Guide);
            else guide.Add(row.sat.rhoVap, row.sat.T, row.sat.T, row.sat.rhoVap, Style::Guide);
        }
        if (!pressurePlane) {
            for (std::size_t i = rows.size() - 1; i-- > 0;) {
                guide.Add(rows[i].sat.rhoLiq, rows[i].sat.T, rows[i].sat.T, rows[i].sat.rhoLiq, Style::Guide);
            }
        }
    }
    const Range everything{-1e300, 1e300};
    const Plot cut = pressurePlane ? ClipToArea(traced, r.sweep, {kCurvesPressureFloor, 1e300})
                                   : ClipToArea(traced, everything, r.sweep);
    plot.series.insert(plot.series.end(), cut.series.begin(), cut.series.end());
    Landmarks(r, pressurePlane, plot);
    for (const fdravel::virial::CurveKind kind : fdravel::virial::kCurveKinds) {
        plot.key.push_back({kind == fdravel::virial::CurveKind::kZeno ? "Zeno (Z = 1)" : NameOf(kind), StyleOf(kind)});
    }
    plot.key.push_back({pressurePlane ? "vapour pressure" : "binodal", Style::Guide});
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
