// Writes a plot as PNG (exactly the size asked for), SVG (curves cut at the
// plot area here, since the SVG generator does not clip), PDF (vector, one
// page of the size asked for in points) or CSV (series_csv.h). Text, lines
// and markers scale with the size (chart_factory.h); the paper style is a
// single-column journal figure, 3.4 x 2.55 inches with 9 pt sans-serif text,
// its PNG at 600 dpi. Each file is replaced as a whole by the project's
// atomic writer (atomic_file.h): a failure leaves any earlier file of that
// name as it was, a symbolic link at the name is replaced rather than
// written through, and a file the user could not write is refused.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <filesystem>
#include <string>

#include "plot/axis_range.h"
#include "plot/series.h"

namespace plot {

// How an export is laid out: its size (pixels; points for a PDF), or the
// paper style, which sets the size itself; and where the legend goes.
struct Figure {
    QSize size{800, 600};
    bool paper = false;
    bool legendInside = false;
};

// The paper style's size in inches, text size in points and PNG resolution.
inline constexpr double kPaperWidthInches = 3.4;
inline constexpr double kPaperHeightInches = 2.55;
inline constexpr double kPaperTextPoints = 9;
inline constexpr int kPaperDpi = 600;

// The plot drawn on a white image, axes at ranges: of size figure.size, or
// for the paper style 2040 x 1530 pixels marked as 600 dpi.
QImage RenderImage(const Plot& plot, const Ranges& ranges, const Figure& figure);
QImage RenderImage(const Plot& plot, const Ranges& ranges, QSize size);

// The SVG document of the plot.
QByteArray RenderSvg(const Plot& plot, const Ranges& ranges, const Figure& figure, const QString& title);

// The PDF document of the plot: one page, figure.size in points (the paper
// style: 3.4 x 2.55 inches).
QByteArray RenderPdf(const Plot& plot, const Ranges& ranges, const Figure& figure, const QString& title);

// Writes data to path atomically; false with a message in error on failure
// (the path escaped as escape_text.h shows echoed input).
bool WriteFileAtomically(const std::filesystem::path& path, const QByteArray& data, std::string* error);

// PNG, SVG, PDF or CSV by the file name's extension. False with a message in error.
bool ExportPlot(const Plot& plot, const Ranges& ranges, const Figure& figure, const std::filesystem::path& path,
                std::string* error);
bool ExportPlot(const Plot& plot, const Ranges& ranges, QSize size, const std::filesystem::path& path,
                std::string* error);
// The same for a name from a dialog.
bool ExportPlot(const Plot& plot, const Ranges& ranges, QSize size, const QString& path, QString* error);

}  // namespace plot
