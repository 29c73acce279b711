#include "fdravel/eos/registry.h"
#include "plot/export_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>

#include "fdravel/common/escape_text.h"

namespace plot {
namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() > end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

int ReadSizePart(const std::string& text, const std::string& all) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < 16 || v > 10000) {
        throw RequestError("--size '" + fdravel::EscapeForMessage(all) + "' is not WxH with 16 <= W, H <= 10000");
    }
    return v;
}

const std::vector<std::string> kValued = {"--export", "--plot",   "--eos",   "--values", "--size",
                                          "--xrange", "--yrange", "--style", "--legend"};
const std::vector<std::string> kFlags = {"--data", "--log-y", "--unstable", "--ranges"};

}  // namespace

bool WantsExport(const std::vector<std::string>& args) {
    return std::any_of(args.begin(), args.end(),
                       [](const std::string& a) { return a == "--export" || a.rfind("--export=", 0) == 0; });
}

Range SweepFor(Kind kind, const std::optional<Range>& xrange, const std::optional<Range>& yrange) {
    switch (kind) {
        case Kind::Isotherm:
        case Kind::IsochoreP:
        case Kind::IsochoreE:
        case Kind::PropertyRho:
        case Kind::PropertyT: return xrange ? *xrange : DefaultSweep(kind);
        case Kind::Isobar:
        case Kind::Coexistence: return yrange ? *yrange : DefaultSweep(kind);
        case Kind::VapourPressure:
        case Kind::CurvesPT:
        case Kind::VirialB2:
        case Kind::VirialB3: return xrange ? *xrange : DefaultSweep(kind);
        case Kind::CurvesTRho: return yrange ? *yrange : DefaultSweep(kind);
    }
    return DefaultSweep(kind);
}

bool IsExportOption(const std::string& name) {
    return std::find(kValued.begin(), kValued.end(), name) != kValued.end() ||
           std::find(kFlags.begin(), kFlags.end(), name) != kFlags.end();
}

ExportOptions ParseExportOptions(const std::vector<std::string>& args) {
    std::map<std::string, std::string> values;
    std::vector<std::string> flags;
    ExportOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string word = args[i];
        std::string value;
        bool hasValue = false;
        if (const std::size_t eq = word.find('='); word.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = word.substr(eq + 1);
            word = word.substr(0, eq);
            hasValue = true;
        }
        if (std::find(kFlags.begin(), kFlags.end(), word) != kFlags.end() && !hasValue) {
            flags.push_back(word);
        } else if (std::find(kValued.begin(), kValued.end(), word) != kValued.end()) {
            if (!hasValue) {
                if (i + 1 >= args.size()) throw RequestError(word + " needs a value");
                value = args[++i];
            }
            if (values.count(word)) throw RequestError(word + " is given twice");
            values[word] = value;
        } else if (word.rfind("-", 0) != 0 || word == "-") {
            o.tables.push_back(args[i]);
        } else {
            throw RequestError("unknown argument '" + fdravel::EscapeForMessage(args[i]) + "'");
        }
    }
    if (!values.count("--export")) throw RequestError("--export OUT is missing");
    if (!values.count("--plot")) throw RequestError("--plot KIND is missing");
    o.output = values["--export"];
    const std::string lower = Lower(o.output);
    if (EndsWith(lower, ".png")) o.format = ExportFormat::Png;
    else if (EndsWith(lower, ".svg")) o.format = ExportFormat::Svg;
    else if (EndsWith(lower, ".pdf")) o.format = ExportFormat::Pdf;
    else if (EndsWith(lower, ".csv")) o.format = ExportFormat::Csv;
    else throw RequestError("--export '" + fdravel::EscapeForMessage(o.output) + "' must end in .png, .svg, .pdf or .csv");

    ParseKind(values["--plot"], o.request);
    o.request.equations = ParseEquations(values.count("--eos") ? values["--eos"] : fdravel::eos::kDefaultEquationList);
    if (values.count("--values")) {
        if (!TakesValues(o.request.kind)) throw RequestError("--plot " + fdravel::EscapeForMessage(values["--plot"]) + " takes no --values");
        o.request.values = ParseValues(values["--values"], o.request.kind);
    } else if (TakesValues(o.request.kind)) {
        o.request.values = ParseValues(DefaultValues(o.request.kind), o.request.kind);
    }
    if (values.count("--size")) {
        const std::string& s = values["--size"];
        const std::size_t x = s.find_first_of("xX");
        if (x == std::string::npos) throw RequestError("--size '" + fdravel::EscapeForMessage(s) + "' is not WxH");
        o.width = ReadSizePart(s.substr(0, x), s);
        o.height = ReadSizePart(s.substr(x + 1), s);
    }
    if (values.count("--style")) {
        if (values["--style"] != "paper") {
            throw RequestError("--style '" + fdravel::EscapeForMessage(values["--style"]) + "' is not a style; the style is paper");
        }
        if (values.count("--size")) throw RequestError("--style paper sets the size (3.4 x 2.55 in); leave out --size");
        o.paper = true;
    }
    if (values.count("--legend")) {
        const std::string& where = values["--legend"];
        if (where != "inside" && where != "outside") {
            throw RequestError("--legend '" + fdravel::EscapeForMessage(where) + "' must be inside or outside");
        }
        o.legendInside = where == "inside";
    } else {
        o.legendInside = o.paper;  // a single-column figure has no room beside the plot
    }
    if (values.count("--xrange")) o.xrange = ParseRange(values["--xrange"], "--xrange");
    if (values.count("--yrange")) o.yrange = ParseRange(values["--yrange"], "--yrange");
    o.data = std::find(flags.begin(), flags.end(), "--data") != flags.end();
    o.request.logY = std::find(flags.begin(), flags.end(), "--log-y") != flags.end();
    o.request.ranges = std::find(flags.begin(), flags.end(), "--ranges") != flags.end();
    o.request.showUnstable = std::find(flags.begin(), flags.end(), "--unstable") != flags.end();
    if (o.request.logY && o.yrange && o.yrange->min <= 0) throw RequestError("--yrange must be positive on a log axis");
    if (LogAxes(o.request.kind).x && o.xrange && o.xrange->min <= 0) {
        throw RequestError("--xrange must be positive: the x axis of --plot " + KindText(o.request) + " is logarithmic");
    }
    if (LogAxes(o.request.kind).y && o.yrange && o.yrange->min <= 0) {
        throw RequestError("--yrange must be positive: the y axis of --plot " + KindText(o.request) + " is logarithmic");
    }
    o.request.sweep = SweepFor(o.request.kind, o.xrange, o.yrange);
    return o;
}

}  // namespace plot
