// What the plot program's tests share: a request as the window or the export
// builds it from texts, and the series of a plot by name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "plot/plot_request.h"
#include "plot/series.h"

namespace plot {

inline Request MakeRequest(std::string_view kind, std::string_view eos, std::string_view values, Range sweep,
                           int points) {
    Request r;
    ParseKind(kind, r);
    r.equations = ParseEquations(eos);
    if (TakesValues(r.kind)) r.values = ParseValues(values, r.kind);
    r.sweep = sweep;
    r.points = points;
    return r;
}

// Every series of the plot with that name, in drawing order.
inline std::vector<const Series*> Named(const Plot& p, const std::string& name) {
    std::vector<const Series*> out;
    for (const Series& s : p.series) {
        if (s.name == name) out.push_back(&s);
    }
    return out;
}

}  // namespace plot
