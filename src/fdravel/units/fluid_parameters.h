// The Lennard-Jones parameters a calculation in SI units uses for each
// equation: a substance's cited set for the equation's potential
// (substances.h), or one set given by the caller for every potential.
#pragma once

#include <string_view>

#include "fdravel/common/error.h"
#include "fdravel/eos/models/model_info.h"
#include "fdravel/units/substances.h"

namespace fdravel::units {

// A parameter that is not a finite positive number. Message names it:
// "epsilon/k = -1 K is not a finite positive number".
class InvalidParameters : public Error {
public:
    using Error::Error;
};

// Throws InvalidParameters unless epsilon/k, sigma and M are finite and positive.
void CheckParameters(const LennardJonesParameters& p);

// A substance without a set for a potential. Message: "methane has no
// Lennard-Jones parameter set for lj-ts (Lennard-Jones truncated and shifted
// at 2.5 sigma); its sets: lj-full".
class NoParameterSet : public Error {
public:
    NoParameterSet(std::string_view substance, models::Potential potential);
};

class FluidParameters {
public:
    // The cited sets of a substance; throws UnknownSubstance.
    static FluidParameters OfSubstance(std::string_view name);
    // One set for every potential; throws InvalidParameters.
    static FluidParameters Given(const LennardJonesParameters& p);

    // The parameters for an equation of that potential; throws NoParameterSet.
    const LennardJonesParameters& For(models::Potential potential) const;
    // The cited set for that potential, or nullptr (given parameters, or none).
    const SubstanceParameters* CitedSetFor(models::Potential potential) const;
    // The substance's short name; empty for given parameters.
    std::string_view substance() const { return substance_; }

private:
    std::string_view substance_;
    LennardJonesParameters given_{};
};

}  // namespace fdravel::units
