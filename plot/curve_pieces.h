// The pieces of an equation's curve as the series builders collect them:
// named, grouped and coloured after the equation; a state without a finite
// value ends a piece and the curve goes on as a new piece of the same name.
#pragma once

#include <cmath>
#include <string>
#include <utility>

#include "fdravel/eos/registry.h"
#include "plot/series.h"

namespace plot {

// What the legend calls an equation's curves. The equations of the truncated
// and shifted potential carry its key, so that their family stands apart
// from the full potential's.
inline std::string LegendGroup(const fdravel::eos::Equation& eq) {
    if (eq.info.potential == fdravel::models::Potential::kFull) return std::string(eq.info.fullName);
    return std::string(eq.info.fullName) + " [" + std::string(eq.info.PotentialKey()) + "]";
}

// Collects the points of one curve into plot; a gap starts a new piece of
// the same name.
class Curve {
public:
    Curve(Plot& plot, std::string name, const fdravel::eos::Equation& eq, std::string colour = {}, std::string label = {})
        : plot_(plot) {
        piece_.name = std::move(name);
        piece_.group = LegendGroup(eq);
        piece_.truncatedFamily = eq.info.potential != fdravel::models::Potential::kFull;
        piece_.colour = colour.empty() ? std::string(eq.colour) : std::move(colour);
        piece_.familyColour = eq.colour;
        piece_.label = std::move(label);
    }
    Curve(const Curve&) = delete;
    Curve& operator=(const Curve&) = delete;
    ~Curve() { Gap(); }
    void Add(double x, double y, double T, double rho, Style s = Style::Stable) {
        if (!std::isfinite(x) || !std::isfinite(y)) {
            Gap();
            return;
        }
        piece_.Add(x, y, T, rho, s);
    }
    void Gap() {
        if (!piece_.points.empty()) plot_.series.push_back(piece_);
        piece_.points.clear();
        piece_.styles.clear();
    }
    void Markers() { piece_.markers = true; }
    void Shape(Marker m) { piece_.marker = m; }

private:
    Plot& plot_;
    Series piece_;
};

}  // namespace plot
