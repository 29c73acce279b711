#include "fdravel/simdata/state_points.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "fdravel/simdata/csv_data_reader.h"

namespace fdravel::simdata {

namespace {

constexpr std::array<std::string_view, 6> kKnownColumns = {"T", "rho", "p", "u", "p_unc", "u_unc"};

std::optional<double> cell(const Column* column, std::size_t row) {
    return column ? column->at(row) : std::nullopt;
}

}  // namespace

std::vector<StatePoint> StatePoints(const DataSet& set) { return StatePoints(set, 0, set.rows()); }

std::vector<StatePoint> StatePoints(const DataSet& set, std::size_t first, std::size_t count) {
    for (const Column& c : set.columns) {
        bool known = false;
        for (std::string_view name : kKnownColumns) known = known || c.name == name;
        if (!known)
            throw DataFileError(set.origin, 0,
                                "unknown column \"" + c.name + "\" (use T, rho, p, u, p_unc, u_unc)");
    }
    const Column* T = set.FindColumn("T");
    const Column* rho = set.FindColumn("rho");
    const Column* p = set.FindColumn("p");
    const Column* u = set.FindColumn("u");
    if (!T || !rho) throw DataFileError(set.origin, 0, "the columns T and rho are required");
    if (!p && !u) throw DataFileError(set.origin, 0, "a column p or u (or both) is required");

    const std::size_t end = first + std::min(count, set.rows() - std::min(first, set.rows()));
    std::vector<StatePoint> points;
    points.reserve(end - std::min(first, end));
    for (std::size_t r = first; r < end; ++r) {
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
        point.p_unc = cell(set.FindColumn("p_unc"), r);
        point.u_unc = cell(set.FindColumn("u_unc"), r);
        if (!point.p && !point.u) throw DataFileError(set.origin, line, "neither p nor u is given");
        if (point.p_unc && !point.p) throw DataFileError(set.origin, line, "p_unc without p");
        if (point.u_unc && !point.u) throw DataFileError(set.origin, line, "u_unc without u");
        if ((point.p_unc && *point.p_unc < 0.0) || (point.u_unc && *point.u_unc < 0.0))
            throw DataFileError(set.origin, line, "an uncertainty must not be negative");
        points.push_back(point);
    }
    return points;
}

std::vector<StatePoint> ReadStatePointFile(const std::filesystem::path& path) {
    return StatePoints(ReadDataFile(path));
}

}  // namespace fdravel::simdata
