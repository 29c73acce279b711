// The published equations (Johnson et al., Kolafa-Nezbeda, Thol et al. for
// the full and for the truncated and shifted potential, PeTS) against the
// check values their authors and peer libraries give, evaluated through the same alpha_r templates the program differentiates.
#include <gtest/gtest.h>

#include <cmath>

#include "fdravel/eos/autodiff/jet2.h"
#include "fdravel/eos/autodiff/taylor.h"
#include "fdravel/eos/models/jzg.h"
#include "fdravel/eos/models/kn.h"
#include "fdravel/eos/models/ljts.h"
#include "fdravel/eos/models/pets.h"
#include "fdravel/eos/models/thol.h"

namespace {

using Jet = fdravel::ad::Jet2<double>;

// d alpha_r / d rho at rho = 0: the reduced second virial coefficient B2*.
template <typename Model>
double SecondVirial(double T) {
    return Model::AlphaR(Jet(T), Jet::Y(0.0)).dy;
}

// p* = rho T (1 + rho d alpha_r/d rho), u_r = -T^2 d alpha_r/dT.
struct PressureEnergy {
    double p, u;
};
template <typename Model>
PressureEnergy PressureAndEnergy(double T, double rho) {
    const Jet a = Model::AlphaR(Jet::X(T), Jet::Y(rho));
    return {rho * T * (1 + rho * a.dy), -T * T * a.dx};
}

// Thol et al. (2016), derivatives A_mn = tau^m delta^n d^(m+n) alpha_r /
// d tau^m d delta^n at tau = delta = 1 (T* = 1.32, rho* = 0.31), as the
// authors' program ljfeos.cpp gives them (quoted in teqp,
// src/tests/catch_test_LJmodels.cxx). The jets are seeded in tau and delta
// themselves, so at tau = delta = 1 their derivatives are the A_mn.
TEST(Thol, ReducedDerivativesAtTheReducingPoint) {
    const Jet tau = Jet::X(1.0), delta = Jet::Y(1.0);
    const Jet a = fdravel::models::Thol::AlphaR(1.32 / tau, 0.31 * delta);
    const struct {
        const char* name;
        double got, want;
    } cases[] = {
        {"A00", a.v, -0.848655028421735},  {"A10", a.dx, -1.72121486947745},
        {"A01", a.dy, -0.682159784922984}, {"A20", a.dxx, -3.06580477714764},
        {"A11", a.dxy, -1.43011286241234}, {"A02", a.dyy, 0.364319525724386},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.got, c.want, 1e-12 * std::abs(c.want));
    }
}

// Thol et al. (2016), table of calculated values for checking computer code:
// p* and u_r, given to 8 significant digits. Half a unit in the 8th digit.
TEST(Thol, PressureAndResidualEnergyCheckTable) {
    const struct {
        double T, rho, p, u;
    } table[] = {
        {0.8, 0.005, 3.8430053e-3, -5.4597389e-2}, {0.8, 0.8, 1.5894013e-2, -5.7174120},
        {1.0, 0.02, 1.7886470e-2, -0.18772644},    {1.0, 0.71, 7.5247483e-2, -4.9564222},
        {2.0, 0.5, 1.0751638, -3.1525021},         {5.0, 0.6, 6.9432008, -2.6956781},
        {7.0, 1.0, 41.531352, -0.62393078},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(testing::Message() << "T=" << row.T << " rho=" << row.rho);
        const PressureEnergy got = PressureAndEnergy<fdravel::models::Thol>(row.T, row.rho);
        EXPECT_NEAR(got.p, row.p, 5e-8 * std::abs(row.p));
        EXPECT_NEAR(got.u, row.u, 5e-8 * std::abs(row.u));
    }
}

// Johnson et al. (1993): alpha_r(1.35, 0.6) as computed by S. Stephan (quoted
// in teqp, src/tests/catch_test_LJmodels.cxx), to all 10 given digits.
TEST(Jzg, AlphaRCheckValue) {
    EXPECT_NEAR(fdravel::models::Jzg::AlphaR(1.35, 0.6), -1.237403479, 1e-9);
}

// The same source gives the equation's own B2*(0.8) = -7.821026827.
TEST(Jzg, SecondVirialCoefficientOfTheEquation) {
    EXPECT_NEAR(SecondVirial<fdravel::models::Jzg>(0.8), -7.821026827, 1e-9);
}

// B2*(0.8) of the Lennard-Jones pair potential itself, -7.8209433 from the
// integral 2 pi int (1 - exp(-u(r)/T)) r^2 dr: both fitted equations were
// built to reproduce it, and do so to 5e-4.
TEST(Models, SecondVirialCoefficientOfThePairPotential) {
    EXPECT_NEAR(SecondVirial<fdravel::models::Jzg>(0.8), -7.8209433, 5e-4);
    EXPECT_NEAR(SecondVirial<fdravel::models::KolafaNezbeda>(0.8), -7.8209433, 5e-4);
}

// Kolafa and Nezbeda (1994): p* and U_res/N at two state points, from the
// authors' program as ported in bgy3d (eos.f90, "a few values for
// confidence", cf. Fig. 3 of the paper). Those values differ from a
// double-precision evaluation of the published coefficients by up to 5e-6
// relative (the port writes its coefficients as single-precision literals);
// the tolerance is 1e-5 relative.
TEST(KolafaNezbeda, PressureAndEnergyFromTheAuthorsProgram) {
    const struct {
        double T, rho, p, u;
    } table[] = {
        {1.3, 0.2, 0.12147936810578708, -1.5371511277396868},
        {1.3, 0.4, 0.11253334756806482, -2.806016725054152},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(testing::Message() << "T=" << row.T << " rho=" << row.rho);
        const PressureEnergy got = PressureAndEnergy<fdravel::models::KolafaNezbeda>(row.T, row.rho);
        EXPECT_NEAR(got.p, row.p, 1e-5 * std::abs(row.p));
        EXPECT_NEAR(got.u, row.u, 1e-5 * std::abs(row.u));
    }
}

// Kolafa and Nezbeda (1994): critical point T_c = 1.3396, rho_c = 0.3108
// (teqp, src/tests/catch_test_LJmodels.cxx, solves the same equation to
// T_c = 1.3396478193468193, rho_c = 0.3108038977722935). There dp/drho and
// d2p/drho2 vanish; third-order Taylor series in rho give both.
TEST(KolafaNezbeda, CriticalPointIsWherePressureIsFlat) {
    using Series = fdravel::ad::Taylor<double, 3>;
    const double Tc = 1.3396478193468193, rhoc = 0.3108038977722935;
    const Series a = fdravel::models::KolafaNezbeda::AlphaR(Series(Tc), Series::Variable(rhoc));
    const double a1 = a.Derivative(1), a2 = a.Derivative(2), a3 = a.Derivative(3);
    // p = rho T (1 + rho a')
    const double dp = Tc * (1 + 2 * rhoc * a1 + rhoc * rhoc * a2);
    const double d2p = Tc * (2 * a1 + 4 * rhoc * a2 + rhoc * rhoc * a3);
    // A step of 1e-4 in T moves them to 3e-4 and 1e-3.
    EXPECT_NEAR(dp, 0.0, 1e-7);
    EXPECT_NEAR(d2p, 0.0, 1e-6);
}

// Thol et al. (2015) reduce by their equation's critical point, T_c = 1.086
// and rho_c = 0.319, stated to those digits. There dp/drho and d2p/drho2
// vanish to the size a change in the last stated digit makes (a step of 1e-3
// in T moves dp/drho by 3e-3).
TEST(Ljts, CriticalPointIsTheReducingPoint) {
    using Series = fdravel::ad::Taylor<double, 3>;
    const double Tc = 1.086, rhoc = 0.319;
    const Series a = fdravel::models::Ljts::AlphaR(Series(Tc), Series::Variable(rhoc));
    const double a1 = a.Derivative(1), a2 = a.Derivative(2), a3 = a.Derivative(3);
    const double dp = Tc * (1 + 2 * rhoc * a1 + rhoc * rhoc * a2);
    const double d2p = Tc * (2 * a1 + 4 * rhoc * a2 + rhoc * rhoc * a3);
    EXPECT_NEAR(dp, 0.0, 1e-5);
    EXPECT_NEAR(d2p, 0.0, 1e-3);
}

// The two equations of the truncated and shifted fluid describe one fluid:
// Thol et al. (2015) fitted simulation data, PeTS is a perturbation theory
// fitted to others. Where both are accurate, in the dense liquid and the
// supercritical gas, their pressures agree to 2 % and their energies to 5 %,
// while the full-potential equation of Thol et al. (2016) is far off (the
// truncation removes about -1 in u_r near rho* = 0.8).
TEST(TruncatedShifted, BothEquationsDescribeOneFluid) {
    const struct {
        double T, rho;
    } states[] = {{0.8, 0.8}, {1.0, 0.75}, {2.0, 0.5}, {1.5, 0.3}};
    for (const auto& s : states) {
        SCOPED_TRACE(testing::Message() << "T=" << s.T << " rho=" << s.rho);
        const PressureEnergy ljts = PressureAndEnergy<fdravel::models::Ljts>(s.T, s.rho);
        const PressureEnergy pets = PressureAndEnergy<fdravel::models::Pets>(s.T, s.rho);
        const PressureEnergy full = PressureAndEnergy<fdravel::models::Thol>(s.T, s.rho);
        EXPECT_NEAR(pets.p, ljts.p, 0.02 * std::abs(ljts.p));
        EXPECT_NEAR(pets.u, ljts.u, 0.05 * std::abs(ljts.u));
        EXPECT_GT(std::abs(full.u - ljts.u), 0.1 * std::abs(ljts.u));
    }
}

// Every equation must be defined at rho = 0 (alpha_r = 0 there) for every
// number type, with finite derivatives.
TEST(Models, ZeroDensityIsAnOrdinaryPoint) {
    const auto check = [](auto alphaR, const char* name) {
        SCOPED_TRACE(name);
        EXPECT_EQ(alphaR(1.5, 0.0), 0.0);
        const Jet a = alphaR(Jet::X(1.5), Jet::Y(0.0));
        for (double v : {a.v, a.dx, a.dy, a.dxx, a.dxy, a.dyy}) EXPECT_TRUE(std::isfinite(v));
        const auto s = alphaR(fdravel::ad::Taylor<double, 3>(1.5), fdravel::ad::Taylor<double, 3>::Variable(0.0));
        for (double c : s.c) EXPECT_TRUE(std::isfinite(c));
    };
    check([](const auto& T, const auto& rho) { return fdravel::models::Jzg::AlphaR(T, rho); }, "jzg");
    check([](const auto& T, const auto& rho) { return fdravel::models::KolafaNezbeda::AlphaR(T, rho); }, "kn");
    check([](const auto& T, const auto& rho) { return fdravel::models::Thol::AlphaR(T, rho); }, "thol");
    check([](const auto& T, const auto& rho) { return fdravel::models::Ljts::AlphaR(T, rho); }, "ljts");
    check([](const auto& T, const auto& rho) { return fdravel::models::Pets::AlphaR(T, rho); }, "pets");
}

}  // namespace
