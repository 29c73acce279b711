#include "state_table.h"

#include "number_text.h"
#include "error.h"
#include "properties.h"
#include "standing.h"

namespace plot {

StateTable BuildStateTable(const std::vector<const eos::Equation*>& equations, double T, double rho) {
    StateTable t;
    const std::size_t n = eos::kPropertyKeys.size();
    for (const eos::PropertyKey& l : eos::kPropertyKeys) t.labels.emplace_back(l.label);
    t.labels.emplace_back("phase");
    t.labels.emplace_back("stability");
    t.labels.emplace_back("in range");
    t.cells.resize(t.labels.size());
    for (const eos::Equation* eq : equations) {
        try {
            const eos::Properties p = eos::ComputeProperties(*eq, T, rho);
            std::string phase, stability;
            bool inRange = models::InsideRange(eq->info.range, T, rho, p.p);
            try {
                const phase::Standing s = phase::StandingEvaluator(*eq)(T, rho, p.p);
                phase = phase::PhaseName(s.phase);
                stability = phase::StabilityName(s.stability);
                inRange = s.inRange;
            } catch (const Error&) {
                // No vapour-liquid equilibrium to classify by: empty cells.
            }
            t.equations.emplace_back(eq->Name());
            for (std::size_t i = 0; i < n; ++i) {
                t.cells[i].push_back(NumberText(p.*eos::kPropertyKeys[i].member));
            }
            t.cells[n].push_back(phase);
            t.cells[n + 1].push_back(stability);
            t.cells[n + 2].push_back(inRange ? "yes" : "no");
        } catch (const Error& e) {
            t.errors.push_back(std::string(eq->Name()) + ": " + e.Message());
        }
    }
    return t;
}

}  // namespace plot
