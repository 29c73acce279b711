#include "fdravel/units/fluid_parameters.h"

#include <cmath>
#include <string>

#include "fdravel/common/number_text.h"

namespace fdravel::units {
namespace {

void RequireFinitePositive(double x, const char* what, const char* unit) {
    if (!(std::isfinite(x) && x > 0)) {
        throw InvalidParameters(std::string(what) + " = " + ShortestText(x) + " " + unit +
                                " is not a finite positive number");
    }
}

std::string SetsOf(std::string_view substance) {
    std::string out;
    for (const SubstanceParameters& s : SubstanceParameterSets()) {
        if (s.substance != substance) continue;
        if (!out.empty()) out += ", ";
        out += models::InfoOf(s.potential).key;
    }
    return out;
}

}  // namespace

void CheckParameters(const LennardJonesParameters& p) {
    RequireFinitePositive(p.epsilonOverK, "epsilon/k", "K");
    RequireFinitePositive(p.sigma, "sigma", "angstrom");
    RequireFinitePositive(p.molarMass, "molar mass", "g/mol");
}

NoParameterSet::NoParameterSet(std::string_view substance, models::Potential potential)
    : Error(std::string(substance) + " has no Lennard-Jones parameter set for " +
            std::string(models::InfoOf(potential).key) + " (" + std::string(models::InfoOf(potential).description) +
            "); its sets: " + SetsOf(substance)) {}

FluidParameters FluidParameters::OfSubstance(std::string_view name) {
    FluidParameters f;
    for (const SubstanceParameters& s : SubstanceParameterSets()) {
        if (s.substance == name) {
            f.substance_ = s.substance;  // the table's own view, alive for the program
            return f;
        }
    }
    throw UnknownSubstance(name);
}

FluidParameters FluidParameters::Given(const LennardJonesParameters& p) {
    CheckParameters(p);
    FluidParameters f;
    f.given_ = p;
    return f;
}

const SubstanceParameters* FluidParameters::CitedSetFor(models::Potential potential) const {
    if (substance_.empty()) return nullptr;
    return FindSubstanceParameters(substance_, potential);
}

const LennardJonesParameters& FluidParameters::For(models::Potential potential) const {
    if (substance_.empty()) return given_;
    if (const SubstanceParameters* s = CitedSetFor(potential)) return s->parameters;
    throw NoParameterSet(substance_, potential);
}

}  // namespace fdravel::units
