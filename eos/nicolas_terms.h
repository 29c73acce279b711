// The temperature functions of the Nicolas et al. equation, shared by the
// three functions and by the isobar scan, which forms them once per
// temperature of its grid.
#pragma once

namespace nicolas {

// The coefficients x1..x32 (index 0 unused), each the double nearest the
// published decimal value, widened exactly.
extern const long double X[33];

struct TemperatureFunctions {
    double a[9];  // a[1..8]
    double b[7];  // b[1..6]
};

// a_i and b_k with sqrt(T) and the negative powers of T as repeated division
// (x/T/T...), each sum left to right: the form PNic and ANic use.
TemperatureFunctions ByDivision(double T);

// c_i = T d(a_i/T)/dT and d_k = T d(b_k/T)/dT: the form UNic uses, with
// sqrt(T) = pow(T, 0.5) and T^-n as a division by pow(T, n).
struct Derivatives {
    double c[9];  // c[1..8]
    double d[7];  // d[1..6]
};
Derivatives TemperatureDerivatives(double T);

}  // namespace nicolas
