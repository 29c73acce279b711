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
#include "fdravel/phase/saturation.h"
#include "fdravel/phase/solver.h"
#include "fdravel/phase/standing.h"

struct PhaseCommand {
    CommandLine line;
    std::vector<const fdravel::eos::Equation*> equations;  // --eos LIST, default the full potential's
    bool tsv = false;
    // --exact: the iterative solver alone, not the superancillary tables.
    fdravel::phase::Solver solver = fdravel::phase::Solver::Tables;
};

// Parses --eos LIST, --tsv, --exact, the valued options and the further flags
// given. On a usage error writes it to err and returns nothing (exit status 2).
std::optional<PhaseCommand> ParsePhaseCommand(std::string_view name, const std::vector<std::string>& args,
                                              const std::set<std::string>& valued, std::FILE* err,
                                              const std::set<std::string>& flags = {});

void WriteText(std::FILE* f, std::string_view s);

// The saturation columns of the TSV header, after "eos":
// "T\tp_sat\trho_liq\trho_vap\tdh_vap\tmu_sat".
inline constexpr std::string_view kSaturationColumns = "T\tp_sat\trho_liq\trho_vap\tdh_vap\tmu_sat";
// The last column of saturation and coexistence rows (EquationRows::AddEquilibrium).
inline constexpr std::string_view kStabilityColumn = "stability";
// Their labels in readable tables.
std::vector<std::string> SaturationLabels();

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
    void Fail(const fdravel::Error& e) { report_ += e.Message() + '\n'; }
    // A note for standard error ("ljstate: " and a line end are added); it
    // does not change the exit status.
    void Note(std::string_view text);

    // Writes the rows to out, then the failures to err; the exit status.
    int Finish(bool tsv, std::FILE* out, std::FILE* err) const;

private:
    bool withPotential_;
    std::string tsv_, report_, notes_;
    std::vector<std::vector<std::string>> table_;
    long long metastable_ = 0;  // rows below the triple point
};
