#include "plot/plot_request.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "fdravel/common/number_text.h"
#include "fdravel/common/escape_text.h"
#include "fdravel/common/portable_charconv.h"
#include "fdravel/eos/properties.h"

namespace plot {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool IsSeparator(char c) { return c == ',' || c == ';' || c == ' ' || c == '\t'; }

std::string PropertyNames() {
    std::string names;
    for (const PlottableProperty& k : PlottableProperties()) {
        if (!names.empty()) names += ", ";
        names += k.key;
    }
    return names;
}

// The transport properties, with titles in the notation of the equations'
// (reduced by epsilon, sigma and the particle mass m).
constexpr PlottableProperty kTransportProperties[] = {
    {"eta", "η* = ησ²/√(mε)"},
    {"lambda", "λ* = λσ²/k·√(m/ε)"},
    {"D", "D* = D/σ·√(m/ε)"},
};

}  // namespace

const std::vector<PlottableProperty>& PlottableProperties() {
    static const std::vector<PlottableProperty> properties = [] {
        std::vector<PlottableProperty> all;
        for (const fdravel::eos::PropertyKey& k : fdravel::eos::kPropertyKeys) all.push_back({k.key, k.label});
        for (const PlottableProperty& t : kTransportProperties) all.push_back(t);
        return all;
    }();
    return properties;
}

bool IsTransportProperty(std::string_view key) {
    for (const PlottableProperty& t : kTransportProperties) {
        if (t.key == key) return true;
    }
    return false;
}

bool ReadDouble(std::string_view text, double& out) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    double x = 0;
    if (fdravel::ReadWholeDouble(text, x) != fdravel::NumberReading::kNumber || !std::isfinite(x)) return false;
    out = x;
    return true;
}

void ParseKind(std::string_view text, Request& request) {
    static constexpr std::pair<std::string_view, Kind> kFixed[] = {
        {"isotherm", Kind::Isotherm},     {"isochore-p", Kind::IsochoreP},
        {"isochore-E", Kind::IsochoreE},  {"isobar", Kind::Isobar},
        {"coexistence", Kind::Coexistence}, {"vapour-pressure", Kind::VapourPressure},
        {"curves-pT", Kind::CurvesPT},    {"curves-Trho", Kind::CurvesTRho},
        {"virial-B2", Kind::VirialB2},    {"virial-B3", Kind::VirialB3},
    };
    for (const auto& [name, kind] : kFixed) {
        if (text == name) {
            request.kind = kind;
            request.property.clear();
            return;
        }
    }
    constexpr std::string_view kPrefix = "property:";
    if (text.substr(0, kPrefix.size()) == kPrefix) {
        const std::string_view rest = text.substr(kPrefix.size());
        const std::size_t colon = rest.rfind(':');
        const std::string_view name = colon == std::string_view::npos ? rest : rest.substr(0, colon);
        const std::string_view against = colon == std::string_view::npos ? "" : rest.substr(colon + 1);
        bool known = false;
        for (const PlottableProperty& k : PlottableProperties()) known = known || k.key == name;
        if (!known) {
            throw RequestError("unknown property '" + fdravel::EscapeForMessage(name) + "'; the properties are " + PropertyNames());
        }
        if (against != "rho" && against != "T") {
            throw RequestError("property:" + fdravel::EscapeForMessage(name) + " needs ':rho' or ':T' (the variable on the x axis)");
        }
        request.kind = against == "rho" ? Kind::PropertyRho : Kind::PropertyT;
        request.property = std::string(name);
        return;
    }
    throw RequestError("unknown kind of plot '" + fdravel::EscapeForMessage(text) +
                       "'; the kinds are isotherm, isochore-p, isochore-E, isobar, coexistence, vapour-pressure, "
                       "property:NAME:rho, property:NAME:T, curves-pT, curves-Trho, virial-B2 and virial-B3");
}

std::string KindText(const Request& request) {
    switch (request.kind) {
        case Kind::Isotherm: return "isotherm";
        case Kind::IsochoreP: return "isochore-p";
        case Kind::IsochoreE: return "isochore-E";
        case Kind::Isobar: return "isobar";
        case Kind::Coexistence: return "coexistence";
        case Kind::VapourPressure: return "vapour-pressure";
        case Kind::PropertyRho: return "property:" + request.property + ":rho";
        case Kind::PropertyT: return "property:" + request.property + ":T";
        case Kind::CurvesPT: return "curves-pT";
        case Kind::CurvesTRho: return "curves-Trho";
        case Kind::VirialB2: return "virial-B2";
        case Kind::VirialB3: return "virial-B3";
    }
    return {};
}

bool TakesValues(Kind kind) {
    switch (kind) {
        case Kind::Coexistence:
        case Kind::VapourPressure:
        case Kind::CurvesPT:
        case Kind::CurvesTRho:
        case Kind::VirialB2:
        case Kind::VirialB3: return false;
        default: return true;
    }
}

Axes AxesOf(const Request& request) {
    switch (request.kind) {
        case Kind::Isotherm: return {"rho", "p"};
        case Kind::IsochoreP: return {"T", "p"};
        case Kind::IsochoreE: return {"T", "E"};
        case Kind::Isobar: return {"rho", "T"};
        case Kind::Coexistence: return {"rho", "T"};
        case Kind::VapourPressure: return {"T", "p"};
        case Kind::PropertyRho: return {"rho", request.property};
        case Kind::PropertyT: return {"T", request.property};
        case Kind::CurvesPT: return {"T", "p"};
        case Kind::CurvesTRho: return {"rho", "T"};
        case Kind::VirialB2: return {"T", "B2"};
        case Kind::VirialB3: return {"T", "B3"};
    }
    return {};
}

LogScale LogAxes(Kind kind) {
    switch (kind) {
        case Kind::CurvesPT: return {true, true};
        case Kind::CurvesTRho: return {false, true};
        case Kind::VirialB2:
        case Kind::VirialB3: return {true, false};
        default: return {};
    }
}

std::string ValueLabel(Kind kind, double value) {
    return std::string(ValueSymbol(kind)) + " = " + fdravel::NumberText(value);
}

std::string_view ValueSymbol(Kind kind) {
    switch (kind) {
        case Kind::Isotherm:
        case Kind::PropertyRho: return "T*";
        case Kind::IsochoreP:
        case Kind::IsochoreE:
        case Kind::PropertyT: return "ρ*";
        case Kind::Isobar: return "p*";
        default: break;
    }
    return "";
}

std::string_view SweepSymbol(Kind kind) {
    return kind == Kind::Isotherm || kind == Kind::PropertyRho ? "ρ*" : "T*";
}

Range DefaultSweep(Kind kind) {
    switch (kind) {
        case Kind::Isotherm:
        case Kind::PropertyRho: return {0.001, 1.0};
        case Kind::IsochoreP:
        case Kind::IsochoreE:
        case Kind::PropertyT: return {0.5, 3.0};
        case Kind::Isobar: return {0.6, 2.5};
        case Kind::Coexistence:
        case Kind::VapourPressure: return {0.65, 1.5};  // the triple point 0.694 and every T_c (below 1.45)
        // The curves from below the triple point to past every Amagat
        // temperature (the exact one 25.2; some equations' up to 32).
        case Kind::CurvesPT:
        case Kind::CurvesTRho: return {0.5, 100};
        // From the liquid's temperatures to the hot dilute gas, past the
        // Boyle (3.4) and Amagat (25) temperatures.
        case Kind::VirialB2:
        case Kind::VirialB3: return {0.5, 100};
    }
    return {0.0, 1.0};
}

std::string_view DefaultValues(Kind kind) {
    switch (kind) {
        case Kind::Isotherm:
        case Kind::PropertyRho: return "1.0";
        case Kind::IsochoreP:
        case Kind::IsochoreE:
        case Kind::PropertyT: return "0.5";
        case Kind::Isobar: return "0.1";
        default: break;
    }
    return "";
}

std::vector<Value> ParseValues(std::string_view text, Kind kind) {
    std::vector<Value> values;
    const bool density = ValueSymbol(kind) == "ρ*";
    std::size_t i = 0;
    while (i < text.size()) {
        if (IsSeparator(text[i])) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < text.size() && !IsSeparator(text[j])) ++j;
        const std::string_view word = text.substr(i, j - i);
        double v = 0;
        if (!ReadDouble(word, v)) {
            throw RequestError(std::string(ValueSymbol(kind)) + " = '" + fdravel::EscapeForMessage(word) + "' is not a number");
        }
        if (density ? v < 0 : v <= 0) {
            throw RequestError(std::string(ValueSymbol(kind)) + " = " + fdravel::EscapeForMessage(word) +
                               (density ? " is negative" : " is not positive"));
        }
        if (values.size() == kMaxValues) {
            throw RequestError("more than " + std::to_string(kMaxValues) + " values of " +
                               std::string(ValueSymbol(kind)) + " given; at most " + std::to_string(kMaxValues) +
                               " curves per equation");
        }
        values.push_back({v, std::string(word)});
        i = j;
    }
    if (values.empty() && TakesValues(kind)) {
        throw RequestError("no values of " + std::string(ValueSymbol(kind)) + " given");
    }
    return values;
}

Range ParseRange(std::string_view text, std::string_view what) {
    const std::size_t colon = text.find(':');
    Range r{};
    if (colon == std::string_view::npos || !ReadDouble(text.substr(0, colon), r.min) ||
        !ReadDouble(text.substr(colon + 1), r.max)) {
        throw RequestError(std::string(what) + " '" + fdravel::EscapeForMessage(text) + "' is not of the form A:B");
    }
    if (!(r.min < r.max)) throw RequestError(std::string(what) + " '" + fdravel::EscapeForMessage(text) + "' is empty (A >= B)");
    if (!WideEnough(r)) {
        std::string smallest;
        fdravel::AppendNumber(smallest, MinimumWidth(r.min, r.max));
        throw RequestError(std::string(what) + " '" + fdravel::EscapeForMessage(text) + "' is too narrow: B - A must be at least " +
                           smallest + " (1e-9 times the larger of |A| and |B|)");
    }
    return r;
}

double MinimumWidth(double a, double b) { return 1e-9 * std::max(std::abs(a), std::abs(b)); }

bool WideEnough(const Range& r) { return r.min < r.max && r.max - r.min >= MinimumWidth(r.min, r.max); }

std::vector<const fdravel::eos::Equation*> ParseEquations(std::string_view text) {
    try {
        return fdravel::eos::SelectEquations(text);
    } catch (const fdravel::eos::UnknownEquation& e) {
        throw RequestError(e.Message());
    }
}

}  // namespace plot
