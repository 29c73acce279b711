#include "cli/phase_command_common.h"

#include "fdravel/phase/solid_fluid.h"
#include "cli/text_table.h"

std::optional<PhaseCommand> ParsePhaseCommand(std::string_view name, const std::vector<std::string>& args,
                                              const std::set<std::string>& valued, std::FILE* err,
                                              const std::set<std::string>& flags, bool withUnits) {
    try {
        PhaseCommand c;
        std::set<std::string> options = valued;
        options.insert("--eos");
        if (withUnits) options.insert(kUnitOptions.begin(), kUnitOptions.end());
        std::set<std::string> allFlags = flags;
        allFlags.insert({"--tsv", "--exact"});
        c.line = ParseCommandLine(name, args, allFlags, options);
        c.equations = EquationList(c.line.values.count("--eos") ? c.line.values["--eos"] : fdravel::eos::kDefaultEquationList);
        c.tsv = c.line.flags.count("--tsv") > 0;
        c.solver = c.line.flags.count("--exact") > 0 ? fdravel::phase::Solver::Exact : fdravel::phase::Solver::Tables;
        c.units = Units::FromOptions(c.line);
        c.units.RequireParametersFor(c.equations);
        return c;
    } catch (const UsageError& e) {
        WriteText(err, "ljstate: " + e.message + "\nTry 'ljstate --help'.\n");
        return std::nullopt;
    }
}

void WriteText(std::FILE* f, std::string_view s) { std::fwrite(s.data(), 1, s.size(), f); }

using fdravel::units::Dimension;

const std::vector<ColumnSpec> kSaturationColumns = {
    {"T", "T*", Dimension::kTemperature},          {"p_sat", "p_sat*", Dimension::kPressure},
    {"rho_liq", "ρ_liq*", Dimension::kMolarDensity}, {"rho_vap", "ρ_vap*", Dimension::kMolarDensity},
    {"dh_vap", "Δh_vap*", Dimension::kMolarEnergy},  {"mu_sat", "μ_sat*", Dimension::kMolarEnergy},
};

std::string TsvHeader(const std::vector<ColumnSpec>& columns, const Units& units, std::string_view last) {
    std::string header = "eos";
    for (const ColumnSpec& c : columns) header += '\t' + units.Column(c.name, c.dimension);
    if (!last.empty()) {
        header += '\t';
        header += last;
    }
    header += '\n';
    return header;
}

std::vector<std::string> Labels(const std::vector<ColumnSpec>& columns, const Units& units) {
    std::vector<std::string> labels;
    for (const ColumnSpec& c : columns) {
        // The readable name of an SI column: the reduced label without its star.
        std::string name(c.reducedLabel);
        if (!name.empty() && name.back() == '*') name.pop_back();
        labels.push_back(units.Label(c.reducedLabel, name, c.dimension));
    }
    return labels;
}

std::vector<double> InUnits(const std::vector<ColumnSpec>& columns, const std::vector<double>& reduced,
                            const Units& units, fdravel::models::Potential potential) {
    std::vector<double> out(reduced.size());
    for (std::size_t i = 0; i < reduced.size(); ++i) out[i] = units.Out(columns[i].dimension, reduced[i], potential);
    return out;
}

std::vector<double> SaturationNumbers(const fdravel::phase::SaturationState& s) {
    return {s.T, s.p, s.rhoLiq, s.rhoVap, s.dhVap, s.mu};
}

void AppendFields(std::string& out, const std::vector<double>& numbers) {
    for (double x : numbers) {
        out += '\t';
        fdravel::AppendNumber(out, x);
    }
}

std::vector<std::string> NumberCells(const std::vector<double>& numbers) {
    std::vector<std::string> cells;
    for (double x : numbers) cells.push_back(fdravel::NumberText(x));
    return cells;
}

EquationRows::EquationRows(std::string tsvHeader, std::vector<std::string> labels,
                           const std::vector<const fdravel::eos::Equation*>& equations)
    : withPotential_(MixesPotentials(equations)), tsv_(TsvHeaderFor(tsvHeader, equations)) {
    table_.push_back({"eos"});
    if (withPotential_) table_[0].push_back("potential");
    for (std::string& label : labels) table_[0].push_back(std::move(label));
}

void EquationRows::Add(const fdravel::eos::Equation& eq, const std::vector<double>& numbers) {
    AddNamed(eq.Name(), eq.info.PotentialKey(), numbers);
}

void EquationRows::AddNamed(std::string_view name, std::string_view potentialKey, const std::vector<double>& numbers) {
    tsv_ += name;
    if (withPotential_) {
        tsv_ += '\t';
        tsv_ += potentialKey;
    }
    AppendFields(tsv_, numbers);
    tsv_ += '\n';
    std::vector<std::string> row{std::string(name)};
    if (withPotential_) row.emplace_back(potentialKey);
    for (std::string& cell : NumberCells(numbers)) row.push_back(std::move(cell));
    table_.push_back(std::move(row));
}

void EquationRows::AddLabelled(const fdravel::eos::Equation& eq, std::string_view label,
                               const std::vector<double>& numbers) {
    tsv_ += eq.Name();
    if (withPotential_) {
        tsv_ += '\t';
        tsv_ += eq.info.PotentialKey();
    }
    tsv_ += '\t';
    tsv_ += label;
    AppendFields(tsv_, numbers);
    tsv_ += '\n';
    std::vector<std::string> row{std::string(eq.Name())};
    if (withPotential_) row.emplace_back(eq.info.PotentialKey());
    row.emplace_back(label);
    for (std::string& cell : NumberCells(numbers)) row.push_back(std::move(cell));
    table_.push_back(std::move(row));
}

void EquationRows::Note(std::string_view text) {
    notes_ += "ljstate: ";
    notes_ += text;
    notes_ += '\n';
}

void EquationRows::AddEquilibrium(const fdravel::eos::Equation& eq, double T, const std::vector<double>& numbers) {
    const fdravel::phase::Stability s = fdravel::phase::SaturationStability(eq, T);
    if (s != fdravel::phase::Stability::kStable) ++metastable_;
    Add(eq, numbers);
    // Before the line end; appended piece by piece (a string built by
    // "\t" + ... trips GCC 12's -Wrestrict at -O3).
    tsv_.pop_back();
    tsv_ += '\t';
    tsv_ += fdravel::phase::StabilityName(s);
    tsv_ += '\n';
}

int EquationRows::Finish(bool tsv, std::FILE* out, std::FILE* err) const {
    WriteText(out, tsv ? tsv_ : (table_.size() > 1 ? FormatTextTable(table_) + unitsNote_ : std::string()));
    std::fflush(out);
    if (!tsv && metastable_ > 0) {
        WriteText(err, "ljstate: " + std::to_string(metastable_) + (metastable_ == 1 ? " row lies" : " rows lie") +
                           " below the triple point T_t = " + fdravel::NumberText(fdravel::phase::kTripleTemperature) +
                           (si_ ? " ε/k" : "") +
                           ", where vapour and liquid are metastable (the solid is the stable phase)\n");
    }
    WriteText(err, notes_);
    WriteText(err, report_);
    return report_.empty() ? 0 : 1;
}
