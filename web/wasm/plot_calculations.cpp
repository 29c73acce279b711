#include "plot_calculations.h"

#include "fdravel/common/number_text.h"
#include "plot/data_overlay.h"
#include "plot/plot_request.h"
#include "plot/series_builder.h"

namespace web {

using namespace fdravel;
namespace {

double SweepBound(const std::string& text, double fallback, std::string_view what) {
    if (text.empty()) return fallback;
    double x = 0;
    if (!plot::ReadDouble(text, x)) throw plot::RequestError(std::string(what) + " '" + text + "' is not a number");
    return x;
}

}  // namespace

WebPlot BuildWebPlot(const PlotTexts& texts, const std::string& dataDirectory) {
    plot::Request request;
    plot::ParseKind(texts.kind, request);
    request.equations = plot::ParseEquations(texts.eos);
    if (plot::TakesValues(request.kind)) request.values = plot::ParseValues(texts.values, request.kind);
    const plot::Range defaults = plot::DefaultSweep(request.kind);
    request.sweep.min = SweepBound(texts.sweepMin, defaults.min, "the lower end of the range");
    request.sweep.max = SweepBound(texts.sweepMax, defaults.max, "the upper end of the range");
    if (!plot::WideEnough(request.sweep)) {
        throw plot::RequestError("the range " + NumberText(request.sweep.min) + " to " + NumberText(request.sweep.max) +
                                 " is empty or too narrow");
    }
    request.points = texts.points;
    request.logY = texts.logY;
    request.showUnstable = texts.showUnstable;
    request.ranges = texts.ranges;
    WebPlot out;
    out.plot = plot::BuildPlot(request);
    if (texts.data) plot::AddSimulationData(request, dataDirectory, out.plot);
    out.legend = plot::BuildLegend(out.plot);
    out.ranges = plot::DataRanges(out.plot);
    return out;
}

PlotDefaults DefaultsOf(const std::string& kind) {
    plot::Request request;
    plot::ParseKind(kind, request);
    const plot::Range r = plot::DefaultSweep(request.kind);
    return {std::string(plot::DefaultValues(request.kind)), NumberText(r.min), NumberText(r.max),
            std::string(plot::ValueSymbol(request.kind)), std::string(plot::SweepSymbol(request.kind)),
            plot::TakesValues(request.kind)};
}

}  // namespace web
