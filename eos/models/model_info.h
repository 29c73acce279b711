// What every equation of state states about itself: its names, its source and
// the range its authors give for it.
#pragma once

#include <limits>
#include <string_view>

namespace models {

// The region of the (T*, rho*) plane the authors fitted or recommend, and the
// highest pressure where they bound it by pressure. A bound that the source
// does not state is 0 (lower) or infinity (upper).
struct ValidityRange {
    double Tmin, Tmax;
    double rhoMax;
    std::string_view text;  // the range as the authors state it, in words
    double pMax = std::numeric_limits<double>::infinity();
    // Where the source states it (section, table, abstract), or that it states
    // none and what the range above rests on instead.
    std::string_view source = {};
};

// (T*, rho*) with pressure p* lies inside the range; every bound inclusive.
constexpr bool InsideRange(const ValidityRange& r, double T, double rho, double p) {
    return T >= r.Tmin && T <= r.Tmax && rho <= r.rhoMax && p <= r.pMax;
}

struct ModelInfo {
    std::string_view name;      // short name, used everywhere: "thol"
    std::string_view fullName;  // "Thol et al. (2016)"
    std::string_view citation;  // authors, journal, volume, page, year
    std::string_view doi;
    ValidityRange range;
};

}  // namespace models
