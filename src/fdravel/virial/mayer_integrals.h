// The exact second and third virial coefficients of the Lennard-Jones pair
// potentials (lennard_jones_pair.h), by quadrature of the Mayer function
// f(r) = exp(-u(r)/T*) - 1 in long double:
//
//   B2(T) = -2 pi int_0^inf f(r) r^2 dr,
//   B3(T) = -(8 pi^2 / 3) int int r s f(r) f(s) [G(r + s) - G(|r - s|)] dr ds,
//   G(x)  = int_0^x t f(t) dt,
//
// in units of sigma^3 and sigma^6. Inside the radius where u/T* = 46 the
// Mayer function is -1 to within e^-46 and is taken as -1. The full
// potential's tails beyond r = 5 are summed analytically: expanding
// f = sum_k (-u/T)^k / k! turns the tail integrals of B2 and of G into series
// of powers of 1/r, whose terms fall by a factor 4 r^-6 / T* (under 1e-3 at
// r = 5, T* = 0.3). The outer integral of B3 beyond r = 5 is taken in the
// variable 5/r over (0, 1], where its integrand is smooth. G is a piecewise
// Chebyshev expansion of t f(t), integrated term by term, its pieces halved
// until their last coefficients fall below 1e-17 of the function's size (the
// rounding of long double's sums lies near 1e-18). B3 itself is integrated
// along the lines r + s and |r - s|, where G is constant (mayer_integrals.cpp).
//
// These are the reference computation; exact_virial.h gives the same
// numbers from tables at a fraction of the cost.
#pragma once

#include "fdravel/virial/lennard_jones_pair.h"

namespace fdravel::virial {

// The tolerance of the adaptive quadrature (adaptive_quadrature.h) when none
// is given: the accepted sums are then accurate to far below 1e-16 of the
// integral of |integrand|.
inline constexpr long double kDefaultQuadratureTolerance = 1e-15L;

struct SecondVirialIntegral {
    long double B2;
    long double dB2dT;
};

// B2 and dB2/dT* at T* > 0.
SecondVirialIntegral SecondVirialByQuadrature(Potential potential, long double T,
                                              long double relTol = kDefaultQuadratureTolerance);

// B3 at T* > 0.
long double ThirdVirialByQuadrature(Potential potential, long double T,
                                    long double relTol = kDefaultQuadratureTolerance);

}  // namespace fdravel::virial
