// fdravel.lrc: the long-range corrections of a run truncated at r_c, as
// ljstate lrc gives them.

#include <pybind11/pybind11.h>

#include <cmath>
#include <string>

#include "fdravel/common/fluid_state_checks.h"
#include "fdravel/common/number_text.h"
#include "fdravel/eos/long_range_corrections.h"
#include "python/bindings.h"
#include "python/call_arguments.h"
#include "python/pointwise.h"

namespace py = pybind11;

namespace fdravel_py {
namespace {

constexpr const char* kLrcDoc = R"doc(The standard analytic long-range corrections per particle of a
Lennard-Jones run truncated (not shifted) at r_c = rc sigma, with g(r) = 1
beyond r_c (Allen and Tildesley, Computer Simulation of Liquids, 2nd ed.,
2017), at reduced density rho* = rho sigma^3, as `ljstate lrc --tsv` gives
them. Returns a dict:

  u_lrc   (8/3) pi rho* [(1/3) rc^-9 - rc^-3], energy per particle in eps
  p_lrc   (16/3) pi rho*^2 [(2/3) rc^-9 - rc^-3], pressure in eps/sigma^3
  mu_lrc  2 u_lrc, chemical potential in eps

Added to a truncated run's u, p and mu they compare it with the
full-potential equations; not enough near the critical point, and a run
truncated and shifted at 2.5 sigma is another fluid (the lj-ts equations).

rc and rho broadcast like props(). Floats give floats; rc that is not a
finite positive number, rho* negative or not finite, or corrections beyond
the range of a float raise ValueError. Arrays give arrays, NaN there.

>>> fdravel.lrc(2.5, 0.8)["u_lrc"]
-0.42834648165308986
)doc";

py::object Lrc(const Arguments& a) {
    return MapPoints<2>({a.Reals("rc"), a.Reals("rho")},
                        {FloatColumn("u_lrc"), FloatColumn("p_lrc"), FloatColumn("mu_lrc")},
                        [](const Point<2>& point, PointRow& row) {
                            const double rc = point.x[0], rho = point.x[1];
                            if (!(std::isfinite(rc) && rc > 0)) {
                                throw fdravel::InputError("rc = " + fdravel::Quoted(point.texts[0]) +
                                                          " is not a finite positive cut-off radius r_c/σ");
                            }
                            fdravel::RequireFluidDensity(rho, point.texts[1]);
                            const fdravel::eos::TailCorrections c = fdravel::eos::LongRangeCorrections(rc, rho);
                            if (!(std::isfinite(c.u) && std::isfinite(c.p) && std::isfinite(c.mu))) {
                                throw fdravel::Error("the long-range corrections at r_c = " + fdravel::ShortestText(rc) +
                                                     " σ, ρ* = " + fdravel::ShortestText(rho) +
                                                     " overflow the range of a double");
                            }
                            row.Float(0, c.u);
                            row.Float(1, c.p);
                            row.Float(2, c.mu);
                        });
}

}  // namespace

void DefineLrc(py::module_& m) {
    DefineFunction(m, "lrc", {Required("rc", Kind::kReals), Required("rho", Kind::kReals)}, kLrcDoc, Lrc);
}

}  // namespace fdravel_py
