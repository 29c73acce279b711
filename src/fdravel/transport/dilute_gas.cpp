#include "fdravel/transport/dilute_gas.h"

#include <cmath>
#include <string>

#include "fdravel/common/fluid_state_checks.h"
#include "fdravel/common/number_text.h"
#include "fdravel/transport/kim_monroe_2014.h"
#include "fdravel/transport/tabulated_collision_integrals.h"

namespace fdravel::transport {
namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

CollisionIntegrals DiluteGasCollisionIntegrals(models::Potential potential, double temperature) {
    if (!(temperature > 0 && std::isfinite(temperature)))  // the message's text only when it is needed
        RequirePositiveTemperature(temperature, ShortestText(temperature));
    if (potential == models::Potential::kFull && temperature >= kim_monroe_2014::kMinTemperature &&
        temperature <= kim_monroe_2014::kMaxTemperature)
        return {kim_monroe_2014::Omega11(temperature), kim_monroe_2014::Omega22(temperature)};
    const collision_tables::Table& table = CollisionTable(potential);
    if (!(temperature >= table.minTemperature && temperature <= table.maxTemperature))
        throw InputError("T* = " + ShortestText(temperature) + " lies outside the collision integrals of the " +
                         std::string(models::InfoOf(potential).description) + " (" +
                         ShortestText(table.minTemperature) + " <= T* <= " + ShortestText(table.maxTemperature) + ")");
    return TabulatedCollisionIntegrals(table, temperature);
}

DiluteGasTransport DiluteGas(models::Potential potential, double temperature) {
    const CollisionIntegrals omega = DiluteGasCollisionIntegrals(potential, temperature);
    const double root = std::sqrt(temperature / kPi);
    return {5.0 / 16 * root / omega.omega22, 75.0 / 64 * root / omega.omega22, 3.0 / 8 * root / omega.omega11};
}

}  // namespace fdravel::transport
