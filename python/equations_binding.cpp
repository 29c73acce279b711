// fdravel.equations: what the registry states about each equation of state.

#include <pybind11/pybind11.h>

#include "bindings.h"
#include "registry.h"

namespace py = pybind11;

namespace fdravel_py {
namespace {

constexpr const char* kEquationsDoc = R"doc(The equations of state, in the order ljstate lists them, as a list of
Equation(name, full_name, citation, doi, range, colour) named tuples:

  name       short name, the eos argument of every function: "thol"
  full_name  e.g. "Thol et al. (2016)"
  citation   authors, journal, volume, page, year
  doi        the source's DOI
  range      ValidityRange(T_min, T_max, rho_max, text): the range of reduced
             temperature T* and density rho* the authors state; a bound they
             do not state is 0.0 (lower) or inf (upper); text is the range in
             their words.
  colour     the colour fdravel-plot draws the equation in, "#rrggbb"; it
             suits matplotlib's color= argument.

>>> [e.name for e in fdravel.equations()]
['ree', 'nicolas', 'jzg', 'kn', 'thol']
)doc";

py::str Text(std::string_view s) { return py::str(s.data(), s.size()); }

}  // namespace

void DefineEquations(py::module_& m) {
    py::object namedtuple = py::module_::import("collections").attr("namedtuple");
    py::object equationType = namedtuple("Equation", "name full_name citation doi range colour");
    py::object rangeType = namedtuple("ValidityRange", "T_min T_max rho_max text");
    equationType.attr("__module__") = "fdravel";
    rangeType.attr("__module__") = "fdravel";
    equationType.attr("__doc__") = "An equation of state of the registry; see fdravel.equations().";
    rangeType.attr("__doc__") =
        "The range of T* and rho* its authors state for an equation; see fdravel.equations().";
    m.attr("Equation") = equationType;
    m.attr("ValidityRange") = rangeType;

    m.def(
        "equations",
        [equationType, rangeType]() {
            py::list out;
            for (const eos::Equation& e : eos::Equations()) {
                const models::ModelInfo& i = e.info;
                out.append(equationType(Text(i.name), Text(i.fullName), Text(i.citation), Text(i.doi),
                                        rangeType(i.range.Tmin, i.range.Tmax, i.range.rhoMax, Text(i.range.text)),
                                        Text(e.colour)));
            }
            return out;
        },
        kEquationsDoc);
}

}  // namespace fdravel_py
