// The name of an equation of state, for what only passes one along: include
// fdravel/eos/registry.h where its functions or facts are used.
#pragma once

namespace fdravel::eos {
struct Equation;
}  // namespace fdravel::eos
