// The Chapman-Enskog dilute gas of both potentials.
#include "fdravel/transport/dilute_gas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "fdravel/common/fluid_state_checks.h"
#include "fdravel/transport/kim_monroe_2014.h"

namespace fdravel::transport {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr models::Potential kBoth[] = {models::Potential::kFull, models::Potential::kTruncatedShifted2_5};

TEST(DiluteGas, ViscosityAtTStarOneFromMonchickAndMasonsTable) {
    // eta0* = (5/16) sqrt(T*/pi) / Omega(2,2)* with Omega(2,2)*(1.00) = 1.593
    // and Omega(1,1)*(1.00) = 1.440 (Monchick and Mason 1961, as in Bird,
    // Stewart and Lightfoot, Transport Phenomena, 2nd ed., Table E.2), to the
    // relative half unit of their last digit.
    const DiluteGasTransport gas = DiluteGas(models::Potential::kFull, 1.0);
    EXPECT_NEAR(gas.viscosity / (5.0 / 16 / std::sqrt(kPi) / 1.593), 1, 0.5e-3 / 1.593);
    EXPECT_NEAR(gas.densitySelfDiffusion / (3.0 / 8 / std::sqrt(kPi) / 1.440), 1, 0.5e-3 / 1.440);
}

TEST(DiluteGas, ConductivityIsFifteenQuartersOfTheViscosity) {
    // Eucken's relation for a monatomic gas, lambda0 = (15/4) (k/m) eta0, is
    // exact in the first Chapman-Enskog approximation.
    for (models::Potential potential : kBoth)
        for (double T : {0.1, 0.7, 1.3, 10.0, 1000.0}) {
            const DiluteGasTransport gas = DiluteGas(potential, T);
            EXPECT_NEAR(gas.thermalConductivity / gas.viscosity, 15.0 / 4, 1e-14);
        }
}

TEST(DiluteGas, FullPotentialJoinsKimAndMonroeToItsTableAtTheFitsEnds) {
    // Outside 0.3 <= T* <= 400 the full potential's integrals come from its
    // table; at the seams the two differ by the fit's own error, below 1e-4.
    for (double T : {kim_monroe_2014::kMinTemperature, kim_monroe_2014::kMaxTemperature}) {
        const CollisionIntegrals fit = DiluteGasCollisionIntegrals(models::Potential::kFull, T);
        const CollisionIntegrals beyond =
            DiluteGasCollisionIntegrals(models::Potential::kFull, T > 1 ? std::nextafter(T, 1e9) : std::nextafter(T, 0.0));
        EXPECT_NEAR(beyond.omega11 / fit.omega11, 1, 1e-4) << "T* = " << T;
        EXPECT_NEAR(beyond.omega22 / fit.omega22, 1, 1e-4) << "T* = " << T;
        EXPECT_EQ(fit.omega22, kim_monroe_2014::Omega22(T));
    }
}

TEST(DiluteGas, RefusesTemperaturesItCannotTake) {
    const struct {
        double T;
        const char* message;
    } cases[] = {
        {0.0, "T* = 0 is not positive"},
        {-1.5, "T* = -1.5 is not positive"},
        {std::numeric_limits<double>::quiet_NaN(), "T* = nan is not finite"},
        {std::numeric_limits<double>::infinity(), "T* = inf is not finite"},
        {0.05, "T* = 0.05 lies outside the collision integrals of the"},
        {2000.0, "T* = 2000 lies outside the collision integrals of the"},
    };
    for (models::Potential potential : kBoth)
        for (const auto& c : cases) {
            try {
                DiluteGas(potential, c.T);
                ADD_FAILURE() << "T* = " << c.T << " was accepted";
            } catch (const InputError& e) {
                EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
            }
        }
}

}  // namespace
}  // namespace fdravel::transport
