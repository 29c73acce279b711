#include "plot/series_builder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "fdravel/phase/coexistence.h"
#include "fdravel/phase/critical_point.h"
#include "fdravel/phase/density_from_pressure.h"
#include "fdravel/phase/metastable_density.h"
#include "fdravel/common/error.h"
#include "fdravel/phase/phase_errors.h"
#include "fdravel/eos/properties.h"
#include "fdravel/phase/saturation.h"
#include "fdravel/phase/saturation_pressure.h"
#include "plot/curve_pieces.h"
#include "plot/shade.h"
#include "plot/virial_series.h"
#include "fdravel/phase/solid_fluid.h"
#include "fdravel/phase/standing.h"
#include "fdravel/phase/spinodal.h"
#include "fdravel/phase/two_phase.h"
#include "fdravel/transport/transport_models.h"

namespace plot {
namespace {

// Counts the points done, reports the fraction and honours a cancel.
class Steps {
public:
    Steps(const BuildControl& control, double total) : control_(control), total_(std::max(total, 1.0)) {}
    void Check() const {
        if (control_.cancel != nullptr && control_.cancel->load(std::memory_order_relaxed)) throw Cancelled();
    }
    void Step() {
        Check();
        ++done_;
        if (control_.progress && (done_ % 64 == 0)) control_.progress(std::min(1.0, done_ / total_));
    }

private:
    const BuildControl& control_;
    double total_;
    long done_ = 0;
};

// n points from min to max, both included, each i * step from min.
std::vector<double> Grid(Range r, int n) {
    std::vector<double> g;
    n = std::max(n, 2);
    for (int i = 0; i < n; ++i) g.push_back(i == n - 1 ? r.max : r.min + (r.max - r.min) * i / (n - 1));
    return g;
}

std::string CurveName(const fdravel::eos::Equation& eq, std::string_view symbol, const Value& v) {
    return std::string(eq.Name()) + " " + std::string(symbol) + "=" + v.text;
}

// The colour of the i-th of n curves of one equation: its own colour for a
// single curve, else shades from darker (first value) to lighter (last).
std::string CurveColour(const fdravel::eos::Equation& eq, std::size_t i, std::size_t n) {
    return Shade(eq.colour, i, n);
}

// Where an isotherm changes style: its saturation and spinodal densities.
struct Loop {
    std::optional<fdravel::phase::SaturationState> sat;
    std::optional<fdravel::phase::Spinodal> spin;
    double freezing = INFINITY;  // the fluid's density at freezing: metastable beyond

    Style At(double rho) const {
        if (spin && rho > spin->rhoVap && rho < spin->rhoLiq) return Style::Unstable;
        if (sat && spin && rho > sat->rhoVap && rho < sat->rhoLiq) return Style::Metastable;
        if (rho > freezing) return Style::Metastable;
        return Style::Stable;
    }
    // Whether the equilibrium system at rho is two coexisting phases.
    bool TwoPhase(double rho) const { return sat && rho > sat->rhoVap && rho < sat->rhoLiq; }
};

// The curves of one sweep (a temperature or a density): by default the
// equilibrium system, a stable state as it is and a state inside the
// two-phase region by its two phases (where the quantity has a value there),
// nothing else; with unstable the homogeneous fluid in every state's style,
// and the two phases inside the region as a curve of their own.
class SweepCurves {
public:
    SweepCurves(Plot& plot, const std::string& name, const fdravel::eos::Equation& eq, const std::string& colour,
                const std::string& label, bool unstable)
        : main_(plot, name, eq, colour, label), twoPhase_(plot, name + " two-phase", eq, colour, label), unstable_(unstable) {}

    // homogeneous: the fluid's value; twoPhase: the system's, inside the region.
    void Add(double x, double T, double rho, Style style, double homogeneous, std::optional<double> twoPhase) {
        if (unstable_) {
            main_.Add(x, homogeneous, T, rho, style);
            if (twoPhase) twoPhase_.Add(x, *twoPhase, T, rho, Style::TwoPhase);
            else twoPhase_.Gap();
        } else if (style == Style::Stable) {
            main_.Add(x, homogeneous, T, rho, style);
        } else if (twoPhase) {
            main_.Add(x, *twoPhase, T, rho, Style::TwoPhase);
        } else {
            main_.Gap();
        }
    }
    // No line across: a pole of the homogeneous fluid's property.
    void Gap() { main_.Gap(); }
    bool Unstable() const { return unstable_; }

private:
    Curve main_, twoPhase_;
    bool unstable_;
};

// A quantity of the two-phase system at overall density rho, or nothing.
std::optional<double> TwoPhaseValue(const fdravel::eos::Equation& eq, const Loop& loop, double rho,
                                    double fdravel::phase::TwoPhaseState::*member) {
    if (!loop.TwoPhase(rho) || member == nullptr) return std::nullopt;
    try {
        return fdravel::phase::LeverRule(eq, *loop.sat, rho).*member;
    } catch (const fdravel::Error&) {
        return std::nullopt;
    }
}

// The stability of the states of one equation: the loop of each temperature
// below T_c, remembered. A temperature where the loop cannot be found is
// drawn stable, with one note per equation.
class Stability {
public:
    Stability(const fdravel::eos::Equation& eq, Plot& plot) : eq_(eq), plot_(plot) {
        try {
            Tc_ = fdravel::phase::FindCriticalPoint(eq).T;
        } catch (const fdravel::Error& e) {
            Note(e.Message());
        }
    }
    const Loop& At(double T) {
        if (!(T > 0)) return none_;
        const auto found = loops_.find(T);
        if (found != loops_.end()) return found->second;
        Loop loop;
        if (fdravel::phase::HasFullPotentialSolid(eq_)) {
            // Below the triple point, the density at the triple point (phase/standing.h).
            loop.freezing = fdravel::phase::FreezingDensity(std::max(T, fdravel::phase::kTripleTemperature));
        }
        if (!(T < Tc_)) return loops_.emplace(T, loop).first->second;
        try {
            loop.spin = fdravel::phase::FindSpinodal(eq_, T);
            loop.sat = fdravel::phase::Saturation(eq_, T);
        } catch (const fdravel::Error& e) {
            Note(e.Message());
            loop.sat.reset();
        }
        return loops_.emplace(T, loop).first->second;
    }
    Style Of(double T, double rho) { return At(T).At(rho); }

private:
    void Note(const std::string& message) {
        if (noted_) return;
        noted_ = true;
        plot_.notes.push_back(std::string(eq_.Name()) + ": " + message);
    }

    const fdravel::eos::Equation& eq_;
    Plot& plot_;
    double Tc_ = NAN;
    bool noted_ = false;
    std::map<double, Loop> loops_;
    Loop none_;
};

// The densities of a curve at one temperature: the grid, and the binodal and
// (with spinodals) spinodal densities inside the range, so that the styles
// meet exactly there. Properties other than p* diverge at the spinodal: their
// curves leave it out.
std::vector<double> DensitiesWithEdges(const Request& r, const Loop& loop, bool spinodals = true) {
    std::vector<double> rhos = Grid(r.sweep, r.points);
    const bool s = spinodals && loop.spin;
    for (double edge : {loop.sat ? loop.sat->rhoVap : NAN, s ? loop.spin->rhoVap : NAN, s ? loop.spin->rhoLiq : NAN,
                        loop.sat ? loop.sat->rhoLiq : NAN, loop.freezing}) {
        if (edge > r.sweep.min && edge < r.sweep.max) rhos.push_back(edge);
    }
    std::sort(rhos.begin(), rhos.end());
    rhos.erase(std::unique(rhos.begin(), rhos.end()), rhos.end());
    return rhos;
}

// A point of a sweep (a temperature or a density) with the style of its state.
struct Styled {
    double at;
    Style style;
};

// The temperatures of a curve at one density: the grid, and around each
// change of style the two temperatures that enclose it to a millionth of a
// grid step, so that each style ends where the next begins. At one density
// each style holds over one stretch of temperature (the two-phase region
// narrows as T* rises), so the grid is classified every tenth point and in
// full only between two of different style.
std::vector<Styled> TemperaturesWithEdges(const Request& r, double rho, Stability& stability, Steps& steps) {
    const std::vector<double> grid = Grid(r.sweep, r.points);
    const std::size_t n = grid.size();
    std::vector<Style> style(n, Style::Stable);
    std::vector<bool> known(n, false);
    const auto classify = [&](std::size_t i) {
        if (!known[i]) {
            steps.Check();
            style[i] = grid[i] > 0 ? stability.Of(grid[i], rho) : Style::Stable;
            known[i] = true;
        }
        return style[i];
    };
    constexpr std::size_t kStride = 10;
    for (std::size_t a = 0; a + 1 < n; a += kStride) {
        const std::size_t b = std::min(a + kStride, n - 1);
        if (classify(a) == classify(b)) {
            for (std::size_t i = a + 1; i < b; ++i) {
                style[i] = style[a];
                known[i] = true;
            }
        } else {
            for (std::size_t i = a + 1; i < b; ++i) classify(i);
        }
    }
    classify(n - 1);
    std::vector<Styled> Ts;
    for (std::size_t i = 0; i < n; ++i) {
        Ts.push_back({grid[i], style[i]});
        if (i + 1 == n || grid[i] <= 0 || style[i] == style[i + 1]) continue;
        double a = grid[i], b = grid[i + 1];
        for (int k = 0; k < 20; ++k) {
            steps.Check();
            const double m = 0.5 * (a + b);
            (stability.Of(m, rho) == style[i] ? a : b) = m;
        }
        Ts.push_back({a, style[i]});
        Ts.push_back({b, stability.Of(b, rho)});
    }
    Ts.erase(std::unique(Ts.begin(), Ts.end(), [](const Styled& x, const Styled& y) { return x.at == y.at; }), Ts.end());
    return Ts;
}

double PressureOrNaN(const fdravel::eos::Equation& eq, double T, double rho) {
    try {
        return fdravel::eos::Pressure(eq, T, rho);
    } catch (const fdravel::Error&) {
        return NAN;
    }
}

void Isotherms(const Request& r, Plot& plot, Steps& steps) {
    plot.xTitle = kDensityTitle;
    plot.yTitle = kPressureTitle;
    for (const fdravel::eos::Equation* eq : r.equations) {
        Stability stability(*eq, plot);
        for (std::size_t i = 0; i < r.values.size(); ++i) {
            const Value& v = r.values[i];
            const double T = v.value;
            const std::string name = CurveName(*eq, "T*", v);
            const std::string colour = CurveColour(*eq, i, r.values.size());
            const std::string label = ValueLabel(r.kind, T);
            const Loop& loop = stability.At(T);
            {
                Curve curve(plot, name, *eq, colour, label);
                for (double rho : DensitiesWithEdges(r, loop)) {
                    steps.Step();
                    if (rho <= 0) continue;
                    // The equilibrium: the stable fluid, and the tie line below.
                    const Style style = loop.At(rho);
                    if (style != Style::Stable && !r.showUnstable) {
                        curve.Gap();
                        continue;
                    }
                    curve.Add(rho, PressureOrNaN(*eq, T, rho), T, rho, style);
                }
            }
            if (loop.sat) {
                Curve tie(plot, name + " tie line", *eq, colour, label);
                tie.Add(loop.sat->rhoVap, loop.sat->p, T, loop.sat->rhoVap, Style::TieLine);
                tie.Add(loop.sat->rhoLiq, loop.sat->p, T, loop.sat->rhoLiq, Style::TieLine);
            }
        }
    }
}

void Isochores(const Request& r, Plot& plot, Steps& steps, bool energy) {
    plot.xTitle = kTemperatureTitle;
    plot.yTitle = energy ? kEnergyTitle : kPressureTitle;
    for (const fdravel::eos::Equation* eq : r.equations) {
        Stability stability(*eq, plot);
        for (std::size_t i = 0; i < r.values.size(); ++i) {
            const Value& v = r.values[i];
            const double rho = v.value;
            SweepCurves curves(plot, CurveName(*eq, "ρ*", v), *eq, CurveColour(*eq, i, r.values.size()),
                               ValueLabel(r.kind, rho), r.showUnstable);
            for (const auto& [T, style] : TemperaturesWithEdges(r, rho, stability, steps)) {
                steps.Step();
                if (T <= 0) continue;
                double y = NAN;
                if (style == Style::Stable || r.showUnstable) {
                    try {
                        y = energy ? fdravel::eos::ComputeProperties(*eq, T, rho).u_r + 1.5 * T
                                   : fdravel::eos::Pressure(*eq, T, rho);
                    } catch (const fdravel::Error&) {
                    }
                }
                const Loop& loop = stability.At(T);
                std::optional<double> system;
                if (energy) {
                    if (const auto u = TwoPhaseValue(*eq, loop, rho, &fdravel::phase::TwoPhaseState::u_r)) system = *u + 1.5 * T;
                } else if (loop.TwoPhase(rho)) {
                    system = loop.sat->p;
                }
                curves.Add(T, T, rho, style, y, system);
            }
        }
    }
}

// The phase DensityFromPressure finds at T*, or nothing where it fails.
std::optional<fdravel::phase::DensityResult> DensityOrNothing(const fdravel::eos::Equation& eq, double T, double p) {
    try {
        return fdravel::phase::DensityFromPressure(eq, T, p);
    } catch (const fdravel::Error&) {
        return std::nullopt;
    }
}

// Below T_c an isobar leaves the liquid for the vapour at the saturation
// temperature: it is found between two temperatures of the two phases, and
// the isobar crosses the two-phase region there on a tie line. From there
// the superheated liquid goes on to higher and the subcooled vapour to lower
// temperatures, metastable, as far as the grid finds them before a spinodal.
void Isobars(const Request& r, Plot& plot, Steps& steps) {
    plot.xTitle = kDensityTitle;
    plot.yTitle = kTemperatureTitle;
    plot.stateAxes = true;
    const std::vector<double> grid = Grid(r.sweep, r.points);
    for (const fdravel::eos::Equation* eq : r.equations) {
        Stability stability(*eq, plot);
        for (std::size_t i = 0; i < r.values.size(); ++i) {
            const Value& v = r.values[i];
            const double p = v.value;
            const std::string name = CurveName(*eq, "p*", v);
            const std::string colour = CurveColour(*eq, i, r.values.size());
            const std::string label = ValueLabel(r.kind, p);
            std::vector<fdravel::phase::SaturationState> crossings;
            {
                Curve curve(plot, name, *eq, colour, label);
                const auto tieLine = [&](double T, double rhoFrom, double rhoTo) {
                    curve.Add(rhoFrom, T, T, rhoFrom);
                    curve.Gap();
                    Curve tie(plot, name + " tie line", *eq, colour, label);
                    tie.Add(rhoFrom, T, T, rhoFrom, Style::TieLine);
                    tie.Add(rhoTo, T, T, rhoTo, Style::TieLine);
                };
                std::optional<fdravel::phase::DensityResult> previous;
                for (double T : grid) {
                    steps.Step();
                    std::optional<fdravel::phase::DensityResult> d = T > 0 ? DensityOrNothing(*eq, T, p) : std::nullopt;
                    if (!d) {
                        curve.Gap();
                        previous.reset();
                        continue;
                    }
                    const bool liquidThenVapour = previous && d->phase != previous->phase &&
                                                  (previous->phase == fdravel::phase::Phase::Liquid ||
                                                   previous->phase == fdravel::phase::Phase::Vapour) &&
                                                  (d->phase == fdravel::phase::Phase::Liquid || d->phase == fdravel::phase::Phase::Vapour);
                    if (liquidThenVapour) {
                        try {
                            const fdravel::phase::SaturationState sat = fdravel::phase::SaturationAtPressure(*eq, p);
                            const bool liquidFirst = previous->phase == fdravel::phase::Phase::Liquid;
                            tieLine(sat.T, liquidFirst ? sat.rhoLiq : sat.rhoVap, liquidFirst ? sat.rhoVap : sat.rhoLiq);
                            crossings.push_back(sat);
                        } catch (const fdravel::Error&) {
                            curve.Gap();
                        }
                        curve.Add(d->rho, T, T, d->rho);
                    } else if (d->phase == fdravel::phase::Phase::Saturated) {
                        tieLine(T, d->rho, d->rhoVap);
                        curve.Add(d->rhoVap, T, T, d->rhoVap);
                        crossings.push_back({T, p, d->rho, d->rhoVap, NAN, NAN});
                        d->phase = fdravel::phase::Phase::Vapour;
                    } else {
                        curve.Add(d->rho, T, T, d->rho);
                    }
                    previous = d;
                }
            }
            // The metastable branch from a saturated phase (rhoSat at T_sat),
            // one piece of the isobar when the grid finds any of it.
            const auto branch = [&](double Tsat, double rhoSat, const std::vector<std::pair<double, double>>& points) {
                if (points.empty() || !r.showUnstable) return;
                Curve c(plot, name, *eq, colour, label);
                c.Add(rhoSat, Tsat, Tsat, rhoSat);
                for (const auto& [rho, T] : points) c.Add(rho, T, T, rho, Style::Metastable);
            };
            for (const fdravel::phase::SaturationState& sat : crossings) {
                // Superheated liquid: p* above the liquid spinodal's pressure.
                std::vector<std::pair<double, double>> liquid, vapour;
                for (double T : grid) {
                    if (T <= sat.T) continue;
                    steps.Check();
                    const Loop& loop = stability.At(T);
                    if (!loop.sat || !loop.spin || !(p < loop.sat->p)) break;
                    const std::optional<double> rho =
                        fdravel::phase::MetastableDensity(*eq, T, p, fdravel::phase::Branch::Liquid, *loop.sat, *loop.spin);
                    if (!rho) break;
                    liquid.emplace_back(*rho, T);
                }
                // Subcooled vapour: p* below the vapour spinodal's pressure.
                for (auto T = grid.rbegin(); T != grid.rend(); ++T) {
                    if (*T >= sat.T) continue;
                    steps.Check();
                    const Loop& loop = stability.At(*T);
                    if (!loop.sat || !loop.spin || !(p > loop.sat->p)) break;
                    const std::optional<double> rho =
                        fdravel::phase::MetastableDensity(*eq, *T, p, fdravel::phase::Branch::Vapour, *loop.sat, *loop.spin);
                    if (!rho) break;
                    vapour.emplace_back(*rho, *T);
                }
                branch(sat.T, sat.rhoLiq, liquid);
                branch(sat.T, sat.rhoVap, vapour);
            }
        }
    }
}

// The rows of the coexistence curve with T* in the range: the solver's
// curve from its start temperature to T_c, and below its start saturation
// states on a grid of their own (left out where the equation has none).
std::vector<fdravel::phase::CoexistenceRow> CoexistenceRows(const fdravel::eos::Equation& eq, const Request& r, Steps& steps) {
    const int points = std::max(r.points / 3, 2);
    std::vector<fdravel::phase::CoexistenceRow> below;
    const double start = fdravel::phase::CurveStartTemperature(eq);
    if (r.sweep.min < start) {
        for (double T : Grid({r.sweep.min, std::min(start, r.sweep.max)}, points)) {
            steps.Step();
            if (T <= 0 || T >= start) continue;
            try {
                const fdravel::phase::SaturationState sat = fdravel::phase::Saturation(eq, T);
                const std::optional<fdravel::phase::Spinodal> spin = fdravel::phase::FindSpinodal(eq, T);
                if (!spin) continue;
                below.push_back({sat, spin->rhoLiq, spin->rhoVap});
            } catch (const fdravel::Error&) {
            }
        }
    }
    std::vector<fdravel::phase::CoexistenceRow> rows = below;
    if (r.sweep.max >= start) {
        for (const fdravel::phase::CoexistenceRow& row : fdravel::phase::CoexistenceCurve(eq, points)) {
            if (row.sat.T >= r.sweep.min && row.sat.T <= r.sweep.max) rows.push_back(row);
        }
    }
    return rows;
}

// The solid of the full potential (Mastny and de Pablo 2007) on the phase
// plots, drawn once in grey: on the T*-rho* plane the freezing and melting
// lines from the triple point up to Tmax and the region between them, on the
// vapour-pressure plane the melting pressure up to pMax.
constexpr const char* kSolidGroup = "solid (Mastny and de Pablo 2007)";
constexpr const char* kSolidColour = "#808080";

Series SolidSeries(std::string name) {
    Series s;
    s.name = std::move(name);
    s.group = kSolidGroup;
    s.inLegend = false;  // the key names it
    s.colour = kSolidColour;
    return s;
}

void SolidOnCoexistence(double Tmin, double Tmax, int points, Plot& plot) {
    const double Tt = Tmin;
    Series region = SolidSeries("fluid-solid region");
    Series freezing = SolidSeries("freezing line");
    Series melting = SolidSeries("melting line");
    const int n = std::max(points, 2);
    for (int i = 0; i < n; ++i) {
        const double T = i == n - 1 ? Tmax : Tt + (Tmax - Tt) * i / (n - 1);
        freezing.Add(fdravel::phase::FreezingDensity(T), T, T, fdravel::phase::FreezingDensity(T), Style::SolidBoundary);
        melting.Add(fdravel::phase::MeltingDensity(T), T, T, fdravel::phase::MeltingDensity(T), Style::SolidBoundary);
    }
    // The outline: up the freezing line, down the melting line.
    region.points = freezing.points;
    region.points.insert(region.points.end(), melting.points.rbegin(), melting.points.rend());
    region.styles.assign(region.points.size(), Style::SolidRegion);
    plot.series.push_back(std::move(region));
    plot.series.push_back(std::move(freezing));
    plot.series.push_back(std::move(melting));
}

void MeltingPressure(double Tmin, double Tmax, double pMax, int points, Plot& plot) {
    Series line = SolidSeries("melting pressure");
    // Steep: from Tmin (at or above the triple point) until p_melt passes
    // pMax or T* passes Tmax, in small steps.
    const int n = std::max(points, 2);
    for (int i = 0; i <= 40 * n; ++i) {
        const double T = Tmin + 0.05 * i / n;
        if (T > Tmax) break;
        try {
            const fdravel::phase::MeltingState m = fdravel::phase::Melting(T);
            line.Add(T, m.p, T, m.rhoFluid, Style::SolidBoundary);
            if (m.p > pMax) break;
        } catch (const fdravel::Error&) {
            break;
        }
    }
    if (!line.points.empty()) plot.series.push_back(std::move(line));
}

void PhaseCurves(const Request& r, Plot& plot, Steps& steps, bool vapourPressure) {
    plot.xTitle = vapourPressure ? kTemperatureTitle : kDensityTitle;
    plot.yTitle = vapourPressure ? kVapourPressureTitle : kTemperatureTitle;
    plot.stateAxes = !vapourPressure;
    double TcMax = 0, pcMax = 0;
    bool solid = false;
    for (const fdravel::eos::Equation* eq : r.equations) {
        steps.Step();
        std::vector<fdravel::phase::CoexistenceRow> rows;
        fdravel::phase::CriticalPoint cp{};
        try {
            cp = fdravel::phase::FindCriticalPoint(*eq);
            rows = CoexistenceRows(*eq, r, steps);
        } catch (const fdravel::Error& e) {
            plot.errors.push_back(std::string(eq->Name()) + ": " + e.Message());
            continue;
        }
        const std::string name(eq->Name());
        TcMax = std::max(TcMax, cp.T);
        pcMax = std::max(pcMax, cp.p);
        if (fdravel::phase::HasFullPotentialSolid(*eq)) {
            solid = true;
        }
        if (vapourPressure) {
            Curve curve(plot, name + " p_sat", *eq);
            for (const fdravel::phase::CoexistenceRow& row : rows) {
                curve.Add(row.sat.T, row.sat.p, row.sat.T, row.sat.rhoVap, Style::Binodal);
            }
        } else if (!rows.empty()) {
            {
                Curve binodal(plot, name + " binodal", *eq);
                for (const fdravel::phase::CoexistenceRow& row : rows) {
                    binodal.Add(row.sat.rhoVap, row.sat.T, row.sat.T, row.sat.rhoVap, Style::Binodal);
                }
                for (std::size_t i = rows.size() - 1; i-- > 0;) {
                    binodal.Add(rows[i].sat.rhoLiq, rows[i].sat.T, rows[i].sat.T, rows[i].sat.rhoLiq, Style::Binodal);
                }
            }
            Curve spinodal(plot, name + " spinodal", *eq);
            for (const fdravel::phase::CoexistenceRow& row : rows) {
                spinodal.Add(row.rhoSpinVap, row.sat.T, row.sat.T, row.rhoSpinVap, Style::Spinodal);
            }
            for (std::size_t i = rows.size() - 1; i-- > 0;) {
                spinodal.Add(rows[i].rhoSpinLiq, rows[i].sat.T, rows[i].sat.T, rows[i].rhoSpinLiq, Style::Spinodal);
            }
        }
        if (cp.T >= r.sweep.min && cp.T <= r.sweep.max) {
            Curve critical(plot, name + " critical point", *eq);
            critical.Markers();
            if (vapourPressure) {
                critical.Add(cp.T, cp.p, cp.T, cp.rho, Style::Critical);
            } else {
                critical.Add(cp.rho, cp.T, cp.T, cp.rho, Style::Critical);
            }
        }
        if (fdravel::phase::HasFullPotentialSolid(*eq) && r.sweep.min <= fdravel::phase::kTripleTemperature &&
            fdravel::phase::kTripleTemperature <= r.sweep.max) {
            // The equation's own vapour and liquid at the triple point.
            try {
                const fdravel::phase::SaturationState t = fdravel::phase::Saturation(*eq, fdravel::phase::kTripleTemperature);
                Curve triple(plot, name + " triple point", *eq);
                triple.Markers();
                triple.Shape(Marker::Square);
                if (vapourPressure) {
                    triple.Add(t.T, t.p, t.T, t.rhoVap, Style::TriplePoint);
                } else {
                    triple.Add(t.rhoVap, t.T, t.T, t.rhoVap, Style::TriplePoint);
                    triple.Add(t.rhoLiq, t.T, t.T, t.rhoLiq, Style::TriplePoint);
                }
            } catch (const fdravel::Error& e) {
                plot.notes.push_back(name + ": " + e.Message());
            }
        }
    }
    if (!vapourPressure) {
        plot.key.push_back({"binodal", Style::Binodal});
        plot.key.push_back({"spinodal", Style::Spinodal});
    }
    plot.key.push_back({"critical point", Style::Critical});
    // The solid over the temperatures of the plot, from the triple point on.
    const double Tmin = std::max(fdravel::phase::kTripleTemperature, r.sweep.min);
    const double Tmax = std::min(1.1 * TcMax, r.sweep.max);
    if (solid && Tmin < Tmax) {
        if (r.sweep.min <= fdravel::phase::kTripleTemperature) {
            plot.key.push_back({"triple point", Style::TriplePoint, Marker::Square});
        }
        if (vapourPressure) {
            MeltingPressure(Tmin, Tmax, 1.1 * pcMax, r.points, plot);
            plot.key.push_back({"melting pressure", Style::SolidBoundary});
        } else {
            SolidOnCoexistence(Tmin, Tmax, r.points, plot);
            plot.key.push_back({"freezing and melting lines", Style::SolidBoundary});
        }
    }
}

// A property along an isotherm or an isochore: of the equilibrium system,
// and of the homogeneous fluid's metastable and unstable states where asked
// for (near the spinodal c_p and kappa_T diverge, and between the spinodals
// they have no physical meaning). A transport property comes from the
// default transport model (the entropy scaling, with the coefficients of
// the equation's potential, on the equation's own residual entropy), as
// ljstate transport gives it: none at an unstable state, none for the two
// coexisting phases together.
void Properties(const Request& r, Plot& plot, Steps& steps) {
    const bool againstRho = r.kind == Kind::PropertyRho;
    const bool transport = IsTransportProperty(r.property);
    double fdravel::eos::Properties::*member = nullptr;
    for (const fdravel::eos::PropertyKey& k : fdravel::eos::kPropertyKeys) {
        if (k.key == r.property) member = k.member;
    }
    std::optional<double> fdravel::transport::TransportProperties::*transportMember = nullptr;
    if (r.property == "eta") transportMember = &fdravel::transport::TransportProperties::eta;
    if (r.property == "lambda") transportMember = &fdravel::transport::TransportProperties::lambda;
    if (r.property == "D") transportMember = &fdravel::transport::TransportProperties::D;
    if (member == nullptr && transportMember == nullptr) throw RequestError("unknown property '" + r.property + "'");
    const fdravel::transport::TransportModel& transportModel = fdravel::transport::TransportModels().front();
    // The two-phase system's value, where the property has one (two_phase.h).
    static const std::map<std::string, double fdravel::phase::TwoPhaseState::*> kTwoPhase = {
        {"p", &fdravel::phase::TwoPhaseState::p},       {"Z", &fdravel::phase::TwoPhaseState::Z},
        {"a_r", &fdravel::phase::TwoPhaseState::a_r},   {"u_r", &fdravel::phase::TwoPhaseState::u_r},
        {"s_r", &fdravel::phase::TwoPhaseState::s_r},   {"mu_r", &fdravel::phase::TwoPhaseState::mu_r},
        {"h", &fdravel::phase::TwoPhaseState::h},
    };
    const auto found = kTwoPhase.find(r.property);
    double fdravel::phase::TwoPhaseState::*twoPhaseMember = found != kTwoPhase.end() ? found->second : nullptr;
    plot.xTitle = againstRho ? kDensityTitle : kTemperatureTitle;
    for (const PlottableProperty& l : PlottableProperties()) {
        if (l.key == r.property) plot.yTitle = std::string(l.label);
    }
    for (const fdravel::eos::Equation* eq : r.equations) {
        Stability stability(*eq, plot);
        fdravel::eos::PropertyEvaluator properties(*eq);
        for (std::size_t i = 0; i < r.values.size(); ++i) {
            const Value& v = r.values[i];
            SweepCurves curves(plot, CurveName(*eq, againstRho ? "T*" : "ρ*", v), *eq, CurveColour(*eq, i, r.values.size()),
                               ValueLabel(r.kind, v.value), r.showUnstable);
            std::vector<Styled> sweep;
            if (againstRho) {
                const Loop& loop = stability.At(v.value);
                for (double rho : DensitiesWithEdges(r, loop, false)) sweep.push_back({rho, loop.At(rho)});
            } else {
                sweep = TemperaturesWithEdges(r, v.value, stability, steps);
            }
            Style previous = Style::Stable;
            for (const auto& [s, style] : sweep) {
                steps.Step();
                const double T = againstRho ? v.value : s;
                const double rho = againstRho ? s : v.value;
                if (T <= 0 || rho < 0) continue;
                // The spinodal is a pole of c_p, kappa_T, ...: no line across it.
                if ((style == Style::Unstable) != (previous == Style::Unstable)) curves.Gap();
                previous = style;
                double y = NAN;
                if (style == Style::Stable || r.showUnstable) {
                    try {
                        if (!transport) {
                            y = properties(T, rho).*member;
                        } else if (style != Style::Unstable) {
                            y = (fdravel::transport::ComputeTransport(transportModel, *eq, T, rho).*transportMember)
                                    .value_or(NAN);
                        }
                    } catch (const fdravel::Error&) {
                    }
                }
                const Loop& loop = stability.At(T);
                std::optional<double> system;
                if (r.property == "B2") {
                    // A function of T* alone: the same for any phase.
                    if (loop.TwoPhase(rho)) {
                        try {
                            system = properties(T, rho).B2;
                        } catch (const fdravel::Error&) {
                        }
                    }
                } else if (!transport) {
                    system = TwoPhaseValue(*eq, loop, rho, twoPhaseMember);
                }
                curves.Add(s, T, rho, style, y, system);
            }
        }
    }
}

// The key to the stability styles, for the styles the curves use; none when
// every curve is stable.
// Each equation's stated range (models::ValidityRange) as dashed lines: a
// bound of the variable on an axis is a straight line across the plot, and
// on the T*-rho* plane p* <= p_max is the curve of that pressure. Only bounds
// inside what the plot already shows are drawn, so that they never stretch
// its axes.
void RangeBoundaries(const Request& r, Plot& plot) {
    double x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
    for (const Series& s : plot.series) {
        for (const Point& p : s.points) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
    }
    if (!(x0 < x1 && y0 < y1)) return;
    const bool xIsRho = r.kind == Kind::Isotherm || r.kind == Kind::Coexistence || r.kind == Kind::Isobar ||
                        r.kind == Kind::PropertyRho || r.kind == Kind::CurvesTRho;
    const bool yIsT = r.kind == Kind::Coexistence || r.kind == Kind::Isobar || r.kind == Kind::CurvesTRho;
    const bool yIsP = r.kind == Kind::Isotherm || r.kind == Kind::IsochoreP || r.kind == Kind::VapourPressure ||
                      r.kind == Kind::CurvesPT;
    const auto inside = [](double v, double lo, double hi) { return std::isfinite(v) && v > lo && v < hi; };
    for (const fdravel::eos::Equation* eq : r.equations) {
        const fdravel::models::ValidityRange& range = eq->info.range;
        Curve line(plot, std::string(eq->Name()) + " range", *eq);
        const auto vertical = [&](double x) {
            if (!inside(x, x0, x1)) return;
            line.Add(x, y0, NAN, NAN, Style::RangeBoundary);
            line.Add(x, y1, NAN, NAN, Style::RangeBoundary);
            line.Gap();
        };
        const auto horizontal = [&](double y) {
            if (!inside(y, y0, y1)) return;
            line.Add(x0, y, NAN, NAN, Style::RangeBoundary);
            line.Add(x1, y, NAN, NAN, Style::RangeBoundary);
            line.Gap();
        };
        if (xIsRho) {
            vertical(range.rhoMax);
        } else {
            vertical(range.Tmin);
            vertical(range.Tmax);
        }
        if (yIsT) {
            horizontal(range.Tmin);
            horizontal(range.Tmax);
            if (std::isfinite(range.pMax)) {
                for (int i = 0; i <= 60; ++i) {
                    const double T = y0 + (y1 - y0) * i / 60;
                    try {
                        const fdravel::phase::DensityResult d = fdravel::phase::DensityFromPressure(*eq, T, range.pMax);
                        if (inside(d.rho, x0, x1)) {
                            line.Add(d.rho, T, T, d.rho, Style::RangeBoundary);
                            continue;
                        }
                    } catch (const fdravel::Error&) {
                    }
                    line.Gap();
                }
                line.Gap();
            }
        }
        if (yIsP) horizontal(range.pMax);
    }
}

void AddStabilityKey(Plot& plot) {
    std::set<Style> used;
    for (const Series& s : plot.series) used.insert(s.styles.begin(), s.styles.end());
    if (!used.count(Style::Metastable) && !used.count(Style::Unstable) && !used.count(Style::TieLine) &&
        !used.count(Style::TwoPhase)) {
        return;
    }
    static constexpr std::pair<Style, const char*> kLabels[] = {
        {Style::Stable, "stable"},
        {Style::Metastable, "metastable"},
        {Style::Unstable, "unstable"},
        {Style::TieLine, "tie line"},
        {Style::TwoPhase, "two phases (lever rule)"},
    };
    for (const auto& [style, label] : kLabels) {
        if (used.count(style)) plot.key.push_back({label, style});
    }
}

}  // namespace

Plot BuildPlot(const Request& r, const BuildControl& control) {
    if (r.equations.empty()) throw RequestError("no equation chosen");
    if (TakesValues(r.kind) && r.values.empty()) throw RequestError("no values given");
    if (!(r.sweep.min < r.sweep.max)) throw RequestError("the range is empty");
    if ((LogAxes(r.kind).x || LogAxes(r.kind).y) && !(r.sweep.min > 0)) {
        throw RequestError("the range of T* must be positive: its axis is logarithmic");
    }
    const double curves = static_cast<double>(r.equations.size()) * std::max<std::size_t>(r.values.size(), 1);
    Steps steps(control, curves * r.points);
    Plot plot;
    switch (r.kind) {
        case Kind::Isotherm: Isotherms(r, plot, steps); break;
        case Kind::IsochoreP: Isochores(r, plot, steps, false); break;
        case Kind::IsochoreE: Isochores(r, plot, steps, true); break;
        case Kind::Isobar: Isobars(r, plot, steps); break;
        case Kind::Coexistence: PhaseCurves(r, plot, steps, false); break;
        case Kind::VapourPressure: PhaseCurves(r, plot, steps, true); break;
        case Kind::PropertyRho:
        case Kind::PropertyT: Properties(r, plot, steps); break;
        case Kind::CurvesPT:
        case Kind::CurvesTRho: CharacteristicCurvesPlot(r, plot, [&steps] { steps.Step(); }); break;
        case Kind::VirialB2:
        case Kind::VirialB3: VirialCoefficientPlot(r, plot, [&steps] { steps.Step(); }); break;
    }
    if (r.ranges) {
        RangeBoundaries(r, plot);
        plot.key.push_back({"stated range", Style::RangeBoundary});
    }
    if (r.kind != Kind::Coexistence && r.kind != Kind::VapourPressure) AddStabilityKey(plot);
    const Axes axes = AxesOf(r);
    plot.xQuantity = axes.x;
    plot.yQuantity = axes.y;
    plot.kind = KindText(r);
    plot.logX = LogAxes(r.kind).x;
    plot.logY = LogAxes(r.kind).y || (r.logY && r.kind == Kind::VapourPressure);
    if (control.progress) control.progress(1.0);
    return plot;
}

}  // namespace plot
