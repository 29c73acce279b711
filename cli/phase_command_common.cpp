#include "phase_command_common.h"

#include "solid_fluid.h"
#include "text_table.h"

std::optional<PhaseCommand> ParsePhaseCommand(std::string_view name, const std::vector<std::string>& args,
                                              const std::set<std::string>& valued, std::FILE* err) {
    try {
        PhaseCommand c;
        std::set<std::string> options = valued;
        options.insert("--eos");
        c.line = ParseCommandLine(name, args, {"--tsv"}, options);
        c.equations = EquationList(c.line.values.count("--eos") ? c.line.values["--eos"] : "all");
        c.tsv = c.line.flags.count("--tsv") > 0;
        return c;
    } catch (const UsageError& e) {
        WriteText(err, "ljstate: " + e.message + "\nTry 'ljstate --help'.\n");
        return std::nullopt;
    }
}

void WriteText(std::FILE* f, std::string_view s) { std::fwrite(s.data(), 1, s.size(), f); }

std::vector<std::string> SaturationLabels() {
    return {"T*", "p_sat*", "ρ_liq*", "ρ_vap*", "Δh_vap*", "μ_sat*"};
}

std::vector<double> SaturationNumbers(const phase::SaturationState& s) {
    return {s.T, s.p, s.rhoLiq, s.rhoVap, s.dhVap, s.mu};
}

void AppendFields(std::string& out, const std::vector<double>& numbers) {
    for (double x : numbers) {
        out += '\t';
        AppendNumber(out, x);
    }
}

std::vector<std::string> NumberCells(const std::vector<double>& numbers) {
    std::vector<std::string> cells;
    for (double x : numbers) cells.push_back(NumberText(x));
    return cells;
}

EquationRows::EquationRows(std::string tsvHeader, std::vector<std::string> labels) : tsv_(std::move(tsvHeader)) {
    table_.push_back({"eos"});
    for (std::string& label : labels) table_[0].push_back(std::move(label));
}

void EquationRows::Add(std::string_view eos, const std::vector<double>& numbers) {
    tsv_ += eos;
    AppendFields(tsv_, numbers);
    tsv_ += '\n';
    std::vector<std::string> row{std::string(eos)};
    for (std::string& cell : NumberCells(numbers)) row.push_back(std::move(cell));
    table_.push_back(std::move(row));
}

void EquationRows::AddEquilibrium(const eos::Equation& eq, double T, const std::vector<double>& numbers) {
    const phase::Stability s = phase::SaturationStability(eq, T);
    if (s != phase::Stability::kStable) ++metastable_;
    tsv_ += eq.Name();
    AppendFields(tsv_, numbers);
    tsv_ += '\t';
    tsv_ += phase::StabilityName(s);
    tsv_ += '\n';
    std::vector<std::string> row{std::string(eq.Name())};
    for (std::string& cell : NumberCells(numbers)) row.push_back(std::move(cell));
    table_.push_back(std::move(row));
}

int EquationRows::Finish(bool tsv, std::FILE* out, std::FILE* err) const {
    WriteText(out, tsv ? tsv_ : (table_.size() > 1 ? FormatTextTable(table_) : std::string()));
    std::fflush(out);
    if (!tsv && metastable_ > 0) {
        WriteText(err, "ljstate: " + std::to_string(metastable_) + (metastable_ == 1 ? " row lies" : " rows lie") +
                           " below the triple point T_t = " + NumberText(phase::kTripleTemperature) +
                           ", where vapour and liquid are metastable (the solid is the stable phase)\n");
    }
    WriteText(err, report_);
    return report_.empty() ? 0 : 1;
}
