#include "plot/chart_export.h"

#include <QBuffer>
#include <QChart>
#include <QCoreApplication>
#include <QFile>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>

#include "fdravel/common/atomic_file.h"
#include "plot/chart_factory.h"
#include "plot/clip.h"
#include "fdravel/common/escape_text.h"
#include "plot/series_csv.h"

namespace plot {
namespace {

// The drawing of a figure: its size in the painter's units and its look.
// Vector formats draw in points for the paper style; its PNG in 600 dpi pixels.
struct Layout {
    QSizeF size;
    ChartLook look;
};

Layout LayoutOf(const Figure& figure, double unitsPerInch) {
    if (!figure.paper) {
        Layout l{QSizeF(figure.size), LookForSize(QSizeF(figure.size))};
        l.look.legendInside = figure.legendInside;
        l.look.size = l.size;
        return l;
    }
    Layout l;
    l.size = QSizeF(kPaperWidthInches * unitsPerInch, kPaperHeightInches * unitsPerInch);
    l.look.textSize = kPaperTextPoints * unitsPerInch / 72.0;
    // Lines and markers as at 800x600 on a 96 dpi screen, shrunk with the text.
    l.look.unit = 0.75 * unitsPerInch / 96.0 * 1.0;
    l.look.family = "sans-serif";
    l.look.legendText = 7.0 / kPaperTextPoints;  // 7 pt
    l.look.legendInside = figure.legendInside;
    l.look.size = l.size;
    return l;
}

// Draws the chart of plot on painter over the whole of size.
// The legend tells of legendOf: the plot before it was cut to the area.
void Draw(const Plot& plot, const Ranges& ranges, const Layout& layout, QPainter& painter, const Plot& legendOf) {
    QGraphicsScene scene;
    QChart* chart = MakeChart(plot, ranges, layout.look, &legendOf);
    scene.addItem(chart);  // the scene owns it now
    const QRectF area(QPointF(0, 0), layout.size);
    chart->setGeometry(area);
    chart->setAnimationOptions(QChart::NoAnimation);
    scene.setSceneRect(area);
    // Lay the chart out now, not at the next turn of an event loop.
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(&scene, &request);
    chart->layout()->activate();
    scene.render(&painter, area, area);
}

// The title a document takes from its file name: control characters and
// bytes that are not UTF-8 escaped as every echoed text is (escape_text.h).
QString DocumentTitle(const std::filesystem::path& path) {
    return QString::fromStdString(fdravel::EscapeControls(path.stem().native()));
}

}  // namespace

QImage RenderImage(const Plot& plot, const Ranges& ranges, const Figure& figure) {
    const Layout layout = LayoutOf(figure, kPaperDpi);
    const QSize pixels = figure.paper ? QSize(static_cast<int>(std::lround(layout.size.width())),
                                              static_cast<int>(std::lround(layout.size.height())))
                                      : figure.size;
    QImage image(pixels, QImage::Format_ARGB32);
    image.fill(Qt::white);
    if (figure.paper) {
        const int dotsPerMeter = static_cast<int>(std::lround(kPaperDpi / 0.0254));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    Draw(plot, ranges, layout, painter, plot);
    painter.end();
    return image;
}

QImage RenderImage(const Plot& plot, const Ranges& ranges, QSize size) {
    return RenderImage(plot, ranges, Figure{size, false, false});
}

QByteArray RenderSvg(const Plot& plot, const Ranges& ranges, const Figure& figure, const QString& title) {
    // The paper style in points, so that the document is 3.4 inches wide.
    const Layout layout = LayoutOf(figure, 72.0);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setResolution(figure.paper ? 72 : 96);
    svg.setSize(QSize(static_cast<int>(std::ceil(layout.size.width())), static_cast<int>(std::ceil(layout.size.height()))));
    svg.setViewBox(QRectF(QPointF(0, 0), layout.size));
    // The generator writes its title as it is: escaped here for XML, so that
    // any title (a file's name) gives a valid document.
    svg.setTitle(QString::fromStdString(fdravel::EscapeControls(title.toStdString())).toHtmlEscaped());
    svg.setDescription("fdravel-plot");
    QPainter painter(&svg);
    painter.setRenderHint(QPainter::Antialiasing);
    Draw(ClipToArea(plot, ranges.x, ranges.y), ranges, layout, painter, plot);
    painter.end();
    return buffer.data();
}

QByteArray RenderPdf(const Plot& plot, const Ranges& ranges, const Figure& figure, const QString& title) {
    const Layout layout = LayoutOf(figure, 72.0);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(72);  // one unit of the drawing is one point
        pdf.setPageSize(QPageSize(layout.size, QPageSize::Point, QString(), QPageSize::ExactMatch));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        pdf.setTitle(title);
        pdf.setCreator("fdravel-plot");
        QPainter painter(&pdf);
        painter.setRenderHint(QPainter::Antialiasing);
        // The chart clips its curves itself here; cut them anyway, as for SVG,
        // so that no viewer draws outside the plot area.
        Draw(ClipToArea(plot, ranges.x, ranges.y), ranges, layout, painter, plot);
        painter.end();
    }
    return buffer.data();
}

bool WriteFileAtomically(const std::filesystem::path& path, const QByteArray& data, std::string* error) {
    try {
        fdravel::ReplaceFileAtomically(path, std::string_view(data.constData(), static_cast<std::size_t>(data.size())));
        return true;
    } catch (const fdravel::FileWriteError& e) {
        if (error != nullptr) *error = fdravel::EscapeForMessage(path.native()) + ": cannot be written: " + std::strerror(e.errorNumber());
    } catch (const std::exception& e) {
        if (error != nullptr) *error = fdravel::EscapeForMessage(path.native()) + ": cannot be written: " + e.what();
    }
    return false;
}

bool ExportPlot(const Plot& plot, const Ranges& ranges, const Figure& figure, const std::filesystem::path& path,
                std::string* error) {
    const QString suffix = QString::fromStdString(path.extension().string()).toLower();
    const QString title = DocumentTitle(path);
    if (suffix == ".png" || suffix == ".svg" || suffix == ".pdf") {
        // A figure whose legend would crowd out its plot is not written.
        const Layout layout = LayoutOf(figure, suffix == ".png" ? kPaperDpi : 72.0);
        // The plot as each format draws it: the vector formats cut at the area.
        const std::string problem = LayoutProblem(suffix == ".png" ? plot : ClipToArea(plot, ranges.x, ranges.y), ranges,
                                                  layout.look, &plot);
        if (!problem.empty()) {
            if (error != nullptr) {
                *error = fdravel::EscapeForMessage(path.native()) + ": not written: " + problem + " (" +
                         (figure.paper ? std::string("the paper style's 3.4 x 2.55 in")
                                       : std::to_string(figure.size.width()) + "x" + std::to_string(figure.size.height())) +
                         "); ask for fewer equations or values, or a larger figure (--size)";
            }
            return false;
        }
    }
    QByteArray data;
    if (suffix == ".png") {
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        if (!RenderImage(plot, ranges, figure).save(&buffer, "PNG")) {
            if (error != nullptr) *error = fdravel::EscapeForMessage(path.native()) + ": the image could not be encoded";
            return false;
        }
    } else if (suffix == ".svg") {
        data = RenderSvg(plot, ranges, figure, title);
    } else if (suffix == ".pdf") {
        data = RenderPdf(plot, ranges, figure, title);
    } else if (suffix == ".csv") {
        data = QByteArray::fromStdString(SeriesCsv(plot));
    } else {
        if (error != nullptr) *error = fdravel::EscapeForMessage(path.native()) + ": the name must end in .png, .svg, .pdf or .csv";
        return false;
    }
    return WriteFileAtomically(path, data, error);
}

bool ExportPlot(const Plot& plot, const Ranges& ranges, QSize size, const std::filesystem::path& path,
                std::string* error) {
    return ExportPlot(plot, ranges, Figure{size, false, false}, path, error);
}

bool ExportPlot(const Plot& plot, const Ranges& ranges, QSize size, const QString& path, QString* error) {
    std::string message;
    const bool written = ExportPlot(plot, ranges, size, std::filesystem::path(QFile::encodeName(path).toStdString()),
                                    &message);
    if (!written && error != nullptr) *error = QString::fromStdString(message);
    return written;
}

}  // namespace plot
