// The densities the phase-equilibrium solver searches: 0 < rho* <= kMaxDensity.
// Every equation of the registry is fitted well below it; its solid-like
// region and its poles lie beyond.
#pragma once

namespace fdravel::phase {

inline constexpr double kMaxDensity = 1.2;

}  // namespace fdravel::phase
