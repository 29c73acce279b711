// The command line of fdravel-plot's export mode:
//   fdravel-plot --export OUT.png|OUT.svg|OUT.pdf|OUT.csv --plot KIND
//                [--eos LIST] [--values LIST] [--size WxH | --style paper]
//                [--xrange A:B] [--yrange A:B] [--legend inside|outside]
//                [--data] [--log-y] [--unstable] [--ranges] [TABLE.dat...]
// Options take their value as the next word or after "="; the other words
// are table files drawn over the curves, as the window draws them. Every
// echoed argument in a message is escaped and cut (escape_text.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plot/plot_request.h"

namespace plot {

enum class ExportFormat { Png, Svg, Pdf, Csv };

struct ExportOptions {
    std::string output;
    ExportFormat format = ExportFormat::Png;
    Request request;
    int width = 800, height = 600;
    std::optional<Range> xrange, yrange;
    bool data = false;
    bool paper = false;         // --style paper: the size is the journal figure's
    bool legendInside = false;  // --legend inside; the paper style's default
    std::vector<std::string> tables;  // table files, in the order given
};

// Whether the arguments ask for the export mode at all.
bool WantsExport(const std::vector<std::string>& args);
// Whether name ("--values") is an option of the export mode.
bool IsExportOption(const std::string& name);

// Throws RequestError for anything that does not fit; nothing is written then.
ExportOptions ParseExportOptions(const std::vector<std::string>& args);

// The sweep of the curves for a request whose axes may be given: the axis
// that carries the swept variable (T* on the phase plots) sets it, else the
// kind's default.
Range SweepFor(Kind kind, const std::optional<Range>& xrange, const std::optional<Range>& yrange);

}  // namespace plot
