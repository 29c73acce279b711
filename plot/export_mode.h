// fdravel-plot --export: computes the plot and writes it without a window.
// Exit status: 0 written; 1 the calculation failed (nothing written);
// 2 the arguments do not fit, a table included that shares no axes with the
// plot (nothing written). Messages go to err.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "plot/axis_range.h"
#include "plot/chart_export.h"
#include "plot/export_options.h"
#include "plot/series.h"

namespace plot {

// The usage text of the program.
extern const char* const kUsage;

// What an export draws: the plot with the tables over it, its ranges and
// the figure's size and style.
struct ExportFigure {
    Plot plot;
    Ranges ranges;
    Figure figure;
};

// Reads the tables and computes the plot of an export: 0, or the status the
// export ends with (the message on err).
int PrepareExport(const ExportOptions& options, std::FILE* err, ExportFigure& out);

// Runs an export whose options are already read; needs a QApplication.
int RunExport(const ExportOptions& options, std::FILE* err);

}  // namespace plot
