// Tables of the collision integrals Omega^(1,1)* and Omega^(2,2)* of a pair
// potential: Chebyshev expansions in ln T* of the numerical integrals
// (collision_integrals.h), generated once by generator/ and compiled in
// (collision_tables.cpp, never edited by hand).
#pragma once

#include <span>

#include "fdravel/eos/models/model_info.h"

namespace fdravel::transport::collision_tables {

struct Table {
    models::Potential potential;
    double minTemperature, maxTemperature;  // the range covered, T*
    // Equal pieces of x = ln T* between ln minTemperature and
    // ln maxTemperature; each expansion has degree + 1 coefficients.
    int pieces;
    int degree;
    // Piece by piece: c_0..c_degree of Omega^(1,1)*, then those of
    // Omega^(2,2)*, of sum c_j T_j(t), t = (2x - (x_k + x_k+1)) / (x_k+1 - x_k).
    std::span<const double> coefficients;
};

// Every generated table (collision_tables.cpp).
std::span<const Table> Tables();

}  // namespace fdravel::transport::collision_tables
