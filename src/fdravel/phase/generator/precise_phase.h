// The phase-equilibrium conditions of one model evaluated in binary128
// (113-bit significand, about 34 digits): the model's own template over a
// wider number type, with the rho*-derivatives from ad::Taylor. Newton's
// method on the same equations as the double solver, from a start that the
// caller provides; used by the superancillary generator and by the test that
// checks the generated tables. Never part of the library.
#pragma once

#include <boost/multiprecision/float128.hpp>

#include <algorithm>
#include <optional>

#include "fdravel/eos/autodiff/taylor.h"

namespace fdravel::phase::precise {

using Real = boost::multiprecision::float128;

// p*, its first three rho*-derivatives at fixed T*, and mu = mu_r + T* ln rho*.
struct IsothermPoint {
    Real p, dp, d2p, d3p, mu;
};

// Order is the highest rho*-derivative of p* needed (1, 2 or 3): the model
// is expanded to one order more in rho*, and no further.
template <typename Model, int Order = 3>
IsothermPoint Along(const Real& T, const Real& rho) {
    using Series = ad::Taylor<Real, Order + 1>;
    const Series a = Model::AlphaR(Series(T), Series::Variable(rho));
    auto c = [&](int k) { return k <= Order + 1 ? a.Derivative(k) : Real(0); };
    const Real a1 = c(1), a2 = c(2), a3 = c(3), a4 = c(4);
    const Real Z = 1 + rho * a1;
    IsothermPoint r;
    r.p = rho * T * Z;
    r.dp = T * (1 + 2 * rho * a1 + rho * rho * a2);
    r.d2p = T * (2 * a1 + 4 * rho * a2 + rho * rho * a3);
    r.d3p = T * (6 * a2 + 6 * rho * a3 + rho * rho * a4);
    r.mu = T * (a.c[0] + Z - 1) + T * log(rho);
    return r;
}

struct Critical {
    Real T, rho, p;
};

// Newton's method on dp/drho = d2p/drho2 = 0 in (T*, rho*), the T*-derivatives
// by central differences (exact to about 1e-22 in this precision).
template <typename Model>
std::optional<Critical> CriticalPoint(Real T, Real rho) {
    Real previous = 1;
    for (int i = 0; i < 40; ++i) {
        const IsothermPoint q = Along<Model>(T, rho);
        const Real h = T * Real(1e-12);
        const IsothermPoint up = Along<Model>(T + h, rho), down = Along<Model>(T - h, rho);
        const Real j11 = (up.dp - down.dp) / (2 * h), j12 = q.d2p;
        const Real j21 = (up.d2p - down.d2p) / (2 * h), j22 = q.d3p;
        const Real det = j11 * j22 - j12 * j21;
        if (det == 0) return std::nullopt;
        const Real dT = (q.dp * j22 - q.d2p * j12) / det;
        const Real dRho = (j11 * q.d2p - j21 * q.dp) / det;
        T -= dT;
        rho -= dRho;
        const Real step = std::max(Real(abs(dT) / T), Real(abs(dRho) / rho));
        if (step <= Real(1e-30) || (step <= Real(1e-20) && step > previous / 4)) {
            return Critical{T, rho, Along<Model>(T, rho).p};
        }
        previous = step;
    }
    return std::nullopt;
}

struct Coexistence {
    Real p, rhoLiq, rhoVap;
};

// Equal p and mu in (rho_liq, ln rho_vap), from a start close to the answer;
// nothing if a phase turns unstable or the steps do not fall below
// stepLimit (relative), or stop shrinking below 1e-20, within 100 iterations.
template <typename Model>
std::optional<Coexistence> Saturation(const Real& T, Real rhoLiq, Real rhoVap, const Real& stepLimit = Real(1e-30)) {
    Real previous = 1;
    for (int i = 0; i < 100; ++i) {
        if (!(rhoLiq > 0 && rhoVap > 0)) return std::nullopt;
        const IsothermPoint L = Along<Model, 1>(T, rhoLiq), V = Along<Model, 1>(T, rhoVap);
        if (!(L.dp > 0 && V.dp > 0)) return std::nullopt;
        const Real f1 = L.p - V.p, f2 = L.mu - V.mu;
        const Real j11 = L.dp, j12 = -V.dp * rhoVap, j21 = L.dp / rhoLiq, j22 = -V.dp;
        const Real det = j11 * j22 - j12 * j21;
        if (det == 0) return std::nullopt;
        Real dL = (f1 * j22 - f2 * j12) / det;
        Real dv = (j11 * f2 - j21 * f1) / det;
        // Halved until both phases stay stable (a start far from the answer,
        // close to T_c).
        for (int k = 0; k < 60; ++k) {
            const Real l = rhoLiq - dL, v = rhoVap * exp(-dv);
            if (l > 0 && Along<Model, 1>(T, l).dp > 0 && Along<Model, 1>(T, v).dp > 0) break;
            dL /= 2;
            dv /= 2;
        }
        rhoLiq -= dL;
        rhoVap *= exp(-dv);
        const Real step = std::max(Real(abs(dL) / rhoLiq), Real(abs(dv)));
        if (step <= stepLimit || (step <= Real(1e-20) && step > previous / 4)) {
            return Coexistence{Along<Model, 1>(T, rhoVap).p, rhoLiq, rhoVap};
        }
        previous = step;
    }
    return std::nullopt;
}

// dp/drho = 0 near rho, by Newton's method on the exact d2p/drho2.
template <typename Model>
std::optional<Real> Spinodal(const Real& T, Real rho, const Real& stepLimit = Real(1e-30)) {
    Real previous = 1;
    for (int i = 0; i < 40; ++i) {
        const IsothermPoint q = Along<Model, 2>(T, rho);
        if (q.d2p == 0) return std::nullopt;
        const Real step = q.dp / q.d2p;
        rho -= step;
        if (!(rho > 0)) return std::nullopt;
        const Real relative = abs(step) / rho;
        if (relative <= stepLimit || (relative <= Real(1e-20) && relative > previous / 4)) return rho;
        previous = relative;
    }
    return std::nullopt;
}

}  // namespace fdravel::phase::precise
