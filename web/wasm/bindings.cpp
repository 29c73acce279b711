// The page's interface to the library (Embind): every function takes texts
// as the user typed them and returns a plain JavaScript object; a refused
// input or failed request returns {error: message} with the message the
// command-line tools give.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <exception>
#include <string>
#include <vector>

#include "fdravel/eos/properties.h"
#include "fdravel/eos/registry.h"
#include "plot/plot_request.h"
#include "plot/series_csv.h"
#include "plot_calculations.h"
#include "table_calculations.h"

using emscripten::val;
using namespace fdravel;

namespace {

// The simulation data files, packed into the page's data file at this path.
constexpr const char* kDataDirectory = "/data";

val Strings(const std::vector<std::string>& texts) {
    val a = val::array();
    for (const std::string& t : texts) a.call<void>("push", t);
    return a;
}

val Text(std::string_view s) { return val(std::string(s)); }

val ErrorResult(const std::exception& e) {
    val o = val::object();
    o.set("error", std::string(e.what()));
    return o;
}

// {columns, rows: [{eos, cells: [...]}], errors, notes}
val TableValue(const web::Table& table) {
    val rows = val::array();
    for (const web::TableRow& r : table.rows) {
        val row = val::object();
        row.set("eos", r.eos);
        row.set("cells", Strings(r.cells));
        rows.call<void>("push", row);
    }
    val o = val::object();
    o.set("columns", Strings(table.columns));
    o.set("rows", rows);
    o.set("errors", Strings(table.errors));
    o.set("notes", Strings(table.notes));
    return o;
}

template <typename F>
val Guarded(F compute) {
    try {
        return compute();
    } catch (const std::exception& e) {
        return ErrorResult(e);
    }
}

val Equations() {
    val list = val::array();
    for (const eos::Equation& e : eos::Equations()) {
        const models::ModelInfo& i = e.info;
        val o = val::object();
        o.set("name", Text(i.name));
        o.set("fullName", Text(i.fullName));
        o.set("citation", Text(i.citation));
        o.set("doi", Text(i.doi));
        o.set("potential", Text(i.PotentialKey()));
        o.set("colour", Text(e.colour));
        o.set("range", Text(i.range.text));
        list.call<void>("push", o);
    }
    return list;
}

// The plottable properties, as fdravel-plot's property kinds take them: the
// property set and the transport properties.
val PropertyKeys() {
    val list = val::array();
    for (const plot::PlottableProperty& k : plot::PlottableProperties()) {
        val o = val::object();
        o.set("key", Text(k.key));
        o.set("label", Text(k.label));
        list.call<void>("push", o);
    }
    return list;
}

val Properties(std::string eos, std::string T, std::string rho) {
    return Guarded([&] { return TableValue(web::Properties(eos, T, rho)); });
}
val PropertiesAtPressure(std::string eos, std::string T, std::string p) {
    return Guarded([&] { return TableValue(web::PropertiesAtPressure(eos, T, p)); });
}
val Saturation(std::string eos, std::string temperatures) {
    return Guarded([&] { return TableValue(web::Saturation(eos, temperatures)); });
}
val SaturationAtPressures(std::string eos, std::string pressures) {
    return Guarded([&] { return TableValue(web::SaturationAtPressures(eos, pressures)); });
}
val Virial(std::string eos, std::string T) {
    return Guarded([&] { return TableValue(web::Virial(eos, T)); });
}
val Transport(std::string eos, std::string T, std::string value, bool byPressure) {
    return Guarded([&] { return TableValue(web::Transport(eos, T, value, byPressure)); });
}
val Critical(std::string eos) {
    return Guarded([&] { return TableValue(web::Critical(eos)); });
}
val Coexistence(std::string eos, std::string points) {
    return Guarded([&] { return TableValue(web::Coexistence(eos, points)); });
}

// A style's name as the page's pens know it. No default: a style added to
// plot::Style without a name here does not compile (-Wswitch, -Werror).
std::string_view StyleName(plot::Style s) {
    using plot::Style;
    switch (s) {
        case Style::Stable: return "Stable";
        case Style::Metastable: return "Metastable";
        case Style::Unstable: return "Unstable";
        case Style::TieLine: return "TieLine";
        case Style::TwoPhase: return "TwoPhase";
        case Style::Binodal: return "Binodal";
        case Style::Spinodal: return "Spinodal";
        case Style::Critical: return "Critical";
        case Style::Data: return "Data";
        case Style::File: return "File";
        case Style::SolidBoundary: return "SolidBoundary";
        case Style::SolidRegion: return "SolidRegion";
        case Style::TriplePoint: return "TriplePoint";
        case Style::RangeBoundary: return "RangeBoundary";
        case Style::ZenoCurve: return "ZenoCurve";
        case Style::BoyleCurve: return "BoyleCurve";
        case Style::InversionCurve: return "InversionCurve";
        case Style::AmagatCurve: return "AmagatCurve";
        case Style::Guide: return "Guide";
        case Style::Landmark: return "Landmark";
        case Style::Exact: return "Exact";
    }
    return {};
}

// Every style's name with the number a series carries for it.
val StyleCodes() {
    val codes = val::object();
    for (int i = 0;; ++i) {
        const std::string_view name = StyleName(static_cast<plot::Style>(i));
        if (name.empty()) break;
        codes.set(Text(name), i);
    }
    return codes;
}

val Float64Array(const std::vector<double>& xs) {
    return val::global("Float64Array").new_(emscripten::typed_memory_view(xs.size(), xs.data()));
}

val SeriesValue(const plot::Series& s) {
    std::vector<double> x, y;
    std::vector<int> styles;
    for (const plot::Point& p : s.points) {
        x.push_back(p.x);
        y.push_back(p.y);
    }
    for (plot::Style st : s.styles) styles.push_back(static_cast<int>(st));
    val o = val::object();
    o.set("name", s.name);
    o.set("group", s.group);
    o.set("colour", s.colour);
    o.set("label", s.label);
    o.set("truncatedFamily", s.truncatedFamily);
    o.set("markers", s.markers);
    o.set("marker", static_cast<int>(s.marker));
    o.set("hollow", s.hollow);
    o.set("x", Float64Array(x));
    o.set("y", Float64Array(y));
    val st = val::array();
    for (int v : styles) st.call<void>("push", v);
    o.set("styles", st);
    return o;
}

val LegendValue(const std::vector<plot::LegendLine>& lines) {
    val list = val::array();
    for (const plot::LegendLine& l : lines) {
        val o = val::object();
        o.set("text", l.text);
        o.set("heading", l.heading);
        o.set("indented", l.indented);
        o.set("keyStart", l.keyStart);
        o.set("colour", l.colour);
        o.set("style", static_cast<int>(l.style));
        o.set("markers", l.markers);
        o.set("marker", static_cast<int>(l.marker));
        o.set("hollow", l.hollow);
        o.set("truncatedFamily", l.truncatedFamily);
        list.call<void>("push", o);
    }
    return list;
}

// request: {kind, eos, values, sweepMin, sweepMax, points, logY, showUnstable, ranges, data}
val Plot(val request) {
    return Guarded([&] {
        web::PlotTexts t;
        t.kind = request["kind"].as<std::string>();
        t.eos = request["eos"].as<std::string>();
        t.values = request["values"].as<std::string>();
        t.sweepMin = request["sweepMin"].as<std::string>();
        t.sweepMax = request["sweepMax"].as<std::string>();
        t.points = request["points"].as<int>();
        t.logY = request["logY"].as<bool>();
        t.showUnstable = request["showUnstable"].as<bool>();
        t.ranges = request["ranges"].as<bool>();
        t.data = request["data"].as<bool>();
        const web::WebPlot p = web::BuildWebPlot(t, kDataDirectory);
        val series = val::array();
        for (const plot::Series& s : p.plot.series) series.call<void>("push", SeriesValue(s));
        val o = val::object();
        o.set("xTitle", p.plot.xTitle);
        o.set("yTitle", p.plot.yTitle);
        o.set("logX", p.plot.logX);
        o.set("logY", p.plot.logY);
        o.set("series", series);
        o.set("legend", LegendValue(p.legend));
        o.set("errors", Strings(p.plot.errors));
        o.set("notes", Strings(p.plot.notes));
        o.set("csv", plot::SeriesCsv(p.plot));
        o.set("xRange", Float64Array({p.ranges.x.min, p.ranges.x.max}));
        o.set("yRange", Float64Array({p.ranges.y.min, p.ranges.y.max}));
        return o;
    });
}

val PlotDefaults(std::string kind) {
    return Guarded([&] {
        const web::PlotDefaults d = web::DefaultsOf(kind);
        val o = val::object();
        o.set("values", d.values);
        o.set("sweepMin", d.sweepMin);
        o.set("sweepMax", d.sweepMax);
        o.set("valueSymbol", d.valueSymbol);
        o.set("sweepSymbol", d.sweepSymbol);
        o.set("takesValues", d.takesValues);
        return o;
    });
}

}  // namespace

EMSCRIPTEN_BINDINGS(fdravel) {
    emscripten::function("equations", &Equations);
    emscripten::function("propertyKeys", &PropertyKeys);
    emscripten::function("styleCodes", &StyleCodes);
    emscripten::function("properties", &Properties);
    emscripten::function("propertiesAtPressure", &PropertiesAtPressure);
    emscripten::function("saturation", &Saturation);
    emscripten::function("saturationAtPressures", &SaturationAtPressures);
    emscripten::function("virial", &Virial);
    emscripten::function("transport", &Transport);
    emscripten::function("critical", &Critical);
    emscripten::function("coexistence", &Coexistence);
    emscripten::function("plot", &Plot);
    emscripten::function("plotDefaults", &PlotDefaults);
}
