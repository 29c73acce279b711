#include "fdravel/validation/reference_data.h"

#include <algorithm>
#include <cmath>

#include "fdravel/simdata/csv_data_reader.h"

namespace fdravel::validation {

namespace {

std::optional<double> cell(const simdata::DataSet& set, const char* column, std::size_t row) {
    const simdata::Column* c = set.FindColumn(column);
    return c ? c->at(row) : std::nullopt;
}

double required(const simdata::DataSet& set, const char* column, std::size_t row) {
    const std::optional<double> v = set.column(column).at(row);
    if (!v) throw simdata::DataFileError(set.origin, set.row_lines[row], std::string("no value of ") + column);
    return *v;
}

}  // namespace

std::vector<SaturationPoint> SaturationPoints(const simdata::DataSet& set) {
    std::vector<SaturationPoint> points;
    for (std::size_t r = 0; r < set.rows(); ++r) {
        SaturationPoint s;
        s.line = set.row_lines[r];
        s.T = required(set, "T", r);
        s.rhoLiq = required(set, "rho_liq", r);
        s.rhoVap = required(set, "rho_vap", r);
        s.pSat = required(set, "p_sat", r);
        s.rhoLiqUnc = cell(set, "rho_liq_unc", r);
        s.rhoVapUnc = cell(set, "rho_vap_unc", r);
        s.pSatUnc = cell(set, "p_sat_unc", r);
        s.dhVap = cell(set, "dh_vap", r);
        s.dhVapUnc = cell(set, "dh_vap_unc", r);
        if (s.dhVap && !(*s.dhVap > 0.0))
            throw simdata::DataFileError(set.origin, s.line, "an enthalpy of vaporisation dh_vap needs dh_vap > 0");
        if (!(s.T > 0.0 && s.rhoVap > 0.0 && s.rhoLiq > s.rhoVap && s.pSat > 0.0))
            throw simdata::DataFileError(set.origin, s.line,
                                         "a saturation state needs T > 0, 0 < rho_vap < rho_liq and p_sat > 0");
        points.push_back(s);
    }
    return points;
}

SimulatedCriticalPoint CriticalPointOf(const simdata::DataSet& set) {
    if (set.rows() != 1)
        throw simdata::DataFileError(set.origin, 0,
                                     "a critical point file has one row, not " + std::to_string(set.rows()));
    SimulatedCriticalPoint c;
    c.line = set.row_lines[0];
    c.T = required(set, "Tc", 0);
    c.rho = required(set, "rhoc", 0);
    c.p = cell(set, "pc", 0);
    c.TUnc = cell(set, "Tc_unc", 0);
    c.rhoUnc = cell(set, "rhoc_unc", 0);
    c.pUnc = cell(set, "pc_unc", 0);
    if (!(c.T > 0.0 && c.rho > 0.0 && c.p.value_or(1.0) > 0.0))
        throw simdata::DataFileError(set.origin, c.line, "Tc, rhoc and pc must be greater than 0");
    if (c.pUnc && !c.p) throw simdata::DataFileError(set.origin, c.line, "an uncertainty pc_unc without pc");
    return c;
}

std::vector<simdata::StatePoint> PointsAtTemperature(const std::vector<simdata::StatePoint>& points, double T) {
    std::vector<simdata::StatePoint> at;
    for (const simdata::StatePoint& p : points) {
        if (std::fabs(p.T - T) <= 1e-9) at.push_back(p);
    }
    return at;
}

std::vector<double> temperatures(const std::vector<simdata::StatePoint>& points) {
    std::vector<double> Ts;
    for (const simdata::StatePoint& p : points) {
        bool seen = false;
        for (double T : Ts) seen = seen || std::fabs(T - p.T) <= 1e-9;
        if (!seen) Ts.push_back(p.T);
    }
    return Ts;
}

DataKind KindOf(const simdata::DataSet& set) {
    if (set.FindColumn("Tc")) return DataKind::CriticalPoint;
    if (set.FindColumn("rho_liq")) return DataKind::Saturation;
    return DataKind::StatePoints;
}

std::vector<const simdata::DataSet*> ReferenceData::sets() const {
    std::vector<const simdata::DataSet*> all;
    for (const StatePointSet& s : isotherms) all.push_back(&s.set);
    for (const SaturationSet& s : saturation) all.push_back(&s.set);
    for (const CriticalPointSet& s : critical) all.push_back(&s.set);
    std::sort(all.begin(), all.end(), [](const simdata::DataSet* a, const simdata::DataSet* b) {
        return a->origin < b->origin;
    });
    return all;
}

ReferenceData LoadReferenceData(const std::filesystem::path& directory) {
    ReferenceData data;
    for (simdata::DataSet& set : simdata::ReadDataDirectory(directory)) {
        switch (KindOf(set)) {
            case DataKind::CriticalPoint: {
                const SimulatedCriticalPoint point = CriticalPointOf(set);
                data.critical.push_back({std::move(set), point});
                break;
            }
            case DataKind::Saturation: {
                std::vector<SaturationPoint> points = SaturationPoints(set);
                data.saturation.push_back({std::move(set), std::move(points)});
                break;
            }
            case DataKind::StatePoints: {
                std::vector<simdata::StatePoint> points = simdata::StatePoints(set);
                data.isotherms.push_back({std::move(set), std::move(points)});
                break;
            }
        }
    }
    return data;
}

}  // namespace fdravel::validation
