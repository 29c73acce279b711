// ljstate transport in-process: the exact header, the library's numbers, the
// rows of unstable, near-critical and dilute states, the names of the
// equations and models, and the refusals.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fdravel/eos/registry.h"
#include "fdravel/transport/dilute_gas.h"
#include "fdravel/transport/transport_models.h"
#include "tests/model_command_run.h"

namespace {

constexpr const char* kHeader = "eos\tT\trho\teta\tlambda\tD";
constexpr const char* kStandingHeader = "eos\tT\trho\teta\tlambda\tD\tphase\tstability\tin_range\tnote";

std::vector<std::string> Lines(const std::string& out) {
    std::vector<std::string> lines = Split(out, '\n');
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

// A field is the very double of the library's result; absent is empty.
void ExpectField(const std::string& field, const std::optional<double>& value) {
    if (value) {
        EXPECT_EQ(std::stod(field), *value);
    } else {
        EXPECT_EQ(field, "");
    }
}

TEST(TransportCommand, TsvRowsAreTheModelsValuesInListOrder) {
    const CommandRun r = RunModelCommand({"transport", "--tsv", "--eos", "thol,ljts", "0.85", "0.84", "2", "0"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "eos\tpotential" + std::string(kHeader).substr(3));
    const fdravel::transport::TransportModel& model = fdravel::transport::TransportModels().front();
    const struct {
        const char* eos;
        double T, rho;
    } rows[] = {{"thol", 0.85, 0.84}, {"ljts", 0.85, 0.84}, {"thol", 2, 0}, {"ljts", 2, 0}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(lines[i + 1]);
        const std::vector<std::string> f = Split(lines[i + 1], '\t');
        ASSERT_EQ(f.size(), 7u);
        EXPECT_EQ(f[0], rows[i].eos);
        const fdravel::eos::Equation& eq = *fdravel::eos::FindEquation(rows[i].eos);
        EXPECT_EQ(f[1], eq.info.PotentialKey());
        const fdravel::transport::TransportProperties p =
            fdravel::transport::ComputeTransport(model, eq, rows[i].T, rows[i].rho);
        ExpectField(f[4], p.eta);
        ExpectField(f[5], p.lambda);
        ExpectField(f[6], p.D);
    }
    // At rho* = 0 the dilute gas of the Chapman-Enskog theory (dilute_gas.h),
    // computed apart from the correlation; D has no finite value.
    const auto dilute = fdravel::transport::DiluteGas(fdravel::models::Potential::kFull, 2);
    const std::vector<std::string> gas = Split(lines[3], '\t');
    EXPECT_NEAR(std::stod(gas[4]), dilute.viscosity, 1e-14 * dilute.viscosity);
    EXPECT_NEAR(std::stod(gas[5]), dilute.thermalConductivity, 1e-14 * dilute.thermalConductivity);
    EXPECT_EQ(gas[6], "");
}

// Without --eos the reference equation of the full potential; a potential's
// key names its reference equation; any equation may be named.
TEST(TransportCommand, EquationsByNameAndPotential) {
    const struct {
        std::vector<std::string> eos;  // none: no --eos
        std::vector<std::string> rows;
    } cases[] = {
        {{}, {"thol"}},
        {{"--eos", "lj-full"}, {"thol"}},
        {{"--eos", "lj-ts"}, {"ljts"}},
        {{"--eos", "kn,lj-ts,pets"}, {"kn", "ljts", "pets"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> words{"transport", "--tsv"};
        words.insert(words.end(), c.eos.begin(), c.eos.end());
        words.insert(words.end(), {"1", "0.8"});
        const CommandRun r = RunModelCommand(words);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::vector<std::string> lines = Lines(r.out);
        std::vector<std::string> names;
        for (std::size_t i = 1; i < lines.size(); ++i) names.push_back(Split(lines[i], '\t')[0]);
        EXPECT_EQ(names, c.rows) << testing::PrintToString(c.eos);
    }
}

// Each row says what to make of its values: an unstable state has none and the
// batch goes on (exit 0); near the critical point lambda lacks its
// enhancement; at rho* = 0 rho*D* is finite; outside the fitted temperatures
// in_range says no. thol: T_c = 1.32, rho_c = 0.31; the entropy scaling is
// fitted from T* = 0.85.
TEST(TransportCommand, StandingColumnsAndNotes) {
    const CommandRun r =
        RunModelCommand({"transport", "--tsv", "--standing", "1", "0.5", "1.35", "0.3", "2", "0", "0.75", "0.85"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], kStandingHeader);
    const std::vector<std::string> unstable = Split(lines[1], '\t');
    ASSERT_EQ(unstable.size(), 10u);
    EXPECT_EQ((std::vector<std::string>(unstable.begin() + 3, unstable.end())),
              (std::vector<std::string>{"", "", "", "two-phase", "unstable", "yes", "unstable: no transport values"}));
    const std::vector<std::string> critical = Split(lines[2], '\t');
    EXPECT_NE(critical[4], "");
    EXPECT_EQ(critical[9], "near-critical: no enhancement in lambda");
    const std::vector<std::string> gas = Split(lines[3], '\t');
    EXPECT_EQ(gas[5], "");
    const double rhoD = fdravel::transport::DiluteGas(fdravel::models::Potential::kFull, 2).densitySelfDiffusion;
    const std::string prefix = "dilute gas: rho*D* = ";
    ASSERT_EQ(gas[9].substr(0, prefix.size()), prefix);
    EXPECT_NEAR(std::stod(gas[9].substr(prefix.size())), rhoD, 1e-14 * rhoD);
    const std::vector<std::string> cold = Split(lines[4], '\t');
    EXPECT_EQ(cold[6], "liquid");
    EXPECT_EQ(cold[8], "no");
    EXPECT_EQ(cold[9], "outside the model's range");
    EXPECT_NE(cold[3], "") << "a state outside the range keeps its values";

    // Without --standing the header is the six columns and one line on
    // standard error counts the flagged rows.
    const CommandRun plain = RunModelCommand({"transport", "--tsv", "1", "0.5", "1", "0.8"});
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(Lines(plain.out)[0], kHeader);
    EXPECT_EQ(Lines(plain.out)[1], "thol\t1\t0.5\t\t\t");
    EXPECT_NE(plain.err.find("1 of 2 rows are not stable"), std::string::npos) << plain.err;
}

// Standard input gives the rows of the same states on the command line.
TEST(TransportCommand, BatchFromStandardInputMatchesOperands) {
    const CommandRun operands = RunModelCommand({"transport", "--tsv", "--eos", "ljts", "0.9", "0.75", "3", "0.01"});
    const CommandRun batch = RunModelCommand({"transport", "--tsv", "--eos", "ljts", "-"}, "# T RHO\n0.9 0.75\n\n3\t0.01\n");
    ASSERT_EQ(batch.status, 0) << batch.err;
    EXPECT_EQ(batch.out, operands.out);
}

// The published correlations by name, each for its own potential.
TEST(TransportCommand, PublishedModelsGiveTheirOwnProperties) {
    const CommandRun galliero = RunModelCommand({"transport", "--tsv", "--model", "galliero2005", "1", "0.8"});
    ASSERT_EQ(galliero.status, 0) << galliero.err;
    const std::vector<std::string> g = Split(Lines(galliero.out)[1], '\t');
    EXPECT_NE(g[3], "");
    EXPECT_EQ(g[4], "");
    EXPECT_EQ(g[5], "");
    const CommandRun readable = RunModelCommand({"transport", "--model", "lautenschlaeger2019", "--eos", "lj-ts", "1", "0.8"});
    ASSERT_EQ(readable.status, 0) << readable.err;
    EXPECT_NE(readable.out.find("Fluid Phase Equilib. 482, 38 (2019)"), std::string::npos) << readable.out;
    EXPECT_NE(readable.out.find("liquid"), std::string::npos) << readable.out;
}

struct Refusal {
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string message;
};

class TransportRefuses : public testing::TestWithParam<Refusal> {};

TEST_P(TransportRefuses, AsPropsRefusesTheSameInput) {
    const Refusal& c = GetParam();
    std::vector<std::string> words{"transport"};
    words.insert(words.end(), c.args.begin(), c.args.end());
    const CommandRun r = RunModelCommand(words, c.input);
    EXPECT_EQ(r.status, c.status);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TransportRefuses,
    testing::Values(
        Refusal{{"1.2", "-0.5"}, "", 1, "ρ* = -0.5 is negative"},
        Refusal{{"0", "0.5"}, "", 1, "T* = 0 is not positive"},
        Refusal{{"nan", "0.5"}, "", 1, "T* = nan is not finite"},
        Refusal{{"--tsv", "1", "0.8", "1.2", "abc"}, "", 1, "ρ* = 'abc' is not a number"},
        Refusal{{"--eos", "vdw", "1", "1"}, "", 2, "unknown equation 'vdw'"},
        Refusal{{"--model", "chapman", "1", "1"}, "", 2,
                "unknown transport model 'chapman'; valid: " + fdravel::transport::TransportModelNames()},
        Refusal{{"--model", "galliero2005", "--eos", "ljts", "1", "1"}, "", 2,
                "model 'galliero2005' is for the full Lennard-Jones potential, not for the equation ljts"},
        Refusal{{"1", "0.8", "2"}, "", 2, "transport needs T and RHO"},
        Refusal{{"-"}, "", 2, "needs --tsv"},
        Refusal{{"--tsv", "-"}, "# T RHO\n1 0.5\n\n1.2 -0.5\n", 1, "line 4: ρ* = -0.5 is negative"}));

}  // namespace
