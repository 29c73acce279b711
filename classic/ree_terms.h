// Ree's pressure split into what depends on the temperature alone and the
// rest, so that a scan over a fixed temperature grid can form the former
// once. PRee and such a scan run the very same arithmetic.
#pragma once

namespace ree {

struct TemperatureTerms {
    double T;
    long double quarterPower;  // T^(1/4), as the library returns it
    long double invSqrtT;      // the root of the double 1/T
    long double invT;          // T^(-1) = 1/T, extended and not rounded
};

// For T > 0. (PRee itself forms x before 1/T, so that T* = 0 fails on x.)
TemperatureTerms ForTemperature(double T);

// x = rho / T^(1/4), rounded to a double, leaving the fault flags for the
// caller to read.
double ScaledDensity(const TemperatureTerms& t, double rho);

// The pressure from x onwards, at N temperatures t[0..N-1] with their scaled
// densities x[0..N-1], for one density. The lanes share no arithmetic: each
// is the very sequence of operations of a single evaluation, interleaved only
// so that the processor can overlap them. Instantiated as <1, true>, checking
// the fault flags at every step, and <8, false>, leaving them for the caller
// to read.
template <int N, bool CheckFaults>
void Pressures(const TemperatureTerms* t, const double* x, double rho, double* out);

}  // namespace ree
