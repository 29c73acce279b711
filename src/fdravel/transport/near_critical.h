// Where the thermal conductivity of the correlations here cannot be trusted:
// near the critical point, lambda has an enhancement (it diverges at the
// critical point) that none of them contains.
//
// The neighbourhood: |T*/T_c - 1| < 0.05 and |rho*/rho_c - 1| < 0.3 around
// the critical point of the potential from simulation, T_c = 1.3120,
// rho_c = 0.316 for the full potential (Potoff and Panagiotopoulos, J. Chem.
// Phys. 109, 10914 (1998)) and T_c = 1.0779, rho_c = 0.3190 for the
// truncated and shifted one (Vrabec, Kedia, Fuchs and Hasse, Mol. Phys. 104,
// 1509 (2006)); the same values as data/critical_point_*.csv. There, at
// T* = 1.35, the molecular dynamics of Baidakov and Protsenko (2014,
// data/transport/lj_lambda_baidakov2014.csv) lie up to 15 % above the
// background that this program's correlation gives.
#pragma once

#include "fdravel/eos/models/model_info.h"

namespace fdravel::transport {

struct CriticalPointOfPotential {
    double T, rho;
};
CriticalPointOfPotential SimulatedCriticalPoint(models::Potential potential);

inline constexpr double kNearCriticalTemperatureBand = 0.05;  // |T/T_c - 1| below this
inline constexpr double kNearCriticalDensityBand = 0.3;       // |rho/rho_c - 1| below this

bool NearCritical(models::Potential potential, double T, double rho);

}  // namespace fdravel::transport
