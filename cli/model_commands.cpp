#include "cli/model_commands.h"

#include <array>

namespace {

const std::array kCommands = {
    ModelCommand{"eos", RunEosCommand,
                 "  eos                     the equations of state: short name, citation, DOI,\n"
                 "                          the range their authors state, the potential:\n"
                 "                          lj-full (the full Lennard-Jones potential) or lj-ts\n"
                 "                          (truncated at 2.5 sigma and shifted to zero there)\n"},
    ModelCommand{"props", RunPropsCommand,
                 "  props [--eos LIST] [UNITS] T RHO\n"
                 "                          every property at T* and rho*, one column per\n"
                 "                          equation, and the state's phase, stability and\n"
                 "                          whether it is in the equation's stated range. LIST:\n"
                 "                          names, lj-full, lj-ts or all, separated by commas;\n"
                 "                          without --eos lj-full, the equations of the full\n"
                 "                          potential. A list that mixes potentials gets a\n"
                 "                          column 'potential'\n"
                 "  props [--eos LIST] [UNITS] --tsv [--standing] T RHO | --tsv [--standing] -\n"
                 "                          the same as tab-separated rows, one per point and\n"
                 "                          equation; '-' reads \"T RHO\" lines from standard input;\n"
                 "                          --standing adds the columns phase, stability and\n"
                 "                          in_range after B2\n"},
    ModelCommand{"transport", RunTransportCommand,
                 "  transport [--eos LIST] [--model M] [UNITS] T RHO [T RHO...]\n"
                 "                          the shear viscosity eta*, thermal conductivity lambda*\n"
                 "                          and self-diffusion coefficient D* at each state, one\n"
                 "                          row per state and equation, with its phase, stability,\n"
                 "                          whether it is in range and notes. M: entropy-scaling\n"
                 "                          (default; either potential, on the named equation's\n"
                 "                          residual entropy), galliero2005 (eta of the full\n"
                 "                          potential) or lautenschlaeger2019 (eta and lambda of\n"
                 "                          lj-ts). LIST: equation names, lj-full (thol, the\n"
                 "                          default) or lj-ts (ljts). An unstable state has no\n"
                 "                          values; at rho* = 0 D is empty (rho*D* is finite)\n"
                 "  transport [--eos LIST] [--model M] [UNITS] --tsv [--standing] T RHO... | -\n"
                 "                          the same as tab-separated rows under 'eos T rho eta\n"
                 "                          lambda D'; '-' reads \"T RHO\" lines from standard\n"
                 "                          input; --standing adds phase, stability, in_range and\n"
                 "                          note\n"},
    ModelCommand{"critical", RunCriticalCommand,
                 "  critical [--eos LIST] [UNITS] [--tsv] [--exact]\n"
                 "                          the vapour-liquid critical point T_c*, rho_c*, p_c*\n"
                 "                          (critical, saturation, coexistence and density\n"
                 "                          answer from each equation's superancillary table;\n"
                 "                          --exact: by the full iterative solver instead)\n"},
    ModelCommand{"saturation", RunSaturationCommand,
                 "  saturation [--eos LIST] [UNITS] [--tsv] [--exact] T... | --pressure P...\n"
                 "                          the saturation state at each T* below T_c*: p_sat*,\n"
                 "                          rho_liq*, rho_vap*, dh_vap*, mu_sat*; below the triple\n"
                 "                          point T* = 0.694 the equilibrium is metastable (TSV:\n"
                 "                          last column stability). --pressure: at each vapour\n"
                 "                          pressure p* below p_c* instead, the same columns with\n"
                 "                          T* the saturation temperature (in SI units P in MPa)\n"},
    ModelCommand{"coexistence", RunCoexistenceCommand,
                 "  coexistence [--eos LIST] [UNITS] [--tsv] [--exact] [--points N]\n"
                 "                          the coexistence curve from T* = 0.7 to the critical\n"
                 "                          point in N rows (100, at most 10000), with the\n"
                 "                          spinodal densities\n"},
    ModelCommand{"melting", RunMeltingCommand,
                 "  melting [UNITS] [--tsv] T...\n"
                 "                          the solid-fluid boundary of the full potential at\n"
                 "                          each T* >= 0.694, the triple point: p_melt*, the\n"
                 "                          fluid's density at freezing rho_fluid* and the\n"
                 "                          solid's at melting rho_solid*, from Eqs. 20 and 21\n"
                 "                          of Mastny and de Pablo, J. Chem. Phys. 127, 104504\n"
                 "                          (2007), triple point T_t = 0.694 from the same paper;\n"
                 "                          p_melt* is the pressure of thol (the reference\n"
                 "                          equation) at rho_fluid*. Below T_t the solid meets\n"
                 "                          the vapour (sublimation), which is not modelled\n"},
    ModelCommand{"substances", RunSubstancesCommand,
                 "  substances [--tsv]      the real fluids that --substance knows: for each\n"
                 "                          potential the cited Lennard-Jones parameters\n"
                 "                          epsilon/k, sigma and the molar mass\n"},
    ModelCommand{"density", RunDensityCommand,
                 "  density [--eos LIST] [--tsv] [--exact] T P | --tsv -\n"
                 "                          the density of the stable phase at T* and p*, and\n"
                 "                          the phase; '-' reads \"T P\" lines from standard input\n"},
    ModelCommand{"virial", RunVirialCommand,
                 "  virial [--eos LIST] [--tsv] T...\n"
                 "                          each equation's own virial coefficients B2*, B3*,\n"
                 "                          B4* at each T* (from alpha_r at zero density), and\n"
                 "                          a row exact-lj-full or exact-lj-ts for each potential\n"
                 "                          of the list: its exact B2* and B3* (0.3 <= T* <= 1000;\n"
                 "                          B4 empty)\n"
                 "  virial --landmarks [--eos LIST] [--tsv]\n"
                 "                          the temperatures where B2 = 0 (Boyle), B2 = T dB2/dT\n"
                 "                          (Joule-Thomson inversion at zero pressure) and\n"
                 "                          dB2/dT = 0 (Amagat), by each equation and exactly;\n"
                 "                          empty where there is none in 0.3 <= T* <= 1000\n"},
    ModelCommand{"curves", RunCurvesCommand,
                 "  curves [--eos LIST] [--tsv]\n"
                 "                          Brown's characteristic curves of each equation:\n"
                 "                          zeno (Z = 1), boyle ((dZ/drho)_T = 0), jt-inversion\n"
                 "                          ((dZ/dT)_p = 0) and amagat ((dZ/dT)_rho = 0), from\n"
                 "                          the equation's own zero-density landmark to the\n"
                 "                          saturation curve, the freezing line or the bounds of\n"
                 "                          the search; a note on standard error says where each\n"
                 "                          ends, turns back or leaves the stated range\n"},
    ModelCommand{"validate", RunValidateCommand,
                 "  validate [--eos LIST] [--tsv] [--points] [--data FILE]\n"
                 "                          deviations of each equation from the shipped\n"
                 "                          simulation data: p* and u* on the Monte Carlo\n"
                 "                          isotherms (absolute), p_sat, rho_liq, rho_vap and\n"
                 "                          the critical point (per cent); n values, how many\n"
                 "                          the equation failed at, mean and largest |deviation|.\n"
                 "                          --points lists every value (with --tsv: columns eos,\n"
                 "                          dataset, quantity, line, T, rho, simulation, equation,\n"
                 "                          deviation, unit, uncertainty, deviation_in_uncertainty,\n"
                 "                          message); --data FILE scores a CSV of your own with\n"
                 "                          columns T, rho and any of p, u (p_unc, u_unc optional)\n"
                 "                          and a line '# potential: lj-full' or 'lj-ts' (none:\n"
                 "                          lj-full). Each equation meets only the data of its\n"
                 "                          own potential; without --eos every equation\n"
                 "  validate --transport [--eos LIST] [--model M] [--tsv] [--data FILE]\n"
                 "                          deviations of each transport model from the shipped\n"
                 "                          molecular dynamics (data/transport/), per model,\n"
                 "                          equation, data set, property (eta, lambda, D) and\n"
                 "                          phase (all, vapour, liquid, supercritical): n values\n"
                 "                          of stable states in the equation's stated range, how\n"
                 "                          many others were excluded, how many the model failed\n"
                 "                          at, AAD = mean |model/MD - 1| and the largest (per\n"
                 "                          cent), mean |z| = |model - MD|/sigma where the data\n"
                 "                          give sigma. LIST as for transport (default thol,ljts),\n"
                 "                          M one model (default every one). --tsv columns model,\n"
                 "                          eos, dataset, quantity, phase, n, excluded, failed,\n"
                 "                          mean_abs, max_abs, unit, mean_abs_z; --data FILE\n"
                 "                          scores a CSV of your own with columns T, rho and any\n"
                 "                          of eta, lambda, D (eta_std, lambda_std, D_std\n"
                 "                          optional)\n"},
    ModelCommand{"lrc", RunLrcCommand,
                 "  lrc --rc RC [--tsv] RHO...\n"
                 "                          the long-range corrections per particle of a run\n"
                 "                          truncated (not shifted) at r_c = RC sigma, with\n"
                 "                          g(r) = 1 beyond r_c (Allen and Tildesley, Computer\n"
                 "                          Simulation of Liquids, 2017):\n"
                 "                            u_lrc  = (8/3) pi rho [(1/3) rc^-9 - rc^-3]\n"
                 "                            p_lrc  = (16/3) pi rho^2 [(2/3) rc^-9 - rc^-3]\n"
                 "                            mu_lrc = 2 u_lrc\n"
                 "                          added to a truncated run's u, p and mu they compare\n"
                 "                          it with the full-potential equations. Not enough near\n"
                 "                          the critical point; a run truncated and shifted at\n"
                 "                          2.5 sigma is another fluid: use --eos lj-ts instead.\n"
                 "                          --tsv columns: rc, rho, u_lrc, p_lrc, mu_lrc\n"},
};

}  // namespace

const ModelCommand* FindModelCommand(std::string_view name) {
    for (const ModelCommand& c : kCommands) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

std::string ModelCommandsHelp() {
    std::string help;
    for (const ModelCommand& c : kCommands) help += c.help;
    return help;
}
