#include "series_builder.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "coexistence.h"
#include "critical_point.h"
#include "density_from_pressure.h"
#include "error.h"
#include "phase_errors.h"
#include "properties.h"
#include "saturation.h"
#include "solid_fluid.h"
#include "spinodal.h"
#include "standing.h"

namespace plot {
namespace {

// Counts the points done, reports the fraction and honours a cancel.
class Steps {
public:
    Steps(const BuildControl& control, double total) : control_(control), total_(std::max(total, 1.0)) {}
    void Step() {
        if (control_.cancel != nullptr && control_.cancel->load(std::memory_order_relaxed)) throw Cancelled();
        ++done_;
        if (control_.progress && (done_ % 64 == 0)) control_.progress(std::min(1.0, done_ / total_));
    }

private:
    const BuildControl& control_;
    double total_;
    long done_ = 0;
};

// What the legend calls an equation's curves. The equations of the truncated
// and shifted potential carry its key, so that their family stands apart
// from the full potential's.
std::string LegendGroup(const eos::Equation& eq) {
    if (eq.info.potential == models::Potential::kFull) return std::string(eq.info.fullName);
    return std::string(eq.info.fullName) + " [" + std::string(eq.info.PotentialKey()) + "]";
}

// Collects the points of one curve; a gap starts a new piece of the same name.
class Curve {
public:
    Curve(Plot& plot, std::string name, const eos::Equation& eq) : plot_(plot) {
        piece_.name = std::move(name);
        piece_.group = LegendGroup(eq);
        piece_.truncatedFamily = eq.info.potential != models::Potential::kFull;
        piece_.colour = std::string(eq.colour);
    }
    ~Curve() { Gap(); }
    void Add(double x, double y, double T, double rho, Style s = Style::Stable) {
        if (!std::isfinite(x) || !std::isfinite(y)) {
            Gap();
            return;
        }
        piece_.Add(x, y, T, rho, s);
    }
    void Gap() {
        if (!piece_.points.empty()) plot_.series.push_back(piece_);
        piece_.points.clear();
        piece_.styles.clear();
    }
    void Markers() { piece_.markers = true; }

private:
    Plot& plot_;
    Series piece_;
};

// n points from min to max, both included, each i * step from min.
std::vector<double> Grid(Range r, int n) {
    std::vector<double> g;
    n = std::max(n, 2);
    for (int i = 0; i < n; ++i) g.push_back(i == n - 1 ? r.max : r.min + (r.max - r.min) * i / (n - 1));
    return g;
}

std::string CurveName(const eos::Equation& eq, std::string_view symbol, const Value& v) {
    return std::string(eq.Name()) + " " + std::string(symbol) + "=" + v.text;
}

// Where an isotherm changes style: its saturation and spinodal densities,
// and the fluid's density at freezing (the fluid is metastable beyond it).
struct Loop {
    std::optional<phase::SaturationState> sat;
    std::optional<phase::Spinodal> spin;
    double freezing = INFINITY;

    Style At(double rho) const {
        if (spin && rho > spin->rhoVap && rho < spin->rhoLiq) return Style::Unstable;
        if (sat && spin && rho > sat->rhoVap && rho < sat->rhoLiq) return Style::Metastable;
        if (rho >= freezing) return Style::Metastable;
        return Style::Stable;
    }
};

Loop IsothermLoop(const eos::Equation& eq, double T, Plot& plot) {
    Loop loop;
    if (phase::HasFullPotentialSolid(eq)) {
        // Below the triple point, the density at the triple point (phase/standing.h).
        loop.freezing = phase::FreezingDensity(std::max(T, phase::kTripleTemperature));
    }
    try {
        if (T >= phase::FindCriticalPoint(eq).T) return loop;
        loop.spin = phase::FindSpinodal(eq, T);
        loop.sat = phase::Saturation(eq, T);
    } catch (const phase::PhaseError& e) {
        plot.notes.push_back(std::string(eq.Name()) + ": " + e.Message());
        loop.sat.reset();
    }
    return loop;
}

double PressureOrNaN(const eos::Equation& eq, double T, double rho) {
    try {
        return eos::Pressure(eq, T, rho);
    } catch (const Error&) {
        return NAN;
    }
}

void Isotherms(const Request& r, Plot& plot, Steps& steps) {
    plot.xTitle = kDensityTitle;
    plot.yTitle = kPressureTitle;
    for (const eos::Equation* eq : r.equations) {
        for (const Value& v : r.values) {
            const double T = v.value;
            const std::string name = CurveName(*eq, "T*", v);
            const Loop loop = IsothermLoop(*eq, T, plot);
            std::vector<double> rhos = Grid(r.sweep, r.points);
            for (double edge : {loop.sat ? loop.sat->rhoVap : NAN, loop.spin ? loop.spin->rhoVap : NAN,
                                loop.spin ? loop.spin->rhoLiq : NAN, loop.sat ? loop.sat->rhoLiq : NAN,
                                loop.freezing}) {
                if (edge > r.sweep.min && edge < r.sweep.max) rhos.push_back(edge);
            }
            std::sort(rhos.begin(), rhos.end());
            rhos.erase(std::unique(rhos.begin(), rhos.end()), rhos.end());
            {
                Curve curve(plot, name, *eq);
                for (double rho : rhos) {
                    steps.Step();
                    if (rho <= 0) continue;
                    curve.Add(rho, PressureOrNaN(*eq, T, rho), T, rho, loop.At(rho));
                }
            }
            if (loop.sat) {
                Curve tie(plot, name + " tie line", *eq);
                tie.Add(loop.sat->rhoVap, loop.sat->p, T, loop.sat->rhoVap, Style::TieLine);
                tie.Add(loop.sat->rhoLiq, loop.sat->p, T, loop.sat->rhoLiq, Style::TieLine);
            }
        }
    }
}

void Isochores(const Request& r, Plot& plot, Steps& steps, bool energy) {
    plot.xTitle = kTemperatureTitle;
    plot.yTitle = energy ? kEnergyTitle : kPressureTitle;
    for (const eos::Equation* eq : r.equations) {
        for (const Value& v : r.values) {
            const double rho = v.value;
            Curve curve(plot, CurveName(*eq, "ρ*", v), *eq);
            for (double T : Grid(r.sweep, r.points)) {
                steps.Step();
                if (T <= 0) continue;
                double y = NAN;
                try {
                    y = energy ? eos::ComputeProperties(*eq, T, rho).u_r + 1.5 * T : eos::Pressure(*eq, T, rho);
                } catch (const Error&) {
                }
                curve.Add(T, y, T, rho);
            }
        }
    }
}

void Isobars(const Request& r, Plot& plot, Steps& steps) {
    plot.xTitle = kDensityTitle;
    plot.yTitle = kTemperatureTitle;
    plot.stateAxes = true;
    for (const eos::Equation* eq : r.equations) {
        for (const Value& v : r.values) {
            Curve curve(plot, CurveName(*eq, "p*", v), *eq);
            for (double T : Grid(r.sweep, r.points)) {
                steps.Step();
                if (T <= 0) continue;
                try {
                    const phase::DensityResult d = phase::DensityFromPressure(*eq, T, v.value);
                    curve.Add(d.rho, T, T, d.rho);
                    if (d.phase == phase::Phase::Saturated) curve.Add(d.rhoVap, T, T, d.rhoVap);
                } catch (const phase::PhaseError&) {
                    curve.Gap();
                } catch (const Error&) {
                    curve.Gap();
                }
            }
        }
    }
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
    s.colour = kSolidColour;
    return s;
}

void SolidOnCoexistence(double Tmax, int points, Plot& plot) {
    const double Tt = phase::kTripleTemperature;
    Series region = SolidSeries("fluid-solid region");
    Series freezing = SolidSeries("freezing line");
    Series melting = SolidSeries("melting line");
    const int n = std::max(points, 2);
    for (int i = 0; i < n; ++i) {
        const double T = i == n - 1 ? Tmax : Tt + (Tmax - Tt) * i / (n - 1);
        freezing.Add(phase::FreezingDensity(T), T, T, phase::FreezingDensity(T), Style::SolidBoundary);
        melting.Add(phase::MeltingDensity(T), T, T, phase::MeltingDensity(T), Style::SolidBoundary);
    }
    // The outline: up the freezing line, down the melting line.
    region.points = freezing.points;
    region.points.insert(region.points.end(), melting.points.rbegin(), melting.points.rend());
    region.styles.assign(region.points.size(), Style::SolidRegion);
    plot.series.push_back(std::move(region));
    plot.series.push_back(std::move(freezing));
    plot.series.push_back(std::move(melting));
}

void MeltingPressure(double pMax, int points, Plot& plot) {
    Series line = SolidSeries("melting pressure");
    // Steep: from the triple point until p_melt passes pMax, in small steps.
    const double Tt = phase::kTripleTemperature;
    const int n = std::max(points, 2);
    for (int i = 0; i <= 40 * n; ++i) {
        const double T = Tt + 0.05 * i / n;
        try {
            const phase::MeltingState m = phase::Melting(T);
            line.Add(T, m.p, T, m.rhoFluid, Style::SolidBoundary);
            if (m.p > pMax) break;
        } catch (const Error&) {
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
    for (const eos::Equation* eq : r.equations) {
        steps.Step();
        std::vector<phase::CoexistenceRow> rows;
        phase::CriticalPoint cp{};
        try {
            cp = phase::FindCriticalPoint(*eq);
            rows = phase::CoexistenceCurve(*eq, std::max(r.points / 3, 2));
        } catch (const Error& e) {
            plot.errors.push_back(std::string(eq->Name()) + ": " + e.Message());
            continue;
        }
        const std::string name(eq->Name());
        TcMax = std::max(TcMax, cp.T);
        pcMax = std::max(pcMax, cp.p);
        if (phase::HasFullPotentialSolid(*eq)) {
            solid = true;
            // The equation's own vapour and liquid at the triple point.
            try {
                const phase::SaturationState t = phase::Saturation(*eq, phase::kTripleTemperature);
                Curve triple(plot, name + " triple point", *eq);
                triple.Markers();
                if (vapourPressure) {
                    triple.Add(t.T, t.p, t.T, t.rhoVap, Style::TriplePoint);
                } else {
                    triple.Add(t.rhoVap, t.T, t.T, t.rhoVap, Style::TriplePoint);
                    triple.Add(t.rhoLiq, t.T, t.T, t.rhoLiq, Style::TriplePoint);
                }
            } catch (const Error& e) {
                plot.notes.push_back(name + ": " + e.Message());
            }
        }
        if (vapourPressure) {
            Curve curve(plot, name + " p_sat", *eq);
            for (const phase::CoexistenceRow& row : rows) {
                curve.Add(row.sat.T, row.sat.p, row.sat.T, row.sat.rhoVap, Style::Binodal);
            }
        } else {
            {
                Curve binodal(plot, name + " binodal", *eq);
                for (const phase::CoexistenceRow& row : rows) {
                    binodal.Add(row.sat.rhoVap, row.sat.T, row.sat.T, row.sat.rhoVap, Style::Binodal);
                }
                for (std::size_t i = rows.size() - 1; i-- > 0;) {
                    binodal.Add(rows[i].sat.rhoLiq, rows[i].sat.T, rows[i].sat.T, rows[i].sat.rhoLiq, Style::Binodal);
                }
            }
            Curve spinodal(plot, name + " spinodal", *eq);
            for (const phase::CoexistenceRow& row : rows) {
                spinodal.Add(row.rhoSpinVap, row.sat.T, row.sat.T, row.rhoSpinVap, Style::Spinodal);
            }
            for (std::size_t i = rows.size() - 1; i-- > 0;) {
                spinodal.Add(rows[i].rhoSpinLiq, rows[i].sat.T, rows[i].sat.T, rows[i].rhoSpinLiq, Style::Spinodal);
            }
        }
        Curve critical(plot, name + " critical point", *eq);
        critical.Markers();
        if (vapourPressure) {
            critical.Add(cp.T, cp.p, cp.T, cp.rho, Style::Critical);
        } else {
            critical.Add(cp.rho, cp.T, cp.T, cp.rho, Style::Critical);
        }
    }
    if (solid && TcMax > 0) {
        if (vapourPressure) {
            MeltingPressure(1.1 * pcMax, r.points, plot);
        } else {
            SolidOnCoexistence(1.1 * TcMax, r.points, plot);
        }
    }
}

void Properties(const Request& r, Plot& plot, Steps& steps) {
    const bool againstRho = r.kind == Kind::PropertyRho;
    double eos::Properties::*member = nullptr;
    for (const eos::PropertyKey& k : eos::kPropertyKeys) {
        if (k.key == r.property) member = k.member;
    }
    if (member == nullptr) throw RequestError("unknown property '" + r.property + "'");
    plot.xTitle = againstRho ? kDensityTitle : kTemperatureTitle;
    for (const eos::PropertyKey& l : eos::kPropertyKeys) {
        if (l.key == r.property) plot.yTitle = std::string(l.label);
    }
    for (const eos::Equation* eq : r.equations) {
        for (const Value& v : r.values) {
            Curve curve(plot, CurveName(*eq, againstRho ? "T*" : "ρ*", v), *eq);
            eos::PropertyEvaluator properties(*eq);
            for (double s : Grid(r.sweep, r.points)) {
                steps.Step();
                const double T = againstRho ? v.value : s;
                const double rho = againstRho ? s : v.value;
                if (T <= 0 || rho < 0) continue;
                double y = NAN;
                try {
                    y = properties(T, rho).*member;
                } catch (const Error&) {
                }
                curve.Add(s, y, T, rho);
            }
        }
    }
}

}  // namespace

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
                        r.kind == Kind::PropertyRho;
    const bool yIsT = r.kind == Kind::Coexistence || r.kind == Kind::Isobar;
    const bool yIsP = r.kind == Kind::Isotherm || r.kind == Kind::IsochoreP || r.kind == Kind::VapourPressure;
    const auto inside = [](double v, double lo, double hi) { return std::isfinite(v) && v > lo && v < hi; };
    for (const eos::Equation* eq : r.equations) {
        const models::ValidityRange& range = eq->info.range;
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
                        const phase::DensityResult d = phase::DensityFromPressure(*eq, T, range.pMax);
                        if (inside(d.rho, x0, x1)) {
                            line.Add(d.rho, T, T, d.rho, Style::RangeBoundary);
                            continue;
                        }
                    } catch (const Error&) {
                    }
                    line.Gap();
                }
                line.Gap();
            }
        }
        if (yIsP) horizontal(range.pMax);
    }
}

Plot BuildPlot(const Request& r, const BuildControl& control) {
    if (r.equations.empty()) throw RequestError("no equation chosen");
    if (TakesValues(r.kind) && r.values.empty()) throw RequestError("no values given");
    if (!(r.sweep.min < r.sweep.max)) throw RequestError("the range is empty");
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
    }
    if (r.ranges) RangeBoundaries(r, plot);
    plot.logY = r.logY && r.kind == Kind::VapourPressure;
    if (control.progress) control.progress(1.0);
    return plot;
}

}  // namespace plot
