// The collision integrals Omega^(1,1)* and Omega^(2,2)* of the full
// Lennard-Jones (12-6) potential as interpolated by
//   S. U. Kim and C. W. Monroe, High-accuracy calculations of sixteen collision
//   integrals for Lennard-Jones (12-6) gases and their interpolation to
//   parameterize neon, argon, and krypton, J. Comput. Phys. 273, 358-373
//   (2014), doi:10.1016/j.jcp.2014.05.018.
// Their Table 1 gives, for each (l, s),
//   Omega^(l,s)*(T*) = A + sum_{k=1..6} [B_k / T*^k + C_k (ln T*)^k],
// fitted to their classical integrals over 0.3 <= T* <= 400, which they state
// it reproduces to 0.007 %. The table prints some coefficients scaled by
// powers of ten; they are written here with the scale applied.
#pragma once

#include <cmath>

namespace fdravel::transport::kim_monroe_2014 {

struct Coefficients {
    double A;
    double B[6];  // B_1 .. B_6
    double C[6];  // C_1 .. C_6
};

// Table 1, row (1,1).
inline constexpr Coefficients kTable1Omega11 = {
    -1.1036729,
    {2.6431984, 0.0060432255, -0.15158773, 0.054237938, -0.0090468682, 0.00061742007},
    {1.6690746, -0.69145890, 0.15502132, -0.020642189, 0.0015402077, -0.000049729535},
};

// Table 1, row (2,2).
inline constexpr Coefficients kTable1Omega22 = {
    -0.92032979,
    {2.3508044, 0.50110649, -0.47193769, 0.15806367, -0.026367184, 0.0018120118},
    {1.6330213, -0.69795156, 0.16096572, -0.022109440, 0.0017031434, -0.000056699986},
};

// The temperatures of the fit.
inline constexpr double kMinTemperature = 0.3;
inline constexpr double kMaxTemperature = 400;

// The interpolation at T* > 0 (meant for the range above; its terms in
// 1/T*^6 and (ln T*)^6 take it far off outside).
inline double Evaluate(const Coefficients& c, double T) {
    const double inverse = 1 / T, logT = std::log(T);
    double inversePower = inverse, logPower = logT;
    double sum = c.A;
    for (int k = 0; k < 6; ++k) {
        sum += c.B[k] * inversePower + c.C[k] * logPower;
        inversePower *= inverse;
        logPower *= logT;
    }
    return sum;
}

inline double Omega11(double T) { return Evaluate(kTable1Omega11, T); }
inline double Omega22(double T) { return Evaluate(kTable1Omega22, T); }

}  // namespace fdravel::transport::kim_monroe_2014
