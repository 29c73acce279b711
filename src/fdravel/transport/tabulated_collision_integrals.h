// Omega^(1,1)* and Omega^(2,2)* from the compiled tables (collision_table.h):
// a logarithm and two Chebyshev sums.
#pragma once

#include "fdravel/eos/models/model_info.h"
#include "fdravel/transport/collision_integrals.h"
#include "fdravel/transport/collision_table.h"

namespace fdravel::transport {

// The table of a potential; throws std::invalid_argument where none is
// compiled in.
const collision_tables::Table& CollisionTable(models::Potential potential);

// The table's values at minTemperature <= T* <= maxTemperature; throws
// std::out_of_range elsewhere.
CollisionIntegrals TabulatedCollisionIntegrals(const collision_tables::Table& table, double temperature);

}  // namespace fdravel::transport
