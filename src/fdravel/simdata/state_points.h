// Simulation results at single state points: a user's own runs given with
// `--data FILE`, and the shipped isotherms, which use the same columns.
//
// Columns: T and rho (required in every row), and any of p and u (at least
// one of them per row), each optionally with its uncertainty p_unc, u_unc.
// Any other column is an error, so that a misspelt name is not ignored.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "fdravel/simdata/data_set.h"

namespace fdravel::simdata {

struct StatePoint {
    double T = 0.0;                // kT/ε
    double rho = 0.0;              // ρσ³
    std::optional<double> p;       // pσ³/ε
    std::optional<double> u;       // U/(Nε)
    std::optional<double> p_unc;   // uncertainty of p, where given
    std::optional<double> u_unc;   // uncertainty of u, where given
    int line = 0;                  // the file line of the row
};

// The rows of a data set as state points. Throws DataFileError (file and
// line) for an unknown column, a missing T or rho, T <= 0, rho < 0, a
// negative uncertainty, an uncertainty without its value, or a row with
// neither p nor u.
std::vector<StatePoint> StatePoints(const DataSet& set);

// The same for the rows [first, first + count) alone (count cut at the end
// of the set): a large set taken in parts.
std::vector<StatePoint> StatePoints(const DataSet& set, std::size_t first, std::size_t count);

// read_data_file and state_points in one step, for `--data FILE`.
std::vector<StatePoint> ReadStatePointFile(const std::filesystem::path& path);

}  // namespace fdravel::simdata
