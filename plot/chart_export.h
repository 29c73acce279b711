// Writes a plot as PNG (exactly the size asked for), SVG (curves cut at the
// plot area here, since the SVG generator does not clip) or CSV
// (series_csv.h). Each file is replaced as a whole by the project's atomic
// writer (atomic_file.h): a failure leaves any earlier file of that name as
// it was, a symbolic link at the name is replaced rather than written
// through, and a file the user could not write is refused.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <filesystem>
#include <string>

#include "axis_range.h"
#include "series.h"

namespace plot {

// The plot drawn on a white image of that size, axes at ranges.
QImage RenderImage(const Plot& plot, const Ranges& ranges, QSize size);

// The SVG document of the plot at that size.
QByteArray RenderSvg(const Plot& plot, const Ranges& ranges, QSize size, const QString& title);

// Writes data to path atomically; false with a message in error on failure
// (the path escaped as escape_text.h shows echoed input).
bool WriteFileAtomically(const std::filesystem::path& path, const QByteArray& data, std::string* error);

// PNG, SVG or CSV by the file name's extension. False with a message in error.
bool ExportPlot(const Plot& plot, const Ranges& ranges, QSize size, const std::filesystem::path& path,
                std::string* error);
// The same for a name from a dialog.
bool ExportPlot(const Plot& plot, const Ranges& ranges, QSize size, const QString& path, QString* error);

}  // namespace plot
