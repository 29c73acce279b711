// The superancillary tables (phase/superancillary*.h): one for every equation
// of the registry, made from the equation as it is now; every table against
// solutions recomputed here in binary128 from the equations' own templates;
// the published states against the same references and the iterative solver.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "fdravel/phase/critical_point.h"
#include "fdravel/phase/equilibrium_tolerance.h"
#include "fdravel/phase/generator/precise_phase.h"
#include "fdravel/eos/registered_models.h"
#include "fdravel/eos/registry.h"
#include "fdravel/phase/saturation.h"
#include "fdravel/phase/superancillary.h"

namespace {

namespace sa = fdravel::phase::superancillary;
namespace precise = fdravel::phase::precise;
using precise::Real;

const sa::Table* GeneratedTable(std::string_view name) {
    for (const sa::Table& t : sa::Tables()) {
        if (t.equation == name) return &t;
    }
    return nullptr;
}

// Fails when an equation of the registry has no table, or its coefficients
// (or terms) have changed since its table was generated: regenerate with
// bash tools/regenerate-superancillaries.sh.
TEST(Superancillary, EveryEquationHasAnUpToDateTable) {
    for (const fdravel::eos::Equation& eq : fdravel::eos::Equations()) {
        const sa::Table* t = GeneratedTable(eq.Name());
        ASSERT_NE(t, nullptr) << eq.Name() << " has no superancillary table";
        EXPECT_EQ(t->fingerprint, sa::Fingerprint(eq)) << eq.Name() << " has changed since its table was made";
        EXPECT_EQ(sa::TableFor(eq), t) << eq.Name();
    }
}

// An equation whose alpha_r differs in the ninth digit is not the equation the
// table was made for: no table, and the iterative solver answers.
TEST(Superancillary, AChangedEquationIsNotServedByTheTable) {
    fdravel::eos::Equation changed = *fdravel::eos::FindEquation("kn");
    changed.id = fdravel::eos::kUnregistered;
    changed.alphaR = [](double T, double rho) { return fdravel::eos::FindEquation("kn")->alphaR(T, rho) * (1 + 1e-9); };
    EXPECT_NE(sa::Fingerprint(changed), sa::Fingerprint(*fdravel::eos::FindEquation("kn")));
    EXPECT_EQ(sa::TableFor(changed), nullptr);
}

// The relative deviation of a double from a binary128 value.
double Deviation(double table, const Real& reference) {
    return double(abs((Real(table) - reference) / reference));
}

struct Worst {
    double value = 0;
    double T = 0;
    void Add(double dev, double at) {
        if (!(dev <= value)) value = dev, T = at;
    }
};

// Every table at 10,000 temperatures: 8,000 evenly spread over
// T_min <= T* <= 0.9999 T_c and 2,000 from there to (1 - 1e-7) T_c, evenly in
// x = (T_c - T*)^(1/2). The reference is Newton's method in binary128 from
// the table's own values (quadratic from there: its error is far below the
// tolerances, and a table that is off shows as a large first step).
// Tolerances: 1e-12 relative up to 0.9999 T_c, 1e-9 above. The tables'
// bounds of the rounding of p* and mu against those EvaluatePhase computes at
// the table's densities: within 1 %. (A table state is checked with 0.9 of
// them, which is sound as long as they are at most 1/0.9 of the true ones.)
template <typename Model>
void CheckTable() {
    const fdravel::eos::Equation& eq = *fdravel::eos::FindEquation(Model::kInfo.name);
    const sa::Table* table = sa::TableFor(eq);
    ASSERT_NE(table, nullptr) << eq.Name();
    const double Tc = table->Tc;
    std::vector<double> temperatures;
    for (int i = 0; i < 8000; ++i) temperatures.push_back(table->Tmin + (0.9999 * Tc - table->Tmin) * i / 7999);
    const double xHigh = std::sqrt(Tc - 0.9999 * Tc), xLow = std::sqrt(Tc * 1e-7);
    for (int i = 1; i <= 2000; ++i) {
        const double x = xHigh + (xLow - xHigh) * i / 2000;
        temperatures.push_back(Tc - x * x);
    }
    const Real criticalT = Real(table->Tc) + Real(table->TcRest);

    Worst worst[2][5];  // [near T_c][p, rho_liq, rho_vap, spin_liq, spin_vap]
    Worst worstRounding[2];  // p, mu
    for (double T : temperatures) {
        const sa::Values v = sa::Evaluate(*table, T);
        const fdravel::phase::PhaseValues L = fdravel::phase::EvaluatePhase(eq, T, v.rhoLiq), V = fdravel::phase::EvaluatePhase(eq, T, v.rhoVap);
        worstRounding[0].Add(std::fabs(v.pRounding / (L.pError + V.pError) - 1), T);
        worstRounding[1].Add(std::fabs(v.muRounding / (L.muError + V.muError) - 1), T);
        const Real TQ = T;
        const auto sat = precise::Saturation<Model>(TQ, Real(v.rhoLiq), Real(v.rhoVap), Real(1e-24));
        ASSERT_TRUE(sat) << eq.Name() << " T* = " << T;
        const bool near = T > 0.9999 * Tc;
        worst[near][0].Add(Deviation(v.p, sat->p), T);
        worst[near][1].Add(Deviation(v.rhoLiq, sat->rhoLiq), T);
        worst[near][2].Add(Deviation(v.rhoVap, sat->rhoVap), T);
        const double x = double(sqrt(criticalT - TQ));
        if (!(x >= table->roughLo && x <= table->roughHi && table->roughHi > table->roughLo)) {
            const auto sl = precise::Spinodal<Model>(TQ, Real(v.spinLiq), Real(1e-24));
            const auto sv = precise::Spinodal<Model>(TQ, Real(v.spinVap), Real(1e-24));
            ASSERT_TRUE(sl && sv) << eq.Name() << " T* = " << T;
            worst[near][3].Add(Deviation(v.spinLiq, *sl), T);
            worst[near][4].Add(Deviation(v.spinVap, *sv), T);
        }
    }
    const char* names[] = {"p_sat", "rho_liq", "rho_vap", "spin_liq", "spin_vap"};
    for (int q = 0; q < 5; ++q) {
        EXPECT_LE(worst[0][q].value, 1e-12) << eq.Name() << ' ' << names[q] << " at T* = " << worst[0][q].T;
        EXPECT_LE(worst[1][q].value, 1e-9) << eq.Name() << ' ' << names[q] << " at T* = " << worst[1][q].T;
        std::printf("%-8s %-8s largest deviation %.2e (T <= 0.9999 T_c), %.2e (to (1 - 1e-7) T_c)\n",
                    std::string(eq.Name()).c_str(), names[q], worst[0][q].value, worst[1][q].value);
    }
    for (int q = 0; q < 2; ++q) {
        EXPECT_LE(worstRounding[q].value, 0.01) << eq.Name() << (q ? " E_mu" : " E_p") << " at T* = " << worstRounding[q].T;
        std::printf("%-8s %-8s largest deviation %.2e\n", std::string(eq.Name()).c_str(), q ? "E_mu" : "E_p",
                    worstRounding[q].value);
    }
}

// The published states (table, checks, a Newton step where they fail)
// against binary128 references: within 5e-12 relative, and each passing the
// iterative solver's check of equal p and mu with the bounds of the rounding
// computed at its densities (the table's bounds only stand in for them).
template <typename Model>
void CheckPublishedStates() {
    const fdravel::eos::Equation& eq = *fdravel::eos::FindEquation(Model::kInfo.name);
    const fdravel::phase::CriticalPoint c = fdravel::phase::FindCriticalPoint(eq);
    const fdravel::phase::CriticalPoint exact = fdravel::phase::FindCriticalPoint(eq, fdravel::phase::Solver::Exact);
    EXPECT_NEAR(c.T, exact.T, 1e-9 * exact.T) << eq.Name();
    Worst worst;
    for (int i = 0; i < 200; ++i) {
        const double T = 0.6 + (0.999 * c.T - 0.6) * i / 199;
        const fdravel::phase::SaturationState s = fdravel::phase::Saturation(eq, T);
        const auto ref = precise::Saturation<Model>(Real(T), Real(s.rhoLiq), Real(s.rhoVap));
        ASSERT_TRUE(ref) << eq.Name() << " T* = " << T;
        // Equal p and mu to the bounds of the rounding at the two densities,
        // computed there, as the iterative solver checks its states.
        const fdravel::phase::PhaseValues L = fdravel::phase::EvaluatePhase(eq, T, s.rhoLiq), V = fdravel::phase::EvaluatePhase(eq, T, s.rhoVap);
        const fdravel::phase::EquilibriumTolerance tol = fdravel::phase::ToleranceBetween(L, V);
        EXPECT_LE(std::fabs(L.props.p - V.props.p), tol.p) << eq.Name() << " T* = " << T;
        EXPECT_LE(std::fabs(L.mu - V.mu), tol.mu) << eq.Name() << " T* = " << T;
        EXPECT_EQ(s.p, V.props.p) << eq.Name() << " T* = " << T;
        EXPECT_LE(Deviation(s.p, ref->p), 5e-12) << eq.Name() << " T* = " << T;
        EXPECT_LE(Deviation(s.rhoLiq, ref->rhoLiq), 5e-12) << eq.Name() << " T* = " << T;
        EXPECT_LE(Deviation(s.rhoVap, ref->rhoVap), 5e-12) << eq.Name() << " T* = " << T;
        for (double dev : {Deviation(s.p, ref->p), Deviation(s.rhoLiq, ref->rhoLiq), Deviation(s.rhoVap, ref->rhoVap)}) {
            worst.Add(dev, T);
        }
    }
    std::printf("%-8s published states: largest deviation %.2e at T* = %.6g\n", std::string(eq.Name()).c_str(),
                worst.value, worst.T);
    // Below the table the iterative solver answers, as with Solver::Exact.
    const fdravel::phase::SaturationState below = fdravel::phase::Saturation(eq, 0.55);
    const fdravel::phase::SaturationState belowExact = fdravel::phase::Saturation(eq, 0.55, fdravel::phase::Solver::Exact);
    EXPECT_EQ(below.rhoLiq, belowExact.rhoLiq) << eq.Name();
    EXPECT_EQ(below.p, belowExact.p) << eq.Name();
}

struct Case {
    std::string name;
    void (*table)();
    void (*published)();
};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    std::apply(
        [&](auto... registered) {
            (cases.push_back({std::string(decltype(registered)::Type::kInfo.name),
                              &CheckTable<typename decltype(registered)::Type>,
                              &CheckPublishedStates<typename decltype(registered)::Type>}),
             ...);
        },
        fdravel::eos::kRegisteredModels);
    return cases;
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class EveryTable : public testing::TestWithParam<Case> {};

TEST_P(EveryTable, WithinTolerancesAtTenThousandTemperatures) { GetParam().table(); }
TEST_P(EveryTable, PublishedStatesAgreeWithBinary128) { GetParam().published(); }

INSTANTIATE_TEST_SUITE_P(Superancillary, EveryTable, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
