// The numerical collision integrals of the full Lennard-Jones potential
// against Kim and Monroe's fit and against a published table, and the
// compiled tables of both potentials against the integrals they were made
// from.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "fdravel/eos/models/model_info.h"
#include "fdravel/transport/collision_integrals.h"
#include "fdravel/transport/kim_monroe_2014.h"
#include "fdravel/transport/pair_potential.h"
#include "fdravel/transport/tabulated_collision_integrals.h"

namespace fdravel::transport {
namespace {

TEST(FullLennardJones, NumericalCollisionIntegralsAgreeWithKimAndMonroe) {
    // Kim and Monroe (2014) state their fit to 0.007 % of their own
    // integrals for 0.3 <= T* <= 400; ours must agree within 0.01 % at 60
    // temperatures spread evenly in ln T* over that range.
    SamplingOptions options;
    options.minTemperature = kim_monroe_2014::kMinTemperature;
    options.maxTemperature = kim_monroe_2014::kMaxTemperature;
    const CrossSectionSamples samples = SampleCrossSections(FullLennardJones(), options);
    const int count = 60;
    double largest11 = 0, largest22 = 0, where11 = 0, where22 = 0;
    for (int i = 0; i < count; ++i) {
        const double T = options.minTemperature *
                         std::pow(options.maxTemperature / options.minTemperature, (i + 0.5) / count);
        const CollisionIntegrals omega = ReducedCollisionIntegrals(samples, T);
        const double d11 = std::abs(omega.omega11 / kim_monroe_2014::Omega11(T) - 1);
        const double d22 = std::abs(omega.omega22 / kim_monroe_2014::Omega22(T) - 1);
        if (d11 > largest11) largest11 = d11, where11 = T;
        if (d22 > largest22) largest22 = d22, where22 = T;
    }
    std::printf("Largest deviation from Kim and Monroe (2014) at %d temperatures, 0.3 < T* < 400:\n"
                "  Omega(1,1)*: %.2e %% at T* = %.4g\n  Omega(2,2)*: %.2e %% at T* = %.4g\n",
                count, 100 * largest11, where11, 100 * largest22, where22);
    EXPECT_LE(largest11, 1e-4);
    EXPECT_LE(largest22, 1e-4);
}

TEST(FullLennardJones, CollisionIntegralsMatchMonchickAndMason) {
    // Monchick and Mason, J. Chem. Phys. 35, 1676 (1961), as tabulated by
    // Bird, Stewart and Lightfoot, Transport Phenomena, 2nd ed. (2002),
    // Table E.2: at T* = 1.00, Omega(2,2)* = 1.593 and Omega(1,1)* = 1.440,
    // to half a unit of the last digit. (The older table of Hirschfelder,
    // Curtiss and Bird, 1954, prints 1.587 for Omega(2,2)*: 0.4 % below both
    // Monchick and Mason and Kim and Monroe.) Kim and Monroe's fit and the
    // compiled table of our integrals must both round to the printed values.
    const double T = 1.0;
    const CollisionIntegrals table = TabulatedCollisionIntegrals(CollisionTable(models::Potential::kFull), T);
    EXPECT_NEAR(table.omega22, 1.593, 5e-4);
    EXPECT_NEAR(table.omega11, 1.440, 5e-4);
    EXPECT_NEAR(kim_monroe_2014::Omega22(T), 1.593, 5e-4);
    EXPECT_NEAR(kim_monroe_2014::Omega11(T), 1.440, 5e-4);
}

// The compiled table of a potential against the integrals it was made from,
// at temperatures between its nodes: the table is stale or broken if they
// part by more than 1e-9.
void ExpectTableMatchesIntegrals(models::Potential potential, const PairPotential& pair) {
    const collision_tables::Table& table = CollisionTable(potential);
    SamplingOptions options;
    options.minTemperature = table.minTemperature;
    options.maxTemperature = table.maxTemperature;
    const CrossSectionSamples samples = SampleCrossSections(pair, options);
    double largest = 0;
    const int count = 97;
    for (int i = 0; i <= count; ++i) {
        const double T = table.minTemperature * std::pow(table.maxTemperature / table.minTemperature, double(i) / count);
        const CollisionIntegrals direct = ReducedCollisionIntegrals(samples, T);
        const CollisionIntegrals tabulated = TabulatedCollisionIntegrals(table, T);
        largest = std::max({largest, std::abs(tabulated.omega11 / direct.omega11 - 1),
                            std::abs(tabulated.omega22 / direct.omega22 - 1)});
    }
    std::printf("%s: largest deviation of the table from the integrals %.1e\n",
                std::string(models::InfoOf(potential).key).c_str(), largest);
    EXPECT_LE(largest, 1e-9);
}

TEST(CollisionTables, TruncatedShiftedTableMatchesItsIntegrals) {
    ExpectTableMatchesIntegrals(models::Potential::kTruncatedShifted2_5, TruncatedShiftedLennardJones(2.5));
}

TEST(CollisionTables, FullTableMatchesItsIntegrals) {
    ExpectTableMatchesIntegrals(models::Potential::kFull, FullLennardJones());
}

TEST(CollisionTables, RefuseTemperaturesOutsideTheirRange) {
    const collision_tables::Table& table = CollisionTable(models::Potential::kTruncatedShifted2_5);
    EXPECT_THROW(TabulatedCollisionIntegrals(table, 0.5 * table.minTemperature), std::out_of_range);
    EXPECT_THROW(TabulatedCollisionIntegrals(table, 2 * table.maxTemperature), std::out_of_range);
    EXPECT_THROW(TabulatedCollisionIntegrals(table, std::nan("")), std::out_of_range);
    EXPECT_NO_THROW(TabulatedCollisionIntegrals(table, table.minTemperature));
    EXPECT_NO_THROW(TabulatedCollisionIntegrals(table, table.maxTemperature));
}

}  // namespace
}  // namespace fdravel::transport
