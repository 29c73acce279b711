// What the user asks to plot: the kind, the equations, the parameter values
// and the range swept. Read from the window's controls or from the command
// line of the export mode; checked here, in English messages.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "fdravel/eos/registry.h"

namespace plot {

enum class Kind {
    Isotherm,        // p* against rho* at given T*
    IsochoreP,       // p* against T* at given rho*
    IsochoreE,       // E* against T* at given rho*
    Isobar,          // T* against rho* at given p*
    Coexistence,     // T* against rho*: binodal, spinodal, critical point
    VapourPressure,  // p_sat against T*
    PropertyRho,     // a property against rho* at given T*
    PropertyT,       // a property against T* at given rho*
    CurvesPT,        // Brown's characteristic curves, p* against T* (both logarithmic)
    CurvesTRho,      // the same curves, T* (logarithmic) against rho*
    VirialB2,        // B2 against T* (logarithmic), the equations' and the exact one
    VirialB3,        // B3 against T* (logarithmic), the equations' and the exact one
};

// A request that cannot be plotted: the message says why.
class RequestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A parameter value with the text it was typed as: series are named with it.
struct Value {
    double value;
    std::string text;
};

struct Range {
    double min, max;
};

struct Request {
    Kind kind = Kind::Isotherm;
    std::string property;  // a key of PlottableProperties() for the property kinds
    std::vector<const fdravel::eos::Equation*> equations;
    std::vector<Value> values;  // T*, rho* or p* by kind; none for the phase kinds
    Range sweep{};              // of the variable along each curve
    int points = 300;           // along each curve
    bool logY = false;          // vapour pressure on a logarithmic axis
    bool ranges = false;        // each equation's stated range as dashed boundaries
    // Draw the homogeneous fluid's metastable (dashed) and unstable (dotted)
    // states too; by default every kind shows the equilibrium system alone.
    bool showUnstable = false;
};

// A property the property kinds plot: those of the equations of state
// (eos::kPropertyKeys) and the transport properties eta, lambda and D.
struct PlottableProperty {
    std::string_view key;    // "cp", "eta"
    std::string_view label;  // the axis title, "η* = ησ²/√(mε)"
};
const std::vector<PlottableProperty>& PlottableProperties();
// Whether key names a transport property (eta, lambda, D).
bool IsTransportProperty(std::string_view key);

// "isotherm", "isochore-p", "isochore-E", "isobar", "coexistence",
// "vapour-pressure", "property:NAME:rho", "property:NAME:T", "curves-pT",
// "curves-Trho", "virial-B2", "virial-B3". Sets kind and property. Throws
// RequestError naming the valid kinds or properties.
void ParseKind(std::string_view text, Request& request);
// The text ParseKind reads back.
std::string KindText(const Request& request);

// Whether the kind takes parameter values, and what they are called ("T*").
bool TakesValues(Kind kind);
std::string_view ValueSymbol(Kind kind);
// The symbol of the swept variable ("rho*" or "T*"; the phase kinds take a
// range of T*) and its default range.
std::string_view SweepSymbol(Kind kind);
Range DefaultSweep(Kind kind);
// What the axes of a request's plot carry: "rho", "T", "p", "E" or the
// property's key. Tables are drawn on plots whose axes they share.
struct Axes {
    std::string x, y;
};
Axes AxesOf(const Request& request);

// The axes a kind always draws on a logarithmic scale (the vapour
// pressure's is a choice, Request::logY): T* on the characteristic curves'
// and the virial coefficients' plots, p* on the curves' p*-T* plane.
struct LogScale {
    bool x = false, y = false;
};
LogScale LogAxes(Kind kind);

// The label of a curve at a parameter value: "T* = 0.8", the number in its
// shortest text.
std::string ValueLabel(Kind kind, double value);

// Default parameter values as text, e.g. "1.0".
std::string_view DefaultValues(Kind kind);

// The most parameter values one plot takes: each is a curve per equation.
inline constexpr std::size_t kMaxValues = 100;

// "0.8, 1.0, 1.5": numbers read with "." whatever the locale, separated by
// commas, semicolons or blanks. Each must be finite and positive (a density
// may be 0); at most kMaxValues of them. Throws RequestError naming the bad
// word.
std::vector<Value> ParseValues(std::string_view text, Kind kind);

// The narrowest range an axis shows around a and b: 1e-9 of the larger
// magnitude. Closer than that, the axis has no room for distinct labels.
double MinimumWidth(double a, double b);
// Whether min < max and max - min >= MinimumWidth(min, max).
bool WideEnough(const Range& range);

// "A:B" with A < B, both finite, at least MinimumWidth(A, B) apart. Throws
// RequestError, naming the narrowest width accepted.
Range ParseRange(std::string_view text, std::string_view what);

// "all" or short names separated by commas. Throws RequestError naming the
// valid names.
std::vector<const fdravel::eos::Equation*> ParseEquations(std::string_view text);

// A number read with "." whatever the locale; nullopt-like failure as false.
bool ReadDouble(std::string_view text, double& out);

}  // namespace plot
