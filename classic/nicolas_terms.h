// The temperature functions of the Nicolas et al. equation, shared by the
// three functions and by the isobar scan, which forms them once per
// temperature of its grid.
#pragma once

namespace nicolas {

// The coefficients x1..x32 (index 0 unused), each the double nearest the
// published decimal value, widened exactly.
extern const long double X[33];

// The non-linear parameter of the density exponential.
inline constexpr double kGamma = 3;

struct TemperatureFunctions {
    double a[9];  // a[1..8]
    double b[7];  // b[1..6]
};

// a_i and b_k with sqrt(T) and the negative powers of T as repeated division
// (x/T/T...), each sum left to right: the form PNic and ANic use.
TemperatureFunctions ByDivision(double T);

// What the pressure needs of the density: rho^n from pow for n = 2..13 and
// F = exp(-gamma rho^2), both extended as the library returns them.
struct DensityTerms {
    long double r[14];  // r[2..13]
    long double F;
};
DensityTerms ForDensity(double rho);

// p* = rho T + sum a_i rho^(i+1) + F sum b_k rho^(2k+1), the running sum
// rounded after each term, at N temperatures T[0..N-1] (with their functions
// tf[0..N-1]) of one density. The lanes share no arithmetic: each is the very
// sequence of operations of a single evaluation, interleaved only so that the
// processor can overlap them. Instantiated as <1, true>, checking the fault
// flags at every step, and <8, false>, leaving them for the caller to read.
template <int N, bool CheckFaults>
void Pressures(const TemperatureFunctions* tf, const double* T, const DensityTerms& dt, double rho, double* out);

// c_i = T d(a_i/T)/dT and d_k = T d(b_k/T)/dT: the form UNic uses, with
// sqrt(T) = pow(T, 0.5) and T^-n as a division by pow(T, n).
struct Derivatives {
    double c[9];  // c[1..8]
    double d[7];  // d[1..6]
};
Derivatives TemperatureDerivatives(double T);

}  // namespace nicolas
