// The jet and Taylor number types against closed-form derivatives of a test
// function that uses every operation they offer.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "fdravel/eos/autodiff/jet2.h"
#include "fdravel/eos/autodiff/rounded.h"
#include "fdravel/eos/autodiff/taylor.h"

namespace {

// f(x, y) = exp(x y) / sqrt(x) + log(x + y^2) y^3 - x^1.7
//           + (2 - x) / (y + 3) - 1/x + 4x - 0.5/y,
// written once for every number type.
template <typename N>
N F(const N& x, const N& y) {
    using std::exp;
    using std::log;
    using std::pow;
    using std::sqrt;
    return exp(x * y) / sqrt(x) + log(x + pow(y, 2)) * pow(y, 3) - pow(x, 1.7) +
           (2.0 - x) / (y + 3.0) - 1.0 / x + x * 4.0 - 0.5 / y;
}

struct Derivatives {
    double v, x, y, xx, xy, yy;
};

// The same derivatives by hand.
Derivatives Exact(double x, double y) {
    const double e = std::exp(x * y), s = std::sqrt(x);
    const double q = x + y * y, L = std::log(q);
    const double w = y + 3;
    Derivatives d;
    d.v = e / s + L * y * y * y - std::pow(x, 1.7) + (2 - x) / w - 1 / x + 4 * x - 0.5 / y;
    // g = e x^(-1/2)
    const double g_x = e * (y / s - 0.5 / (x * s));
    const double g_y = e * x / s;
    const double g_xx = e * (y * y / s - y / (x * s) + 0.75 / (x * x * s));
    const double g_xy = e * (y * s + 0.5 / s);
    const double g_yy = e * x * s;
    // h = L y^3
    const double h_x = y * y * y / q;
    const double h_y = 3 * y * y * L + 2 * y * y * y * y / q;
    const double h_xx = -y * y * y / (q * q);
    const double h_xy = 3 * y * y / q - 2 * y * y * y * y / (q * q);
    const double h_yy = 6 * y * L + 6 * y * y * y / q + 8 * y * y * y / q - 4 * y * y * y * y * y / (q * q);
    // k = (2 - x) / w - 1/x + 4x - 0.5/y - x^1.7
    const double k_x = -1 / w + 1 / (x * x) + 4 - 1.7 * std::pow(x, 0.7);
    const double k_y = -(2 - x) / (w * w) + 0.5 / (y * y);
    const double k_xx = -2 / (x * x * x) - 1.7 * 0.7 * std::pow(x, -0.3);
    const double k_xy = 1 / (w * w);
    const double k_yy = 2 * (2 - x) / (w * w * w) - 1 / (y * y * y);
    d.x = g_x + h_x + k_x;
    d.y = g_y + h_y + k_y;
    d.xx = g_xx + h_xx + k_xx;
    d.xy = g_xy + h_xy + k_xy;
    d.yy = g_yy + h_yy + k_yy;
    return d;
}

void ExpectClose(double got, double want, const char* what) {
    EXPECT_NEAR(got, want, 1e-13 * (1 + std::abs(want))) << what;
}

const struct {
    double x, y;
} kPoints[] = {{0.7, 0.4}, {1.3, -0.8}, {2.5, 1.1}, {0.2, 2.0}};

TEST(Jet2, EveryOperationAgainstClosedFormDerivatives) {
    using Jet = fdravel::ad::Jet2<double>;
    for (const auto& p : kPoints) {
        SCOPED_TRACE(testing::Message() << "x=" << p.x << " y=" << p.y);
        const Jet f = F(Jet::X(p.x), Jet::Y(p.y));
        const Derivatives d = Exact(p.x, p.y);
        ExpectClose(f.v, d.v, "f");
        ExpectClose(f.dx, d.x, "f_x");
        ExpectClose(f.dy, d.y, "f_y");
        ExpectClose(f.dxx, d.xx, "f_xx");
        ExpectClose(f.dxy, d.xy, "f_xy");
        ExpectClose(f.dyy, d.yy, "f_yy");
    }
}

TEST(Jet2, CompoundAssignmentAndNegationMatchTheirOperators) {
    using Jet = fdravel::ad::Jet2<double>;
    const Jet x = Jet::X(0.9), y = Jet::Y(1.7);
    Jet a = x;
    a += y;
    a *= x;
    a -= y;
    a /= y;
    a = -a;
    const Jet b = -(((x + y) * x - y) / y);
    for (auto [got, want] : {std::pair{a.v, b.v}, {a.dx, b.dx}, {a.dy, b.dy}, {a.dxx, b.dxx}, {a.dxy, b.dxy}, {a.dyy, b.dyy}})
        EXPECT_DOUBLE_EQ(got, want);
}

// Whole powers are exact at 0, where real powers have no derivative.
TEST(Jet2, WholePowersAtZero) {
    using Jet = fdravel::ad::Jet2<double>;
    const Jet y = Jet::Y(0.0);
    const Jet p2 = pow(y, 2), p3 = pow(y, 3), p1 = pow(y, 1), p0 = pow(y, 0);
    EXPECT_EQ(p0.v, 1.0);
    EXPECT_EQ(p0.dy, 0.0);
    EXPECT_EQ(p1.dy, 1.0);
    EXPECT_EQ(p2.v, 0.0);
    EXPECT_EQ(p2.dy, 0.0);
    EXPECT_EQ(p2.dyy, 2.0);
    EXPECT_EQ(p3.dyy, 0.0);
}

// Each operation alone, from exact variable inputs: its one rounding must
// lie within what it adds to the bound, on many arguments (long double
// reference; glibc's exp, log and pow are within one unit in the last place).
TEST(Rounded, EachOperationBoundsItsOwnRounding) {
    using R = fdravel::ad::Rounded;
    using L = long double;
    const struct {
        const char* name;
        R (*rounded)(R, R);
        L (*fine)(L, L);
    } ops[] = {
        {"+", [](R a, R b) { return a + b; }, [](L a, L b) { return a + b; }},
        {"-", [](R a, R b) { return a - b; }, [](L a, L b) { return a - b; }},
        {"*", [](R a, R b) { return a * b; }, [](L a, L b) { return a * b; }},
        {"/", [](R a, R b) { return a / b; }, [](L a, L b) { return a / b; }},
        {"exp", [](R a, R) { return exp(a); }, [](L a, L) { return std::exp(a); }},
        {"log", [](R a, R) { return log(a); }, [](L a, L) { return std::log(a); }},
        {"sqrt", [](R a, R) { return sqrt(a); }, [](L a, L) { return std::sqrt(a); }},
        {"pow 1.7", [](R a, R) { return pow(a, 1.7); }, [](L a, L) { return std::pow(a, static_cast<L>(1.7)); }},
        {"pow 3", [](R a, R) { return pow(a, 3); }, [](L a, L) { return std::pow(a, 3); }},
    };
    double a = 0.3183098861837907, b = 1.4142135623730951;
    for (int i = 0; i < 20000; ++i) {
        // Arguments spread over (0.01, 10) by a simple multiplicative walk.
        a = std::fmod(a * 7.123456789 + 0.1, 9.99) + 0.01;
        b = std::fmod(b * 3.987654321 + 0.3, 9.99) + 0.01;
        for (const auto& op : ops) {
            const R r = op.rounded(R::Variable(a), R::Variable(b));
            const L exact = op.fine(a, b);
            ASSERT_LE(std::fabs(static_cast<L>(r.v) - exact), static_cast<L>(r.e)) << op.name << " " << a << " " << b;
        }
    }
}

// The running error bound rides along the plain computation without
// changing a bit of it, and bounds its rounding error: against the same
// formula in long double (64-bit significand, 2^11 times finer), every part
// of the jet of the plain double computation differs by at most its bound.
// With only y variable, what depends on x alone is not counted.
TEST(Rounded, SameBitsAndABoundOfTheirRoundingError) {
    using R = fdravel::ad::Rounded;
    using JR = fdravel::ad::Jet2<R>;
    using JD = fdravel::ad::Jet2<double>;
    using JL = fdravel::ad::Jet2<long double>;
    for (double x = 0.15; x < 3; x += 0.1) {
        for (double y = -1.9; y < 2.5; y += 0.1) {
            SCOPED_TRACE(testing::Message() << "x=" << x << " y=" << y);
            const JR r = F(JR::X(R::Variable(x)), JR::Y(R::Variable(y)));
            const JD d = F(JD::X(x), JD::Y(y));
            const JL l = F(JL::X(x), JL::Y(y));
            const R JR::*parts[] = {&JR::v, &JR::dx, &JR::dy, &JR::dxx, &JR::dxy, &JR::dyy};
            const double JD::*plain[] = {&JD::v, &JD::dx, &JD::dy, &JD::dxx, &JD::dxy, &JD::dyy};
            const long double JL::*fine[] = {&JL::v, &JL::dx, &JL::dy, &JL::dxx, &JL::dxy, &JL::dyy};
            for (int k = 0; k < 6; ++k) {
                EXPECT_EQ((r.*parts[k]).v, d.*plain[k]) << k;
                EXPECT_LE(std::fabs(static_cast<long double>(d.*plain[k]) - l.*fine[k]), 1.001L * (r.*parts[k]).e) << k;
            }
            const JR onlyY = F(JR::X(R(x)), JR::Y(R::Variable(y)));
            EXPECT_EQ(onlyY.v.v, d.v);
            EXPECT_LE(onlyY.v.e, r.v.e);
            EXPECT_EQ(F(JR::X(R(x)), JR::Y(R(y))).v.e, 0.0);
        }
    }
}

// Along y at fixed x, Taylor<double, 2> must give the jet's f, f_y, f_yy, and
// along x the jet's f_x, f_xx.
TEST(Taylor, SecondOrderMatchesClosedFormDerivatives) {
    using Series = fdravel::ad::Taylor<double, 2>;
    for (const auto& p : kPoints) {
        SCOPED_TRACE(testing::Message() << "x=" << p.x << " y=" << p.y);
        const Derivatives d = Exact(p.x, p.y);
        const Series alongY = F(Series(p.x), Series::Variable(p.y));
        ExpectClose(alongY.Derivative(0), d.v, "f");
        ExpectClose(alongY.Derivative(1), d.y, "f_y");
        ExpectClose(alongY.Derivative(2), d.yy, "f_yy");
        const Series alongX = F(Series::Variable(p.x), Series(p.y));
        ExpectClose(alongX.Derivative(1), d.x, "f_x");
        ExpectClose(alongX.Derivative(2), d.xx, "f_xx");
    }
}

// Third derivatives in closed form of each elementary function, and of a
// composition through the chain rule (Faa di Bruno).
TEST(Taylor, ThirdDerivatives) {
    using Series = fdravel::ad::Taylor<double, 3>;
    const double x0 = 0.8;
    const Series x = Series::Variable(x0);
    const auto third = [](const Series& s) { return s.Derivative(3); };

    ExpectClose(third(exp(2.0 * x)), 8 * std::exp(2 * x0), "exp(2x)");
    ExpectClose(third(log(x)), 2 / (x0 * x0 * x0), "log x");
    ExpectClose(third(sqrt(x)), 0.375 * std::pow(x0, -2.5), "sqrt x");
    ExpectClose(third(pow(x, 1.7)), 1.7 * 0.7 * -0.3 * std::pow(x0, -1.3), "x^1.7");
    ExpectClose(third(pow(x, 5)), 60 * x0 * x0, "x^5");
    ExpectClose(third(pow(x, -2)), -24 / std::pow(x0, 5), "x^-2");
    ExpectClose(third(1.0 / (1.0 - x)), 6 / std::pow(1 - x0, 4), "1/(1-x)");
    ExpectClose(third(x * x * x - 2.0 * x), 6, "x^3 - 2x");

    // exp(x^2): (8 x^3 + 12 x) exp(x^2)
    ExpectClose(third(exp(x * x)), (8 * x0 * x0 * x0 + 12 * x0) * std::exp(x0 * x0), "exp(x^2)");
    // log(1 + x^2): d3 = 4x (x^2 - 3) / (1 + x^2)^3
    ExpectClose(third(log(1.0 + x * x)), 4 * x0 * (x0 * x0 - 3) / std::pow(1 + x0 * x0, 3), "log(1+x^2)");
    // x exp(-x): (3 - x) exp(-x)
    ExpectClose(third(x * exp(-x)), (3 - x0) * std::exp(-x0), "x exp(-x)");
}

// Whole powers by square-and-multiply are defined at 0 to every order.
TEST(Taylor, WholePowersAtZero) {
    using Series = fdravel::ad::Taylor<double, 3>;
    const Series p = pow(Series::Variable(0.0), 3);
    EXPECT_EQ(p.Derivative(0), 0.0);
    EXPECT_EQ(p.Derivative(1), 0.0);
    EXPECT_EQ(p.Derivative(2), 0.0);
    EXPECT_EQ(p.Derivative(3), 6.0);
}

}  // namespace
