#include "state_points.h"

#include <array>
#include <string>
#include <string_view>

#include "csv_data_reader.h"

namespace simdata {

namespace {

constexpr std::array<std::string_view, 6> kKnownColumns = {"T", "rho", "p", "u", "p_unc", "u_unc"};

std::optional<double> cell(const Column* column, std::size_t row) {
    return column ? column->at(row) : std::nullopt;
}

}  // namespace

std::vector<StatePoint> state_points(const DataSet& set) {
    for (const Column& c : set.columns) {
        bool known = false;
        for (std::string_view name : kKnownColumns) known = known || c.name == name;
        if (!known)
            throw DataFileError(set.origin, 0,
                                "unknown column \"" + c.name + "\" (use T, rho, p, u, p_unc, u_unc)");
    }
    const Column* T = set.find_column("T");
    const Column* rho = set.find_column("rho");
    const Column* p = set.find_column("p");
    const Column* u = set.find_column("u");
    if (!T || !rho) throw DataFileError(set.origin, 0, "the columns T and rho are required");
    if (!p && !u) throw DataFileError(set.origin, 0, "a column p or u (or both) is required");

    std::vector<StatePoint> points;
    points.reserve(set.rows());
    for (std::size_t r = 0; r < set.rows(); ++r) {
        const int line = set.row_lines[r];
        StatePoint point;
        point.line = line;
        auto t = cell(T, r);
        auto density = cell(rho, r);
        if (!t) throw DataFileError(set.origin, line, "no value of T");
        if (!density) throw DataFileError(set.origin, line, "no value of rho");
        if (!(*t > 0.0)) throw DataFileError(set.origin, line, "T must be greater than 0");
        if (*density < 0.0) throw DataFileError(set.origin, line, "rho must not be negative");
        point.T = *t;
        point.rho = *density;
        point.p = cell(p, r);
        point.u = cell(u, r);
        point.p_unc = cell(set.find_column("p_unc"), r);
        point.u_unc = cell(set.find_column("u_unc"), r);
        if (!point.p && !point.u) throw DataFileError(set.origin, line, "neither p nor u is given");
        if (point.p_unc && !point.p) throw DataFileError(set.origin, line, "p_unc without p");
        if (point.u_unc && !point.u) throw DataFileError(set.origin, line, "u_unc without u");
        if ((point.p_unc && *point.p_unc < 0.0) || (point.u_unc && *point.u_unc < 0.0))
            throw DataFileError(set.origin, line, "an uncertainty must not be negative");
        points.push_back(point);
    }
    return points;
}

std::vector<StatePoint> read_state_point_file(const std::filesystem::path& path) {
    return state_points(read_data_file(path));
}

}  // namespace simdata
