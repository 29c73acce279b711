// The parts of the Python module fdravel, each defined in its own file and
// added to the module by module.cpp in the order help(fdravel) lists them.
// Every function is defined through DefineFunction (call_arguments.h), the
// module's one path for arguments; its loops run through RunInterruptibly
// (interruption.h), most of them through MapPoints (pointwise.h).
#pragma once

#include <pybind11/pybind11.h>

namespace fdravel_py {

void DefineEquations(pybind11::module_& m);   // equations_binding.cpp
void DefineProps(pybind11::module_& m);       // props_binding.cpp
void DefinePhase(pybind11::module_& m);       // phase_binding.cpp
void DefineStanding(pybind11::module_& m);    // standing_binding.cpp
void DefineMelting(pybind11::module_& m);     // melting_binding.cpp
void DefineTransport(pybind11::module_& m);   // transport_binding.cpp
void DefineLrc(pybind11::module_& m);         // lrc_binding.cpp
void DefineValidate(pybind11::module_& m);    // validate_binding.cpp
void DefineSubstances(pybind11::module_& m);  // substances_binding.cpp
void DefineStatePoint(pybind11::module_& m);  // state_point_binding.cpp
void DefineVirial(pybind11::module_& m);      // virial_binding.cpp

}  // namespace fdravel_py
