#include "chart_export.h"

#include <QBuffer>
#include <QChart>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QFile>
#include <QGraphicsScene>
#include <QPainter>
#include <QSvgGenerator>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>

#include "atomic_file.h"
#include "chart_factory.h"
#include "clip.h"
#include "escape_text.h"
#include "series_csv.h"

namespace plot {
namespace {

// Draws the chart of plot on painter over the whole of size.
void Draw(const Plot& plot, const Ranges& ranges, QSize size, QPainter& painter) {
    QGraphicsScene scene;
    QChart* chart = MakeChart(plot, ranges);
    scene.addItem(chart);  // the scene owns it now
    const QRectF area(QPointF(0, 0), QSizeF(size));
    chart->setGeometry(area);
    chart->setAnimationOptions(QChart::NoAnimation);
    scene.setSceneRect(area);
    // Lay the chart out now, not at the next turn of an event loop.
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(&scene, &request);
    chart->layout()->activate();
    scene.render(&painter, area, area);
}

}  // namespace

QImage RenderImage(const Plot& plot, const Ranges& ranges, QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    Draw(plot, ranges, size, painter);
    painter.end();
    return image;
}

QByteArray RenderSvg(const Plot& plot, const Ranges& ranges, QSize size, const QString& title) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(title);
    svg.setDescription("fdravel-plot");
    QPainter painter(&svg);
    painter.setRenderHint(QPainter::Antialiasing);
    Draw(ClipToArea(plot, ranges.x, ranges.y), ranges, size, painter);
    painter.end();
    return buffer.data();
}

bool WriteFileAtomically(const std::filesystem::path& path, const QByteArray& data, std::string* error) {
    try {
        ReplaceFileAtomically(path, std::string_view(data.constData(), static_cast<std::size_t>(data.size())));
        return true;
    } catch (const FileWriteError& e) {
        if (error != nullptr) *error = EscapeForMessage(path.native()) + ": cannot be written: " + std::strerror(e.errorNumber());
    } catch (const std::exception& e) {
        if (error != nullptr) *error = EscapeForMessage(path.native()) + ": cannot be written: " + e.what();
    }
    return false;
}

bool ExportPlot(const Plot& plot, const Ranges& ranges, QSize size, const std::filesystem::path& path,
                std::string* error) {
    const QString suffix = QString::fromStdString(path.extension().string()).toLower();
    QByteArray data;
    if (suffix == ".png") {
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        if (!RenderImage(plot, ranges, size).save(&buffer, "PNG")) {
            if (error != nullptr) *error = EscapeForMessage(path.native()) + ": the image could not be encoded";
            return false;
        }
    } else if (suffix == ".svg") {
        data = RenderSvg(plot, ranges, size, QFile::decodeName(path.stem().c_str()));
    } else if (suffix == ".csv") {
        data = QByteArray::fromStdString(SeriesCsv(plot));
    } else {
        if (error != nullptr) *error = EscapeForMessage(path.native()) + ": the name must end in .png, .svg or .csv";
        return false;
    }
    return WriteFileAtomically(path, data, error);
}

bool ExportPlot(const Plot& plot, const Ranges& ranges, QSize size, const QString& path, QString* error) {
    std::string message;
    const bool written = ExportPlot(plot, ranges, size, std::filesystem::path(QFile::encodeName(path).toStdString()),
                                    &message);
    if (!written && error != nullptr) *error = QString::fromStdString(message);
    return written;
}

}  // namespace plot
