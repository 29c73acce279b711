#include "registry.h"

#include <array>

#include "models/jzg.h"
#include "models/kn.h"
#include "models/nicolas.h"
#include "models/ree.h"
#include "models/thol.h"

namespace eos {
namespace {

template <typename Model>
constexpr Equation Entry(std::string_view colour) {
    return Equation{
        Model::kInfo,
        colour,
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

const std::array kEquations = {
    Entry<models::Ree>("#d62728"),
    Entry<models::Nicolas>("#ff7f0e"),
    Entry<models::Jzg>("#2ca02c"),
    Entry<models::KolafaNezbeda>("#1f77b4"),
    Entry<models::Thol>("#000000"),
};

}  // namespace

std::span<const Equation> Equations() { return kEquations; }

const Equation* FindEquation(std::string_view name) {
    for (const Equation& e : kEquations) {
        if (e.info.name == name) return &e;
    }
    return nullptr;
}

}  // namespace eos
