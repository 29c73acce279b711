// Functions computed point by point on broadcast arguments: props,
// saturation, density, standing, melting, lrc. One loop for all of them:
//
//   - N real arguments (checked by call_arguments.h) give the points
//     (PointInputs);
//   - the body computes one point into a row of result columns: floats,
//     texts (as codes into a list of names), bools and free texts (notes);
//   - numbers only (single()): the body gets the arguments' texts for its
//     messages, and a failure raises (ValueError with ljstate's message);
//     the results are a float, a str and a bool;
//   - arrays (and 0-d arrays): a point that fails gets NaN, "" and False,
//     and the results are arrays of the broadcast shape, every one an
//     ndarray (0-d ones too); with a masked argument every result is a
//     masked array with the combined mask, and masked points are not
//     computed;
//   - the loop runs without the interpreter lock and stops at Ctrl-C
//     (interruption.h).
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fdravel/common/error.h"
#include "python/interruption.h"
#include "python/numpy_arguments.h"

namespace fdravel_py {

struct ResultColumn {
    enum class Type { kFloat, kText, kBool, kString };
    std::string_view key;
    Type type = Type::kFloat;
    // A kText column's names; code k (1-based) is names[k - 1], code 0 "".
    std::vector<std::string_view> names = {};
};

inline ResultColumn FloatColumn(std::string_view key) { return {key, ResultColumn::Type::kFloat}; }
inline ResultColumn TextColumn(std::string_view key, std::vector<std::string_view> names) {
    return {key, ResultColumn::Type::kText, std::move(names)};
}
inline ResultColumn BoolColumn(std::string_view key) { return {key, ResultColumn::Type::kBool}; }
// A text of the point's own (a note), not one of a list of names: a str
// array, the str "" where there is none.
inline ResultColumn StringColumn(std::string_view key) { return {key, ResultColumn::Type::kString}; }

// The code of a name in a kText column's names (1-based), 0 if absent.
std::uint8_t CodeOf(const std::vector<std::string_view>& names, std::string_view name);

// One point's row of results, written by the body.
class PointRow {
public:
    void Float(std::size_t column, double value) { *floats_[slot_[column]] = value; }
    void Text(std::size_t column, std::uint8_t code) { *codes_[slot_[column]] = code; }
    void Bool(std::size_t column, bool value) { *codes_[slot_[column]] = value ? 1 : 0; }
    void String(std::size_t column, std::string text) { *strings_[slot_[column]] = std::move(text); }

private:
    template <std::size_t N, typename Body>
    friend pybind11::dict MapPoints(const std::array<pybind11::handle, N>&, const std::vector<ResultColumn>&, Body&&);
    void Reset() {
        for (double* f : floats_) *f = NAN;
        for (std::uint8_t* c : codes_) *c = 0;
        for (std::string* t : strings_) t->clear();
    }
    std::vector<std::size_t> slot_;  // column -> index into floats_, codes_ or strings_
    std::vector<double*> floats_;
    std::vector<std::uint8_t*> codes_;
    std::vector<std::string*> strings_;
};

// What the body gets for one point.
template <std::size_t N>
struct Point {
    std::array<double, N> x;
    // The arguments as written (single calls); empty for array elements.
    const std::array<std::string, N>& texts;
    // A single call: a failure must raise, and the body may say why.
    bool single;
};

// The results as a dict keyed by the columns' keys (see above). body(point,
// row) throws fdravel::Error for a point without a value.
template <std::size_t N, typename Body>
pybind11::dict MapPoints(const std::array<pybind11::handle, N>& arguments, const std::vector<ResultColumn>& columns,
                         Body&& body);

// Builds the Python results from the computed blocks (pointwise.cpp): arrays
// of the shape, masked where mask is not None; or a single point's numbers,
// str and bool.
pybind11::dict ResultsDict(const std::vector<ResultColumn>& columns, const std::vector<pybind11::array_t<double>>& floats,
                           const std::vector<pybind11::array_t<std::uint8_t>>& codes,
                           const std::vector<std::vector<std::string>>& strings,
                           const std::vector<pybind11::ssize_t>& shape, const pybind11::object& mask);
pybind11::dict SingleResultsDict(const std::vector<ResultColumn>& columns, const std::vector<double>& floats,
                                 const std::vector<std::uint8_t>& codes, const std::vector<std::string>& strings);

// ---------------------------------------------------------------------------

template <std::size_t N, typename Body>
pybind11::dict MapPoints(const std::array<pybind11::handle, N>& arguments, const std::vector<ResultColumn>& columns,
                         Body&& body) {
    namespace py = pybind11;
    const PointInputs<N> in(arguments);
    PointRow row;
    std::size_t floatCount = 0, codeCount = 0, stringCount = 0;
    for (const ResultColumn& c : columns) {
        row.slot_.push_back(c.type == ResultColumn::Type::kFloat    ? floatCount++
                            : c.type == ResultColumn::Type::kString ? stringCount++
                                                                    : codeCount++);
    }
    if (in.single()) {
        // One point: the row in local storage, the results Python's numbers.
        std::vector<double> floatRow(floatCount);
        std::vector<std::uint8_t> codeRow(codeCount);
        std::vector<std::string> stringRow(stringCount);
        for (std::size_t k = 0; k < floatCount; ++k) row.floats_.push_back(&floatRow[k]);
        for (std::size_t k = 0; k < codeCount; ++k) row.codes_.push_back(&codeRow[k]);
        for (std::size_t k = 0; k < stringCount; ++k) row.strings_.push_back(&stringRow[k]);
        row.Reset();
        const std::array<std::string, N> noTexts{};
        RunInterruptibly([&](Checkpoint&) {
            try {
                body(Point<N>{in.Numbers(), noTexts, true}, row);
            } catch (const fdravel::Error&) {
                // Again with the arguments as written, for the message: a
                // failure is rare, their texts cost more than the point.
                const std::array<std::string, N> texts = [&] {
                    pybind11::gil_scoped_acquire locked;
                    return in.Texts();
                }();
                body(Point<N>{in.Numbers(), texts, true}, row);
                throw;  // should the second run not fail, the first failure stands
            }
        });
        return SingleResultsDict(columns, floatRow, codeRow, stringRow);
    }
    const std::vector<py::array_t<double>> floats = NewArrays(floatCount, in.shape());
    const std::vector<py::array_t<std::uint8_t>> codes = NewCodeArrays(codeCount, in.shape());
    std::vector<double*> floatData;
    std::vector<std::uint8_t*> codeData;
    for (const auto& f : floats) floatData.push_back(const_cast<double*>(f.data()));
    for (const auto& c : codes) codeData.push_back(const_cast<std::uint8_t*>(c.data()));
    std::vector<std::vector<std::string>> strings(stringCount);
    for (std::vector<std::string>& column : strings) column.resize(static_cast<std::size_t>(in.size()));
    row.floats_.resize(floatCount);
    row.codes_.resize(codeCount);
    row.strings_.resize(stringCount);
    const std::array<std::string, N> noTexts{};
    RunInterruptibly([&](Checkpoint& checkpoint) {
        in.ForEachPoint([&](py::ssize_t i, const std::array<double, N>& x, bool masked) {
            for (std::size_t k = 0; k < floatCount; ++k) row.floats_[k] = floatData[k] + i;
            for (std::size_t k = 0; k < codeCount; ++k) row.codes_[k] = codeData[k] + i;
            for (std::size_t k = 0; k < stringCount; ++k) row.strings_[k] = &strings[k][static_cast<std::size_t>(i)];
            row.Reset();
            if (!masked) {
                try {
                    body(Point<N>{x, noTexts, false}, row);
                } catch (const fdravel::Error&) {
                    row.Reset();  // no value here
                }
            }
            checkpoint();
        });
    });
    return ResultsDict(columns, floats, codes, strings, in.shape(), in.mask());
}

}  // namespace fdravel_py
