#include "fdravel/units/substances.h"

#include <algorithm>
#include <array>

#include "fdravel/common/escape_text.h"

namespace fdravel::units {
namespace {

constexpr auto kAll = [] {
    constexpr std::size_t n = std::size(kVrabecStollHasse2001) + std::size(kRutkaiEtAl2017TruncatedShifted);
    std::array<SubstanceParameters, n> all{};
    std::size_t i = 0;
    for (const SubstanceParameters& s : kVrabecStollHasse2001) all[i++] = s;
    for (const SubstanceParameters& s : kRutkaiEtAl2017TruncatedShifted) all[i++] = s;
    return all;
}();

std::string JoinedNames() {
    std::string out;
    for (std::string_view name : SubstanceNames()) {
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out;
}

}  // namespace

std::span<const SubstanceParameters> SubstanceParameterSets() { return kAll; }

std::vector<std::string_view> SubstanceNames() {
    std::vector<std::string_view> names;
    for (const SubstanceParameters& s : kAll) {
        if (std::find(names.begin(), names.end(), s.substance) == names.end()) names.push_back(s.substance);
    }
    return names;
}

const SubstanceParameters* FindSubstanceParameters(std::string_view substance, models::Potential potential) {
    bool known = false;
    for (const SubstanceParameters& s : kAll) {
        if (s.substance != substance) continue;
        known = true;
        if (s.potential == potential) return &s;
    }
    if (!known) throw UnknownSubstance(substance);
    return nullptr;
}

UnknownSubstance::UnknownSubstance(std::string_view name)
    : Error("unknown substance '" + EscapeForMessage(name) + "'; valid: " + JoinedNames()) {}

}  // namespace fdravel::units
