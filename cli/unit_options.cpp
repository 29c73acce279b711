#include "cli/unit_options.h"

#include <cmath>

#include "fdravel/common/fluid_state_checks.h"
#include "fdravel/common/number_text.h"
#include "fdravel/units/si_input.h"

using fdravel::units::Dimension;

const std::set<std::string> kUnitOptions = {"--substance", "--epsilon-k", "--sigma", "--molar-mass"};

const std::string_view kUnitOptionsHelp =
    "  --substance NAME        (props, saturation, critical, coexistence, melting,\n"
    "                          transport)\n"
    "                          SI units for a real fluid modelled as a Lennard-Jones\n"
    "                          fluid with a cited parameter set (ljstate substances):\n"
    "                          T read and written in K, densities in mol/L, pressures\n"
    "                          in MPa, energies in J/mol, heat capacities in\n"
    "                          J/(mol K), w in m/s, kappa_T in 1/MPa, alpha_p in 1/K,\n"
    "                          mu_JT in K/MPa, B2 in L/mol, eta in mPa s, lambda in\n"
    "                          W/(m K), D in m^2/s; each column named with its\n"
    "                          unit (T[K], p[MPa]). One parameter set per fluid is an\n"
    "                          approximation of the real fluid\n"
    "  --epsilon-k K --sigma ANGSTROM --molar-mass G_PER_MOL\n"
    "                          the same with parameters of your own, for every\n"
    "                          equation whatever its potential\n";

namespace {

constexpr const char* kParameterOptions[] = {"--epsilon-k", "--sigma", "--molar-mass"};

double ReadParameter(const CommandLine& cl, const std::string& option) {
    const std::string& text = cl.values.at(option);
    double x = 0;
    try {
        x = fdravel::ReadNumber(text, option);
    } catch (const fdravel::Error& e) {
        throw UsageError{e.Message()};
    }
    if (!(std::isfinite(x) && x > 0)) {
        throw UsageError{option + " = '" + fdravel::Quoted(text) + "' is not a finite positive number"};
    }
    return x;
}

}  // namespace

std::string_view UnitSymbol(Dimension d) {
    switch (d) {
        case Dimension::kDimensionless: return "";
        case Dimension::kTemperature: return "K";
        case Dimension::kMolarDensity: return "mol/L";
        case Dimension::kPressure: return "MPa";
        case Dimension::kMolarEnergy: return "J/mol";
        case Dimension::kMolarHeatCapacity: return "J/(mol K)";
        case Dimension::kSpeed: return "m/s";
        case Dimension::kCompressibility: return "1/MPa";
        case Dimension::kExpansivity: return "1/K";
        case Dimension::kJouleThomson: return "K/MPa";
        case Dimension::kMolarVolume: return "L/mol";
        case Dimension::kViscosity: return "mPa s";
        case Dimension::kThermalConductivity: return "W/(m K)";
        case Dimension::kDiffusion: return "m^2/s";
    }
    return "";
}

Units Units::FromOptions(const CommandLine& cl) {
    Units u;
    int parameters = 0;
    for (const char* option : kParameterOptions) parameters += static_cast<int>(cl.values.count(option));
    const auto substance = cl.values.find("--substance");
    if (substance != cl.values.end()) {
        if (parameters > 0) throw UsageError{"--substance and --epsilon-k, --sigma, --molar-mass exclude each other"};
        try {
            u.fluid_ = fdravel::units::FluidParameters::OfSubstance(substance->second);
        } catch (const fdravel::Error& e) {
            throw UsageError{e.Message()};
        }
        return u;
    }
    if (parameters == 0) return u;
    if (parameters < 3) throw UsageError{"--epsilon-k, --sigma and --molar-mass go together: give all three"};
    u.fluid_ = fdravel::units::FluidParameters::Given(
        {ReadParameter(cl, "--epsilon-k"), ReadParameter(cl, "--sigma"), ReadParameter(cl, "--molar-mass")});
    return u;
}

void Units::RequireParametersFor(const std::vector<const fdravel::eos::Equation*>& equations) const {
    if (!fluid_) return;
    for (const fdravel::eos::Equation* eq : equations) {
        try {
            fluid_->For(eq->info.potential);
        } catch (const fdravel::Error& e) {
            throw UsageError{e.Message() + "; " + std::string(eq->Name()) + " is an equation of " +
                             std::string(eq->info.PotentialKey())};
        }
    }
}

const fdravel::units::LennardJonesParameters& Units::ParametersFor(fdravel::models::Potential potential) const {
    return fluid_->For(potential);
}

double Units::ReadTemperature(std::string_view text) const {
    if (!fluid_) {
        const double T = fdravel::ReadNumber(text, "T*");
        fdravel::RequirePositiveTemperature(T, text);
        return T;
    }
    const double T = fdravel::ReadNumber(text, "T");
    fdravel::units::RequirePositiveKelvin(T, text);
    return T;
}

double Units::ReadDensity(std::string_view text) const {
    if (!fluid_) {
        const double rho = fdravel::ReadNumber(text, "ρ*");
        fdravel::RequireFluidDensity(rho, text);
        return rho;
    }
    const double rho = fdravel::ReadNumber(text, "ρ");
    fdravel::units::RequireMolarDensity(rho, text);
    return rho;
}

double Units::ReadPressure(std::string_view text) const {
    if (!fluid_) {
        const double p = fdravel::ReadNumber(text, "p*");
        fdravel::RequirePositivePressure(p, text);
        return p;
    }
    const double p = fdravel::ReadNumber(text, "p");
    fdravel::units::RequirePositiveMegapascal(p, text);
    return p;
}

double Units::ToReduced(Dimension d, double value, std::string_view text, fdravel::models::Potential potential) const {
    if (!fluid_) return value;
    return fdravel::units::ReducedInput(d, value, text, fluid_->For(potential));
}

double Units::Out(Dimension d, double reduced, fdravel::models::Potential potential) const {
    if (!fluid_) return reduced;
    return fdravel::units::ToSi(d, reduced, fluid_->For(potential));
}

std::string Units::Column(std::string_view name, Dimension d) const {
    std::string column(name);
    if (fluid_ && d != Dimension::kDimensionless) {
        column += '[';
        column += UnitSymbol(d);
        column += ']';
    }
    return column;
}

std::string Units::Label(std::string_view reducedLabel, std::string_view name, Dimension d) const {
    if (!fluid_) return std::string(reducedLabel);
    std::string label(name);
    if (d != Dimension::kDimensionless) {
        label += " [";
        label += UnitSymbol(d);
        label += ']';
    }
    return label;
}

std::string Units::Note(const std::vector<const fdravel::eos::Equation*>& equations) const {
    if (!fluid_) return {};
    std::vector<fdravel::models::Potential> potentials;
    for (const fdravel::eos::Equation* eq : equations) {
        bool seen = false;
        for (fdravel::models::Potential p : potentials) seen = seen || p == eq->info.potential;
        if (!seen) potentials.push_back(eq->info.potential);
    }
    std::string note = "SI units";
    if (!fluid_->substance().empty()) {
        note += " for ";
        note += fluid_->substance();
    }
    for (std::size_t i = 0; i < potentials.size(); ++i) {
        const fdravel::units::LennardJonesParameters& p = fluid_->For(potentials[i]);
        note += i == 0 ? ": " : "; ";
        if (!fluid_->substance().empty()) {
            note += fdravel::models::InfoOf(potentials[i]).key;
            note += ' ';
        }
        note += "ε/k = " + fdravel::NumberText(p.epsilonOverK) + " K, σ = " + fdravel::NumberText(p.sigma) +
                " Å, M = " + fdravel::NumberText(p.molarMass) + " g/mol";
        if (const fdravel::units::SubstanceParameters* s = fluid_->CitedSetFor(potentials[i])) {
            note += " (";
            note += s->source;
            note += ')';
        }
    }
    note += "; a Lennard-Jones model of a real fluid is an approximation\n";
    return note;
}

std::string Units::TemperatureContext(double T, fdravel::models::Potential potential) const {
    if (!fluid_) return {};
    const fdravel::units::LennardJonesParameters& p = fluid_->For(potential);
    return " (T = " + fdravel::NumberText(fdravel::units::ToSi(Dimension::kTemperature, T, p)) + " K is T* = " +
           fdravel::NumberText(T) + " with ε/k = " + fdravel::NumberText(p.epsilonOverK) + " K)";
}

std::string Units::PressureContext(double p, fdravel::models::Potential potential) const {
    if (!fluid_) return {};
    const fdravel::units::LennardJonesParameters& q = fluid_->For(potential);
    return " (p = " + fdravel::NumberText(fdravel::units::ToSi(Dimension::kPressure, p, q)) + " MPa is p* = " +
           fdravel::NumberText(p) + " with ε/k = " + fdravel::NumberText(q.epsilonOverK) + " K, σ = " +
           fdravel::NumberText(q.sigma) + " Å)";
}

std::pair<double, double> Reduced(const Units& units, const InputState& s, const fdravel::eos::Equation& eq) {
    return {units.ToReduced(Dimension::kTemperature, s.T, s.textT, eq.info.potential),
            units.ToReduced(Dimension::kMolarDensity, s.rho, s.textRho, eq.info.potential)};
}

InputState ReadState(const Units& units, std::string_view textT, std::string_view textRho,
                     const std::vector<const fdravel::eos::Equation*>& equations) {
    const InputState s{units.ReadTemperature(textT), units.ReadDensity(textRho), textT, textRho};
    for (const fdravel::eos::Equation* eq : equations) Reduced(units, s, *eq);
    return s;
}
