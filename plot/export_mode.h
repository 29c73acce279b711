// fdravel-plot --export: computes the plot and writes it without a window.
// Exit status: 0 written; 1 the calculation failed (nothing written);
// 2 the arguments do not fit, a table included that shares no axes with the
// plot (nothing written). Messages go to err.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "plot/export_options.h"

namespace plot {

// The usage text of the program.
extern const char* const kUsage;

// Runs an export whose options are already read; needs a QApplication.
int RunExport(const ExportOptions& options, std::FILE* err);

}  // namespace plot
