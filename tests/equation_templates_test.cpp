// The window's two equations, written again as alpha_r templates in ordinary
// double arithmetic, against the window's own extended-precision functions:
// the two routes share no code, so agreement checks both.

#include <gtest/gtest.h>

#include <cmath>

#include "classic/exact_equations.h"
#include "fdravel/eos/properties.h"
#include "fdravel/eos/registry.h"

namespace {

struct WindowFunctions {
    const char* name;
    double (*P)(double, double);
    double (*A)(double, double);
    double (*U)(double, double);
};

class TemplatesAgreeWithWindow : public testing::TestWithParam<WindowFunctions> {};

// |difference| <= 1e-10 (1 + |value|) on a grid over the fluid and beyond.
TEST_P(TemplatesAgreeWithWindow, OnAGrid) {
    const WindowFunctions& f = GetParam();
    const fdravel::eos::Equation* eq = fdravel::eos::FindEquation(f.name);
    ASSERT_NE(eq, nullptr);
    const auto near = [](double expected, double actual) {
        return std::fabs(expected - actual) <= 1e-10 * (1 + std::fabs(expected));
    };
    for (double T = 0.5; T <= 6.0; T += 0.25) {
        for (double rho = 0.01; rho <= 1.2; rho += 0.03) {
            SCOPED_TRACE(testing::Message() << "T* = " << T << ", rho* = " << rho);
            const fdravel::eos::Properties pr = fdravel::eos::ComputeProperties(*eq, T, rho);
            EXPECT_PRED2(near, f.P(T, rho), pr.p);
            EXPECT_PRED2(near, f.P(T, rho), fdravel::eos::Pressure(*eq, T, rho));
            EXPECT_PRED2(near, f.A(T, rho), pr.a_r);
            // The window's U is U/(NkT); u_r is U/(N eps).
            EXPECT_PRED2(near, f.U(T, rho), pr.u_r / T);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(WindowEquations, TemplatesAgreeWithWindow,
                         testing::Values(WindowFunctions{"ree", PRee, ARee, URee},
                                         WindowFunctions{"nicolas", PNic, ANic, UNic}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
