#include "plot/state_table.h"

#include "fdravel/common/number_text.h"
#include "fdravel/common/error.h"
#include "fdravel/eos/properties.h"
#include "fdravel/phase/standing.h"

namespace plot {

StateTable BuildStateTable(const std::vector<const fdravel::eos::Equation*>& equations, double T, double rho) {
    StateTable t;
    const std::size_t n = fdravel::eos::kPropertyKeys.size();
    for (const fdravel::eos::PropertyKey& l : fdravel::eos::kPropertyKeys) t.labels.emplace_back(l.label);
    t.labels.emplace_back("phase");
    t.labels.emplace_back("stability");
    t.labels.emplace_back("in range");
    t.cells.resize(t.labels.size());
    for (const fdravel::eos::Equation* eq : equations) {
        try {
            const fdravel::eos::Properties p = fdravel::eos::ComputeProperties(*eq, T, rho);
            std::string phase, stability;
            bool inRange = fdravel::models::InsideRange(eq->info.range, T, rho, p.p);
            try {
                const fdravel::phase::Standing s = fdravel::phase::StandingEvaluator(*eq)(T, rho, p.p);
                phase = fdravel::phase::PhaseName(s.phase);
                stability = fdravel::phase::StabilityName(s.stability);
                inRange = s.inRange;
            } catch (const fdravel::Error&) {
                // No vapour-liquid equilibrium to classify by: empty cells.
            }
            t.equations.emplace_back(eq->Name());
            for (std::size_t i = 0; i < n; ++i) {
                t.cells[i].push_back(fdravel::NumberText(p.*fdravel::eos::kPropertyKeys[i].member));
            }
            t.cells[n].push_back(phase);
            t.cells[n + 1].push_back(stability);
            t.cells[n + 2].push_back(inRange ? "yes" : "no");
        } catch (const fdravel::Error& e) {
            t.errors.push_back(std::string(eq->Name()) + ": " + e.Message());
        }
    }
    return t;
}

}  // namespace plot
