#include "fdravel/transport/tabulated_collision_integrals.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace fdravel::transport {
namespace {

// Clenshaw's sum of c_0..c_degree at t in [-1, 1].
double ChebyshevSum(const double* c, int degree, double t) {
    double next = 0, current = 0;
    for (int j = degree; j >= 1; --j) {
        const double previous = 2 * t * current - next + c[j];
        next = current;
        current = previous;
    }
    return t * current - next + c[0];
}

}  // namespace

const collision_tables::Table& CollisionTable(models::Potential potential) {
    for (const collision_tables::Table& table : collision_tables::Tables())
        if (table.potential == potential) return table;
    throw std::invalid_argument("no collision-integral table is compiled in for the " +
                                std::string(models::InfoOf(potential).description));
}

CollisionIntegrals TabulatedCollisionIntegrals(const collision_tables::Table& table, double temperature) {
    if (!(temperature >= table.minTemperature && temperature <= table.maxTemperature))
        throw std::out_of_range("the collision-integral table covers " + std::to_string(table.minTemperature) +
                                " <= T* <= " + std::to_string(table.maxTemperature));
    const double lo = std::log(table.minTemperature);
    const double width = (std::log(table.maxTemperature) - lo) / table.pieces;
    const double position = (std::log(temperature) - lo) / width;
    const int piece = std::min(table.pieces - 1, std::max(0, static_cast<int>(position)));
    const double t = std::clamp(2 * (position - piece) - 1, -1.0, 1.0);
    const std::size_t stride = static_cast<std::size_t>(table.degree) + 1;
    const double* c = table.coefficients.data() + 2 * stride * static_cast<std::size_t>(piece);
    return {ChebyshevSum(c, table.degree, t), ChebyshevSum(c + stride, table.degree, t)};
}

}  // namespace fdravel::transport
