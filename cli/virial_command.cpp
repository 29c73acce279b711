// ljstate virial T...: each equation's own B2, B3, B4 at each T*, with the
// exact B2 and B3 of each potential in the list; ljstate virial --landmarks:
// the zero-density landmarks of each equation and of each potential.

#include <cmath>
#include <string>

#include "cli/command_line.h"
#include "cli/model_commands.h"
#include "cli/phase_command_common.h"
#include "fdravel/eos/evaluation_error.h"
#include "fdravel/virial/equation_virial.h"
#include "fdravel/virial/exact_virial.h"

namespace {

namespace virial = fdravel::virial;

// The potentials of the equations, in the order they first appear.
std::vector<fdravel::models::Potential> PotentialsOf(const std::vector<const fdravel::eos::Equation*>& equations) {
    std::vector<fdravel::models::Potential> potentials;
    for (const fdravel::eos::Equation* eq : equations) {
        bool seen = false;
        for (fdravel::models::Potential p : potentials) seen = seen || p == eq->info.potential;
        if (!seen) potentials.push_back(eq->info.potential);
    }
    return potentials;
}

virial::Potential ExactPotential(fdravel::models::Potential p) {
    return p == fdravel::models::Potential::kFull ? virial::Potential::kFull : virial::Potential::kTruncatedShifted;
}

// "exact-lj-full", "exact-lj-ts".
std::string ExactName(fdravel::models::Potential p) { return "exact-" + std::string(fdravel::models::InfoOf(p).key); }

double OrEmpty(const std::optional<double>& x) { return x ? *x : NAN; }

// An equation's coefficient that is not finite: the equation's failure.
void RequireFinite(const fdravel::eos::Equation& eq, std::string_view name, double value, double T) {
    if (std::isfinite(value)) return;
    using Kind = fdravel::eos::EvaluationError::Kind;
    throw fdravel::eos::EvaluationError(eq.Name(), name, std::isnan(value) ? Kind::kNotANumber : Kind::kOverflow, T,
                                        0.0);
}

int Coefficients(const std::vector<const fdravel::eos::Equation*>& equations, const std::vector<double>& temperatures,
                 bool tsv, std::FILE* out, std::FILE* err) {
    EquationRows rows("eos\tT\tB2\tB3\tB4\n", {"T*", "B2*", "B3*", "B4*"}, equations);
    for (double T : temperatures) {
        for (const fdravel::eos::Equation* eq : equations) {
            try {
                const virial::VirialCoefficients b = virial::EquationVirial(*eq, T);
                RequireFinite(*eq, "B2", b.B2, T);
                RequireFinite(*eq, "B3", b.B3, T);
                RequireFinite(*eq, "B4", b.B4, T);
                rows.Add(*eq, {T, b.B2, b.B3, b.B4});
            } catch (const fdravel::Error& e) {
                rows.Fail(e);
            }
        }
        for (fdravel::models::Potential p : PotentialsOf(equations)) {
            try {
                const virial::Potential exact = ExactPotential(p);
                rows.AddNamed(ExactName(p), fdravel::models::InfoOf(p).key,
                              {T, virial::ExactB2(exact, T).B2, virial::ExactB3(exact, T), NAN});
            } catch (const fdravel::Error& e) {
                rows.Fail(e);
            }
        }
    }
    return rows.Finish(tsv, out, err);
}

int Landmarks(const std::vector<const fdravel::eos::Equation*>& equations, bool tsv, std::FILE* out,
              std::FILE* err) {
    EquationRows rows("eos\tT_Boyle\tT_JT0\tT_Amagat0\n", {"T_Boyle*", "T_JT0*", "T_Amagat0*"}, equations);
    std::string outside;
    for (const fdravel::eos::Equation* eq : equations) {
        const virial::VirialLandmarks l = virial::EquationLandmarks(*eq);
        rows.Add(*eq, {OrEmpty(l.boyle), OrEmpty(l.jouleThomson), OrEmpty(l.amagat)});
        const auto& range = eq->info.range;
        std::string names;
        for (const auto& [name, T] : {std::pair{"T_Boyle", l.boyle}, std::pair{"T_JT0", l.jouleThomson},
                                      std::pair{"T_Amagat0", l.amagat}}) {
            if (T && (*T < range.Tmin || *T > range.Tmax)) names += (names.empty() ? "" : ", ") + std::string(name);
        }
        if (!names.empty()) {
            outside += (outside.empty() ? "" : "; ") + std::string(eq->Name()) + " " + names + " (" +
                       std::string(range.text) + ")";
        }
    }
    for (fdravel::models::Potential p : PotentialsOf(equations)) {
        const virial::VirialLandmarks l = virial::ExactLandmarks(ExactPotential(p));
        rows.AddNamed(ExactName(p), fdravel::models::InfoOf(p).key,
                      {OrEmpty(l.boyle), OrEmpty(l.jouleThomson), OrEmpty(l.amagat)});
    }
    if (!outside.empty()) rows.Note("outside the equation's stated range: " + outside);
    return rows.Finish(tsv, out, err);
}

}  // namespace

int RunVirialCommand(const std::vector<std::string>& args, std::FILE*, std::FILE* out, std::FILE* err) {
    CommandLine line;
    std::vector<const fdravel::eos::Equation*> equations;
    bool landmarks = false;
    try {
        line = ParseCommandLine("virial", args, {"--tsv", "--landmarks"}, {"--eos"});
        equations = EquationList(line.values.count("--eos") ? line.values["--eos"] : fdravel::eos::kDefaultEquationList);
        landmarks = line.flags.count("--landmarks") > 0;
        if (landmarks && !line.operands.empty()) throw UsageError{"virial --landmarks takes no temperatures"};
        if (!landmarks && line.operands.empty()) throw UsageError{"virial needs at least one temperature T"};
    } catch (const UsageError& e) {
        WriteText(err, "ljstate: " + e.message + "\nTry 'ljstate --help'.\n");
        return 2;
    }
    const bool tsv = line.flags.count("--tsv") > 0;
    if (landmarks) return Landmarks(equations, tsv, out, err);

    // Every temperature is read before anything is computed: a bad one
    // changes nothing else.
    std::vector<double> temperatures;
    try {
        for (const std::string& text : line.operands) {
            const double T = fdravel::ReadNumber(text, "T*");
            fdravel::RequirePositiveTemperature(T, text);
            temperatures.push_back(T);
        }
    } catch (const fdravel::Error& e) {
        WriteText(err, "ljstate: " + e.Message() + "\n");
        return 1;
    }
    return Coefficients(equations, temperatures, tsv, out, err);
}
