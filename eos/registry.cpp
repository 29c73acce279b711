#include "registry.h"

#include <array>
#include <tuple>

#include "registered_models.h"

namespace eos {
namespace {

template <typename Model>
constexpr Equation Entry(Registered<Model> registered) {
    return Equation{
        Model::kInfo,
        registered.colour,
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
    };
}

const std::array kEquations =
    std::apply([](auto... registered) { return std::array{Entry(registered)...}; }, kRegisteredModels);

}  // namespace

std::span<const Equation> Equations() { return kEquations; }

const Equation* FindEquation(std::string_view name) {
    for (const Equation& e : kEquations) {
        if (e.info.name == name) return &e;
    }
    return nullptr;
}

}  // namespace eos
