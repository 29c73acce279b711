// fdravel.state_point and fdravel.state_point_values: the window's 22 result
// fields for one state point, by the window's own equations and rules.

#include <pybind11/pybind11.h>

#include <string>

#include "python/bindings.h"
#include "python/call_arguments.h"
#include "python/state_point_fields.h"

namespace py = pybind11;

namespace fdravel_py {
namespace {

constexpr const char* kStatePointDoc = R"doc(The calculator window's 22 result texts at reduced temperature T* and
reduced density rho*, exactly as the window shows them with "." as decimal
separator (15 significant digits), as a dict keyed by field name in the
window's order: EP1, EP2, EP_KT1, EP_KT2, EA1, ..., ES_KT1, ES_KT2.
Suffix 1 is the equation of Ree (1980), suffix 2 that of Nicolas et al.
(1979), both in the window's own extended-precision arithmetic.

  EP     pressure p*                         EP_KT  Z = p/(rho k T)
  EA     excess Helmholtz energy A/(N eps)   EA_KT  A/(NkT)
  EG     excess chemical potential mu/eps    EG_KT  mu/(kT)
  EU     excess internal energy U/(N eps)    EU_KT  U/(NkT)
  EE     energy U/(N eps) with the ideal 3/2 T*, EE_KT the same over T*
  ES_KT  excess entropy S/(Nk)

T and rho may be texts, read by the window's rules (blanks around, a sign,
"." as separator, an exponent: " 12e-1" is 1.2), or numbers, which are
written as their shortest text (repr) first. What the window reports in its
error box raises ValueError with the window's message (in Japanese), e.g. a
text that is no number, rho* = 0 or T* <= 0.

>>> fdravel.state_point("1.2", "0.7")["EP1"]
'0.634255408806876'
)doc";

constexpr const char* kStatePointValuesDoc = R"doc(The same 22 fields as fdravel.state_point(T, rho), keyed by field name, as
floats: the numbers that the window's texts show. Units as there (reduced:
energies in eps, per atom; the _KT fields divided by kT).

>>> fdravel.state_point_values(1.2, 0.7)["EP1"]
0.634255408806876
)doc";

// A text as it is; a real number as its shortest text (call_arguments.h).
std::string InputText(const Arguments& a, const char* name) { return *a.Text(name); }

}  // namespace

void DefineStatePoint(py::module_& m) {
    const std::vector<Parameter> parameters = {Required("T", Kind::kFieldText), Required("rho", Kind::kFieldText)};
    DefineFunction(m, "state_point", parameters, kStatePointDoc, [](const Arguments& a) -> py::object {
        py::dict out;
        for (const auto& [name, text] : StatePointTexts(InputText(a, "T"), InputText(a, "rho"))) {
            out[py::str(name)] = py::str(text);
        }
        return out;
    });
    DefineFunction(m, "state_point_values", parameters, kStatePointValuesDoc, [](const Arguments& a) -> py::object {
        py::dict out;
        for (const auto& [name, value] : StatePointValues(InputText(a, "T"), InputText(a, "rho"))) out[py::str(name)] = value;
        return out;
    });
}

}  // namespace fdravel_py
