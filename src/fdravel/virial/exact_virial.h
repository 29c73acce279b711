// The exact second and third virial coefficients of the Lennard-Jones pair
// potentials (lennard_jones_pair.h) over 0.3 <= T* <= 1000, and the
// temperatures where the fluid's low-density behaviour changes sign.
//
// B2 and dB2/dT* come from the direct quadrature (mayer_integrals.h, a tenth
// of a millisecond); B3 from its tables (exact_virial_table.h), which
// reproduce the quadrature to 1e-14 of max(1, |B3|). Both are exact to far
// better than 1e-10 relative, 1e-12 absolute near their zeros.
#pragma once

#include <optional>

#include "fdravel/common/error.h"
#include "fdravel/virial/lennard_jones_pair.h"

namespace fdravel::virial {

inline constexpr double kExactLowestTemperature = 0.3;
inline constexpr double kExactHighestTemperature = 1000;

// A temperature outside [kExactLowestTemperature, kExactHighestTemperature]
// or not finite. Message: "T* = 0.2 is outside the range of the exact virial
// coefficients, 0.3 <= T* <= 1000".
class ExactTemperatureOutOfRange : public Error {
public:
    explicit ExactTemperatureOutOfRange(double T);
    double T;
};

struct ExactSecondVirial {
    double B2;     // sigma^3
    double dB2dT;  // its derivative in T*
};

ExactSecondVirial ExactB2(Potential potential, double T);

// B3 in sigma^6.
double ExactB3(Potential potential, double T);

// The zero-density ends of Brown's characteristic curves, each the lowest
// such temperature in [0.3, 1000], or nothing where there is none:
//   Boyle:                  B2 = 0 (start of the Zeno and Boyle curves);
//   Joule-Thomson inversion at zero pressure: B2 - T dB2/dT = 0;
//   Amagat:                 dB2/dT = 0 (B2's maximum).
struct VirialLandmarks {
    std::optional<double> boyle;
    std::optional<double> jouleThomson;
    std::optional<double> amagat;
};

VirialLandmarks ExactLandmarks(Potential potential);

}  // namespace fdravel::virial
