// fdravel.validate: the deviations of the equations from simulation data, as
// ljstate validate computes them, as arrays instead of text.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "fdravel/common/error.h"
#include "fdravel/common/escape_text.h"
#include "fdravel/simdata/csv_data_reader.h"
#include "fdravel/simdata/data_directory.h"
#include "fdravel/simdata/data_set.h"
#include "fdravel/simdata/state_points.h"
#include "fdravel/validation/deviations.h"
#include "fdravel/validation/reference_data.h"
#include "python/bindings.h"
#include "python/call_arguments.h"
#include "python/interruption.h"

namespace py = pybind11;

namespace fdravel_py {
namespace {

constexpr const char* kValidateDoc = R"doc(How far each equation lies from molecular simulation, as `ljstate validate`
computes it: every equation of eos (a name, a list "kn,thol", a potential
"lj-full" or "lj-ts", or None for every equation) against the simulation
data shipped with fdravel, or with data="runs.csv" against a CSV file of
your own (columns T, rho and any of p, u; p_unc, u_unc optional; a line
"# potential: lj-full" or "lj-ts", none meaning lj-full). Each equation
meets only the data of its own potential.

Returns a dict of NumPy arrays, one element per equation, data set and
quantity (the rows of `ljstate validate --tsv`):

  eos, dataset, quantity   str
  n, failed                int: values in the data set, and how many of
                           them the equation could not give
  mean_abs, max_abs        float: mean and largest |deviation| over the
                           others (NaN where every one failed)
  unit                     "abs" (isotherm points: equation - simulation in
                           reduced units) or "%" (saturation and critical
                           point: 100 (equation - simulation)/simulation)
  n_with_uncertainty, mean_abs_in_uncertainty, max_abs_in_uncertainty
                           the same in units of the data's uncertainty,
                           where it gives one (NaN otherwise)

With points=True, one element per compared value instead (the rows of
`ljstate validate --points --tsv`): eos, dataset, quantity, line (the data
file's line), T, rho (NaN for saturation and critical data), simulation,
equation (NaN where the equation failed), deviation, unit, uncertainty,
deviation_in_uncertainty (NaN where none) and message (why the equation
failed, "" otherwise).

A data file that cannot be read or has a fault raises ValueError with its
name and line; so does a list without an equation of the data's potential.
Ctrl-C stops a long scoring.

>>> v = fdravel.validate("thol")
>>> dict(zip(v["quantity"], v["mean_abs"]))["p_sat"]
0.2906...
)doc";

py::array Floats(const std::vector<double>& v) { return py::array_t<double>(static_cast<py::ssize_t>(v.size()), v.data()); }
py::array Ints(const std::vector<long long>& v) {
    return py::array_t<long long>(static_cast<py::ssize_t>(v.size()), v.data());
}
py::object Texts(const std::vector<std::string>& v) {
    py::list items;
    for (const std::string& s : v) items.append(py::str(s));
    return py::module_::import("numpy").attr("array")(items, py::arg("dtype") = "str");
}
double Value(const std::optional<double>& x) { return x ? *x : NAN; }

py::dict SummaryColumns(const std::vector<fdravel::validation::DeviationSummary>& summaries) {
    std::vector<std::string> eos, dataset, quantity, unit;
    std::vector<long long> n, failed, withUncertainty;
    std::vector<double> meanAbs, maxAbs, meanInUnc, maxInUnc;
    for (const fdravel::validation::DeviationSummary& s : summaries) {
        eos.push_back(s.eos);
        dataset.push_back(s.dataset);
        quantity.push_back(s.quantity);
        n.push_back(s.n);
        failed.push_back(s.failed);
        meanAbs.push_back(Value(s.meanAbs));
        maxAbs.push_back(Value(s.maxAbs));
        unit.emplace_back(fdravel::validation::UnitName(s.unit));
        withUncertainty.push_back(s.withUncertainty);
        meanInUnc.push_back(Value(s.meanAbsInUncertainty));
        maxInUnc.push_back(Value(s.maxAbsInUncertainty));
    }
    py::dict d;
    d["eos"] = Texts(eos);
    d["dataset"] = Texts(dataset);
    d["quantity"] = Texts(quantity);
    d["n"] = Ints(n);
    d["failed"] = Ints(failed);
    d["mean_abs"] = Floats(meanAbs);
    d["max_abs"] = Floats(maxAbs);
    d["unit"] = Texts(unit);
    d["n_with_uncertainty"] = Ints(withUncertainty);
    d["mean_abs_in_uncertainty"] = Floats(meanInUnc);
    d["max_abs_in_uncertainty"] = Floats(maxInUnc);
    return d;
}

py::dict PointColumns(const std::vector<fdravel::validation::PointDeviation>& points) {
    std::vector<std::string> eos, dataset, quantity, unit, message;
    std::vector<long long> line;
    std::vector<double> T, rho, simulation, equation, deviation, uncertainty, inUncertainty;
    for (const fdravel::validation::PointDeviation& p : points) {
        eos.push_back(p.eos);
        dataset.push_back(p.dataset);
        quantity.push_back(p.quantity);
        line.push_back(p.line);
        T.push_back(p.T);
        rho.push_back(Value(p.rho));
        simulation.push_back(p.reference);
        equation.push_back(Value(p.computed));
        deviation.push_back(Value(p.deviation));
        unit.emplace_back(fdravel::validation::UnitName(p.unit));
        uncertainty.push_back(Value(p.uncertainty));
        inUncertainty.push_back(Value(p.deviationInUncertainty));
        message.push_back(p.failure);
    }
    py::dict d;
    d["eos"] = Texts(eos);
    d["dataset"] = Texts(dataset);
    d["quantity"] = Texts(quantity);
    d["line"] = Ints(line);
    d["T"] = Floats(T);
    d["rho"] = Floats(rho);
    d["simulation"] = Floats(simulation);
    d["equation"] = Floats(equation);
    d["deviation"] = Floats(deviation);
    d["unit"] = Texts(unit);
    d["uncertainty"] = Floats(uncertainty);
    d["deviation_in_uncertainty"] = Floats(inUncertainty);
    d["message"] = Texts(message);
    return d;
}

// The state points of a user's file scored in parts, with a look at the
// signals after each part; the same summaries as SummarizeStatePoints and
// the same points as ValidateStatePoints.
fdravel::validation::Validation ScoreOwnFile(const std::vector<const fdravel::eos::Equation*>& equations,
                                             const fdravel::simdata::DataSet& set, const std::string& name,
                                             bool points, Checkpoint& checkpoint) {
    constexpr std::size_t kPart = 4096;  // rows at a time
    const fdravel::models::Potential potential = fdravel::validation::PotentialOf(set);
    // Every row is checked before any is scored.
    for (std::size_t first = 0; first == 0 || first < set.rows(); first += kPart) {
        fdravel::simdata::StatePoints(set, first, kPart);
        checkpoint.Look();
    }
    fdravel::validation::Validation v;
    fdravel::validation::SummaryAccumulator summaries;
    for (const fdravel::eos::Equation* eq : equations) {
        if (eq->info.potential != potential) continue;
        for (std::size_t first = 0; first < set.rows(); first += kPart) {
            const auto scored = fdravel::validation::ScoreStatePoints(*eq, name, fdravel::simdata::StatePoints(set, first, kPart));
            if (points) v.points.insert(v.points.end(), scored.begin(), scored.end());
            summaries.add(scored);
            checkpoint.Look();
        }
    }
    v.summaries = summaries.summaries();
    return v;
}

py::object Validate(const Arguments& a) {
    const std::vector<const fdravel::eos::Equation*>& equations = a.Equations("eos");
    const std::optional<std::string> data = a.Text("data");
    const bool points = a.Flag("points");
    fdravel::validation::Validation v;
    try {
        v = RunInterruptibly([&](Checkpoint& checkpoint) {
            if (data) {
                const fdravel::simdata::DataSet set = fdravel::simdata::ReadDataFile(*data);
                return ScoreOwnFile(equations, set, fdravel::EscapeForMessage(set.name), points, checkpoint);
            }
            const fdravel::validation::ReferenceData shipped =
                fdravel::validation::LoadReferenceData(fdravel::simdata::FindDataDirectory());
            return fdravel::validation::ValidateAgainstReference(equations, shipped);
        });
    } catch (const py::error_already_set&) {
        throw;  // Ctrl-C
    } catch (const std::runtime_error& e) {
        // A data file that cannot be read or has a fault, or no data directory.
        throw py::value_error(e.what());
    }
    if (v.summaries.empty()) {
        throw py::value_error(
            "no equation of the list describes the potential of the data; the data sets name theirs in the line "
            "'# potential:' (see fdravel.equations())");
    }
    return points ? PointColumns(v.points) : SummaryColumns(v.summaries);
}

}  // namespace

void DefineValidate(py::module_& m) {
    DefineFunction(m, "validate",
                   {WithDefault("eos", Kind::kEquationList, "None"), WithDefault("data", Kind::kPath, "None"),
                    KeywordOnly("points", Kind::kFlag, "False")},
                   kValidateDoc, Validate);
}

}  // namespace fdravel_py
