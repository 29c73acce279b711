#include "state_table.h"

#include "number_text.h"
#include "error.h"
#include "properties.h"

namespace plot {

StateTable BuildStateTable(const std::vector<const eos::Equation*>& equations, double T, double rho) {
    StateTable t;
    for (const eos::PropertyKey& l : eos::kPropertyKeys) t.labels.emplace_back(l.label);
    t.cells.resize(t.labels.size());
    for (const eos::Equation* eq : equations) {
        try {
            const eos::Properties p = eos::ComputeProperties(*eq, T, rho);
            t.equations.emplace_back(eq->Name());
            for (std::size_t i = 0; i < eos::kPropertyKeys.size(); ++i) {
                t.cells[i].push_back(NumberText(p.*eos::kPropertyKeys[i].member));
            }
        } catch (const Error& e) {
            t.errors.push_back(std::string(eq->Name()) + ": " + e.Message());
        }
    }
    return t;
}

}  // namespace plot
