// ljstate curves: Brown's characteristic curves of each equation, point by
// point, with a note on each curve's ends, folds and pressure maxima.

#include <cstdio>
#include <string>

#include "cli/command_line.h"
#include "cli/model_commands.h"
#include "cli/phase_command_common.h"
#include "fdravel/virial/characteristic_curves.h"
#include "fdravel/virial/exact_virial.h"

namespace {

namespace virial = fdravel::virial;

// Six significant digits: notes describe, the table carries the numbers.
std::string Short(double x) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", x);
    return text;
}

std::string_view LandmarkName(virial::CurveKind kind) {
    switch (kind) {
        case virial::CurveKind::kZeno:
        case virial::CurveKind::kBoyle: return "Boyle temperature";
        case virial::CurveKind::kJouleThomson: return "Joule-Thomson inversion temperature";
        case virial::CurveKind::kAmagat: return "Amagat temperature";
    }
    return "";
}

std::string EndText(const virial::CharacteristicCurve& c) {
    switch (c.end) {
        case virial::CurveEnd::kSaturation:
            return c.liquidSide ? "the saturated liquid" : "the saturated vapour";
        case virial::CurveEnd::kFreezing: return "the freezing line";
        case virial::CurveEnd::kSearchLimit:
            return "the bounds of the search (" + Short(virial::kExactLowestTemperature) + " <= T* <= " +
                   Short(virial::kExactHighestTemperature) + ", ρ* <= " + Short(virial::kCurveDensityLimit) + ")";
        case virial::CurveEnd::kNotFinite: return "where the equation has no finite value";
        case virial::CurveEnd::kLost: return "where the condition has no solution next to it";
    }
    return "";
}

// One line on the curve: where it starts and ends, where it turns back, its
// pressure maxima when not one, where else the condition holds, and its
// points outside the stated range.
std::string CurveNote(const fdravel::eos::Equation& eq, const virial::CharacteristicCurve& c) {
    const std::string name = std::string(eq.Name()) + " " + std::string(virial::CurveName(c.kind));
    std::string pieces;
    if (!c.otherPieces.empty()) {
        const virial::CurvePiecePoint& first = c.otherPieces.front();
        pieces = "; the condition also holds off the curve, at " + std::to_string(c.otherPieces.size()) +
                 " points of the scan, the first at T* = " + Short(first.T) + ", ρ* = " + Short(first.rho);
    }
    if (c.points.empty()) {
        return name + ": no " + std::string(LandmarkName(c.kind)) + " in " + Short(virial::kExactLowestTemperature) +
               " <= T* <= " + Short(virial::kExactHighestTemperature) + ", no curve" + pieces;
    }
    const virial::CurvePoint& last = c.points.back();
    std::string note = name + ": from T* = " + Short(c.points.front().T) + " at zero density to " + EndText(c) +
                       " at T* = " + Short(last.T) + ", ρ* = " + Short(last.rho) + ", p* = " + Short(last.p);
    for (const virial::CurveFold& f : c.folds) {
        note += std::string("; turns back in ") + (f.inDensity ? "ρ*" : "T*") + " at T* = " + Short(f.T) +
                ", ρ* = " + Short(f.rho);
    }
    if (c.pressureMaxima != 1) note += "; " + std::to_string(c.pressureMaxima) + " maxima of p* along it";
    note += pieces;
    long long outside = 0;
    for (const virial::CurvePoint& p : c.points) outside += p.inRange ? 0 : 1;
    if (outside > 0) {
        note += "; " + std::to_string(outside) + " of " + std::to_string(c.points.size()) +
                " points outside the stated range (" + std::string(eq.info.range.text) + ")";
    }
    return note;
}

}  // namespace

int RunCurvesCommand(const std::vector<std::string>& args, std::FILE*, std::FILE* out, std::FILE* err) {
    CommandLine line;
    std::vector<const fdravel::eos::Equation*> equations;
    try {
        line = ParseCommandLine("curves", args, {"--tsv"}, {"--eos"});
        equations = EquationList(line.values.count("--eos") ? line.values["--eos"] : fdravel::eos::kDefaultEquationList);
        if (!line.operands.empty()) throw UsageError{"curves takes no operands"};
    } catch (const UsageError& e) {
        WriteText(err, "ljstate: " + e.message + "\nTry 'ljstate --help'.\n");
        return 2;
    }
    EquationRows rows("eos\tcurve\tT\trho\tp\n", {"curve", "T*", "ρ*", "p*"}, equations);
    for (const fdravel::eos::Equation* eq : equations) {
        try {
            for (const virial::CharacteristicCurve& c : virial::CharacteristicCurves(*eq)) {
                for (const virial::CurvePoint& p : c.points) rows.AddLabelled(*eq, virial::CurveName(c.kind), {p.T, p.rho, p.p});
                rows.Note(CurveNote(*eq, c));
            }
        } catch (const fdravel::Error& e) {
            rows.Fail(e);
        }
    }
    return rows.Finish(line.flags.count("--tsv") > 0, out, err);
}
