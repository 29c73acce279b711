// fdravel.props: the whole property set at one state point or at every point
// of broadcast arrays, the loop in C++ with the interpreter lock released.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "fdravel/eos/properties.h"
#include "python/bindings.h"
#include "python/call_arguments.h"
#include "python/pointwise.h"
#include "python/state_arguments.h"
#include "python/units_arguments.h"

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
arrays, and 0-d arrays give 0-d arrays. Following NumPy's convention for
missing values, an element with no real value, a refused state or an
arithmetic failure is NaN there; nothing is raised for single elements. A
masked array's masked elements are not computed, and the results are masked
arrays with the same mask. The loop runs in C++ with the interpreter lock
released and stops at Ctrl-C. The 14 result arrays are views of one block of
memory, which is freed when the last of them is.

SI units for a real fluid: substance="argon" (fdravel.substances()), or
epsilon_k= (K), sigma= (angstrom) and molar_mass= (g/mol) of your own. Then
T is in K and rho in mol/L, and p is in MPa, u_r, mu_r and h in J/mol, s_r,
cv and cp in J/(mol K), w in m/s, kappa_T in 1/MPa, alpha_p in 1/K, mu_JT in
K/MPa and B2 in L/mol; Z and a_r are dimensionless. The same numbers as
`ljstate props --substance argon --tsv`. The equation takes the substance's
parameters for its own potential.

eos is a short name from fdravel.equations(); any other raises ValueError.

>>> fdravel.props("thol", 1.0, 0.71)["p"]
0.07524748...
)doc";

}  // namespace

void DefineProps(py::module_& m) {
    std::vector<Parameter> parameters = {Required("eos", Kind::kEquation), Required("T", Kind::kReals),
                                         Required("rho", Kind::kReals)};
    for (const Parameter& p : UnitParameters()) parameters.push_back(p);
    DefineFunction(m, "props", parameters, kPropsDoc, [](const Arguments& a) -> py::object {
        const fdravel::eos::Equation& eq = a.Equation("eos");
        const std::optional<fdravel::units::LennardJonesParameters> si = ParametersFor(UnitsOf(a), eq);
        std::vector<ResultColumn> columns;
        for (const fdravel::eos::PropertyKey& k : fdravel::eos::kPropertyKeys) columns.push_back(FloatColumn(k.key));
        fdravel::eos::PropertyEvaluator properties(eq);
        return MapPoints<2>({a.Reals("T"), a.Reals("rho")}, columns, [&](const Point<2>& point, PointRow& row) {
            const auto [T, rho] = ReducedState(point, si);
            fdravel::eos::Properties p = properties(T, rho);
            if (si) p = fdravel::units::PropertiesInSi(p, *si);
            for (std::size_t k = 0; k < fdravel::eos::kPropertyKeys.size(); ++k) {
                row.Float(k, p.*fdravel::eos::kPropertyKeys[k].member);
            }
        });
    });
}

}  // namespace fdravel_py
