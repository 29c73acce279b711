#include "plot/data_overlay.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

#include "fdravel/simdata/csv_data_reader.h"
#include "fdravel/validation/deviations.h"  // validation::PotentialOf
#include "fdravel/validation/reference_data.h"

namespace plot {
namespace {

constexpr const char* kDataColour = "#7f7f7f";


// Each data set has its own marker: the n-th set of a kind the n-th of the
// kind's list (and the last for any beyond). The critical point is an
// outline, so that the equations' critical points beneath it stay in sight.
Marker NthMarker(std::initializer_list<Marker> markers, std::size_t n) {
    return *(markers.begin() + std::min(n, markers.size() - 1));
}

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
bool SamePotential(const Request& r, const fdravel::simdata::DataSet& set) {
    const fdravel::models::Potential potential = fdravel::validation::PotentialOf(set);
    for (const fdravel::eos::Equation* eq : r.equations) {
        if (eq->info.potential == potential) return true;
    }
    return false;
}

// What the legend calls a data set.
std::string LegendName(const fdravel::simdata::DataSet& set) {
    const std::string legend = set.note("legend");
    return legend.empty() ? set.title() : legend;
}

void Isotherms(const Request& r, const fdravel::validation::ReferenceData& data, Plot& plot) {
    std::size_t drawn = 0;
    for (const fdravel::validation::StatePointSet& set : data.isotherms) {
        if (!SamePotential(r, set.set)) continue;
        const Marker marker = NthMarker({Marker::Square, Marker::Star, Marker::Pentagon}, drawn++);
        for (const Value& v : r.values) {
            Series s = DataSeries("simulation T*=" + v.text, LegendName(set.set), marker);
            for (const fdravel::simdata::StatePoint& p : set.points) {
                if (p.p && std::abs(p.T - v.value) <= 1e-9 * v.value) s.Add(p.rho, *p.p, p.T, p.rho, Style::Data);
            }
            if (!s.points.empty()) plot.series.push_back(std::move(s));
        }
    }
}

void Saturation(const Request& r, const fdravel::validation::ReferenceData& data, Plot& plot, bool vapourPressure) {
    std::size_t drawn = 0;
    for (const fdravel::validation::SaturationSet& set : data.saturation) {
        if (!SamePotential(r, set.set)) continue;
        Series s = DataSeries(vapourPressure ? "simulation p_sat" : "simulation binodal", LegendName(set.set),
                              NthMarker({Marker::Triangle, Marker::Star, Marker::Pentagon}, drawn++));
        for (const fdravel::validation::SaturationPoint& pt : set.points) {
            if (vapourPressure) {
                s.Add(pt.T, pt.pSat, pt.T, pt.rhoVap, Style::Data);
            } else {
                s.Add(pt.rhoVap, pt.T, pt.T, pt.rhoVap, Style::Data);
                s.Add(pt.rhoLiq, pt.T, pt.T, pt.rhoLiq, Style::Data);
            }
        }
        plot.series.push_back(std::move(s));
    }
    drawn = 0;
    for (const fdravel::validation::CriticalPointSet& set : data.critical) {
        if (!SamePotential(r, set.set)) continue;
        const fdravel::validation::SimulatedCriticalPoint& c = set.point;
        if (vapourPressure && !c.p) continue;  // no pressure to place it at
        Series s = DataSeries("simulation critical point", LegendName(set.set),
                              NthMarker({Marker::Diamond, Marker::Pentagon, Marker::Star}, drawn++), true);
        if (vapourPressure) s.Add(c.T, *c.p, c.T, c.rho, Style::Critical);
        else s.Add(c.rho, c.T, c.T, c.rho, Style::Critical);
        plot.series.push_back(std::move(s));
    }
}

// The transport data (directory/transport) of the property plotted, at the
// plotted isotherms or isochores: each row whose T* (or rho*) lies within
// kTransportMatch of the curve's value, as a share of it. The simulations
// report their own mean temperature, a little off the one set (Meier et al.
// and Lautenschläger and Hasse within 0.5 %), while the neighbouring
// temperatures of one grid lie at least 0.77 % apart (1.30 and 1.31). Only
// the points inside the plotted range of the swept variable are drawn.
void Transport(const Request& r, const std::filesystem::path& directory, Plot& plot) {
    if (!std::filesystem::is_directory(directory)) {
        plot.notes.push_back("no transport data: " + directory.string() + " is not a directory");
        return;
    }
    const bool againstRho = r.kind == Kind::PropertyRho;
    std::size_t drawn = 0;
    for (const fdravel::simdata::DataSet& set : fdravel::simdata::ReadDataDirectory(directory)) {
        const fdravel::simdata::Column* values = set.FindColumn(r.property);
        if (values == nullptr || !SamePotential(r, set)) continue;
        const fdravel::simdata::Column& T = set.column("T");
        const fdravel::simdata::Column& rho = set.column("rho");
        const Marker marker = NthMarker({Marker::Circle, Marker::Square, Marker::Triangle, Marker::Diamond,
                                         Marker::Star, Marker::Pentagon},
                                        drawn);
        bool any = false;
        for (const Value& v : r.values) {
            Series s = DataSeries(std::string("simulation ") + (againstRho ? "T*=" : "ρ*=") + v.text, LegendName(set), marker);
            for (std::size_t row = 0; row < set.rows(); ++row) {
                const std::optional<double> t = T.at(row), d = rho.at(row), y = values->at(row);
                if (!t || !d || !y) continue;
                const double along = againstRho ? *t : *d, x = againstRho ? *d : *t;
                if (std::abs(along - v.value) <= kTransportMatch * v.value && x >= r.sweep.min && x <= r.sweep.max) {
                    s.Add(x, *y, *t, *d, Style::Data);
                }
            }
            if (!s.points.empty()) {
                plot.series.push_back(std::move(s));
                any = true;
            }
        }
        if (any) ++drawn;
    }
}

}  // namespace

void AddSimulationData(const Request& r, const std::filesystem::path& dir, Plot& plot) {
    if ((r.kind == Kind::PropertyRho || r.kind == Kind::PropertyT) && IsTransportProperty(r.property)) {
        Transport(r, dir / "transport", plot);
        return;
    }
    if (r.kind != Kind::Isotherm && r.kind != Kind::Coexistence && r.kind != Kind::VapourPressure) return;
    const fdravel::validation::ReferenceData data = fdravel::validation::LoadReferenceData(dir);
    switch (r.kind) {
        case Kind::Isotherm: Isotherms(r, data, plot); break;
        case Kind::Coexistence: Saturation(r, data, plot, false); break;
        case Kind::VapourPressure: Saturation(r, data, plot, true); break;
        default: break;
    }
}

std::vector<std::string> DataSetNames(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const fdravel::simdata::DataSet& set : fdravel::simdata::ReadDataDirectory(directory)) {
        names.push_back(LegendName(set));
    }
    if (std::filesystem::is_directory(directory / "transport")) {
        for (const fdravel::simdata::DataSet& set : fdravel::simdata::ReadDataDirectory(directory / "transport")) {
            names.push_back(LegendName(set) + " (transport)");
        }
    }
    return names;
}

}  // namespace plot
