// Every export legible: each kind of plot, with one, three, five and seven
// equations (three values each where the kind takes values, the simulation
// data over up to five), in the default and the paper style, as PNG, SVG and
// PDF.
// Read back from the files themselves:
//   - no text of the SVG and no word pdftotext finds in the PDF is elided
//     ("…" or "...");
//   - both axis titles are there whole (their words, subscripts joined);
//   - the PDF has numeric tick labels on both axes: two or more numbers on
//     one line below the plot, two or more right-aligned on one edge;
//   - the plot area, measured as the longest runs of the axis lines' grey in
//     each file rasterized (the PNG as it is, the SVG by Qt's renderer, the
//     PDF by pdftoppm), keeps at least half of the figure's width and height.
// Needs pdftotext and pdftoppm (poppler-utils); skips the PDF checks without them.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <optional>

#include "plot/chart_export.h"
#include "plot/export_mode.h"
#include "plot/export_options.h"
#include "plot/typeset.h"

using namespace plot;

namespace {

// The words of a title as the files carry them: split at blanks, the
// subscripts and superscripts joined to their symbols ("p_sat*" is "psat*").
QStringList TitleWords(const std::string& title) {
    return QString::fromStdString(PlainText(Typeset(title))).split(' ', Qt::SkipEmptyParts);
}

bool Elided(const QString& text) { return text.contains(QChar(0x2026)) || text.contains("..."); }

bool IsNumber(const QString& text) {
    static const QRegularExpression number("^[-−]?[0-9]+(\\.[0-9]+)?(e[-+]?[0-9]+)?$");
    return number.match(text).hasMatch();
}

// How much of the axis lines' grey (#606060) a pixel holds: 1 for the axis
// colour or darker, 0 for white or any colour that is not grey.
double Coverage(QRgb p) {
    const int r = qRed(p), g = qGreen(p), b = qBlue(p);
    if (std::max({r, g, b}) - std::min({r, g, b}) > 24) return 0;
    const double v = (r + g + b) / 3.0;
    return std::clamp((255.0 - v) / (255.0 - 0x60), 0.0, 1.0);
}

// The longest run of axis-like pixels along rows (or, transposed, columns):
// a pixel of a line as dark as the axes, or a thin line of that darkness
// spread over two rows by antialiasing. The legend's frame and the grid
// are lighter and do not count. Where a tick mark or grid line crosses a
// thin line, it is no longer thin: gaps of up to 1 % of the length are
// bridged.
int LongestRun(const std::vector<float>& coverage, int width, int height, bool alongRows) {
    const int outer = alongRows ? height : width;
    const int inner = alongRows ? width : height;
    const auto cov = [&](int o, int i) {
        if (o < 0 || o >= outer) return 0.0f;
        return alongRows ? coverage[static_cast<std::size_t>(o) * width + i] : coverage[static_cast<std::size_t>(i) * width + o];
    };
    const int bridge = std::max(3, inner / 100);
    int best = 0;
    for (int o = 0; o < outer; ++o) {
        int start = -1, last = -1;
        for (int i = 0; i < inner; ++i) {
            const float here = cov(o, i);
            if (here <= 0.15f) continue;
            const float next = cov(o + 1, i);
            const bool dark = here >= 0.85f || (here + next >= 0.85f && cov(o - 1, i) <= 0.15f && cov(o + 2, i) <= 0.15f);
            if (!dark) continue;
            if (start < 0 || i - last > bridge + 1) start = i;
            last = i;
            best = std::max(best, last - start + 1);
        }
    }
    return best;
}

// The plot area's share of the figure's width and height, measured on the image.
std::pair<double, double> PlotShare(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int w = rgb.width(), h = rgb.height();
    std::vector<float> coverage(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < w; ++x) coverage[static_cast<std::size_t>(y) * w + x] = static_cast<float>(Coverage(line[x]));
    }
    return {static_cast<double>(LongestRun(coverage, w, h, true)) / w, static_cast<double>(LongestRun(coverage, w, h, false)) / h};
}

std::optional<QByteArray> Run(const QString& tool, const QStringList& args) {
    const QString path = QStandardPaths::findExecutable(tool);
    if (path.isEmpty()) return std::nullopt;
    QProcess p;
    p.start(path, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return QByteArray();
    return p.readAllStandardOutput();
}

struct Word {
    QString text;
    double xMin, yMin, xMax, yMax;
};

// The words of a PDF with their boxes (pdftotext -bbox).
std::vector<Word> PdfWords(const QByteArray& xhtml) {
    std::vector<Word> words;
    QXmlStreamReader xml(xhtml);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"word") {
            const auto a = xml.attributes();
            Word w{QString(), a.value("xMin").toDouble(), a.value("yMin").toDouble(), a.value("xMax").toDouble(),
                   a.value("yMax").toDouble()};
            w.text = xml.readElementText();
            words.push_back(w);
        }
    }
    return words;
}

// Whether some n or more numbers share a coordinate (to within 0.5 pt).
bool SomeShare(const std::vector<double>& coordinates, std::size_t n) {
    for (double c : coordinates) {
        const auto same = std::count_if(coordinates.begin(), coordinates.end(), [c](double d) { return std::abs(c - d) < 0.5; });
        if (static_cast<std::size_t>(same) >= n) return true;
    }
    return false;
}

struct Case {
    const char* kind;
    const char* values;  // nullptr: the kind takes none
};

constexpr Case kCases[] = {
    {"isotherm", "0.8,1.0,1.5"},
    {"isochore-p", "0.3,0.5,0.8"},
    {"isochore-E", "0.3,0.5,0.8"},
    {"isobar", "0.02,0.1,1"},
    {"coexistence", nullptr},
    {"vapour-pressure", nullptr},
    {"property:cp:rho", "1.0,1.5,2.5"},
    {"property:kappa_T:T", "0.3,0.5,0.8"},
    {"property:eta:rho", "1.0,1.5,2.5"},
    {"property:D:T", "0.3,0.5,0.8"},
    {"curves-pT", nullptr},
    {"curves-Trho", nullptr},
    {"virial-B2", nullptr},
    {"virial-B3", nullptr},
};
constexpr const char* kEquationSets[] = {"thol", "kn,thol,jzg", "lj-full", "all"};

}  // namespace

class ExportLegibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void everyKindEveryStyleEveryFormat_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("values");
        QTest::addColumn<QString>("equations");
        for (const Case& c : kCases) {
            for (const char* eos : kEquationSets) {
                QTest::newRow(qPrintable(QString("%1 %2").arg(c.kind, eos))) << c.kind << c.values << eos;
            }
        }
    }

    void everyKindEveryStyleEveryFormat() {
        QFETCH(QString, kind);
        QFETCH(QString, values);
        QFETCH(QString, equations);
        QTemporaryDir dir;
        // The simulation data too, but with all seven equations on the phase
        // plots: fifteen entries have no room in the paper figure (refused,
        // plot_test.cpp).
        std::vector<std::string> args{"--export", "x.png", "--plot", kind.toStdString(), "--eos", equations.toStdString()};
        if (equations != "all") args.push_back("--data");
        if (!values.isEmpty()) {
            args.push_back("--values");
            args.push_back(values.toStdString());
        }
        // The plot once, as the program computes it (on fewer points: the
        // layout depends on the legend and the ranges alone); each style and
        // format drawn from it.
        ExportOptions options = ParseExportOptions(args);
        options.request.points = 100;
        ExportFigure computed;
        const int status = PrepareExport(options, stderr, computed);
        QCOMPARE(status, 0);
        const QStringList titles = TitleWords(computed.plot.xTitle) + TitleWords(computed.plot.yTitle);
        const bool poppler = !QStandardPaths::findExecutable("pdftotext").isEmpty() &&
                             !QStandardPaths::findExecutable("pdftoppm").isEmpty();
        for (const bool paper : {false, true}) {
            std::vector<std::string> styled = args;
            if (paper) {
                styled.push_back("--style");
                styled.push_back("paper");
            }
            const ExportOptions options = ParseExportOptions(styled);
            const Figure figure{QSize(options.width, options.height), options.paper, options.legendInside};
            const QString style = paper ? "paper" : "default";
            for (const char* format : {"png", "svg", "pdf"}) {
                const QString what = style + " " + format;
                const QString path = dir.filePath(style + "." + format);
                std::string error;
                QVERIFY2(ExportPlot(computed.plot, computed.ranges, figure, path.toStdString(), &error),
                         qPrintable(what + ": " + QString::fromStdString(error)));
                QImage raster;
                if (QString(format) == "png") {
                    raster = QImage(path);
                } else if (QString(format) == "svg") {
                    QFile file(path);
                    QVERIFY(file.open(QIODevice::ReadOnly));
                    const QByteArray svg = file.readAll();
                    QString all;
                    int numbers = 0;
                    QXmlStreamReader xml(svg);
                    while (!xml.atEnd()) {
                        xml.readNext();
                        if (xml.isStartElement() && xml.name() == u"text") {
                            const QString text = xml.readElementText().trimmed();
                            QVERIFY2(!Elided(text), qPrintable(what + ": '" + text + "'"));
                            all += text;
                            numbers += IsNumber(text) ? 1 : 0;
                        }
                    }
                    QVERIFY2(!xml.hasError(), qPrintable(what + ": " + xml.errorString()));
                    for (const QString& w : titles) QVERIFY2(all.contains(w), qPrintable(what + ": no '" + w + "'"));
                    QVERIFY2(numbers >= 4, qPrintable(what + ": " + QString::number(numbers) + " numbers"));
                    // Four times the size: lines of half a point still cover whole pixels.
                    QSvgRenderer renderer(svg);
                    raster = QImage(renderer.defaultSize() * 4, QImage::Format_RGB32);
                    raster.fill(Qt::white);
                    QPainter painter(&raster);
                    renderer.render(&painter);
                } else {
                    if (!poppler) continue;
                    const std::vector<Word> words = PdfWords(*Run("pdftotext", {"-bbox", path, "-"}));
                    QString all;
                    std::vector<double> rows, rightEdges;
                    for (const Word& w : words) {
                        QVERIFY2(!Elided(w.text), qPrintable(what + ": '" + w.text + "'"));
                        all += w.text;
                        if (IsNumber(w.text)) {
                            rows.push_back(w.yMin);
                            rightEdges.push_back(w.xMax);
                        }
                    }
                    for (const QString& w : titles) QVERIFY2(all.contains(w), qPrintable(what + ": no '" + w + "' in " + all));
                    QVERIFY2(SomeShare(rows, 2), qPrintable(what + ": no x tick labels"));
                    QVERIFY2(SomeShare(rightEdges, 2), qPrintable(what + ": no y tick labels"));
                    const QString stem = dir.filePath(style + "-pdf");
                    QVERIFY(Run("pdftoppm", {"-r", paper ? "288" : "144", "-png", "-singlefile", path, stem}).has_value());
                    raster = QImage(stem + ".png");
                }
                QVERIFY2(!raster.isNull(), qPrintable(what));
                const auto [width, height] = PlotShare(raster);
                QVERIFY2(width >= 0.5 && height >= 0.5,
                         qPrintable(QString("%1: the plot takes %2 of the width and %3 of the height").arg(what).arg(width).arg(height)));
            }
        }
        if (!poppler) QSKIP("pdftotext and pdftoppm (poppler-utils) are not installed; the PDF was not read back");
    }
};

QTEST_MAIN(ExportLegibilityTest)
#include "export_legibility_test.moc"
