// What ljstate's phase-equilibrium commands (critical, saturation,
// coexistence, density) share: their options and the columns of a
// saturation state.
#pragma once

#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "cli/unit_options.h"
#include "fdravel/phase/saturation.h"
#include "fdravel/phase/solver.h"
#include "fdravel/phase/standing.h"

struct PhaseCommand {
    CommandLine line;
    std::vector<const fdravel::eos::Equation*> equations;  // --eos LIST, default the full potential's
    bool tsv = false;
    // --exact: the iterative solver alone, not the superancillary tables.
    fdravel::phase::Solver solver = fdravel::phase::Solver::Tables;
    // Reduced, or SI with --substance or --epsilon-k, --sigma, --molar-mass
    // (withUnits only); every equation of the list has parameters.
    Units units;
};

// Parses --eos LIST, --tsv, --exact, the unit options (withUnits), the valued
// options and the further flags given. On a usage error writes it to err and
// returns nothing (exit status 2).
std::optional<PhaseCommand> ParsePhaseCommand(std::string_view name, const std::vector<std::string>& args,
                                              const std::set<std::string>& valued, std::FILE* err,
                                              const std::set<std::string>& flags = {}, bool withUnits = false);

void WriteText(std::FILE* f, std::string_view s);

// A column of a table: its TSV name, its label in a readable table of
// reduced units, and its dimension (the unit in SI).
struct ColumnSpec {
    std::string_view name;
    std::string_view reducedLabel;
    fdravel::units::Dimension dimension;
};

// The saturation columns, after "eos": T, p_sat, rho_liq, rho_vap, dh_vap,
// mu_sat.
extern const std::vector<ColumnSpec> kSaturationColumns;
// The last column of saturation and coexistence rows (EquationRows::AddEquilibrium).
inline constexpr std::string_view kStabilityColumn = "stability";

// The TSV header "eos\t..." (with the line end) and the readable labels of
// the columns in the units chosen.
std::string TsvHeader(const std::vector<ColumnSpec>& columns, const Units& units, std::string_view last = {});
std::vector<std::string> Labels(const std::vector<ColumnSpec>& columns, const Units& units);
// Reduced numbers of an equation's row in the output units, column by column.
std::vector<double> InUnits(const std::vector<ColumnSpec>& columns, const std::vector<double>& reduced,
                            const Units& units, fdravel::models::Potential potential);

// The six numbers of a state in the order of the columns.
std::vector<double> SaturationNumbers(const fdravel::phase::SaturationState& s);

// Appends numbers as tab-separated fields, each preceded by a tab.
void AppendFields(std::string& out, const std::vector<double>& numbers);
// The numbers as the cells of a readable table.
std::vector<std::string> NumberCells(const std::vector<double>& numbers);

// The output of a command: one row of numbers per equation and state, as
// tab-separated rows or a readable table, and the failures' messages.
class EquationRows {
public:
    // tsvHeader starts with "eos\t" and ends with a line end; labels are the
    // readable table's heads after "eos". Where the equations mix potentials,
    // a column "potential" follows "eos".
    EquationRows(std::string tsvHeader, std::vector<std::string> labels,
                 const std::vector<const fdravel::eos::Equation*>& equations);

    void Add(const fdravel::eos::Equation& eq, const std::vector<double>& numbers);
    // A vapour-liquid equilibrium at T*: the numbers, then (TSV only) the
    // column stability: "metastable" below the triple point, where the solid
    // is the stable phase (phase::SaturationStability), else "stable". The
    // readable form notes such rows on err instead.
    void AddEquilibrium(const fdravel::eos::Equation& eq, double T, const std::vector<double>& numbers);
    // A row of something other than an equation of the list (an exact
    // result): its own name, its potential's key where the column is shown.
    void AddNamed(std::string_view name, std::string_view potentialKey, const std::vector<double>& numbers);
    // A row whose first column after eos (and potential) is a text.
    void AddLabelled(const fdravel::eos::Equation& eq, std::string_view label, const std::vector<double>& numbers);
    // A note for standard error ("ljstate: " and a line end are added); it
    // does not change the exit status.
    void Note(std::string_view text);
    // context follows the message (Units::TemperatureContext).
    void Fail(const fdravel::Error& e, std::string_view context = {}) {
        report_ += e.Message();
        report_ += context;
        report_ += '\n';
    }
    // The units of the rows: in SI units a readable table is followed by
    // Units::Note, and the triple point is named in units of epsilon/k.
    void UseUnits(const Units& units, const std::vector<const fdravel::eos::Equation*>& equations) {
        unitsNote_ = units.Note(equations);
        si_ = units.si();
    }

    // Writes the rows to out, then the failures to err; the exit status.
    int Finish(bool tsv, std::FILE* out, std::FILE* err) const;

private:
    bool withPotential_;
    std::string tsv_, report_, notes_, unitsNote_;
    std::vector<std::vector<std::string>> table_;
    long long metastable_ = 0;  // rows below the triple point
    bool si_ = false;
};
