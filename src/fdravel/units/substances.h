// Real fluids as Lennard-Jones fluids: cited parameter sets (epsilon/k, sigma)
// with the molar mass, for each potential the equations describe.
//
// A Lennard-Jones fluid with one parameter set is a model of a real fluid, not
// the fluid: the pair potential has a fixed shape, forces among three atoms
// are left out and neon's quantum effects are not small. Each set fits the
// fluid where it was fitted (vapour-liquid equilibrium for the sets below);
// elsewhere (dense liquid, high temperature) expect larger deviations.
//
// Full potential (lj-full): J. Vrabec, J. Stoll and H. Hasse, "A set of
// molecular models for symmetric quadrupolar fluids", J. Phys. Chem. B 105,
// 12126 (2001), doi:10.1021/jp012542o, the one-centre models of that paper,
// fitted to the experimental vapour-liquid equilibrium through a description
// of the Lennard-Jones fluid's coexistence (the fitting itself could not be
// checked here). The values as the MolMod/ms2 model files carry them
// (github.com/Kandarp143/molecularDB, gen/pm/ms220170724121313: 1-Ar_I,
// 16-Kr_I, 19-Xe_I, 10-CH4_I, 17-Ne, each file also giving the molar mass);
// thermopack (src/multiparameter_lj.f90, its parameters for Thol et al.'s
// equation) carries the same for Ne, Ar and Kr, and for Xe 226.14 K, 3.949 A.
// The paper itself was not available here.
//
// Truncated and shifted at 2.5 sigma (lj-ts): the noble gases as thermopack
// (src/multiparameter_lj.f90, LJTSarray) carries them beside its citation of
// G. Rutkai, M. Thol, R. Span and J. Vrabec, "How well does the Lennard-Jones
// potential represent the thermodynamic properties of noble gases?", Mol.
// Phys. 115, 1104 (2017), doi:10.1080/00268976.2016.1246760, which applies
// both potentials to neon, argon, krypton and xenon; MolMod's argon model
// Ar_II has the same values. The paper itself was not available here; no
// truncated-and-shifted set for methane was found.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fdravel/common/error.h"
#include "fdravel/eos/models/model_info.h"

namespace fdravel::units {

struct LennardJonesParameters {
    double epsilonOverK;  // epsilon/k in K
    double sigma;         // sigma in angstrom (1e-10 m)
    double molarMass;     // M in g/mol
};

// One cited parameter set of a substance for one potential.
struct SubstanceParameters {
    std::string_view substance;  // short name, used everywhere: "argon"
    std::string_view formula;    // "Ar"
    models::Potential potential;
    LennardJonesParameters parameters;
    std::string_view source;  // authors, journal, volume, page, year
    std::string_view doi;
};

// Vrabec, Stoll and Hasse (2001), the one-centre Lennard-Jones models.
inline constexpr SubstanceParameters kVrabecStollHasse2001[] = {
    {"argon", "Ar", models::Potential::kFull, {116.79, 3.3952, 39.948},
     "J. Vrabec, J. Stoll, H. Hasse, J. Phys. Chem. B 105, 12126 (2001)", "10.1021/jp012542o"},
    {"krypton", "Kr", models::Potential::kFull, {162.58, 3.6274, 83.798},
     "J. Vrabec, J. Stoll, H. Hasse, J. Phys. Chem. B 105, 12126 (2001)", "10.1021/jp012542o"},
    {"xenon", "Xe", models::Potential::kFull, {227.55, 3.9011, 131.293},
     "J. Vrabec, J. Stoll, H. Hasse, J. Phys. Chem. B 105, 12126 (2001)", "10.1021/jp012542o"},
    {"methane", "CH4", models::Potential::kFull, {148.55, 3.7281, 16.043},
     "J. Vrabec, J. Stoll, H. Hasse, J. Phys. Chem. B 105, 12126 (2001)", "10.1021/jp012542o"},
    {"neon", "Ne", models::Potential::kFull, {33.921, 2.8010, 20.180},
     "J. Vrabec, J. Stoll, H. Hasse, J. Phys. Chem. B 105, 12126 (2001)", "10.1021/jp012542o"},
};

// The truncated and shifted noble gases as thermopack carries them (Rutkai
// et al. 2017).
inline constexpr SubstanceParameters kRutkaiEtAl2017TruncatedShifted[] = {
    {"argon", "Ar", models::Potential::kTruncatedShifted2_5, {137.90, 3.3916, 39.948},
     "G. Rutkai, M. Thol, R. Span, J. Vrabec, Mol. Phys. 115, 1104 (2017)", "10.1080/00268976.2016.1246760"},
    {"krypton", "Kr", models::Potential::kTruncatedShifted2_5, {191.52, 3.6233, 83.798},
     "G. Rutkai, M. Thol, R. Span, J. Vrabec, Mol. Phys. 115, 1104 (2017)", "10.1080/00268976.2016.1246760"},
    {"xenon", "Xe", models::Potential::kTruncatedShifted2_5, {274.86, 3.946, 131.293},
     "G. Rutkai, M. Thol, R. Span, J. Vrabec, Mol. Phys. 115, 1104 (2017)", "10.1080/00268976.2016.1246760"},
    {"neon", "Ne", models::Potential::kTruncatedShifted2_5, {39.83, 2.800, 20.180},
     "G. Rutkai, M. Thol, R. Span, J. Vrabec, Mol. Phys. 115, 1104 (2017)", "10.1080/00268976.2016.1246760"},
};

// Every parameter set: the full potential's, then the truncated fluid's.
std::span<const SubstanceParameters> SubstanceParameterSets();

// The substances' short names in the order of the full potential's table.
std::vector<std::string_view> SubstanceNames();

// The set of that substance for that potential, or nullptr where there is
// none. An unknown substance throws UnknownSubstance.
const SubstanceParameters* FindSubstanceParameters(std::string_view substance, models::Potential potential);

// A name that is not a substance of the tables. Message: "unknown substance
// 'x'; valid: argon, krypton, xenon, methane, neon", the name shown escaped.
class UnknownSubstance : public Error {
public:
    explicit UnknownSubstance(std::string_view name);
};

}  // namespace fdravel::units
