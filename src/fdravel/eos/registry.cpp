#include "fdravel/eos/registry.h"

#include <array>
#include <tuple>
#include <utility>

#include "fdravel/common/escape_text.h"
#include "fdravel/eos/registered_models.h"

namespace fdravel::eos {
namespace {

template <typename Model>
constexpr Equation Entry(Registered<Model> registered, int id) {
    return Equation{
        Model::kInfo,
        registered.colour,
        id,
        [](double T, double rho) { return Model::AlphaR(T, rho); },
        [](double T, double rho) {
            using J = ad::Jet2<double>;
            return Model::AlphaR(J::X(T), J::Y(rho));
        },
        [](double T, double rho) { return Model::AlphaR(RhoSeries(T), RhoSeries::Variable(rho)); },
        [](double T, double rho) {
            using S = ad::Taylor<double, 1>;
            return Model::AlphaR(S(T), S::Variable(rho));
        },
        [](double T, double rho) {
            using J = ad::Jet2<ad::Rounded>;
            return Model::AlphaR(J::X(T), J::Y(ad::Rounded::Variable(rho)));
        },
    };
}

template <std::size_t... I>
constexpr auto Entries(std::index_sequence<I...>) {
    return std::array{Entry(std::get<I>(kRegisteredModels), int(I))...};
}

const std::array kEquations = Entries(std::make_index_sequence<std::tuple_size_v<decltype(kRegisteredModels)>>());

}  // namespace

std::span<const Equation> Equations() { return kEquations; }

bool Equation::IsRegistered() const { return id >= 0 && std::size_t(id) < kEquations.size(); }

const Equation* FindEquation(std::string_view name) {
    for (const Equation& e : kEquations) {
        if (e.info.name == name) return &e;
    }
    return nullptr;
}

std::string EquationNames() {
    std::string names;
    for (const Equation& e : kEquations) {
        if (!names.empty()) names += ", ";
        names += e.Name();
    }
    return names;
}

UnknownEquation::UnknownEquation(std::string_view name_, std::string_view alsoValid)
    : Error("unknown equation '" + EscapeForMessage(name_) + "'; valid: " + EquationNames() + std::string(alsoValid)),
      name(name_) {}

namespace {

// The potentials' keys, each after ", ", then " or all": what a list may
// name besides the equations.
std::string ListKeywords() {
    std::string words;
    for (const models::PotentialInfo& p : models::kPotentials) words += ", " + std::string(p.key);
    return words + " or all";
}

}  // namespace

std::vector<const Equation*> SelectEquations(std::string_view list) {
    const auto trim = [](std::string_view s) {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
        return s;
    };
    std::vector<const Equation*> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = list.find(',', start);
        const std::string_view name = trim(list.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (name == "all") {
            for (const Equation& e : kEquations) out.push_back(&e);
        } else if (const models::PotentialInfo* potential = FindPotential(name)) {
            for (const Equation* e : EquationsOf(potential->potential)) out.push_back(e);
        } else if (const Equation* eq = FindEquation(name)) {
            out.push_back(eq);
        } else {
            throw UnknownEquation(name, ListKeywords());
        }
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

std::vector<const Equation*> EquationsOf(models::Potential potential) {
    std::vector<const Equation*> out;
    for (const Equation& e : kEquations) {
        if (e.info.potential == potential) out.push_back(&e);
    }
    return out;
}

const models::PotentialInfo* FindPotential(std::string_view key) {
    for (const models::PotentialInfo& p : models::kPotentials) {
        if (p.key == key) return &p;
    }
    return nullptr;
}

}  // namespace fdravel::eos
