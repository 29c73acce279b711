#include "export_mode.h"

#include <QSize>
#include <QString>

#include "axis_range.h"
#include "chart_export.h"
#include "data_directory.h"
#include "data_overlay.h"
#include "series_builder.h"
#include "table_file.h"

namespace plot {

const char* const kUsage =
    "Usage: fdravel-plot [TABLE.dat...]\n"
    "       fdravel-plot --export OUT.png|OUT.svg|OUT.csv --plot KIND [--eos LIST] [--values LIST]\n"
    "                    [--size WxH] [--xrange A:B] [--yrange A:B] [--data] [--log-y] [--ranges] [TABLE.dat...]\n"
    "       fdravel-plot --help | --version\n"
    "KIND: isotherm, isochore-p, isochore-E, isobar, coexistence, vapour-pressure,\n"
    "      property:NAME:rho (against rho* at the given T*), property:NAME:T (against T* at the given rho*)\n"
    "LIST: comma-separated (at most 100 values); --eos takes names, lj-full (the full\n"
    "      potential's equations, the default), lj-ts (those of the potential truncated and\n"
    "      shifted at 2.5 sigma) or all; --size defaults to 800x600.\n"
    "TABLE.dat: tables of the calculator window, drawn over the curves (regular files of at most 256 MiB).\n";

int RunExport(const ExportOptions& o, std::FILE* err) {
    Plot plot;
    try {
        plot = BuildPlot(o.request);
        if (o.data) AddSimulationData(o.request, simdata::FindDataDirectory(), plot);
        // The tables as the window draws them: their series after the curves.
        for (const std::string& file : o.tables) {
            Table table = ReadTableFile(file);
            if (plot.xTitle.empty()) plot.xTitle = table.xTitle;
            for (Series& s : table.series) plot.series.push_back(std::move(s));
        }
    } catch (const std::exception& e) {
        std::fprintf(err, "fdravel-plot: %s\n", e.what());
        return 1;
    }
    for (const std::string& e : plot.errors) std::fprintf(err, "fdravel-plot: %s\n", e.c_str());
    if (!plot.errors.empty()) return 1;
    if (plot.series.empty()) {
        std::fprintf(err, "fdravel-plot: nothing to plot: no equation gives a finite value in the range\n");
        return 1;
    }
    Ranges ranges = DataRanges(plot);
    if (o.xrange) ranges.x = *o.xrange;
    if (o.yrange) ranges.y = *o.yrange;
    std::string error;
    if (!ExportPlot(plot, ranges, QSize(o.width, o.height), std::filesystem::path(o.output), &error)) {
        std::fprintf(err, "fdravel-plot: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace plot
