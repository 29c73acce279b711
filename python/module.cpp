// The Python module fdravel: the equations of state of the Lennard-Jones
// fluid, their properties and phase equilibria, and the window's state point,
// as a thin layer over the C++ registry, property set and solvers.

#include <pybind11/pybind11.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "python/bindings.h"
#include "fdravel/common/error.h"
#include "fdravel/eos/registry.h"

namespace py = pybind11;

namespace {

// The module's help; EQUATIONS stands for the registry's equations.
constexpr std::string_view kModuleDoc = R"doc(The Lennard-Jones fluid from its published equations of state, in reduced or SI units.

Everything is in Lennard-Jones reduced units, per atom: temperature
T* = kT/eps, density rho* = rho sigma^3, pressure p* = p sigma^3/eps,
energies in eps; or, with substance="argon" (or epsilon_k=, sigma=,
molar_mass=), in SI units (K, mol/L, MPa, J/mol). Equations are named by
their short names:
EQUATIONS
Functions
  equations()                  names, citations and stated ranges
  props(eos, T, rho)           the whole property set; NumPy arrays broadcast
  critical(eos)                critical point (Tc, rhoc, pc)
  saturation(eos, T)           vapour-liquid equilibrium at T*
  saturation_temperature(eos, p)  the same at a vapour pressure p*
  density(eos, T, p)           density of the stable phase at (T*, p*)
  standing(eos, T, rho)        phase, stability and in_range of states
  coexistence(eos, points)     the coexistence curve up to the critical point
  virial(eos, T)               the equation's own B2, B3, B4
  virial_exact(potential, T)   exact B2, dB2/dT, B3 of "lj-full" or "lj-ts"
  virial_landmarks(eos)        Boyle, Joule-Thomson and Amagat temperatures
  characteristic_curves(eos)   Brown's curves: Zeno, Boyle, JT inversion, Amagat
  melting(T)                   the solid-fluid boundary of the full potential
  transport(eos, T, rho, model=None)
                               viscosity, thermal conductivity, self-diffusion
  lrc(rc, rho)                 long-range corrections of a truncated run
  validate(eos, data)          deviations from simulation data, as arrays
  substances()                 the real fluids substance= knows
  state_point(T, rho)          the calculator window's 22 texts
  state_point_values(T, rho)   the same as floats

Each gives the same numbers as the matching ljstate command. Functions that
take arrays run their loop in C++ without the interpreter lock and mark a
point without a value by NaN; with plain numbers they raise ValueError
instead, with ljstate's message, and give Python floats, str and bool. 0-d
arrays give 0-d arrays in every entry; masked arrays give masked arrays
and their masked elements are not computed. __version__ is the version of
the suite, the one ljstate --version prints.

Every function takes its arguments the same way, by position or keyword.
Numeric arguments are real numbers (float, int, NumPy integers and floats)
or arrays and sequences of them. Anything else raises TypeError naming the
argument: a str (except for state_point, whose input is text), bytes,
None, a bool, a complex number, a datetime64 or an object array; an int
beyond the range of a float raises OverflowError. exact= is True or False
only, points= an int within ljstate's bounds (coexistence: 2 to 10000).
Ctrl-C stops a long call within a few hundredths of a second.

Example, an isotherm:

  >>> import numpy as np, fdravel
  >>> rho = np.linspace(0.0, 0.9, 10)
  >>> fdravel.props("thol", 2.0, rho)["p"]
)doc";

// Each potential of the registry ("lj-full: full Lennard-Jones potential")
// with its equations below it, one line each: short name and source.
std::string EquationsByPotential() {
    std::string text;
    for (const fdravel::models::PotentialInfo& p : fdravel::models::kPotentials) {
        text += "\n" + std::string(p.key) + ": " + std::string(p.description) + "\n";
        for (const fdravel::eos::Equation* e : fdravel::eos::EquationsOf(p.potential)) {
            std::string line = "  " + std::string(e->Name());
            line.resize(std::max<std::size_t>(line.size() + 1, 11), ' ');
            text += line + std::string(e->info.fullName) + "\n";
        }
    }
    return text;
}

std::string ModuleDoc() {
    std::string doc(kModuleDoc);
    const std::string_view placeholder = "EQUATIONS\n";
    doc.replace(doc.find(placeholder), placeholder.size(), EquationsByPotential() + "\n");
    return doc;
}

}  // namespace

PYBIND11_MODULE(fdravel, m) {
    m.doc() = ModuleDoc();
    m.attr("__version__") = FDRAVEL_VERSION;
    // Every failure of a calculation, and every refused state, is a bad value
    // for Python: ValueError with ljstate's English message.
    py::register_exception_translator([](std::exception_ptr p) {
        try {
            if (p) std::rethrow_exception(p);
        } catch (const fdravel::Error& e) {
            PyErr_SetString(PyExc_ValueError, e.what());
        }
    });
    // Each function's doc starts with its own signature (DefineFunction).
    py::options options;
    options.disable_function_signatures();
    fdravel_py::DefineEquations(m);
    fdravel_py::DefineProps(m);
    fdravel_py::DefinePhase(m);
    fdravel_py::DefineStanding(m);
    fdravel_py::DefineVirial(m);
    fdravel_py::DefineMelting(m);
    fdravel_py::DefineTransport(m);
    fdravel_py::DefineLrc(m);
    fdravel_py::DefineValidate(m);
    fdravel_py::DefineSubstances(m);
    fdravel_py::DefineStatePoint(m);
}
