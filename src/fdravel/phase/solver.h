// How the phase-equilibrium functions reach their answers.
#pragma once

namespace fdravel::phase {

enum class Solver {
    // From the equation's superancillary table (superancillary.h) wherever it
    // covers the temperature, polished and checked; the iterative solver
    // elsewhere.
    Tables,
    // The iterative solver alone: the reference, as the tables are generated.
    Exact,
};

}  // namespace fdravel::phase
