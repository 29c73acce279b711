// fdravel.props: the whole property set at one state point or at every point
// of broadcast arrays, the loop in C++ with the interpreter lock released.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "python/bindings.h"
#include "python/equation_lookup.h"
#include "fdravel/common/fluid_state_checks.h"
#include "python/numpy_arguments.h"
#include "fdravel/eos/properties.h"

namespace py = pybind11;

namespace fdravel_py {
namespace {

constexpr const char* kPropsDoc = R"doc(Every property of the property set of equation eos at reduced temperature
T* = kT/eps and reduced density rho* = rho sigma^3.

Returns a dict with the columns of `ljstate props --tsv`, in this order
(reduced units, per atom; the ideal part is that of a monatomic gas):

  p        pressure p* = p sigma^3/eps
  Z        compressibility factor p/(rho k T)
  a_r      residual Helmholtz energy A_res/(NkT)
  u_r      residual internal energy U_res/(N eps)
  s_r      residual entropy S_res/(Nk) = u_r/T* - a_r
  mu_r     residual chemical potential mu_res/eps = T*(a_r + Z - 1)
  h        enthalpy H/(N eps) = u_r + 3/2 T* + p*/rho*
  cv       isochoric heat capacity C_v/(Nk), 3/2 included
  cp       isobaric heat capacity C_p/(Nk)
  w        speed of sound w (m/eps)^(1/2)
  kappa_T  isothermal compressibility kappa_T eps/sigma^3
  alpha_p  thermal expansion coefficient alpha_p eps/k
  mu_JT    Joule-Thomson coefficient mu_JT k/sigma^3
  B2       second virial coefficient B2/sigma^3 (depends on T* alone)

The residual quantities are taken at fixed (T*, rho*). All values are the
same doubles that `ljstate props --tsv` prints.

Scalars (float, int or NumPy scalar): the values are floats, and a property
with no real value at this point is nan (kappa_T on the spinodal or at
rho* = 0, w where w^2 < 0). A state that ljstate refuses (T* <= 0, rho* < 0,
not finite) raises ValueError with ljstate's message, e.g.
"T* = -1.0 is not positive"; so does an arithmetic failure of the equation
(a non-finite alpha_r or p*), as "<eos>: <message>".

Arrays (or lists): T and rho are broadcast together by NumPy's rules, e.g. a
(3, 1) array of temperatures against a (4,) array of densities gives (3, 4)
arrays. Following NumPy's convention for missing values, an element with no
real value, a refused state or an arithmetic failure is NaN there; nothing
is raised for single elements. The loop runs in C++ with the interpreter
lock released. The 14 result arrays are views of one block of memory, which
is freed when the last of them is.

eos is a short name from fdravel.equations(); any other raises ValueError.

>>> fdravel.props("thol", 1.0, 0.71)["p"]
0.07524748...
)doc";

py::dict ScalarProps(const fdravel::eos::Equation& eq, py::handle Tvalue, py::handle rhoValue) {
    const double T = py::cast<double>(Tvalue);
    const double rho = py::cast<double>(rhoValue);
    fdravel::RequireFluidState(T, NumberRepr(Tvalue), rho, NumberRepr(rhoValue));
    const fdravel::eos::Properties p = fdravel::eos::ComputeProperties(eq, T, rho);
    py::dict out;
    for (const fdravel::eos::PropertyKey& k : fdravel::eos::kPropertyKeys) out[py::str(k.key.data(), k.key.size())] = p.*k.member;
    return out;
}

py::dict ArrayProps(const fdravel::eos::Equation& eq, py::handle Tvalue, py::handle rhoValue) {
    const BroadcastArguments<2> in = Broadcast<2>({Tvalue, rhoValue});
    std::vector<py::array_t<double>> columns = NewArrays(fdravel::eos::kPropertyKeys.size(), in.shape);
    std::array<double*, fdravel::eos::kPropertyKeys.size()> out{};
    for (std::size_t k = 0; k < out.size(); ++k) out[k] = columns[k].mutable_data();
    RunWithoutLock([&] {
        fdravel::eos::PropertyEvaluator properties(eq);
        in.ForEachPoint([&](py::ssize_t i, const std::array<double, 2>& x) {
            const double T = x[0], rho = x[1];
            if (fdravel::IsFluidState(T, rho)) {
                try {
                    const fdravel::eos::Properties p = properties(T, rho);
                    for (std::size_t k = 0; k < out.size(); ++k) out[k][i] = p.*fdravel::eos::kPropertyKeys[k].member;
                    return;
                } catch (const fdravel::Error&) {
                    // No value at this point: NaN below.
                }
            }
            for (double* column : out) column[i] = NAN;
        });
    });
    py::dict result;
    for (std::size_t k = 0; k < columns.size(); ++k) {
        const std::string_view key = fdravel::eos::kPropertyKeys[k].key;
        result[py::str(key.data(), key.size())] = columns[k];
    }
    return result;
}

}  // namespace

void DefineProps(py::module_& m) {
    m.def(
        "props",
        [](std::string_view name, py::object T, py::object rho) {
            const fdravel::eos::Equation& eq = EquationByName(name);
            RequireRealArgument(T, "T");
            RequireRealArgument(rho, "rho");
            if (IsScalarNumber(T) && IsScalarNumber(rho)) return ScalarProps(eq, T, rho);
            return ArrayProps(eq, T, rho);
        },
        py::arg("eos"), py::arg("T"), py::arg("rho"), kPropsDoc);
}

}  // namespace fdravel_py
