#include "table_calculations.h"

#include <charconv>
#include <cmath>

#include "fdravel/common/error.h"
#include "fdravel/common/fluid_state_checks.h"
#include "fdravel/common/number_text.h"
#include "fdravel/eos/evaluation_error.h"
#include "fdravel/eos/properties.h"
#include "fdravel/phase/coexistence.h"
#include "fdravel/phase/critical_point.h"
#include "fdravel/phase/density_from_pressure.h"
#include "fdravel/phase/saturation.h"
#include "fdravel/phase/saturation_pressure.h"
#include "fdravel/phase/standing.h"
#include "fdravel/transport/transport_at_state.h"
#include "fdravel/transport/transport_models.h"
#include "fdravel/virial/equation_virial.h"
#include "cli/transport_note.h"

namespace web {

using namespace fdravel;
namespace {

// ljstate's refusal of a list of equations (a usage error there).
std::vector<const eos::Equation*> Equations(std::string_view list) { return eos::SelectEquations(list); }

std::vector<std::string> PropertyColumns() {
    std::vector<std::string> columns = {"T", "rho"};
    for (const eos::PropertyKey& k : eos::kPropertyKeys) columns.emplace_back(k.key);
    columns.insert(columns.end(), {"phase", "stability", "in_range"});
    return columns;
}

// One equation's row of the property set with its standing, as ljstate's
// props --tsv --standing writes it; where the equation cannot classify the
// state, phase and stability are empty and notes says why.
TableRow PropertyRow(const eos::Equation& eq, double T, double rho, std::vector<std::string>& notes) {
    const eos::Properties p = eos::ComputeProperties(eq, T, rho);
    TableRow row{std::string(eq.Name()), {NumberText(T), NumberText(rho)}};
    for (const eos::PropertyKey& k : eos::kPropertyKeys) row.cells.push_back(NumberText(p.*k.member));
    try {
        phase::StandingEvaluator standing(eq);
        const phase::Standing s = standing(T, rho, p.p);
        row.cells.emplace_back(phase::PhaseName(s.phase));
        row.cells.emplace_back(phase::StabilityName(s.stability));
        row.cells.emplace_back(s.inRange ? "yes" : "no");
    } catch (const Error& e) {
        row.cells.insert(row.cells.end(), {"", "", models::InsideRange(eq.info.range, T, rho, p.p) ? "yes" : "no"});
        notes.push_back("No phase for " + std::string(eq.Name()) + ": " + e.Message());
    }
    return row;
}

const std::vector<std::string>& SaturationColumns() {
    static const std::vector<std::string> columns = {"T", "p_sat", "rho_liq", "rho_vap", "dh_vap", "mu_sat"};
    return columns;
}

std::vector<std::string> SaturationCells(const phase::SaturationState& s) {
    return {NumberText(s.T), NumberText(s.p), NumberText(s.rhoLiq), NumberText(s.rhoVap), NumberText(s.dhVap),
            NumberText(s.mu)};
}

// ljstate coexistence's refusal of --points.
int ReadPoints(std::string_view text) {
    constexpr int kMaxPoints = 10000;
    int n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || n < 2 || n > kMaxPoints) {
        throw InputError("points = '" + Quoted(text) + "' is not a whole number from 2 to " + std::to_string(kMaxPoints));
    }
    return n;
}

}  // namespace

std::vector<std::string> SplitList(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ',' || c == ';' || c == ' ' || c == '\t' || c == '\n') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

Table Properties(std::string_view eos, std::string_view Ttext, std::string_view rhoText) {
    const std::vector<const eos::Equation*> equations = Equations(eos);
    const double T = ReadNumber(Ttext, "T*");
    const double rho = ReadNumber(rhoText, "ρ*");
    RequireFluidState(T, Ttext, rho, rhoText);
    Table table{PropertyColumns(), {}, {}, {}};
    for (const eos::Equation* eq : equations) {
        try {
            table.rows.push_back(PropertyRow(*eq, T, rho, table.notes));
        } catch (const Error& e) {
            table.errors.push_back(e.Message());
        }
    }
    return table;
}

Table PropertiesAtPressure(std::string_view eos, std::string_view Ttext, std::string_view pText) {
    const std::vector<const eos::Equation*> equations = Equations(eos);
    const double T = ReadNumber(Ttext, "T*");
    const double p = ReadNumber(pText, "p*");
    RequirePositiveTemperature(T, Ttext);
    RequirePositivePressure(p, pText);
    Table table{PropertyColumns(), {}, {}, {}};
    for (const eos::Equation* eq : equations) {
        try {
            const phase::DensityResult d = phase::DensityFromPressure(*eq, T, p);
            if (d.phase == phase::Phase::Saturated) {
                table.notes.push_back(std::string(eq->Name()) + ": p* is the saturation pressure at T*; the row is "
                                      "the saturated liquid, the vapour's density is " + NumberText(d.rhoVap));
            }
            table.rows.push_back(PropertyRow(*eq, T, d.rho, table.notes));
        } catch (const Error& e) {
            table.errors.push_back(e.Message());
        }
    }
    return table;
}

namespace {

// ljstate saturation: every temperature (or pressure) is read before anything
// is computed; then one row per value and equation, in that order.
Table SaturationRows(std::string_view eos, std::string_view values, bool byPressure) {
    const std::vector<const eos::Equation*> equations = Equations(eos);
    std::vector<double> xs;
    for (const std::string& text : SplitList(values)) {
        const double x = ReadNumber(text, byPressure ? "p*" : "T*");
        if (byPressure) {
            RequirePositivePressure(x, text);
        } else {
            RequirePositiveTemperature(x, text);
        }
        xs.push_back(x);
    }
    if (xs.empty()) {
        throw InputError(byPressure ? "saturation needs at least one pressure p*"
                                    : "saturation needs at least one temperature T*");
    }
    Table table{SaturationColumns(), {}, {}, {}};
    table.columns.emplace_back("stability");
    for (double x : xs) {
        for (const eos::Equation* eq : equations) {
            try {
                const phase::SaturationState s = byPressure ? phase::SaturationAtPressure(*eq, x) : phase::Saturation(*eq, x);
                TableRow row{std::string(eq->Name()), SaturationCells(s)};
                row.cells.emplace_back(phase::StabilityName(phase::SaturationStability(*eq, s.T)));
                table.rows.push_back(std::move(row));
            } catch (const Error& e) {
                table.errors.push_back(e.Message());
            }
        }
    }
    return table;
}

}  // namespace

Table Saturation(std::string_view eos, std::string_view temperatures) {
    return SaturationRows(eos, temperatures, false);
}

Table SaturationAtPressures(std::string_view eos, std::string_view pressures) {
    return SaturationRows(eos, pressures, true);
}

Table Virial(std::string_view eos, std::string_view Ttext) {
    const std::vector<const eos::Equation*> equations = Equations(eos);
    const double T = ReadNumber(Ttext, "T*");
    RequirePositiveTemperature(T, Ttext);
    Table table{{"B3", "B4"}, {}, {}, {}};
    for (const eos::Equation* eq : equations) {
        try {
            const virial::VirialCoefficients b = virial::EquationVirial(*eq, T);
            // A coefficient without a finite value is the equation's failure, as in ljstate.
            for (const auto& [name, value] : {std::pair<std::string_view, double>{"B2", b.B2}, {"B3", b.B3}, {"B4", b.B4}}) {
                if (std::isfinite(value)) continue;
                using Kind = eos::EvaluationError::Kind;
                throw eos::EvaluationError(eq->Name(), name, std::isnan(value) ? Kind::kNotANumber : Kind::kOverflow, T, 0.0);
            }
            table.rows.push_back({std::string(eq->Name()), {NumberText(b.B3), NumberText(b.B4)}});
        } catch (const Error& e) {
            table.errors.push_back(e.Message());
        }
    }
    return table;
}

Table Transport(std::string_view eos, std::string_view Ttext, std::string_view valueText, bool byPressure) {
    const std::vector<const eos::Equation*> equations = Equations(eos);
    const double T = ReadNumber(Ttext, "T*");
    const double value = ReadNumber(valueText, byPressure ? "p*" : "ρ*");
    if (byPressure) {
        RequirePositiveTemperature(T, Ttext);
        RequirePositivePressure(value, valueText);
    } else {
        RequireFluidState(T, Ttext, value, valueText);
    }
    const transport::TransportModel& model = transport::TransportModels().front();
    Table table{{"eta", "lambda", "D"}, {}, {}, {}};
    const auto cell = [](const std::optional<double>& x) { return x ? NumberText(*x) : std::string(); };
    for (const eos::Equation* eq : equations) {
        try {
            const double rho = byPressure ? phase::DensityFromPressure(*eq, T, value).rho : value;
            phase::StandingEvaluator standing(*eq);
            const transport::TransportAtState s = transport::TransportWithStanding(model, standing, T, rho);
            table.rows.push_back({std::string(eq->Name()), {cell(s.values.eta), cell(s.values.lambda), cell(s.values.D)}});
            const std::string note = TransportNote(s, eq->Name());
            if (!note.empty()) table.notes.push_back(std::string(eq->Name()) + " (transport): " + note);
        } catch (const Error& e) {
            table.errors.push_back(e.Message());
        }
    }
    return table;
}

Table Critical(std::string_view eos) {
    Table table{{"Tc", "rhoc", "pc"}, {}, {}, {}};
    for (const eos::Equation* eq : Equations(eos)) {
        try {
            const phase::CriticalPoint c = phase::FindCriticalPoint(*eq);
            table.rows.push_back({std::string(eq->Name()), {NumberText(c.T), NumberText(c.rho), NumberText(c.p)}});
        } catch (const Error& e) {
            table.errors.push_back(e.Message());
        }
    }
    return table;
}

Table Coexistence(std::string_view eos, std::string_view pointsText) {
    const std::vector<const eos::Equation*> equations = Equations(eos);
    const int points = ReadPoints(pointsText);
    Table table{SaturationColumns(), {}, {}, {}};
    table.columns.insert(table.columns.end(), {"rho_spin_liq", "rho_spin_vap", "stability"});
    for (const eos::Equation* eq : equations) {
        try {
            for (const phase::CoexistenceRow& r : phase::CoexistenceCurve(*eq, points)) {
                TableRow row{std::string(eq->Name()), SaturationCells(r.sat)};
                row.cells.push_back(NumberText(r.rhoSpinLiq));
                row.cells.push_back(NumberText(r.rhoSpinVap));
                row.cells.emplace_back(phase::StabilityName(phase::SaturationStability(*eq, r.sat.T)));
                table.rows.push_back(std::move(row));
            }
        } catch (const Error& e) {
            table.errors.push_back(e.Message());
        }
    }
    return table;
}

}  // namespace web
