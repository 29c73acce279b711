#include "plot/export_mode.h"

#include <QSize>
#include <QString>

#include "plot/axis_range.h"
#include "plot/chart_export.h"
#include "fdravel/simdata/data_directory.h"
#include "plot/data_overlay.h"
#include "plot/series_builder.h"
#include "plot/table_file.h"

namespace plot {

const char* const kUsage =
    "Usage: fdravel-plot [--plot KIND] [TABLE.dat...]   (the window, opening with that plot)\n"
    "       fdravel-plot --export OUT.png|OUT.svg|OUT.pdf|OUT.csv --plot KIND [--eos LIST] [--values LIST]\n"
    "                    [--size WxH | --style paper] [--xrange A:B] [--yrange A:B]\n"
    "                    [--legend inside|outside] [--data] [--log-y] [--unstable] [--ranges] [TABLE.dat...]\n"
    "       fdravel-plot --help | --version\n"
    "KIND: isotherm, isochore-p, isochore-E, isobar, coexistence, vapour-pressure,\n"
    "      property:NAME:rho (against rho* at the given T*), property:NAME:T (against T* at the given rho*)\n"
    "      (NAME: a property of ljstate props, or eta, lambda, D of ljstate transport),\n"
    "      curves-pT, curves-Trho (Brown's characteristic curves, log T*; log p* on curves-pT),\n"
    "      virial-B2, virial-B3 (each equation's and the exact coefficient against log T*)\n"
    "LIST: comma-separated (at most 100 values); --eos takes names, lj-full (the full\n"
    "      potential's equations, the default), lj-ts (those of the potential truncated and\n"
    "      shifted at 2.5 sigma) or all; --size defaults to 800x600\n"
    "      (pixels; points for a PDF). --style paper: 3.4 x 2.55 in, 9 pt text, PNG at 600 dpi.\n"
    "--unstable: the homogeneous fluid's metastable (dashed) and unstable (dotted) states too;\n"
    "      by default the curves show the equilibrium system (two phases by the lever rule).\n"
    "--ranges: each equation's stated range as dashed boundaries.\n"
    "TABLE.dat: tables of the calculator window, drawn over the curves whose axes they share\n"
    "      (regular files of at most 256 MiB).\n";

int PrepareExport(const ExportOptions& o, std::FILE* err, ExportFigure& out) {
    // The tables first: one that cannot be read or does not fit the plot
    // ends the export before the curves are computed.
    std::vector<Table> tables;
    Plot axes;
    const Axes shared = AxesOf(o.request);
    axes.xQuantity = shared.x;
    axes.yQuantity = shared.y;
    axes.kind = KindText(o.request);
    try {
        for (const std::string& file : o.tables) tables.push_back(ReadTableFile(file));
        for (const Table& t : tables) {
            if (!TableFits(t, axes)) AddTable(t, axes);  // throws the message naming both
        }
    } catch (const TableMismatch& e) {
        std::fprintf(err, "fdravel-plot: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(err, "fdravel-plot: %s\n", e.what());
        return 1;
    }
    Plot plot;
    try {
        plot = BuildPlot(o.request);
        if (o.data) AddSimulationData(o.request, fdravel::simdata::FindDataDirectory(), plot);
        // The tables as the window draws them: their series after the curves.
        for (const Table& t : tables) AddTable(t, plot);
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
    out.ranges = DataRanges(plot);
    if (o.xrange) out.ranges.x = *o.xrange;
    if (o.yrange) out.ranges.y = *o.yrange;
    out.figure = Figure{QSize(o.width, o.height), o.paper, o.legendInside};
    out.plot = std::move(plot);
    return 0;
}

int RunExport(const ExportOptions& o, std::FILE* err) {
    ExportFigure f;
    if (const int status = PrepareExport(o, err, f); status != 0) return status;
    std::string error;
    if (!ExportPlot(f.plot, f.ranges, f.figure, std::filesystem::path(o.output), &error)) {
        std::fprintf(err, "fdravel-plot: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace plot
