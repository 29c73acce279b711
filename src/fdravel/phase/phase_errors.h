// What the phase-equilibrium solver reports when a question has no answer.
// Every kind carries its numbers for callers that word their own message,
// and an English message of its own (what(), Message()).
#pragma once

#include <string>
#include <string_view>

#include "fdravel/common/error.h"

namespace fdravel::phase {

// Any failure of the phase-equilibrium solver.
class PhaseError : public Error {
public:
    using Error::Error;
};

// A temperature at or above the critical temperature of the equation: there
// is no saturation state there. Message: "<eos>: T* = ... is at or above the
// critical temperature T_c = ...".
class AboveCritical : public PhaseError {
public:
    AboveCritical(std::string_view eos, double T, double Tc);
    std::string eos;
    double T, Tc;
};

// The equation has no vapour-liquid coexistence at T* below its critical
// temperature (no pair of spinodals there, or no solution of equal pressure
// and chemical potential with rho_liq > rho_c > rho_vap), or a solution that
// fails its checks. The message says which, in English.
class NoCoexistence : public PhaseError {
public:
    NoCoexistence(std::string_view eos, double T, std::string reason);
    std::string eos;
    double T;
    std::string reason;  // e.g. "no spinodal: dp/drho > 0 for all 0 < rho* <= 1.2"
};

// No density in 0 < rho* <= kMaxDensity has the pressure asked for at that
// temperature, in the stable phase.
class NoDensity : public PhaseError {
public:
    NoDensity(std::string_view eos, double T, double p, std::string reason);
    std::string eos;
    double T, p;
    std::string reason;
};

// A temperature or pressure that is not a state of the fluid (T* <= 0, p* <= 0,
// not finite). Callers are expected to refuse these first; the solver checks.
class InvalidState : public PhaseError {
public:
    using PhaseError::PhaseError;
};

}  // namespace fdravel::phase
