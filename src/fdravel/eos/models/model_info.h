// What every equation of state states about itself: its names, its source and
// the range its authors give for it.
#pragma once

#include <limits>
#include <string_view>

namespace fdravel::models {

// The region of the (T*, rho*) plane the authors fitted or recommend, and the
// highest pressure where they bound it by pressure. A bound that the source
// does not state is 0 (lower) or infinity (upper).
struct ValidityRange {
    double Tmin, Tmax;
    double rhoMax;
    std::string_view text;  // the range as the authors state it, in words
    double pMax = std::numeric_limits<double>::infinity();
    // Where the range comes from, in one short clause for users, or "no
    // published range known".
    std::string_view source = {};
};

// The pair potential an equation describes. The full Lennard-Jones potential
// and the one truncated at r_c = 2.5 sigma and shifted to zero there are
// different fluids (critical temperatures near 1.32 and 1.09).
enum class Potential { kFull, kTruncatedShifted2_5 };

struct PotentialInfo {
    Potential potential;
    std::string_view key;          // short name, used everywhere: "lj-ts"
    std::string_view description;  // in words
};

inline constexpr PotentialInfo kPotentials[] = {
    {Potential::kFull, "lj-full", "full Lennard-Jones potential"},
    {Potential::kTruncatedShifted2_5, "lj-ts", "Lennard-Jones truncated and shifted at 2.5 sigma"},
};

constexpr const PotentialInfo& InfoOf(Potential p) {
    for (const PotentialInfo& info : kPotentials)
        if (info.potential == p) return info;
    return kPotentials[0];  // unreachable: every enumerator is listed
}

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
    Potential potential;

    std::string_view PotentialKey() const { return InfoOf(potential).key; }
};

}  // namespace fdravel::models
