// fdravel.equations: what the registry states about each equation of state.

#include <pybind11/pybind11.h>

#include "python/bindings.h"
#include "python/call_arguments.h"
#include "fdravel/eos/registry.h"

namespace py = pybind11;

namespace fdravel_py {
namespace {

constexpr const char* kEquationsDoc = R"doc(The equations of state, in the order ljstate lists them, as a list of
Equation(name, full_name, citation, doi, range, potential, colour) named tuples:

  name       short name, the eos argument of every function: "thol"
  full_name  e.g. "Thol et al. (2016)"
  citation   authors, journal, volume, page, year
  doi        the source's DOI
  range      ValidityRange(T_min, T_max, rho_max, text, p_max, source): the
             range of reduced temperature T*, density rho* and pressure p*
             the authors state; a bound they do not state is 0.0 (lower) or
             inf (upper); text is the range in their words, source where
             they state it (or that it could not be checked).
  potential  the pair potential the equation describes: "lj-full" (the full
             Lennard-Jones potential) or "lj-ts" (truncated at 2.5 sigma and
             shifted to zero there, as most simulations run it).
  colour     the colour fdravel-plot draws the equation in, "#rrggbb"; it
             suits matplotlib's color= argument.

>>> [(e.name, e.potential) for e in fdravel.equations()]
[('ree', 'lj-full'), ('nicolas', 'lj-full'), ('jzg', 'lj-full'), ('kn', 'lj-full'), ('thol', 'lj-full'), ('ljts', 'lj-ts'), ('pets', 'lj-ts')]
)doc";

py::str Text(std::string_view s) { return py::str(s.data(), s.size()); }

}  // namespace

void DefineEquations(py::module_& m) {
    py::object namedtuple = py::module_::import("collections").attr("namedtuple");
    py::object equationType = namedtuple("Equation", "name full_name citation doi range potential colour");
    py::object rangeType = namedtuple("ValidityRange", "T_min T_max rho_max text p_max source");
    equationType.attr("__module__") = "fdravel";
    rangeType.attr("__module__") = "fdravel";
    equationType.attr("__doc__") = "An equation of state of the registry; see fdravel.equations().";
    rangeType.attr("__doc__") =
        "The range of T*, rho* and p* its authors state for an equation; see fdravel.equations().";
    m.attr("Equation") = equationType;
    m.attr("ValidityRange") = rangeType;

    DefineFunction(
        m, "equations", {}, kEquationsDoc, [equationType, rangeType](const Arguments&) -> py::object {
            py::list out;
            for (const fdravel::eos::Equation& e : fdravel::eos::Equations()) {
                const fdravel::models::ModelInfo& i = e.info;
                out.append(equationType(Text(i.name), Text(i.fullName), Text(i.citation), Text(i.doi),
                                        rangeType(i.range.Tmin, i.range.Tmax, i.range.rhoMax, Text(i.range.text),
                                                  i.range.pMax, Text(i.range.source)),
                                        Text(i.PotentialKey()), Text(e.colour)));
            }
            return out;
        });
}

}  // namespace fdravel_py
