// The published correlations beside this program's (transport/galliero_2005.h,
// transport/lautenschlaeger_2019.h) against the simulations they were fitted
// to, as shipped in data/transport/: a transcription error in a coefficient
// would move them by far more than the average deviations the papers' fits
// leave. Figures printed as in entropy_scaling_test.cpp.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <numbers>
#include <string>

#include "fdravel/eos/registry.h"
#include "fdravel/transport/galliero_2005.h"
#include "fdravel/transport/lautenschlaeger_2019.h"
#include "fdravel/transport/transport_models.h"
#include "tests/transport/transport_check_data.h"

namespace {

using namespace fdravel::transport;
using transport_test::CheckRow;
using transport_test::ReadCheckRows;
using transport_test::Score;
using transport_test::Scored;

const fdravel::eos::Equation& Eq(const char* name) { return *fdravel::eos::FindEquation(name); }

void Report(const std::string& what, const Scored& s) {
    std::cout << "figure: " << what << ": n = " << s.deviations.n << ", AAD = " << 100 * s.deviations.aad << " %\n";
    EXPECT_EQ(s.missing, 0) << what;
    EXPECT_GT(s.deviations.n, 0) << what;
}

TEST(Galliero2005, AgainstItsOwnSimulationsAndMeier2004) {
    const auto model = [](const CheckRow& r) { return Galliero2005Transport(r.T, r.rho).eta; };
    const auto inItsRange = [](const CheckRow& r) { return Galliero2005Transport(r.T, r.rho).inRange; };
    const Scored own = Score(ReadCheckRows("lj_eta_galliero2005.csv", "eta", Eq("thol")), model, inItsRange);
    Report("Galliero 2005 on its own simulations", own);
    EXPECT_LE(own.deviations.aad, 0.02);  // 1.4 % measured
    const Scored meier = Score(ReadCheckRows("lj_eta_meier2004.csv", "eta", Eq("thol")), model, inItsRange);
    Report("Galliero 2005 on Meier 2004", meier);
    EXPECT_LE(meier.deviations.aad, 0.035);
}

TEST(Galliero2005, DiluteLimitIsTheNeufeldGas) {
    // At rho* = 0 the excess terms vanish: (5/16) sqrt(T/pi) / Omega(2,2)*.
    for (double T : {0.7, 1.0, 3.0})
        EXPECT_DOUBLE_EQ(Galliero2005Viscosity(T, 0), 5.0 / 16.0 * std::sqrt(T / std::numbers::pi) / NeufeldOmega22(T));
    // Neufeld et al.'s Omega(2,2)* against Kim and Monroe's at T* = 1, 1.5932:
    // two independent fits of the same integral, within 0.1 %.
    EXPECT_NEAR(NeufeldOmega22(1.0), 1.5932, 0.0016);
}

TEST(Lautenschlaeger2019, AgainstTheirSimulations) {
    const auto& ljts = Eq("ljts");
    const auto inItsRange = [](const CheckRow& r) { return Lautenschlaeger2019Transport(r.T, r.rho).inRange; };
    const Scored eta = Score(ReadCheckRows("ljts_lautenschlaeger2019.csv", "eta", ljts),
                             [](const CheckRow& r) { return Lautenschlaeger2019Transport(r.T, r.rho).eta; },
                             inItsRange);
    Report("Lautenschlaeger 2019 eta on its data", eta);
    EXPECT_LE(eta.deviations.aad, 0.025);  // 1.8 % measured
    const Scored lambda = Score(ReadCheckRows("ljts_lautenschlaeger2019.csv", "lambda", ljts),
                                [](const CheckRow& r) { return Lautenschlaeger2019Transport(r.T, r.rho).lambda; },
                                inItsRange);
    Report("Lautenschlaeger 2019 lambda on its data", lambda);
    EXPECT_LE(lambda.deviations.aad, 0.03);  // 2.4 % measured
}

TEST(Lautenschlaeger2019, RangeIsTheirData) {
    EXPECT_TRUE(Lautenschlaeger2019Transport(1.0, 0.8).inRange);
    EXPECT_FALSE(Lautenschlaeger2019Transport(1.0, 0.1).inRange);  // no gas in their data
    EXPECT_FALSE(Lautenschlaeger2019Transport(0.6, 0.8).inRange);
    EXPECT_FALSE(Lautenschlaeger2019Transport(12.0, 0.8).inRange);
    EXPECT_FALSE(Lautenschlaeger2019Transport(1.0, 0.8).D);  // they give no D
}

TEST(TransportModels, ByNameAndPotential) {
    EXPECT_EQ(TransportModelNames(), "entropy-scaling, galliero2005, lautenschlaeger2019");
    EXPECT_EQ(TransportModels().front().name, "entropy-scaling");
    EXPECT_EQ(FindTransportModel("nonsense"), nullptr);
    const TransportModel& galliero = *FindTransportModel("galliero2005");
    EXPECT_EQ(ComputeTransport(galliero, Eq("kn"), 1.0, 0.8).eta, Galliero2005Transport(1.0, 0.8).eta);
    try {
        ComputeTransport(galliero, Eq("ljts"), 1.0, 0.8);
        ADD_FAILURE() << "galliero2005 accepted an equation of the truncated potential";
    } catch (const ModelPotentialMismatch& e) {
        EXPECT_EQ(std::string(e.what()),
                  "model 'galliero2005' is for the full Lennard-Jones potential, not for the equation ljts "
                  "(Lennard-Jones truncated and shifted at 2.5 sigma)");
    }
    EXPECT_THROW(ComputeTransport(*FindTransportModel("lautenschlaeger2019"), Eq("thol"), 1.0, 0.8),
                 ModelPotentialMismatch);
}

}  // namespace
