#include "data_overlay.h"

#include <cmath>

#include "csv_data_reader.h"
#include "deviations.h"  // validation::PotentialOf
#include "state_points.h"

namespace plot {
namespace {

constexpr const char* kDataColour = "#7f7f7f";

// Each data set has its own marker; the critical point is an outline, so
// that the equations' critical points beneath it stay in sight.
Series DataSeries(std::string name, const std::string& title, Marker marker, bool hollow = false) {
    Series s;
    s.marker = marker;
    s.hollow = hollow;
    s.name = std::move(name);
    s.group = title;
    s.colour = kDataColour;
    s.markers = true;
    return s;
}

// A data set is drawn only over equations of its own potential: simulation
// results of one fluid say nothing about the other.
bool SamePotential(const Request& r, const simdata::DataSet& set) {
    const models::Potential potential = validation::PotentialOf(set);
    for (const eos::Equation* eq : r.equations) {
        if (eq->info.potential == potential) return true;
    }
    return false;
}

double Cell(const simdata::DataSet& set, std::string_view column, std::size_t row) {
    return set.column(column).values[row];  // NaN where the file gives no value
}

void Isotherms(const Request& r, const std::filesystem::path& dir, Plot& plot) {
    const simdata::DataSet set = simdata::ReadDataFile(dir / kIsothermData);
    if (!SamePotential(r, set)) return;
    for (const Value& v : r.values) {
        Series s = DataSeries("simulation T*=" + v.text, "NIST SRSW Monte Carlo", Marker::Square);
        for (const simdata::StatePoint& p : simdata::StatePoints(set)) {
            if (p.p && std::abs(p.T - v.value) <= 1e-9 * v.value) s.Add(p.rho, *p.p, p.T, p.rho, Style::Data);
        }
        if (!s.points.empty()) plot.series.push_back(std::move(s));
    }
}

void Saturation(const Request& r, const std::filesystem::path& dir, Plot& plot, bool vapourPressure) {
    const simdata::DataSet sat = simdata::ReadDataFile(dir / kSaturationData);
    Series s = DataSeries(vapourPressure ? "simulation p_sat" : "simulation binodal", "NIST SRSW saturation", Marker::Triangle);
    for (std::size_t i = 0; i < sat.rows(); ++i) {
        const double T = Cell(sat, "T", i);
        if (vapourPressure) {
            const double p = Cell(sat, "p_sat", i);
            if (std::isfinite(p)) s.Add(T, p, T, Cell(sat, "rho_vap", i), Style::Data);
        } else {
            for (std::string_view c : {"rho_vap", "rho_liq"}) {
                const double rho = Cell(sat, c, i);
                if (std::isfinite(rho)) s.Add(rho, T, T, rho, Style::Data);
            }
        }
    }
    if (SamePotential(r, sat)) plot.series.push_back(std::move(s));

    const simdata::DataSet crit = simdata::ReadDataFile(dir / kCriticalData);
    if (!SamePotential(r, crit)) return;
    Series c = DataSeries("simulation critical point", "Potoff and Panagiotopoulos (1998)", Marker::Diamond, true);
    const double Tc = Cell(crit, "Tc", 0), rhoc = Cell(crit, "rhoc", 0), pc = Cell(crit, "pc", 0);
    if (vapourPressure) c.Add(Tc, pc, Tc, rhoc, Style::Critical);
    else c.Add(rhoc, Tc, Tc, rhoc, Style::Critical);
    plot.series.push_back(std::move(c));
}

}  // namespace

void AddSimulationData(const Request& r, const std::filesystem::path& dir, Plot& plot) {
    switch (r.kind) {
        case Kind::Isotherm: Isotherms(r, dir, plot); break;
        case Kind::Coexistence: Saturation(r, dir, plot, false); break;
        case Kind::VapourPressure: Saturation(r, dir, plot, true); break;
        default: break;
    }
}

}  // namespace plot
