// This program's entropy-scaling correlation (transport/entropy_scaling.h)
// against molecular dynamics it was not fitted to: the held-out rows of the
// authors of its fitting data, Meier et al. (2004), Baidakov et al. (2011,
// 2014), and for the truncated potential its own data; its exact dilute-gas
// limit; its answers for every equation of the registry.
//
// The acceptance figures are printed ("figure: ..."): AAD = mean |model/MD -
// 1| and mean |z|, z = (model - MD)/std_MD, over the states that the standing
// of the reference equation (thol, ljts) calls stable, in range, vapour,
// liquid or supercritical. Each threshold is the one the correlation is held
// to; the figures reached are below them.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <limits>
#include <string>

#include "fdravel/common/fluid_state_checks.h"
#include "fdravel/common/number_text.h"
#include "fdravel/eos/registry.h"
#include "fdravel/transport/dilute_gas.h"
#include "fdravel/transport/entropy_scaling.h"
#include "fdravel/transport/near_critical.h"
#include "tests/transport/transport_check_data.h"

namespace {

using fdravel::transport::EntropyScalingTransport;
using fdravel::transport::TransportProperties;
using transport_test::CheckRow;
using transport_test::ReadCheckRows;
using transport_test::Score;
using transport_test::Scored;

const fdravel::eos::Equation& Eq(const char* name) { return *fdravel::eos::FindEquation(name); }

// The property of the row's file from the correlation with the s_r of eq.
std::function<std::optional<double>(const CheckRow&)> Model(const fdravel::eos::Equation& eq,
                                                             const std::string& property) {
    return [&eq, property](const CheckRow& row) -> std::optional<double> {
        const TransportProperties p = EntropyScalingTransport(eq, row.T, row.rho);
        if (property == "eta") return p.eta;
        if (property == "lambda") return p.lambda;
        return p.D;
    };
}

void Report(const std::string& what, const Scored& s, bool z) {
    std::cout << "figure: " << what << ": n = " << s.deviations.n << ", AAD = " << 100 * s.deviations.aad << " %";
    if (z) std::cout << ", mean |z| = " << s.deviations.meanAbsZ;
    std::cout << "\n";
    ::testing::Test::RecordProperty(what + " AAD %", std::to_string(100 * s.deviations.aad));
    EXPECT_EQ(s.missing, 0) << what << ": states without a value";
    EXPECT_GT(s.deviations.n, 0) << what;
}

bool Liquid(const CheckRow& r) { return r.standing->phase == fdravel::phase::StandingPhase::kLiquid; }
bool Dilute(const CheckRow& r) { return r.rho <= 0.01; }

TEST(EntropyScalingAcceptance, HeldOutRowsOfTheFittingAuthors) {
    // Chaparro and Müller's rows that the fit never saw: the noise of the
    // simulations alone gives mean |z| near 0.8.
    const auto& thol = Eq("thol");
    for (const char* property : {"eta", "lambda"}) {
        const Scored s = Score(ReadCheckRows(std::string("lj_") + property + "_heldout.csv", property, thol),
                               Model(thol, property));
        Report(std::string("held-out ") + property, s, true);
        EXPECT_LE(s.deviations.meanAbsZ, 1.0) << property;
    }
    const Scored d = Score(ReadCheckRows("lj_D_heldout.csv", "D", thol), Model(thol, "D"));
    Report("held-out D", d, true);
    EXPECT_LE(d.deviations.aad, 0.025);
}

TEST(EntropyScalingAcceptance, Meier2004) {
    const auto& thol = Eq("thol");
    const Scored eta = Score(ReadCheckRows("lj_eta_meier2004.csv", "eta", thol), Model(thol, "eta"));
    Report("Meier 2004 eta", eta, false);
    EXPECT_LE(eta.deviations.aad, 0.027);  // as good as Galliero et al.'s correlation there

    const auto rows = ReadCheckRows("lj_D_meier2004.csv", "D", thol);
    const Scored d = Score(rows, Model(thol, "D"));
    Report("Meier 2004 D", d, false);
    EXPECT_LE(d.deviations.aad, 0.02);
    const Scored liquid = Score(rows, Model(thol, "D"), Liquid);
    Report("Meier 2004 D, liquid", liquid, false);
    EXPECT_LE(liquid.deviations.aad, 0.04);
}

TEST(EntropyScalingAcceptance, Baidakov2014ThermalConductivity) {
    const auto& thol = Eq("thol");
    const Scored s = Score(ReadCheckRows("lj_lambda_baidakov2014.csv", "lambda", thol), Model(thol, "lambda"));
    Report("Baidakov 2014 lambda", s, false);
    EXPECT_LE(s.deviations.aad, 0.04);
}

TEST(EntropyScalingAcceptance, DiluteGasSelfDiffusion) {
    // rho* <= 0.01 in the held-out rows, Meier 2004 and Baidakov 2011 together.
    const auto& thol = Eq("thol");
    double sum = 0;
    int n = 0;
    for (const char* file : {"lj_D_heldout.csv", "lj_D_meier2004.csv", "lj_D_baidakov2011.csv"}) {
        const Scored s = Score(ReadCheckRows(file, "D", thol), Model(thol, "D"), Dilute);
        EXPECT_EQ(s.missing, 0) << file;
        sum += s.deviations.aad * s.deviations.n;
        n += s.deviations.n;
    }
    ASSERT_GT(n, 0);
    std::cout << "figure: dilute gas D (rho* <= 0.01): n = " << n << ", AAD = " << 100 * sum / n << " %\n";
    EXPECT_LE(sum / n, 0.015);
}

TEST(EntropyScalingAcceptance, TruncatedPotentialOnItsData) {
    const auto& ljts = Eq("ljts");
    for (const char* property : {"eta", "lambda"}) {
        const Scored s = Score(ReadCheckRows("ljts_lautenschlaeger2019.csv", property, ljts), Model(ljts, property));
        Report(std::string("lj-ts Lautenschlaeger 2019 ") + property, s, true);
        EXPECT_LE(s.deviations.aad, 0.04) << property;
    }
}

// The dilute gas, exactly: at rho* = 0 the correlation is the Chapman-Enskog
// gas of dilute_gas.h to the last bit, and as rho* -> 0 it approaches it
// linearly (a finite initial density coefficient).
TEST(EntropyScaling, ReachesTheDiluteGasExactly) {
    for (const char* name : {"thol", "ljts"}) {
        const auto& eq = Eq(name);
        for (double T : {0.7, 1.0, 1.5, 3.0, 10.0, 50.0}) {
            const auto gas = fdravel::transport::DiluteGas(eq.info.potential, T);
            const TransportProperties at0 = EntropyScalingTransport(eq, T, 0.0);
            ASSERT_TRUE(at0.eta && at0.lambda && at0.rhoD) << name << " T* = " << T;
            EXPECT_EQ(*at0.eta, gas.viscosity) << name << " T* = " << T;
            EXPECT_EQ(*at0.lambda, gas.thermalConductivity) << name << " T* = " << T;
            EXPECT_EQ(*at0.rhoD, gas.densitySelfDiffusion) << name << " T* = " << T;
            EXPECT_FALSE(at0.D) << "D has no value at rho* = 0";

            // The initial density coefficient (Y/Y0 - 1)/rho from two small
            // densities agrees to 1 %; the limit is approached continuously.
            const TransportProperties a = EntropyScalingTransport(eq, T, 1e-6);
            const TransportProperties b = EntropyScalingTransport(eq, T, 2e-6);
            for (auto [ya, yb, y0] : {std::tuple{*a.eta, *b.eta, gas.viscosity},
                                      std::tuple{*a.lambda, *b.lambda, gas.thermalConductivity},
                                      std::tuple{*a.rhoD, *b.rhoD, gas.densitySelfDiffusion}}) {
                const double slopeA = (ya / y0 - 1) / 1e-6, slopeB = (yb / y0 - 1) / 2e-6;
                EXPECT_NEAR(slopeA, slopeB, 0.01 * std::fabs(slopeA) + 1e-3) << name << " T* = " << T;
                EXPECT_LT(std::fabs(ya / y0 - 1), 1e-4) << name << " T* = " << T;
            }
            ASSERT_TRUE(a.D);
            EXPECT_DOUBLE_EQ(*a.D * 1e-6, *a.rhoD);
        }
    }
}

// Any equation of the registry, with its own s_r and B2; its potential picks
// the coefficients. The equations as accurate as the reference (kn and jzg
// beside thol; their s_r and B2 agree with thol's within a per cent or two)
// give the same transport properties within 5 %; pets, a less accurate
// equation of the truncated fluid, within 15 % of ljts.
TEST(EntropyScaling, EquationsOfAPotentialAgreeWithItsReference) {
    struct State {
        double T, rho;
    };
    struct Pair {
        const char *name, *reference;
        double tolerance;
    };
    for (const State st : {State{1.5, 0.3}, State{2.0, 0.7}, State{1.2, 0.75}}) {
        for (const Pair pair : {Pair{"kn", "thol", 0.05}, Pair{"jzg", "thol", 0.05}, Pair{"pets", "ljts", 0.15}}) {
            const TransportProperties p = EntropyScalingTransport(Eq(pair.name), st.T, st.rho);
            const TransportProperties ref = EntropyScalingTransport(Eq(pair.reference), st.T, st.rho);
            ASSERT_TRUE(p.eta && p.lambda && p.D && ref.eta && ref.lambda && ref.D) << pair.name;
            EXPECT_NEAR(*p.eta / *ref.eta, 1, pair.tolerance)
                << pair.name << " at T* = " << st.T << ", rho* = " << st.rho;
            EXPECT_NEAR(*p.lambda / *ref.lambda, 1, pair.tolerance) << pair.name;
            EXPECT_NEAR(*p.D / *ref.D, 1, pair.tolerance) << pair.name;
        }
        // The equation's potential picks the coefficients: pets's own state
        // with the truncated fluid's set, not the full potential's.
        using fdravel::models::Potential;
        const auto& pets = Eq("pets");
        const auto state = fdravel::transport::EntropyScalingStateOf(pets, st.T, st.rho);
        const TransportProperties own = EntropyScalingTransport(pets, st.T, st.rho);
        EXPECT_EQ(own.eta, EntropyScalingTransport(Potential::kTruncatedShifted2_5, st.T, st.rho, state).eta);
        EXPECT_NE(own.eta, EntropyScalingTransport(Potential::kFull, st.T, st.rho, state).eta);
    }
}

// Never NaN: over a wide grid, far outside every range too, every value
// present is finite and positive, or the evaluation is refused with an error.
TEST(EntropyScaling, NeverNaN) {
    const double Ts[] = {0.05, 0.3, 0.69, 1.0, 1.3, 2.5, 10.0, 100.0, 999.0, 5000.0};
    const double rhos[] = {0.0, 1e-12, 1e-3, 0.05, 0.3, 0.8, 1.1, 1.5, 3.0};
    for (const fdravel::eos::Equation& eq : fdravel::eos::Equations())
        for (double T : Ts)
            for (double rho : rhos) {
                TransportProperties p;
                try {
                    p = EntropyScalingTransport(eq, T, rho);
                } catch (const fdravel::Error&) {
                    continue;  // an equation without a finite value there: refused, not NaN
                }
                for (const auto& v : {p.eta, p.lambda, p.D, p.rhoD}) {
                    if (!v) continue;
                    EXPECT_TRUE(std::isfinite(*v) && *v > 0) << eq.Name() << " T* = " << T << " rho* = " << rho;
                }
            }
}

TEST(EntropyScaling, RefusesWhatPropsRefuses) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Bad {
        double T, rho;
    };
    for (const Bad b : {Bad{0.0, 0.5}, Bad{-1.0, 0.5}, Bad{1.0, -0.1}, Bad{nan, 0.5}, Bad{1.0, INFINITY}}) {
        std::string expected;
        try {
            fdravel::RequireFluidState(b.T, fdravel::ShortestText(b.T), b.rho, fdravel::ShortestText(b.rho));
        } catch (const fdravel::InputError& e) {
            expected = e.what();
        }
        ASSERT_FALSE(expected.empty());
        try {
            EntropyScalingTransport(Eq("thol"), b.T, b.rho);
            ADD_FAILURE() << "accepted T* = " << b.T << ", rho* = " << b.rho;
        } catch (const fdravel::InputError& e) {
            EXPECT_EQ(e.what(), expected);
        }
    }
}

TEST(EntropyScaling, RangeAndNearCriticalFlags) {
    const auto& thol = Eq("thol");
    struct Case {
        double T, rho;
        bool inRange, nearCritical;
    };
    // The fitted states of the full potential: 0.85 <= T* <= 10, the dilute gas
    // included; the critical neighbourhood of T_c = 1.312, rho_c = 0.316.
    for (const Case c : {Case{1.0, 0.8, true, false}, Case{1.0, 0.0, true, false}, Case{0.8, 0.85, false, false},
                         Case{12.0, 0.5, false, false}, Case{1.312, 0.316, true, true},
                         Case{1.312 * 1.049, 0.316 * 1.29, true, true}, Case{1.312 * 1.051, 0.316, true, false},
                         Case{1.312, 0.316 * 1.31, true, false}, Case{1.312, 0.316 * 0.69, true, false}}) {
        const TransportProperties p = EntropyScalingTransport(thol, c.T, c.rho);
        EXPECT_EQ(p.inRange, c.inRange) << "T* = " << c.T << ", rho* = " << c.rho;
        EXPECT_EQ(p.nearCritical, c.nearCritical) << "T* = " << c.T << ", rho* = " << c.rho;
    }
    // The truncated potential's neighbourhood is its own (T_c = 1.0779).
    EXPECT_TRUE(EntropyScalingTransport(Eq("ljts"), 1.08, 0.32).nearCritical);
    EXPECT_FALSE(EntropyScalingTransport(thol, 1.08, 0.32).nearCritical);
}

}  // namespace
