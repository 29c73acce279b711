// fdravel.substances: the real fluids with cited Lennard-Jones parameters,
// for the substance= argument.

#include <pybind11/pybind11.h>

#include "fdravel/units/substances.h"
#include "python/bindings.h"
#include "python/call_arguments.h"

namespace py = pybind11;

namespace fdravel_py {
namespace {

constexpr const char* kSubstancesDoc = R"doc(The real fluids that substance= knows, as a list of
Substance(name, formula, potential, epsilon_k, sigma, molar_mass, source,
doi) named tuples, one per substance and potential (the rows of
`ljstate substances --tsv`):

  name        the substance= argument: "argon", "krypton", "xenon",
              "methane", "neon"
  potential   the potential the set is for: "lj-full" or "lj-ts"; each
              equation uses the set of its own potential
  epsilon_k   epsilon/k in K
  sigma       sigma in angstrom
  molar_mass  M in g/mol
  source, doi where the parameters come from

A Lennard-Jones fluid with one parameter set is a model of the real fluid,
an approximation: the sets were fitted to the fluid's vapour-liquid
equilibrium, and elsewhere the model may be off by several per cent.

With substance= (or epsilon_k=, sigma= and molar_mass= of your own, used
for every potential), props, saturation, critical, coexistence and melting
take T in K, densities in mol/L, and give pressures in MPa, energies in
J/mol, heat capacities and entropies in J/(mol K), w in m/s, kappa_T in
1/MPa, alpha_p in 1/K, mu_JT in K/MPa and B2 in L/mol.

>>> [s.epsilon_k for s in fdravel.substances() if s.name == "argon"]
[116.79, 137.9]
)doc";

py::str Text(std::string_view s) { return py::str(s.data(), s.size()); }

}  // namespace

void DefineSubstances(py::module_& m) {
    py::object substanceType = py::module_::import("collections").attr("namedtuple")(
        "Substance", "name formula potential epsilon_k sigma molar_mass source doi");
    substanceType.attr("__module__") = "fdravel";
    substanceType.attr("__doc__") = "A real fluid's Lennard-Jones parameters for one potential; see fdravel.substances().";
    m.attr("Substance") = substanceType;
    DefineFunction(m, "substances", {}, kSubstancesDoc, [substanceType](const Arguments&) -> py::object {
        py::list out;
        for (const fdravel::units::SubstanceParameters& s : fdravel::units::SubstanceParameterSets()) {
            out.append(substanceType(Text(s.substance), Text(s.formula), Text(fdravel::models::InfoOf(s.potential).key),
                                     s.parameters.epsilonOverK, s.parameters.sigma, s.parameters.molarMass,
                                     Text(s.source), Text(s.doi)));
        }
        return out;
    });
}

}  // namespace fdravel_py
