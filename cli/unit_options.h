// The units of ljstate's props, saturation, critical, coexistence and melting:
// reduced Lennard-Jones units, or SI units for a real fluid chosen with
// --substance NAME or given by --epsilon-k K --sigma ANGSTROM --molar-mass
// G_PER_MOL. In SI units T is read and written in K, densities in mol/L,
// pressures in MPa; the conversion is the library's (fdravel/units/), this
// file only reads the options and names the columns.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/command_line.h"
#include "fdravel/eos/registry.h"
#include "fdravel/units/fluid_parameters.h"
#include "fdravel/units/si_units.h"

// The valued options that choose the units, for ParseCommandLine.
extern const std::set<std::string> kUnitOptions;

// The help lines of the options, for ljstate --help.
extern const std::string_view kUnitOptionsHelp;

class Units {
public:
    // Reduced units.
    Units() = default;
    // From the options of a command line; UsageError for --substance with
    // any of the three parameters, for only some of the three, for an
    // unknown substance or a parameter that is not a finite positive number.
    static Units FromOptions(const CommandLine& cl);

    bool si() const { return fluid_.has_value(); }

    // UsageError naming the first equation of the list whose potential has
    // no parameter set for the substance.
    void RequireParametersFor(const std::vector<const fdravel::eos::Equation*>& equations) const;
    // The parameters for an equation of that potential (SI units only).
    const fdravel::units::LennardJonesParameters& ParametersFor(fdravel::models::Potential potential) const;

    // A number given by the user in the input units of its dimension: T*
    // or T in K (finite, positive), rho* or rho in mol/L (finite, not
    // negative). InputError naming it otherwise ("T = -5 K is not positive").
    double ReadTemperature(std::string_view text) const;
    double ReadDensity(std::string_view text) const;
    // p* or p in MPa (finite, positive).
    double ReadPressure(std::string_view text) const;

    // An input value in reduced units for an equation of that potential.
    // InputError where the conversion leaves the range of a double or
    // turns a positive temperature into 0.
    double ToReduced(fdravel::units::Dimension d, double value, std::string_view text,
                     fdravel::models::Potential potential) const;
    // A reduced result in the output units.
    double Out(fdravel::units::Dimension d, double reduced, fdravel::models::Potential potential) const;

    // A TSV column: the name, with "[unit]" after it in SI units for a
    // quantity that has one ("T[K]", "Z").
    std::string Column(std::string_view name, fdravel::units::Dimension d) const;
    // A readable table's head: reducedLabel in reduced units, else name and
    // unit ("ρ_liq [mol/L]").
    std::string Label(std::string_view reducedLabel, std::string_view name, fdravel::units::Dimension d) const;

    // In SI units, a line naming the parameters of each potential of the
    // equations ("SI units: argon, lj-full ε/k = 116.79 K, σ = 3.3952 Å,
    // M = 39.948 g/mol (J. Vrabec, ...)"); empty in reduced units.
    std::string Note(const std::vector<const fdravel::eos::Equation*>& equations) const;
    // In SI units, what a reduced message refers to: " (T = 170 K is
    // T* = 1.4556 with ε/k = 116.79 K)"; empty in reduced units.
    std::string TemperatureContext(double T, fdravel::models::Potential potential) const;
    // The same for a reduced pressure: " (p = 5 MPa is p* = 0.1011 with
    // ε/k = 116.79 K, σ = 3.3952 Å)".
    std::string PressureContext(double p, fdravel::models::Potential potential) const;

private:
    std::optional<fdravel::units::FluidParameters> fluid_;
};

// A state (T, rho) as the user gave it, in the input units (T* and rho*, or
// K and mol/L), with its texts for messages; the texts must outlive it.
struct InputState {
    double T, rho;
    std::string_view textT, textRho;
};

// The state in reduced units for an equation; InputError where a
// conversion leaves the range of a double.
std::pair<double, double> Reduced(const Units& units, const InputState& s, const fdravel::eos::Equation& eq);

// Reads a state in the input units, refused as props refuses it (T not
// finite or not positive, rho not finite or negative), and checks that
// every equation can take it; InputError otherwise.
InputState ReadState(const Units& units, std::string_view textT, std::string_view textRho,
                     const std::vector<const fdravel::eos::Equation*>& equations);

// The unit of a dimension as the columns write it: "K", "mol/L", ... ("" for
// dimensionless quantities).
std::string_view UnitSymbol(fdravel::units::Dimension d);
