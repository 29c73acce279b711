#include "fdravel/phase/saturation_guess.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "fdravel/phase/coexistence.h"
#include "fdravel/phase/resolved_once.h"

namespace fdravel::phase::detail {
namespace {

// Rows of the kept curve: their spacing in (1 - T/T_c)^(1/2) puts the guessed
// densities within 3e-6 of the solution below T_c (1 - 1e-3), two or three
// Newton steps, and the curve costs a few milliseconds once. Closer to T_c
// the solver starts from the spinodals instead (thol's curve bends there on
// a scale finer than the rows).
constexpr int kCurveRows = 100;

struct Node {
    double x;  // (1 - T/T_c)^(1/2), decreasing along the curve
    double rhoLiq, logRhoVap, spinLiq, spinVap;
};

// The curve of the iterative solver itself, whatever solver the first caller
// asked for: an exact state must not depend on what the process did before.
std::vector<Node> Nodes(const eos::Equation& eq, const CriticalPoint& c) {
    std::vector<Node> nodes;
    try {
        for (const CoexistenceRow& r : CoexistenceCurve(eq, kCurveRows, Solver::Exact)) {
            nodes.push_back({std::sqrt(std::fmax(0, 1 - r.sat.T / c.T)), r.sat.rhoLiq, std::log(r.sat.rhoVap),
                             r.rhoSpinLiq, r.rhoSpinVap});
        }
    } catch (const PhaseError&) {
        nodes.clear();  // no guesses: every state from the scan of its isotherm
    }
    return nodes;
}

const std::vector<Node>* KeptNodes(const eos::Equation& eq, const CriticalPoint& c) {
    static ResolvedOnce<std::vector<Node>> kept;
    return kept.Find(eq, [&] { return Nodes(eq, c); });
}

}  // namespace

std::optional<SaturationGuess> GuessFromCurve(const eos::Equation& eq, double T) {
    const CriticalPoint c = FindCriticalPoint(eq, Solver::Exact);
    if (!(T < c.T)) return std::nullopt;
    std::vector<Node> unregistered;
    const std::vector<Node>* kept = KeptNodes(eq, c);
    if (kept == nullptr) kept = &(unregistered = Nodes(eq, c));
    const std::vector<Node>& nodes = *kept;
    if (nodes.size() < 4) return std::nullopt;
    const double x = std::sqrt(1 - T / c.T);
    if (!(x <= nodes.front().x)) return std::nullopt;
    // The first node below x, and the four nodes around it.
    const auto below = std::find_if(nodes.begin(), nodes.end(), [x](const Node& n) { return n.x < x; });
    const std::ptrdiff_t i = below - nodes.begin();
    const std::ptrdiff_t first = std::clamp<std::ptrdiff_t>(i - 2, 0, std::ptrdiff_t(nodes.size()) - 4);
    SaturationGuess g{0, 0, 0, 0};
    double logRhoVap = 0;
    for (std::ptrdiff_t a = first; a < first + 4; ++a) {
        double l = 1;  // the Lagrange basis polynomial of node a at x
        for (std::ptrdiff_t b = first; b < first + 4; ++b) {
            if (b != a) l *= (x - nodes[b].x) / (nodes[a].x - nodes[b].x);
        }
        g.rhoLiq += l * nodes[a].rhoLiq;
        logRhoVap += l * nodes[a].logRhoVap;
        g.spinLiq += l * nodes[a].spinLiq;
        g.spinVap += l * nodes[a].spinVap;
    }
    g.rhoVap = std::exp(logRhoVap);
    return g;
}

}  // namespace fdravel::phase::detail
