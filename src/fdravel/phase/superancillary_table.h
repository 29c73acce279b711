// Superancillary tables: Chebyshev expansions of the coexistence curve of one
// equation of state, generated in higher precision by phase/generator/ and
// compiled in (superancillary_tables.cpp, never edited by hand).
//
// Every quantity is a piecewise Chebyshev expansion in x = (T_c - T*)^(1/2),
// the variable in which the densities of an analytic equation of state are
// smooth up to the critical point (rho_liq - rho_vap ~ x there). The pieces
// cover x from 0 (T_c) to (T_c - T_min)^(1/2); all quantities share them.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace fdravel::phase::superancillary {

// The quantities of a table, in the order of their coefficients in a piece.
enum Quantity : int {
    kLnPressure,        // ln p_sat*
    kLiquidDensity,     // rho_liq*
    kLnVapourDensity,   // ln rho_vap*
    kLiquidSpinodal,    // the liquid's (outer) spinodal density
    kLnVapourSpinodal,  // ln of the vapour's spinodal density
    // ln of the bounds of the rounding errors of p* and of mu at the two
    // densities, each summed over both phases (equilibrium_tolerance.h), as
    // the equation evaluated in double has them. They are smooth along the
    // curve; with them a table state is checked after two plain evaluations,
    // where the error-carrying one costs 7 to 10 of those. Not used to decide
    // where the pieces end.
    kLnPressureRounding,
    kLnPotentialRounding,
    kQuantityCount,
};

struct Table {
    std::string_view equation;  // the registry's short name
    // The equation's fingerprint when the table was made (Fingerprint() in
    // superancillary.h): a table whose equation has changed is not used.
    std::uint64_t fingerprint;
    double Tc, rhoc, pc;  // the critical point, from the same computation
    // The critical temperature's remainder beyond double: x^2 is
    // (Tc - T*) + TcRest, so that the expansions are smooth at x = 0.
    double TcRest;
    double Tmin;          // the lowest T* covered
    // Where an outer spinodal jumps (a new unstable interval appears beyond
    // it, as for thol just below T_c), x from roughLo to roughHi: there the
    // spinodal expansions do not hold. Equal when there is no such place.
    double roughLo, roughHi;
    int degree;           // each expansion has degree + 1 coefficients
    // x at the ends of the pieces, increasing from 0: piece k is
    // breaks[k] <= x <= breaks[k + 1].
    std::span<const double> breaks;
    // Piece by piece, quantity by quantity, coefficients c_0..c_degree of
    // sum c_j T_j(t), t = (2x - (x_k + x_k+1)) / (x_k+1 - x_k).
    std::span<const double> coefficients;
};

// Every generated table (superancillary_tables.cpp).
std::span<const Table> Tables();

}  // namespace fdravel::phase::superancillary
