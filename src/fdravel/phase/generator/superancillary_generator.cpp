// Writes phase/superancillary_tables.cpp: the superancillary tables of every
// equation of the registry (superancillary_table.h), from the equations'
// own templates evaluated in binary128.
//
// For each equation: the critical point by Newton's method in binary128 from
// the double solver's; then, on pieces of x = (T_c - T*)^(1/2) from x = 0 up
// to T* = 0.6 (or where the equation's coexistence ends), ln p_sat, rho_liq,
// ln rho_vap and the outer spinodals at the Chebyshev-Lobatto nodes of each
// piece, each solved in binary128 from the double solver's answer (close to
// T_c from critical scaling); a piece is halved until the last two
// coefficients of every quantity are below 1e-16 of its size (on the
// smallest pieces, 2^-14 of the range, below what the accuracy goals allow:
// 1e-13 up to 0.9999 T_c, 1e-10 above; thol's coexistence close to T_c
// needs them). At the same nodes, the bounds of the rounding errors of p*
// and mu that the equation in double has at the two densities (rounded to
// double), expanded as they come: they do not decide the pieces. Every piece
// is then checked between its nodes against binary128 solutions and the
// bounds computed there, through the library's own evaluation of the
// finished table.
//
// Usage: fdravel-superancillary-generator OUTPUT.cpp
#include <boost/multiprecision/float128.hpp>

#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "fdravel/common/atomic_file.h"
#include "fdravel/phase/critical_point.h"
#include "fdravel/phase/equilibrium_tolerance.h"
#include "fdravel/phase/generator/precise_phase.h"
#include "fdravel/eos/registered_models.h"
#include "fdravel/eos/registry.h"
#include "fdravel/phase/saturation.h"
#include "fdravel/phase/spinodal.h"
#include "fdravel/phase/superancillary.h"

namespace {

namespace sa = fdravel::phase::superancillary;
namespace precise = fdravel::phase::precise;
using precise::Real;

constexpr int kDegree = 16;
constexpr double kLowestTemperature = 0.6;
// Below this T_c - T* the double solver's state is no reliable start (close
// to T_c it answers from the critical scaling, to the rounding of double);
// the densities are then continued from solutions farther from T_c, scaled
// by x (rho - rho_c ~ x).
constexpr double kNearCritical = 1e-4;
// A piece is final when the last two coefficients of every quantity sum to
// at most this fraction of max(1, |c_0|).
constexpr double kTailTolerance = 1e-16;
constexpr int kMaxDepth = 14;

std::string Text(double x) {
    char buf[32];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, x).ptr);
}

using Quantities = std::array<Real, sa::kQuantityCount>;

struct Piece {
    double a, b;
    std::array<std::array<double, kDegree + 1>, sa::kQuantityCount> c;
};

struct Deviation {
    double nearCritical = 0, elsewhere = 0;  // above and below 0.9999 T_c
};

struct Result {
    std::string name;
    std::uint64_t fingerprint;
    double Tc, rhoc, pc, TcRest, Tmin;
    double roughLo = 0, roughHi = 0;  // x where the spinodal expansions do not hold
    std::vector<Piece> pieces;
    std::array<Deviation, sa::kQuantityCount> deviation;
    int solves = 0;
    double seconds = 0;
};

template <typename Model>
class Generator {
public:
    explicit Generator(const fdravel::eos::Equation& eq) : eq_(eq) {}

    Result Run() {
        const auto start = std::chrono::steady_clock::now();
        result_.name = std::string(eq_.Name());
        result_.fingerprint = sa::Fingerprint(eq_);

        const fdravel::phase::CriticalPoint c = fdravel::phase::FindCriticalPoint(eq_, fdravel::phase::Solver::Exact);
        const auto critical = precise::CriticalPoint<Model>(Real(c.T), Real(c.rho));
        if (!critical) Fail(c.T, "Newton's method for the critical point did not converge");
        critical_ = *critical;
        result_.Tc = double(critical_.T);
        result_.TcRest = double(critical_.T - Real(result_.Tc));
        result_.rhoc = double(critical_.rho);
        result_.pc = double(critical_.p);
        result_.Tmin = LowestTemperature(c);

        // The densities at T_c - kNearCritical, from which those closer to
        // T_c continue.
        Solve(sqrt(Real(kNearCritical)));

        Fit(0, double(sqrt(critical_.T - Real(result_.Tmin))), 0);
        Check();
        result_.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return result_;
    }

private:
    [[noreturn]] void Fail(double T, const std::string& why) const {
        throw std::runtime_error(result_.name + " at T* = " + Text(T) + ": " + why);
    }

    // kLowestTemperature if the equation has both phases there, otherwise the
    // lowest temperature above it from which it has them up to T_c (to 1e-9).
    double LowestTemperature(const fdravel::phase::CriticalPoint& c) {
        auto twoPhases = [&](double T) {
            try {
                fdravel::phase::Saturation(eq_, T, fdravel::phase::Solver::Exact);
                return true;
            } catch (const std::exception&) {
                return false;
            }
        };
        if (twoPhases(kLowestTemperature)) return kLowestTemperature;
        double without = kLowestTemperature, with = c.T * (1 - 1e-6);
        if (!twoPhases(with)) Fail(with, "no coexistence even just below the critical temperature");
        while (with - without > 1e-9) {
            const double mid = 0.5 * (without + with);
            (twoPhases(mid) ? with : without) = mid;
        }
        return with;
    }

    // rho_liq, rho_vap, the liquid and the vapour spinodal at x, as densities.
    struct Densities {
        Real p, rhoLiq, rhoVap, spinLiq, spinVap;
    };

    Densities Solve(const Real& x) {
        ++result_.solves;
        const Real T = critical_.T - x * x;
        const double Td = double(T);
        // Far from T_c the double solver's state is the start; closer (where
        // it may fail, or answer too roughly) the solution farther from T_c
        // scaled by x is tried first.
        const bool far = x * x >= Real(kNearCritical) * (1 - 1e-9);
        std::string why;
        for (int attempt = 0; attempt < 2; ++attempt) {
            const bool fromDouble = far || attempt == 1;
            std::optional<Densities> start = fromDouble ? StartFromDouble(Td, far) : StartByContinuation(x);
            if (!start) continue;
            // The outermost spinodals from the double solver's scan wherever
            // it finds them: close to thol's T_c the isotherm has more than
            // two sign changes, and a scaled start may reach an inner one.
            if (const std::optional<fdravel::phase::Spinodal> spin = fdravel::phase::FindSpinodal(eq_, Td)) {
                start->spinLiq = spin->rhoLiq;
                start->spinVap = spin->rhoVap;
            }
            const auto sat = precise::Saturation<Model>(T, start->rhoLiq, start->rhoVap);
            const auto sl = precise::Spinodal<Model>(T, start->spinLiq);
            const auto sv = precise::Spinodal<Model>(T, start->spinVap);
            if (!sat || !sl || !sv) {
                why = std::string("Newton's method in binary128 did not converge for") + (sat ? "" : " the saturation state") +
                      (sl ? "" : " the liquid spinodal") + (sv ? "" : " the vapour spinodal") + " at x = " + Text(double(x));
                continue;
            }
            const Densities d{sat->p, sat->rhoLiq, sat->rhoVap, *sl, *sv};
            const Real rc = critical_.rho;
            if (!(d.rhoLiq > d.spinLiq && d.spinLiq > rc && rc > d.spinVap && d.spinVap > d.rhoVap && d.rhoVap > 0)) {
                why = "the binary128 densities are not in the order rho_vap < spinodal < rho_c < spinodal < rho_liq";
                continue;
            }
            if (x * x <= Real(kNearCritical) * (1 + 1e-9)) continuation_.emplace(x, d);
            return d;
        }
        Fail(Td, why.empty() ? "no start for Newton's method" : why);
    }

    std::optional<Densities> StartFromDouble(double T, bool required) {
        const std::optional<fdravel::phase::SaturationState> s = required ? DoubleStart(T) : TryDoubleStart(T);
        if (!s) return std::nullopt;
        const std::optional<fdravel::phase::Spinodal> spin = fdravel::phase::FindSpinodal(eq_, T);
        if (!spin) return std::nullopt;
        return Densities{s->p, s->rhoLiq, s->rhoVap, spin->rhoLiq, spin->rhoVap};
    }

    // From the nearest solution farther from T_c, scaled by x (the leading
    // behaviour), in steps that at most halve x.
    std::optional<Densities> StartByContinuation(const Real& x) {
        auto above = continuation_.upper_bound(x);
        if (above == continuation_.end()) return std::nullopt;
        if (above->first > 2 * x) {
            Solve(above->first / 2);
            above = continuation_.upper_bound(x);
        }
        const Densities& from = above->second;
        const Real scale = x / above->first, rc = critical_.rho;
        return Densities{from.p, rc + (from.rhoLiq - rc) * scale, rc + (from.rhoVap - rc) * scale,
                         rc + (from.spinLiq - rc) * scale, rc + (from.spinVap - rc) * scale};
    }

    // The double solver's state at T*, or where its checks refuse the state
    // (the rounding of nicolas's pressure can exceed their bound) at a
    // neighbouring temperature: a start is all that is needed.
    std::optional<fdravel::phase::SaturationState> TryDoubleStart(double T, std::string* why = nullptr) {
        for (double shift : {0.0, 1e-9, -1e-9, 1e-7, -1e-7, 1e-5, -1e-5}) {
            try {
                return fdravel::phase::Saturation(eq_, T * (1 + shift), fdravel::phase::Solver::Exact);
            } catch (const std::exception& e) {
                if (why && why->empty()) *why = e.what();
            }
        }
        return std::nullopt;
    }
    fdravel::phase::SaturationState DoubleStart(double T) {
        std::string why;
        if (auto s = TryDoubleStart(T, &why)) return *s;
        Fail(T, "the double solver fails: " + why);
    }

    // ln of the rounding bounds of p* and mu summed over both phases, at the
    // doubles nearest to T* and the two densities.
    std::pair<Real, Real> LnRounding(const Real& T, const Real& rhoLiq, const Real& rhoVap) const {
        const fdravel::phase::PhaseValues L = fdravel::phase::EvaluatePhase(eq_, double(T), double(rhoLiq));
        const fdravel::phase::PhaseValues V = fdravel::phase::EvaluatePhase(eq_, double(T), double(rhoVap));
        const double p = L.pError + V.pError, mu = L.muError + V.muError;
        if (!(p > 0 && mu > 0 && std::isfinite(p) && std::isfinite(mu))) {
            Fail(double(T), "no finite positive rounding bound of p* or mu at the two densities");
        }
        return {Real(std::log(p)), Real(std::log(mu))};
    }

    Quantities At(const Real& x) {
        if (x == 0) {
            const Real lnRho = log(critical_.rho);
            const auto [lnP, lnMu] = LnRounding(critical_.T, critical_.rho, critical_.rho);
            return {log(critical_.p), critical_.rho, lnRho, critical_.rho, lnRho, lnP, lnMu};
        }
        const auto cached = cache_.find(x);
        if (cached != cache_.end()) return cached->second;
        const Densities d = Solve(x);
        const auto [lnP, lnMu] = LnRounding(critical_.T - x * x, d.rhoLiq, d.rhoVap);
        const Quantities q{log(d.p), d.rhoLiq, log(d.rhoVap), d.spinLiq, log(d.spinVap), lnP, lnMu};
        cache_.emplace(x, q);
        return q;
    }

    void Fit(double a, double b, int depth) {
        const Real pi = boost::multiprecision::acos(Real(-1));
        const Real mid = (Real(a) + Real(b)) / 2, half = (Real(b) - Real(a)) / 2;
        std::array<Quantities, kDegree + 1> f;
        for (int k = 0; k <= kDegree; ++k) {
            const Real x = k == 0 ? Real(b) : k == kDegree ? Real(a) : mid + half * cos(pi * k / kDegree);
            f[k] = At(x);
        }
        Piece piece{a, b, {}};
        bool fine = true, rough = false;
        for (int q = 0; q < sa::kQuantityCount; ++q) {
            std::array<Real, kDegree + 1> c;
            for (int j = 0; j <= kDegree; ++j) {
                Real s = 0;
                for (int k = 0; k <= kDegree; ++k) {
                    const Real w = (k == 0 || k == kDegree) ? Real(0.5) : Real(1);
                    s += w * f[k][q] * cos(pi * j * k / kDegree);
                }
                c[j] = s * 2 / kDegree;
            }
            c[0] /= 2;
            c[kDegree] /= 2;
            for (int j = 0; j <= kDegree; ++j) piece.c[q][j] = double(c[j]);
            const Real tail = abs(c[kDegree - 1]) + abs(c[kDegree]);
            // On the smallest pieces, what the accuracy goals allow: 1e-13
            // up to 0.9999 T_c, 1e-10 above.
            const double tolerance = depth < kMaxDepth ? kTailTolerance
                                     : result_.Tc - a * a > 0.9999 * result_.Tc ? 1e-10
                                                                                : 1e-13;
            const bool spinodal = q == sa::kLiquidSpinodal || q == sa::kLnVapourSpinodal;
            if (q == sa::kLnPressureRounding || q == sa::kLnPotentialRounding) continue;
            if (tail > tolerance * std::fmax(1.0, std::fabs(double(c[0])))) {
                // An outer spinodal that jumps (a new unstable interval
                // appears beyond it) cannot be expanded: the piece is marked
                // and the library finds the spinodals there by its scan.
                if (spinodal && depth == kMaxDepth) {
                    rough = true;
                } else {
                    fine = false;
                }
            }
        }
        if (!fine && depth < kMaxDepth) {
            const double m = 0.5 * (a + b);
            Fit(a, m, depth + 1);
            Fit(m, b, depth + 1);
            return;
        }
        if (!fine) {
            std::string which;
            for (int q = 0; q < sa::kQuantityCount; ++q) {
                const double tail = std::fabs(piece.c[q][kDegree - 1]) + std::fabs(piece.c[q][kDegree]);
                which += " " + Text(tail);
            }
            Fail(result_.Tc - b * b, "the expansions do not converge on the smallest piece, x from " + Text(a) + " to " +
                                         Text(b) + "; tails" + which);
        }
        if (rough) {
            result_.roughLo = result_.roughHi > result_.roughLo ? std::fmin(result_.roughLo, a) : a;
            result_.roughHi = std::fmax(result_.roughHi, b);
        }
        result_.pieces.push_back(piece);
    }

    // The finished table, through the library's evaluation, against binary128
    // solutions between the nodes of every piece.
    void Check() {
        std::vector<double> breaks{0}, coefficients;
        for (const Piece& p : result_.pieces) {
            breaks.push_back(p.b);
            for (const auto& q : p.c) coefficients.insert(coefficients.end(), q.begin(), q.end());
        }
        const sa::Table table{result_.name, result_.fingerprint, result_.Tc,      result_.rhoc,
                              result_.pc,   result_.TcRest,      result_.Tmin,    result_.roughLo,
                              result_.roughHi, kDegree,           breaks,          coefficients};
        for (const Piece& p : result_.pieces) {
            for (double t : {-0.97, -0.61, -0.13, 0.29, 0.77, 0.99}) {
                const double x = 0.5 * (p.a + p.b) + 0.5 * (p.b - p.a) * t;
                const double T = result_.Tc - x * x;
                if (!(x > 0) || T < result_.Tmin) continue;
                // The binary128 solution at the double T* the table is asked for.
                const Densities d = Solve(sqrt(critical_.T - Real(T)));
                const sa::Values v = sa::Evaluate(table, T);
                const auto [lnP, lnMu] = LnRounding(Real(T), d.rhoLiq, d.rhoVap);
                const std::array<std::pair<double, Real>, sa::kQuantityCount> pairs{{
                    {v.p, d.p}, {v.rhoLiq, d.rhoLiq}, {v.rhoVap, d.rhoVap}, {v.spinLiq, d.spinLiq}, {v.spinVap, d.spinVap},
                    {v.pRounding, exp(lnP)}, {v.muRounding, exp(lnMu)},
                }};
                const bool near = T > 0.9999 * result_.Tc;
                for (int q = 0; q < sa::kQuantityCount; ++q) {
                    const bool spinodal = q == sa::kLiquidSpinodal || q == sa::kLnVapourSpinodal;
                    if (spinodal && x >= result_.roughLo && x <= result_.roughHi) continue;
                    const double dev = double(abs((Real(pairs[q].first) - pairs[q].second) / pairs[q].second));
                    double& worst = near ? result_.deviation[q].nearCritical : result_.deviation[q].elsewhere;
                    worst = std::fmax(worst, dev);
                }
            }
        }
    }

    const fdravel::eos::Equation& eq_;
    Result result_;
    precise::Critical critical_{};
    std::map<Real, Densities> continuation_;  // solutions with x^2 <= kNearCritical
    std::map<Real, Quantities> cache_;
};

std::string Identifier(std::string_view name) {
    std::string id;
    for (char ch : name) id += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return id;
}

std::string Source(const std::vector<Result>& results) {
    std::string s =
        "// Generated by fdravel-superancillary-generator from the equations of the\n"
        "// registry; do not edit. Regenerate: bash tools/regenerate-superancillaries.sh\n"
        "#include <array>\n\n#include \"fdravel/phase/superancillary_table.h\"\n\n"
        "namespace fdravel::phase::superancillary {\nnamespace {\n";
    for (const Result& r : results) {
        const std::string id = Identifier(r.name);
        s += "\n// " + r.name + ": " + Text(r.Tmin) + " <= T* <= T_c, " + std::to_string(r.pieces.size()) +
             " pieces of degree " + std::to_string(kDegree) + ".\n";
        s += "constexpr double kBreaks_" + id + "[] = {\n    0,\n";
        for (const Piece& p : r.pieces) s += "    " + Text(p.b) + ",\n";
        s += "};\nconstexpr double kCoefficients_" + id + "[] = {\n";
        for (const Piece& p : r.pieces) {
            for (const auto& q : p.c) {
                s += "   ";
                for (double c : q) s += " " + Text(c) + ",";
                s += "\n";
            }
        }
        s += "};\n";
    }
    s += "\nconstexpr std::array<Table, " + std::to_string(results.size()) + "> kTables = {{\n";
    for (const Result& r : results) {
        const std::string id = Identifier(r.name);
        char hash[32];
        std::snprintf(hash, sizeof hash, "0x%016llxull", static_cast<unsigned long long>(r.fingerprint));
        s += "    {\"" + r.name + "\", " + hash + ", " + Text(r.Tc) + ", " + Text(r.rhoc) + ", " + Text(r.pc) + ", " +
             Text(r.TcRest) + ", " + Text(r.Tmin) + ", " + Text(r.roughLo) + ", " + Text(r.roughHi) + ", " + std::to_string(kDegree) + ", kBreaks_" + id + ", kCoefficients_" + id + "},\n";
    }
    s += "}};\n\n}  // namespace\n\nstd::span<const Table> Tables() { return kTables; }\n\n"
         "}  // namespace fdravel::phase::superancillary\n";
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    try {
        std::vector<Result> results;
        std::apply(
            [&](auto... registered) {
                auto one = [&](auto r) {
                    using Model = typename decltype(r)::Type;
                    const fdravel::eos::Equation* eq = fdravel::eos::FindEquation(Model::kInfo.name);
                    if (!eq) throw std::runtime_error(std::string(Model::kInfo.name) + " is not in the registry");
                    results.push_back(Generator<Model>(*eq).Run());
                    const Result& res = results.back();
                    std::printf("%-8s T_c = %.17g  %zu pieces, %zu coefficients, %d binary128 solutions, %.1f s\n",
                                res.name.c_str(), res.Tc, res.pieces.size(),
                                res.pieces.size() * sa::kQuantityCount * (kDegree + 1), res.solves, res.seconds);
                    if (res.roughHi > res.roughLo) {
                        std::printf("         an outer spinodal jumps between T* = %.17g and %.17g: left to the scan\n",
                                    res.Tc - res.roughHi * res.roughHi, res.Tc - res.roughLo * res.roughLo);
                    }
                    const char* names[] = {"p_sat", "rho_liq", "rho_vap", "spin_liq", "spin_vap", "E_p", "E_mu"};
                    for (int q = 0; q < sa::kQuantityCount; ++q) {
                        std::printf("         %-8s largest relative deviation %.2e (T <= 0.9999 T_c), %.2e above\n",
                                    names[q], res.deviation[q].elsewhere, res.deviation[q].nearCritical);
                    }
                    std::fflush(stdout);
                };
                (one(registered), ...);
            },
            fdravel::eos::kRegisteredModels);
        fdravel::ReplaceFileAtomically(argv[1], Source(results));
        std::printf("wrote %s\n", argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fdravel-superancillary-generator: %s\n", e.what());
        return 1;
    }
    return 0;
}
