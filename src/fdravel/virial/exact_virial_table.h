// Tables of the exact third virial coefficient of each Lennard-Jones pair
// potential: piecewise Chebyshev expansions in x = ln T*, generated once from
// the direct quadrature (mayer_integrals.h) by virial/generator/ and compiled
// in (exact_virial_tables.cpp, never edited by hand).
#pragma once

#include <span>

#include "fdravel/virial/lennard_jones_pair.h"

namespace fdravel::virial {

struct ExactVirialTable {
    Potential potential;
    int degree;  // each piece has degree + 1 coefficients
    // ln T* at the ends of the pieces, increasing: piece k is
    // breaks[k] <= ln T* <= breaks[k + 1].
    std::span<const double> breaks;
    // Piece by piece, c_0..c_degree of B3 = sum c_j T_j(t),
    // t = (2x - (x_k + x_k+1)) / (x_k+1 - x_k).
    std::span<const double> coefficients;
};

// Every generated table (exact_virial_tables.cpp), one per potential.
std::span<const ExactVirialTable> ExactVirialTables();

// B3 from a table at breaks.front() <= ln T* <= breaks.back().
double TabulatedB3(const ExactVirialTable& table, double T);

}  // namespace fdravel::virial
