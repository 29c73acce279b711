#include "fdravel/transport/transport_models.h"

#include <array>

#include "fdravel/transport/entropy_scaling.h"
#include "fdravel/transport/galliero_2005.h"
#include "fdravel/transport/lautenschlaeger_2019.h"

namespace fdravel::transport {
namespace {

constexpr std::array<TransportModel, 3> kModels = {{
    {"entropy-scaling", "Entropy scaling (this program)",
     "this program's correlation, fitted by tools/fit-transport.py to the molecular dynamics of Chaparro and "
     "Müller (full potential) and of Lautenschläger and Hasse, Fluid Phase Equilib. 482, 38 (2019) (truncated "
     "potential)",
     "the fitted states: 0.85 <= T* <= 10 (full potential), 0.70 <= T* <= 10 (truncated potential), up to the "
     "highest fitted residual entropy; the dilute gas included",
     std::nullopt, true, true, true,
     [](const eos::Equation& eq, double T, double rho) { return EntropyScalingTransport(eq, T, rho); }},
    {"galliero2005", "Galliero et al. (2005)",
     "G. Galliero, C. Boned and A. Baylaucq, Ind. Eng. Chem. Res. 44, 6963 (2005)",
     "the paper's simulations: 0.6 <= T* <= 4, rho* <= 1.0; the dilute gas included", models::Potential::kFull,
     true, false, false, [](const eos::Equation&, double T, double rho) { return Galliero2005Transport(T, rho); }},
    {"lautenschlaeger2019", "Lautenschläger and Hasse (2019)",
     "M. P. Lautenschläger and H. Hasse, Fluid Phase Equilib. 482, 38 (2019)",
     "the paper's simulations: 0.70 <= T* <= 10, 0.20 <= rho* <= 1.2",
     models::Potential::kTruncatedShifted2_5, true, true, false,
     [](const eos::Equation&, double T, double rho) { return Lautenschlaeger2019Transport(T, rho); }},
}};

std::string MismatchMessage(const TransportModel& model, const eos::Equation& eq) {
    const auto description = [](models::Potential p) { return std::string(models::InfoOf(p).description); };
    return "model '" + std::string(model.name) + "' is for the " + description(*model.potential) +
           ", not for the equation " + std::string(eq.Name()) + " (" + description(eq.info.potential) + ")";
}

}  // namespace

std::span<const TransportModel> TransportModels() { return kModels; }

const TransportModel* FindTransportModel(std::string_view name) {
    for (const TransportModel& m : kModels)
        if (m.name == name) return &m;
    return nullptr;
}

std::string TransportModelNames() {
    std::string out;
    for (const TransportModel& m : kModels) {
        if (!out.empty()) out += ", ";
        out += m.name;
    }
    return out;
}

ModelPotentialMismatch::ModelPotentialMismatch(const TransportModel& model, const eos::Equation& eq)
    : Error(MismatchMessage(model, eq)) {}

TransportProperties ComputeTransport(const TransportModel& model, const eos::Equation& eq, double T, double rho) {
    if (model.potential && *model.potential != eq.info.potential) throw ModelPotentialMismatch(model, eq);
    return model.compute(eq, T, rho);
}

}  // namespace fdravel::transport
