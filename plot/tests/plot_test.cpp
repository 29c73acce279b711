// fdravel-plot: the series of every kind of plot against published values,
// the styles of the isotherm loops, picking a state, the main window's table
// files (open, reload after replacement, bad files), export, and the export
// mode of the real program.
#include <QApplication>
#include <QAbstractButton>
#include <QLineEdit>
#include <QComboBox>
#include <QScrollBar>
#include <QScrollArea>
#include <QChart>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineSeries>
#include <QScatterSeries>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <sys/stat.h>
#include <unistd.h>
#include <QtTest>
#include <charconv>
#include <climits>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <map>
#include <set>

#include "plot/chart_export.h"
#include "plot/chart_factory.h"
#include "plot/chart_view.h"
#include "plot/clip.h"
#include "fdravel/simdata/data_directory.h"
#include "plot/data_overlay.h"
#include "fdravel/common/number_text.h"
#include "classic/exact_equations.h"
#include "plot/export_options.h"
#include "plot/plot_window.h"
#include "fdravel/phase/critical_point.h"
#include "fdravel/phase/saturation.h"
#include "fdravel/phase/solid_fluid.h"
#include "fdravel/phase/standing.h"
#include "plot/series_builder.h"
#include "plot/tests/series_lookup.h"
#include "plot/series_csv.h"
#include "plot/figure_layout.h"
#include "plot/legend.h"
#include "plot/title_text.h"
#include "plot/typeset.h"
#include "fdravel/eos/properties.h"
#include "plot/shade.h"
#include "fdravel/phase/spinodal.h"
#include "fdravel/phase/saturation.h"
#include "plot/table_file.h"
#include "classic/tables.h"

using namespace plot;

namespace {

std::set<std::string> Names(const Plot& p) {
    std::set<std::string> names;
    for (const Series& s : p.series) names.insert(s.name);
    return names;
}

// The point of a series nearest x.
const Point* At(const Plot& p, const std::string& name, double x) {
    const Point* best = nullptr;
    for (const Series* s : Named(p, name)) {
        for (const Point& q : s->points) {
            if (best == nullptr || std::abs(q.x - x) < std::abs(best->x - x)) best = &q;
        }
    }
    return best;
}

double ReadNumberExactly(QStringView text) {
    const QByteArray bytes = text.toUtf8();
    double v = NAN;
    std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), v);
    return v;
}

struct ProgramRun {
    int status = -1;
    QByteArray err;
};

// The real program with no display; standard output to stdoutFile if given.
ProgramRun RunPlot(const QStringList& args, const QString& stdoutFile = QString()) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QT_QPA_PLATFORM");
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    process.setProcessEnvironment(env);
    if (!stdoutFile.isEmpty()) process.setStandardOutputFile(stdoutFile);
    process.start(FDRAVEL_PLOT_PATH, args);
    ProgramRun run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.err = process.readAllStandardError();
    return run;
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

bool WaitIdle(PlotWindow& w) {
    return QTest::qWaitFor([&] { return !w.Busy(); }, 60000);
}

// The texts of an SVG document's <text> elements with their font sizes.
std::vector<std::pair<QString, double>> SvgTexts(const QByteArray& svg) {
    std::vector<std::pair<QString, double>> out;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"text") {
            const double size = xml.attributes().value("font-size").toDouble();
            out.emplace_back(xml.readElementText().trimmed(), size);
        }
    }
    return out;
}

bool HasText(const std::vector<std::pair<QString, double>>& texts, const QString& t) {
    return std::any_of(texts.begin(), texts.end(), [&](const auto& x) { return x.first == t; });
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs a tool of poppler-utils on a file; its standard output, or nothing
// when the tool is not installed.
std::optional<QString> Poppler(const QString& tool, const QStringList& args) {
    const QString path = QStandardPaths::findExecutable(tool);
    if (path.isEmpty()) return std::nullopt;
    QProcess p;
    p.start(path, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

Kind KindOf(const char* text) {
    Request r;
    ParseKind(text, r);
    return r.kind;
}

// Whether a tick label is a whole number text: digits, a point, a sign.
bool IsRoundLabel(const QString& label) {
    static const QRegularExpression number("^-?[0-9]+(\\.[0-9]+)?$");
    return number.match(label).hasMatch();
}

// The slope dp/drho at a state, by a central difference.
double Slope(const fdravel::eos::Equation& eq, double T, double rho) {
    const double h = 1e-6;
    return (fdravel::eos::Pressure(eq, T, rho + h) - fdravel::eos::Pressure(eq, T, rho - h)) / (2 * h);
}

}  // namespace

class PlotTest : public QObject {
    Q_OBJECT

    // The window's settings of this process alone: the test functions run
    // side by side, each in a process of its own.
    QTemporaryDir settingsDir_;

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(settingsDir_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir_.path());
    }

    // Each kind: the series' names, the x range, one published value.
    // Published values: Thol et al., J. Phys. Chem. Ref. Data 45, 023101
    // (2016), table of check values (p*, u_r, c_v,r, w* at 8 digits);
    // Kolafa and Nezbeda, Fluid Phase Equilib. 100, 1 (1994): critical point
    // T_c = 1.339647826, rho_c = 0.310803901, p_c = 0.1405303765.
    void eachKindBuildsItsSeries_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("values");
        QTest::addColumn<double>("sweepMin");
        QTest::addColumn<double>("sweepMax");
        QTest::addColumn<int>("points");
        QTest::addColumn<QStringList>("names");  // of every equation: "%1" is the short name
        QTest::addColumn<QString>("probe");      // the series of the published point
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("relTol");
        QTest::newRow("isotherm") << "isotherm" << "1.0, 2.0" << 0.01 << 1.0 << 100
                                  << QStringList{"%1 T*=1.0", "%1 T*=1.0 tie line", "%1 T*=2.0"} << "thol T*=1.0"
                                  << 0.71 << 7.5247483e-2 << 1e-7;
        QTest::newRow("isochore-p") << "isochore-p" << "0.5" << 1.0 << 3.0 << 21 << QStringList{"%1 ρ*=0.5"}
                                    << "thol ρ*=0.5" << 2.0 << 1.0751638 << 1e-7;
        // E* = u_r + 3/2 T* = -3.1525021 + 3.
        QTest::newRow("isochore-E") << "isochore-E" << "0.5" << 1.0 << 3.0 << 21 << QStringList{"%1 ρ*=0.5"}
                                    << "thol ρ*=0.5" << 2.0 << -0.1525021 << 1e-6;
        // thol at T* = 2, rho* = 0.5 has p* = 1.0751638: the isobar passes there.
        QTest::newRow("isobar") << "isobar" << "1.0751638" << 1.5 << 2.5 << 11 << QStringList{"%1 p*=1.0751638"}
                                << "thol p*=1.0751638" << 0.5 << 2.0 << 1e-6;
        QTest::newRow("coexistence") << "coexistence" << "" << 0.65 << 1.5 << 60
                                     << QStringList{"%1 binodal", "%1 spinodal", "%1 critical point", "%1 triple point",
                                                    "fluid-solid region", "freezing line", "melting line"}
                                     << "kn critical point" << 0.310803901 << 1.339647826 << 1e-8;
        QTest::newRow("vapour-pressure") << "vapour-pressure" << "" << 0.65 << 1.5 << 60
                                         << QStringList{"%1 p_sat", "%1 critical point", "%1 triple point",
                                                        "melting pressure"}
                                         << "kn critical point"
                                         << 1.339647826 << 0.1405303765 << 1e-8;
        QTest::newRow("property:w:rho") << "property:w:rho" << "0.8" << 0.005 << 0.8 << 2 << QStringList{"%1 T*=0.8"}
                                        << "thol T*=0.8" << 0.8 << 5.0522400 << 1e-7;
        // c_v = 3/2 + c_v,r.
        QTest::newRow("property:cv:T") << "property:cv:T" << "0.6" << 3.0 << 5.0 << 3 << QStringList{"%1 ρ*=0.6"}
                                       << "thol ρ*=0.6" << 5.0 << 1.81772707 << 1e-7;
    }
    void eachKindBuildsItsSeries() {
        QFETCH(QString, kind);
        QFETCH(QString, values);
        QFETCH(double, sweepMin);
        QFETCH(double, sweepMax);
        QFETCH(int, points);
        QFETCH(QStringList, names);
        QFETCH(QString, probe);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, relTol);
        const Request r = MakeRequest(kind.toUtf8().constData(), "all", values.toUtf8().constData(),
                                      {sweepMin, sweepMax}, points);
        const Plot p = BuildPlot(r);
        QVERIFY2(p.errors.empty(), p.errors.empty() ? "" : p.errors.front().c_str());

        std::set<std::string> expected;
        for (const fdravel::eos::Equation& eq : fdravel::eos::Equations()) {
            for (const QString& n : names) {
                // The triple point belongs to the full potential's solid.
                if (n.contains("triple point") && !fdravel::phase::HasFullPotentialSolid(eq)) continue;
                // A name without %1 is drawn once for all equations (the solid).
                expected.insert(n.contains("%1") ? n.arg(QString::fromUtf8(eq.Name().data(), eq.Name().size())).toStdString()
                                                 : n.toStdString());
            }
        }
        QCOMPARE(Names(p), expected);

        double x0 = INFINITY, x1 = -INFINITY;
        for (const Series& s : p.series) {
            for (const Point& q : s.points) {
                x0 = std::min(x0, q.x);
                x1 = std::max(x1, q.x);
            }
        }
        if (TakesValues(r.kind) && r.kind != Kind::Isobar) {
            QCOMPARE(x0, sweepMin);
            QCOMPARE(x1, sweepMax);
        } else if (r.kind == Kind::Coexistence) {
            // Kolafa-Nezbeda at T* = 0.8: rho_vap = 0.0060751965, rho_liq = 0.80012251 lie inside.
            QVERIFY(x0 < 0.0060751965 && x1 > 0.80012251);
        } else if (r.kind == Kind::VapourPressure) {
            // From the start of the range up to each equation's critical point.
            const Series& kn = *Named(p, "kn p_sat").front();
            QCOMPARE(kn.points.front().x, sweepMin);
            QVERIFY(std::abs(kn.points.back().x - 1.339647826) < 1e-8);
        }

        const Point* q = At(p, probe.toStdString(), x);
        QVERIFY(q != nullptr);
        QVERIFY2(std::abs(q->x - x) <= 1e-6 * std::abs(x), qPrintable(QString::number(q->x, 'g', 17)));
        QVERIFY2(std::abs(q->y - y) <= relTol * std::abs(y), qPrintable(QString::number(q->y, 'g', 17)));
    }

    // With the homogeneous fluid's states asked for: below T_c the loop is
    // metastable between binodal and spinodal and unstable between the
    // spinodals; above T_c there is neither. At any T* the fluid is
    // metastable beyond its density at freezing (Mastny and de Pablo, Eq. 20).
    void loopStylesBelowCriticalOnly() {
        Request request = MakeRequest("isotherm", "all", "1.0, 1.5", {0.001, 1.0}, 400);
        request.showUnstable = true;
        const Plot p = BuildPlot(request);
        for (const fdravel::eos::Equation& eq : fdravel::eos::Equations()) {
            const std::string below = std::string(eq.Name()) + " T*=1.0";
            const std::string above = std::string(eq.Name()) + " T*=1.5";
            std::set<Style> stylesBelow, stylesAbove;
            for (const Series* s : Named(p, below)) stylesBelow.insert(s->styles.begin(), s->styles.end());
            for (const Series* s : Named(p, above)) stylesAbove.insert(s->styles.begin(), s->styles.end());
            QVERIFY2(stylesBelow.count(Style::Metastable) && stylesBelow.count(Style::Unstable), below.c_str());
            // The solid is the full potential's (1.0006 at T* = 1.5: beyond the sweep).
            const bool solid = fdravel::phase::HasFullPotentialSolid(eq);
            const double freezingAbove = solid ? fdravel::phase::FreezingDensity(1.5) : INFINITY;
            for (const Series* s : Named(p, above)) {
                for (std::size_t i = 0; i < s->points.size(); ++i) {
                    QCOMPARE(s->styles[i], s->points[i].x > freezingAbove ? Style::Metastable : Style::Stable);
                }
            }
            QCOMPARE(Named(p, below + " tie line").size(), std::size_t(1));
            QVERIFY(Named(p, above + " tie line").empty());

            // Independent of how the styles were assigned: a stable stretch never
            // falls with density, the unstable stretch does somewhere, and the
            // metastable points lie inside the tie line.
            const Series& tie = *Named(p, below + " tie line").front();
            bool unstableFalls = false;
            for (const Series* s : Named(p, below)) {
                for (std::size_t i = 0; i + 1 < s->points.size(); ++i) {
                    const double slope = s->points[i + 1].y - s->points[i].y;
                    const Style st = std::max(s->styles[i], s->styles[i + 1]);
                    if (st == Style::Stable) QVERIFY2(slope > 0, below.c_str());
                    if (st == Style::Unstable && slope < 0) unstableFalls = true;
                    if (solid && s->points[i].x > fdravel::phase::FreezingDensity(1.0)) {
                        QCOMPARE(s->styles[i], Style::Metastable);  // 0.91857 and on: the solid's side
                    } else if (s->styles[i] == Style::Metastable) {
                        QVERIFY(s->points[i].x > tie.points[0].x && s->points[i].x < tie.points[1].x);
                    }
                }
            }
            QVERIFY2(unstableFalls, below.c_str());
        }
    }

    // The phase plots draw the solid of Mastny and de Pablo (2007): on the
    // T*-rho* plane the freezing and melting lines from the triple point
    // T_t = 0.694 and the region between them, each equation's own vapour and
    // liquid at T_t from its saturation; on the vapour-pressure plane the
    // melting pressure (thol's p* at the freezing density) from T_t on.
    void solidOnThePhasePlots() {
        const Plot c = BuildPlot(MakeRequest("coexistence", "kn,thol", "", {0.65, 1.4}, 60));
        const Series& freezing = *Named(c, "freezing line").front();
        const Series& melting = *Named(c, "melting line").front();
        const Series& region = *Named(c, "fluid-solid region").front();
        QCOMPARE(freezing.points.front().y, fdravel::phase::kTripleTemperature);
        for (const Series* s : {&freezing, &melting}) {
            for (const Point& q : s->points) {
                const double rho = s == &freezing ? fdravel::phase::FreezingDensity(q.y) : fdravel::phase::MeltingDensity(q.y);
                QCOMPARE(q.x, rho);
            }
        }
        QCOMPARE(region.points.size(), freezing.points.size() + melting.points.size());
        QCOMPARE(region.styles.front(), Style::SolidRegion);
        QCOMPARE(region.points.back().x, melting.points.front().x);
        const fdravel::phase::SaturationState t = fdravel::phase::Saturation(*fdravel::eos::FindEquation("thol"), fdravel::phase::kTripleTemperature);
        const Series& triple = *Named(c, "thol triple point").front();
        QCOMPARE(triple.points.size(), std::size_t(2));
        QCOMPARE(triple.points[0].x, t.rhoVap);
        QCOMPARE(triple.points[1].x, t.rhoLiq);

        const Plot v = BuildPlot(MakeRequest("vapour-pressure", "thol", "", {0.65, 1.4}, 60));
        const Series& pm = *Named(v, "melting pressure").front();
        QCOMPARE(pm.points.front().x, fdravel::phase::kTripleTemperature);
        for (const Point& q : pm.points) QCOMPARE(q.y, fdravel::phase::Melting(q.x).p);
        QVERIFY(pm.points.back().y > fdravel::phase::FindCriticalPoint(*fdravel::eos::FindEquation("thol")).p);
    }

    // Each equation's stated range as dashed lines, only where the plot
    // already reaches: jzg's T* >= 0.7 across the coexistence plot (thol's
    // 0.66 and 9.24 lie outside it), thol's T* <= 9.24 on an isochore up to 10.
    void statedRangesAsDashedLines() {
        Request c = MakeRequest("coexistence", "jzg,thol", "", {0.67, 1.4}, 60);
        QVERIFY(Named(BuildPlot(c), "jzg range").empty());
        c.ranges = true;
        const Plot pc = BuildPlot(c);
        const std::vector<const Series*> jzg = Named(pc, "jzg range");
        QCOMPARE(jzg.size(), std::size_t(1));
        QCOMPARE(jzg.front()->points.size(), std::size_t(2));
        QCOMPARE(jzg.front()->points[0].y, 0.7);
        QCOMPARE(jzg.front()->points[1].y, 0.7);
        QCOMPARE(jzg.front()->styles.front(), Style::RangeBoundary);
        QVERIFY(Named(pc, "thol range").empty());

        Request i = MakeRequest("isochore-p", "thol", "0.5", {1.0, 10.0}, 50);
        i.ranges = true;
        const Plot pi = BuildPlot(i);
        const std::vector<const Series*> thol = Named(pi, "thol range");
        QCOMPARE(thol.size(), std::size_t(1));
        QCOMPARE(thol.front()->points[0].x, 9.24);
        QCOMPARE(thol.front()->points[1].x, 9.24);
    }

    // The shipped simulation points over the curves. NIST SRSW: MC isotherm
    // T* = 0.85, rho* = 0.82, p* = 0.55355; TMMC saturation T* = 1.00,
    // rho_liq = 0.701018, p_sat = 2.49576e-2; Potoff and Panagiotopoulos
    // (1998): T_c = 1.3120, p_c = 0.1279.
    void simulationDataOverlay_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("values");
        QTest::addColumn<QString>("series");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::newRow("isotherm") << "isotherm" << "0.85, 0.9" << "simulation T*=0.85" << 0.82 << 0.55355;
        QTest::newRow("coexistence") << "coexistence" << "" << "simulation binodal" << 0.701018 << 1.00;
        QTest::newRow("vapour-pressure") << "vapour-pressure" << "" << "simulation p_sat" << 1.00 << 2.49576e-2;
        QTest::newRow("critical") << "vapour-pressure" << "" << "simulation critical point" << 1.3120 << 0.1279;
    }
    void simulationDataOverlay() {
        QFETCH(QString, kind);
        QFETCH(QString, values);
        QFETCH(QString, series);
        QFETCH(double, x);
        QFETCH(double, y);
        const Request r = MakeRequest(kind.toUtf8().constData(), "kn", values.toUtf8().constData(), {0.01, 1.0}, 30);
        Plot p = BuildPlot(r);
        const std::size_t curves = p.series.size();
        AddSimulationData(r, fdravel::simdata::FindDataDirectory(), p);
        QVERIFY(p.series.size() > curves);
        const Point* q = At(p, series.toStdString(), x);
        QVERIFY(q != nullptr);
        QCOMPARE(q->x, x);
        QCOMPARE(q->y, y);
        for (std::size_t i = curves; i < p.series.size(); ++i) QVERIFY(p.series[i].markers);
        // Data at another temperature stays off the isotherm plot.
        if (r.kind == Kind::Isotherm) QVERIFY(Named(p, "simulation T*=1.0").empty());
    }

    // The checkbox's tooltip names every data file of the directory by its
    // "# legend:" line, read here from the files themselves.
    void simulationDataTooltipNamesEverySet() {
        const QString path = QString::fromStdString(fdravel::simdata::FindDataDirectory().string());
        const QDir directory(path);
        const QStringList files = directory.entryList({"*.csv"}, QDir::Files, QDir::Name);
        QVERIFY(!files.isEmpty());
        PlotWindow w;
        auto* data = w.findChild<QCheckBox*>("data");
        QVERIFY(data != nullptr);
        QVERIFY(data->isEnabled());
        const QString tip = data->toolTip();
        QVERIFY2(tip.contains(path), qPrintable(tip));
        for (const QString& file : files) {
            QFile f(directory.filePath(file));
            QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
            const QRegularExpressionMatch legend =
                QRegularExpression("^# legend: (.+)$", QRegularExpression::MultilineOption)
                    .match(QString::fromUtf8(f.readAll()));
            QVERIFY2(legend.hasMatch(), qPrintable(file));
            QVERIFY2(tip.contains(legend.captured(1).trimmed()), qPrintable(file + " in " + tip));
        }
    }


    // Several values: each curve its own shade of the equation's colour and
    // its value in the legend in the shortest text; a key that names the
    // styles used. The real program's SVG says the same.
    void curvesAreLabelledAndShaded() {
        const Plot p = BuildPlot(MakeRequest("isotherm", "thol,kn", "0.8, 1.0, 1.30", {0.001, 1.0}, 120));
        std::set<std::string> colours;
        for (const Series& s : p.series) {
            if (s.group == "Thol et al. (2016)") colours.insert(s.colour);
        }
        QCOMPARE(colours.size(), std::size_t(3));
        QVERIFY(!colours.count("#000000") || Shade("#000000", 0, 3) == "#000000");
        const std::vector<LegendLine> legend = BuildLegend(p);
        QStringList texts;
        for (const LegendLine& l : legend) texts << QString::fromStdString(l.text);
        QCOMPARE(texts, (QStringList{"Thol et al. (2016)", "T* = 0.8", "T* = 1", "T* = 1.3", "Kolafa and Nezbeda (1994)",
                                     "T* = 0.8", "T* = 1", "T* = 1.3", "stable", "tie line"}));
        // The shades of one equation stay apart and keep its hue: blue stays blue.
        for (std::size_t i = 0; i < 3; ++i) {
            const QColor c(QString::fromStdString(Shade("#1f77b4", i, 3)));
            QVERIFY2(std::abs(c.hslHue() - QColor("#1f77b4").hslHue()) <= 2, qPrintable(c.name()));
            if (i > 0) QVERIFY(c.lightness() - QColor(QString::fromStdString(Shade("#1f77b4", i - 1, 3))).lightness() > 40);
        }
        // One value: a heading, no shades.
        const Plot one = BuildPlot(MakeRequest("isotherm", "kn", "1.5", {0.01, 1.0}, 20));
        QCOMPARE(BuildLegend(one).front().text, std::string("T* = 1.5"));
        QCOMPARE(one.series.front().colour, std::string(fdravel::eos::FindEquation("kn")->colour));
        QVERIFY(one.key.empty());  // above T_c every curve is stable: no key

        QTemporaryDir dir;
        const ProgramRun r = RunPlot({"--export", dir.filePath("a.svg"), "--plot", "isotherm", "--eos", "thol", "--values",
                                      "0.8,1.0,1.3", "--unstable"});
        QVERIFY2(r.status == 0, r.err.constData());
        const auto svg = SvgTexts(ReadAll(dir.filePath("a.svg")));
        for (const char* t : {"T* = 0.8", "T* = 1", "T* = 1.3", "metastable", "unstable", "Thol et al. (2016)"}) {
            QVERIFY2(HasText(svg, t), t);
        }
    }

    // By default isotherms, isochores and isobars show the equilibrium
    // system: no metastable or unstable state; inside the two-phase region
    // the isotherm's tie line at p_sat, the isochore's p_sat and the energy
    // of the two phases, which joins the stable fluid's at the binodal and
    // rises with T* (thol's homogeneous E* on rho* = 0.3 swings to +-234).
    void curvesShowTheEquilibriumByDefault() {
        const fdravel::eos::Equation& thol = *fdravel::eos::FindEquation("thol");
        for (const char* kind : {"isotherm", "isochore-p", "isochore-E", "isobar"}) {
            const char* values = std::string(kind) == "isotherm" ? "0.8, 1.0" : std::string(kind) == "isobar" ? "0.02" : "0.3";
            const Plot p = BuildPlot(MakeRequest(kind, "thol,kn", values, DefaultSweep(KindOf(kind)), 200));
            for (const Series& s : p.series) {
                for (const Style st : s.styles) QVERIFY2(st != Style::Metastable && st != Style::Unstable, kind);
            }
        }
        const Plot energy = BuildPlot(MakeRequest("isochore-E", "thol", "0.3", {0.5, 3.0}, 300));
        const Plot pressure = BuildPlot(MakeRequest("isochore-p", "thol", "0.3", {0.5, 3.0}, 300));
        QCOMPARE(Named(energy, "thol ρ*=0.3").size(), std::size_t(1));  // one piece: no gap
        const Series& e = *Named(energy, "thol ρ*=0.3").front();
        int twoPhase = 0;
        for (std::size_t i = 0; i < e.points.size(); ++i) {
            QVERIFY2(e.points[i].y > -7 && e.points[i].y < 3, qPrintable(QString::number(e.points[i].y)));
            if (i > 0) QVERIFY2(e.points[i].y > e.points[i - 1].y, qPrintable(QString::number(e.points[i].x)));
            if (e.styles[i] != Style::TwoPhase) continue;
            ++twoPhase;
            // Inside the region below T_c = 1.32: p_sat at the same T*.
            QVERIFY(e.points[i].x < 1.33);
            const Point* q = At(pressure, "thol ρ*=0.3", e.points[i].x);
            const double pSat = fdravel::phase::Saturation(thol, e.points[i].x).p;
            QVERIFY2(std::abs(q->y - pSat) <= 1e-12 * pSat, qPrintable(QString::number(q->x)));
        }
        QVERIFY(twoPhase > 100);
        QTemporaryDir dir;
        const ProgramRun run = RunPlot({"--export", dir.filePath("e.csv"), "--plot", "isochore-E", "--eos", "thol", "--values", "0.3"});
        QVERIFY2(run.status == 0, run.err.constData());
        const QStringList rows = QString::fromUtf8(ReadAll(dir.filePath("e.csv"))).split('\n', Qt::SkipEmptyParts);
        for (int i = 1; i < rows.size(); ++i) QVERIFY2(std::abs(rows[i].section(',', -1).toDouble()) < 10, qPrintable(rows[i]));
    }

    // Property plots show the equilibrium system unless asked for more, and
    // the y axis covers the stable parts: c_p at T* = 1.0 from its ideal-gas
    // limit 5/2 at low density to about 6 at the liquid's binodal, not the
    // divergence at the spinodal; inside the two-phase region c_p has no
    // value of the two phases (it diverges) and is left out.
    void propertyPlotsShowTheEquilibriumSystem() {
        Request r = MakeRequest("property:cp:rho", "lj-full", "1.0", {0.001, 1.0}, 300);
        const Plot p = BuildPlot(r);
        std::set<Style> styles;
        for (const Series& s : p.series) styles.insert(s.styles.begin(), s.styles.end());
        QCOMPARE(styles, std::set<Style>{Style::Stable});
        const Ranges ranges = DataRanges(p);
        QVERIFY2(ranges.y.min > 2.0 && ranges.y.min < 2.5, qPrintable(QString::number(ranges.y.min)));
        QVERIFY2(ranges.y.max > 6.0 && ranges.y.max < 7.0, qPrintable(QString::number(ranges.y.max)));
        // Every point styled unstable when shown lies where dp/drho < 0.
        r.showUnstable = true;
        const Plot all = BuildPlot(r);
        int unstable = 0;
        for (const Series& s : all.series) {
            const fdravel::eos::Equation& eq = *fdravel::eos::FindEquation(s.name.substr(0, s.name.find(' ')));
            for (std::size_t i = 0; i < s.points.size(); ++i) {
                if (s.styles[i] != Style::Unstable) continue;
                ++unstable;
                QVERIFY2(Slope(eq, s.points[i].T, s.points[i].rho) < 0, s.name.c_str());
            }
        }
        QVERIFY(unstable > 50);

        // Inside the region, the lever rule's a_r, Z and mu_r of one state
        // obey mu_r / T = a_r + Z - 1 as any fluid does (each is computed
        // with its own density terms).
        std::map<std::string, Plot> byProperty;
        for (const char* key : {"a_r", "Z", "mu_r"}) {
            byProperty[key] = BuildPlot(MakeRequest((std::string("property:") + key + ":rho").c_str(), "kn", "1.0", {0.001, 1.0}, 200));
        }
        int twoPhase = 0;
        for (const Series& s : byProperty["a_r"].series) {
            for (std::size_t i = 0; i < s.points.size(); ++i) {
                if (s.styles[i] != Style::TwoPhase) continue;
                ++twoPhase;
                const double rho = s.points[i].x;
                const Point* z = At(byProperty["Z"], s.name, rho);
                const Point* mu = At(byProperty["mu_r"], s.name, rho);
                QVERIFY(z != nullptr && mu != nullptr && z->x == rho && mu->x == rho);
                QVERIFY2(std::abs(mu->y / 1.0 - (s.points[i].y + z->y - 1)) < 1e-9, qPrintable(QString::number(rho)));
            }
        }
        QVERIFY(twoPhase > 50);

        QTemporaryDir dir;
        const ProgramRun run = RunPlot({"--export", dir.filePath("cp.svg"), "--plot", "property:cp:rho", "--values", "1.0"});
        QVERIFY2(run.status == 0, run.err.constData());
        double largest = -INFINITY;
        for (const auto& [text, size] : SvgTexts(ReadAll(dir.filePath("cp.svg")))) {
            bool number = false;
            const double v = text.toDouble(&number);
            if (number) largest = std::max(largest, v);
        }
        QVERIFY2(largest <= 10 && largest >= 6, qPrintable(QString::number(largest)));
    }

    // Isochores and isobars are styled as isotherms. Independent checks: an
    // unstable state has dp/drho < 0, a stable one below T_c lies outside the
    // saturation densities, and an isobar's tie line lies at the temperature
    // whose saturation pressure is the isobar's.
    void isochoresAndIsobarsShowStability() {
        const fdravel::eos::Equation& kn = *fdravel::eos::FindEquation("kn");
        Request isoRequest = MakeRequest("isochore-p", "kn", "0.2, 0.5", {0.7, 2.0}, 80);
        isoRequest.showUnstable = true;
        const Plot iso = BuildPlot(isoRequest);
        std::set<Style> styles;
        for (const Series& s : iso.series) {
            for (std::size_t i = 0; i < s.points.size(); ++i) {
                const Point& q = s.points[i];
                styles.insert(s.styles[i]);
                // At the spinodal itself the slope is zero: up to the difference's error.
                if (s.styles[i] == Style::Unstable) {
                    QVERIFY2(Slope(kn, q.T, q.rho) < 1e-6, qPrintable(QString("T* = %1, rho* = %2: %3").arg(q.T).arg(q.rho).arg(Slope(kn, q.T, q.rho))));
                }
                if (s.styles[i] == Style::Stable && q.T < 1.3396) {
                    const fdravel::phase::SaturationState sat = fdravel::phase::Saturation(kn, q.T);
                    QVERIFY2(q.rho <= sat.rhoVap * (1 + 1e-6) || q.rho >= sat.rhoLiq * (1 - 1e-6),
                             qPrintable(QString("T* = %1, rho* = %2").arg(q.T).arg(q.rho)));
                }
            }
        }
        QCOMPARE(styles, (std::set<Style>{Style::Stable, Style::Metastable, Style::Unstable, Style::TwoPhase}));
        QCOMPARE(iso.key.size(), std::size_t(4));

        Request barRequest = MakeRequest("isobar", "kn", "0.05", {0.7, 2.0}, 60);
        barRequest.showUnstable = true;
        const Plot bar = BuildPlot(barRequest);
        const std::vector<const Series*> tie = Named(bar, "kn p*=0.05 tie line");
        QCOMPARE(tie.size(), std::size_t(1));
        const double Tsat = tie.front()->points.front().T;
        const fdravel::phase::SaturationState sat = fdravel::phase::Saturation(kn, Tsat);
        QVERIFY2(std::abs(sat.p - 0.05) < 1e-6, qPrintable(QString::number(sat.p, 'g', 17)));
        QVERIFY(std::abs(tie.front()->points.front().x - sat.rhoLiq) < 1e-9);
        QVERIFY(std::abs(tie.front()->points.back().x - sat.rhoVap) < 1e-9);
        // Its metastable states (superheated liquid, subcooled vapour) are at
        // p* = 0.05, inside the binodal and outside the spinodals.
        int metastable = 0;
        for (const Series* s : Named(bar, "kn p*=0.05")) {
            for (std::size_t i = 0; i < s->points.size(); ++i) {
                if (s->styles[i] != Style::Metastable) continue;
                ++metastable;
                const Point& q = s->points[i];
                QVERIFY(std::abs(fdravel::eos::Pressure(kn, q.T, q.rho) - 0.05) < 1e-9);
                const fdravel::phase::SaturationState at = fdravel::phase::Saturation(kn, q.T);
                QVERIFY(q.rho > at.rhoVap && q.rho < at.rhoLiq);
                QVERIFY(Slope(kn, q.T, q.rho) > 0);
            }
        }
        QVERIFY(metastable > 4);
        // No segment of the isobar itself crosses the two-phase region.
        for (const Series* s : Named(bar, "kn p*=0.05")) {
            for (std::size_t i = 0; i + 1 < s->points.size(); ++i) {
                const double a = s->points[i].x, b = s->points[i + 1].x;
                QVERIFY(!(std::min(a, b) < sat.rhoVap + 0.01 && std::max(a, b) > sat.rhoLiq - 0.01));
            }
        }
    }

    // The window's three kinds of table: the parameter recognised from name
    // and header, its value in the shortest text, Ree's and Nicolas' columns
    // in their colours, and each table only on plots whose axes it shares.
    void tablesOnlyOnPlotsTheyFit() {
        QTemporaryDir dir;
        const std::filesystem::path d = dir.path().toStdString();
        const Table isoT = ReadTableFile(WriteIsothermFile("1.0", d));
        const Table isoRho = ReadTableFile(WriteIsochoreFile("0.50", d));
        const std::vector<std::filesystem::path> isobars = WriteIsobarFiles("0.05", d);
        const Table isoP = ReadTableFile(isobars.front());
        QCOMPARE(TableAxes(isoT), std::string("p* against ρ*"));
        QCOMPARE(TableAxes(isoRho), std::string("p* and E* against T*"));
        QCOMPARE(TableAxes(isoP), std::string("T* against ρ*"));
        QCOMPARE(isoT.series.front().label, std::string("T* = 1"));
        QCOMPARE(isoRho.series.front().label, std::string("ρ* = 0.5"));
        QCOMPARE(isoP.series.front().label, std::string("p* = 0.05"));
        QCOMPARE(isoP.series.size(), std::size_t(1));
        const std::string ree(fdravel::eos::FindEquation("ree")->colour), nic(fdravel::eos::FindEquation("nicolas")->colour);
        QCOMPARE(isoT.series[0].colour, ree);
        QCOMPARE(isoT.series[1].colour, nic);
        QCOMPARE(isoP.series[0].colour, nic);  // IsoPNic first

        const struct {
            const Table* table;
            const char* kind;
            std::size_t drawn;  // 0: refused
        } cases[] = {
            {&isoT, "isotherm", 2},      {&isoT, "property:p:rho", 2}, {&isoT, "coexistence", 0},
            {&isoT, "isobar", 0},        {&isoT, "property:cp:rho", 0}, {&isoRho, "isochore-p", 2},
            {&isoRho, "isochore-E", 2},  {&isoRho, "isotherm", 0},      {&isoP, "isobar", 1},
            {&isoP, "isotherm", 0},
        };
        for (const auto& c : cases) {
            Request r;
            ParseKind(c.kind, r);
            Plot plot;
            const Axes axes = AxesOf(r);
            plot.xQuantity = axes.x;
            plot.yQuantity = axes.y;
            plot.kind = KindText(r);
            if (c.drawn == 0) {
                QVERIFY_THROWS_EXCEPTION(TableMismatch, AddTable(*c.table, plot));
                QVERIFY(plot.series.empty());
            } else {
                AddTable(*c.table, plot);
                QCOMPARE(plot.series.size(), c.drawn);
            }
        }
        Plot coexistence;
        coexistence.xQuantity = "rho";
        coexistence.yQuantity = "T";
        coexistence.kind = "coexistence";
        try {
            AddTable(isoT, coexistence);
            QFAIL("no mismatch");
        } catch (const TableMismatch& e) {
            QCOMPARE(QString::fromUtf8(e.what()), QString("IsoT1.0.dat (p* against ρ*) does not fit coexistence"));
        }

        // The real program: refused with status 2, drawn where it fits.
        const QString table = QString::fromStdString((d / "IsoT1.0.dat").string());
        ProgramRun run = RunPlot({"--export", dir.filePath("x.png"), "--plot", "coexistence", table});
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains("IsoT1.0.dat (p* against ρ*) does not fit coexistence"), run.err.constData());
        QVERIFY(!QFile::exists(dir.filePath("x.png")));
        run = RunPlot({"--export", dir.filePath("x.csv"), "--plot", "isotherm", "--values", "1.0", table});
        QVERIFY2(run.status == 0, run.err.constData());
        QVERIFY(ReadAll(dir.filePath("x.csv")).contains("IsoT1.0.dat p*(Nic),0.5,"));
    }

    // Text, lines and markers grow with the export; every format carries the
    // same legend, also for series whose points all lie outside the axes; a
    // PDF is one page of the size asked for in points; the paper style is a
    // 3.4 x 2.55 inch figure, its PNG at 600 dpi.
    void exportsScaleAndCarryOneLegend() {
        Request r = MakeRequest("coexistence", "kn,thol", "", {0.7, 1.5}, 60);
        Plot p = BuildPlot(r);
        AddSimulationData(r, fdravel::simdata::FindDataDirectory(), p);
        // An x range that leaves out the liquid side and the critical points.
        const Ranges ranges{{0.0, 0.2}, {0.7, 1.0}};
        const auto tickSize = [&](QSize size) {
            const auto texts = SvgTexts(RenderSvg(p, ranges, Figure{size, false, false}, "t"));
            for (const auto& [text, fontSize] : texts) {
                if (text == "0.10") return fontSize;
            }
            return 0.0;
        };
        const double small = tickSize(QSize(800, 600)), large = tickSize(QSize(1600, 1200));
        QVERIFY2(small > 0 && large >= 1.5 * small, qPrintable(QString("%1 %2").arg(small).arg(large)));

        std::vector<std::string> legend;
        for (const LegendLine& l : BuildLegend(p)) legend.push_back(l.text);
        QVERIFY(std::find(legend.begin(), legend.end(), "Potoff and Panagiotopoulos (1998)") != legend.end());
        QVERIFY(std::find(legend.begin(), legend.end(), "critical point") != legend.end());
        const auto svg = SvgTexts(RenderSvg(p, ranges, Figure{QSize(400, 300), false, false}, "t"));
        for (const std::string& t : legend) QVERIFY2(HasText(svg, QString::fromStdString(t)), t.c_str());

        QTemporaryDir dir;
        std::string error;
        const QString pdf = dir.filePath("f.pdf");
        QVERIFY2(ExportPlot(p, ranges, Figure{QSize(640, 480), false, true}, pdf.toStdString(), &error), error.c_str());
        QVERIFY(ReadAll(pdf).startsWith("%PDF-"));
        const std::optional<QString> info = Poppler("pdfinfo", {pdf});
        if (!info) QSKIP("pdfinfo and pdftotext (poppler-utils) are not installed; tools/setup.sh installs them");
        QVERIFY2(info->contains(QRegularExpression("Pages:\\s+1\\n")), qPrintable(*info));
        QVERIFY2(info->contains(QRegularExpression("Page size:\\s+640 x 480 pts")), qPrintable(*info));
        const QString text = *Poppler("pdftotext", {pdf, "-"});
        // (pdftotext gives "Potoff" with the ligature ff.)
        for (const char* t : {"ρ* = ρσ³", "T* = kT/ε", "Panagiotopoulos (1998)", "spinodal"}) {
            QVERIFY2(text.contains(QString::fromUtf8(t)), t);
        }

        const QString paper = dir.filePath("paper.pdf");
        QVERIFY(ExportPlot(p, ranges, Figure{QSize(), true, true}, paper.toStdString(), &error));
        const QRegularExpressionMatch m =
            QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+) pts").match(*Poppler("pdfinfo", {paper}));
        QVERIFY(m.hasMatch());
        QVERIFY(std::abs(m.captured(1).toDouble() - 3.4 * 72) <= 0.5 && std::abs(m.captured(2).toDouble() - 2.55 * 72) <= 0.5);
        const QImage png = RenderImage(p, ranges, Figure{QSize(), true, true});
        QCOMPARE(png.size(), QSize(2040, 1530));
        QCOMPARE(png.dotsPerMeterX(), 23622);  // 600 dpi
    }

    // A paper figure with a long legend (three equations, two data sets and
    // the key): the legend goes below in two columns at no less than 6 pt,
    // the plot keeps room for its whole axis titles, and nothing of the
    // legend runs off the figure's right edge.
    void paperFigureWithALongLegendKeepsItsPlot() {
        Request r = MakeRequest("coexistence", "jzg,kn,thol", "", {}, 60);
        r.sweep = DefaultSweep(r.kind);
        Plot p = BuildPlot(r);
        AddSimulationData(r, fdravel::simdata::FindDataDirectory(), p);
        const Ranges ranges = DataRanges(p);
        const auto texts = SvgTexts(RenderSvg(p, ranges, Figure{QSize(), true, true}, "t"));
        // (The SVG writer sets the ε of the title apart, in its own font.)
        QVERIFY(HasText(texts, QString::fromUtf8("T* = kT/")));
        QVERIFY(HasText(texts, QString::fromUtf8("ρ* = ρσ³")));
        for (const auto& [text, fontSize] : texts) {
            if (text == "freezing and melting lines") QVERIFY2(fontSize >= 5.99, qPrintable(QString::number(fontSize)));
        }
        const QImage png = RenderImage(p, ranges, Figure{QSize(), true, true});
        for (int y = 0; y < png.height(); ++y) {
            for (int x = png.width() - 2; x < png.width(); ++x) {
                QVERIFY2(png.pixel(x, y) == qRgb(255, 255, 255), qPrintable(QString("%1 %2").arg(x).arg(y)));
            }
        }
    }

    // The paper isotherm of four values and five equations: pdftotext reads
    // every tick label and both axis titles whole, nothing elided.
    void paperIsothermReadsWhole() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("f.pdf");
        const ProgramRun run =
            RunPlot({"--export", pdf, "--style", "paper", "--plot", "isotherm", "--values", "0.8,1.0,1.3,1.5"});
        QVERIFY2(run.status == 0, run.err.constData());
        const std::optional<QString> text = Poppler("pdftotext", {pdf, "-"});
        if (!text) QSKIP("pdftotext (poppler-utils) is not installed; tools/setup.sh installs it");
        QVERIFY2(!text->contains(QChar(0x2026)) && !text->contains("..."), qPrintable(*text));
        QVERIFY2(text->contains(QString::fromUtf8("p* = pσ³/ε")), qPrintable(*text));
        QVERIFY2(text->contains(QString::fromUtf8("ρ* = ρσ³")), qPrintable(*text));
        // Tick labels: the density's from 0 to 1, the pressure's from 0 up.
        for (const char* label : {"0.0", "1.0", "0", "5", "10"}) {
            QVERIFY2(text->split(QRegularExpression("\\s+")).contains(label), label);
        }
        for (const char* name : {"Ree (1980)", "Thol et al. (2016)", "T* = 0.8", "T* = 1.5"}) {
            QVERIFY2(text->contains(name), name);
        }
    }

    // A legend never loses an entry: where the full legend does not fit, the
    // grouped one names each equation and each value once; where that does
    // not fit either, the export is refused (status 1, nothing written)
    // with the reason, for PNG as for the vector formats.
    void legendGroupsOrRefusesNeverDrops() {
        QTemporaryDir dir;
        QStringList thirty;
        for (int i = 0; i < 30; ++i) thirty << QString::number(0.8 + 0.1 * i, 'f', 1);
        for (const char* format : {"png", "svg"}) {
            const QString out = dir.filePath(QString("many.") + format);
            const ProgramRun refused = RunPlot({"--export", out, "--style", "paper", "--plot", "isotherm", "--eos", "all",
                                                "--values", thirty.join(',')});
            QCOMPARE(refused.status, 1);
            QVERIFY2(refused.err.contains("not written: the legend's 21"), refused.err.constData());
            QVERIFY2(refused.err.contains(" grouped) leave the plot less than half the figure's width or height"),
                     refused.err.constData());
            QVERIFY(!QFile::exists(out));
        }
        // The phase diagram of all seven equations with the four data sets
        // (the truncated fluid's coexistence among them): sixteen entries,
        // nothing to group, too many for the paper figure.
        const QString crowded = dir.filePath("crowded.pdf");
        const ProgramRun refused = RunPlot({"--export", crowded, "--style", "paper", "--plot", "coexistence", "--eos", "all", "--data"});
        QCOMPARE(refused.status, 1);
        QVERIFY2(refused.err.contains("not written: the legend's 16 entries leave the plot less than half"), refused.err.constData());
        QVERIFY(!QFile::exists(crowded));
        // Seven equations at thirty values at 800 x 600, and at three in the
        // paper style: written, every name and value in the drawing.
        const struct {
            QStringList style;
            QStringList values;
        } written[] = {{{}, thirty}, {{"--style", "paper"}, {"0.8", "0.9", "1.0"}}};
        for (const auto& w : written) {
            const QString out = dir.filePath("written.svg");
            const ProgramRun run = RunPlot(QStringList{"--export", out, "--plot", "isotherm", "--eos", "all", "--values",
                                                       w.values.join(',')} + w.style);
            QVERIFY2(run.status == 0, run.err.constData());
            const auto texts = SvgTexts(ReadAll(out));
            for (const fdravel::eos::Equation& eq : fdravel::eos::Equations()) {
                QString name = QString::fromUtf8(eq.info.fullName.data(), eq.info.fullName.size());
                if (eq.info.potential != fdravel::models::Potential::kFull) name += " [lj-ts]";
                QVERIFY2(HasText(texts, name), qPrintable(name));
            }
            for (const QString& v : w.values) {
                const QString label = "T* = " + QString::fromStdString(fdravel::NumberText(v.toDouble()));
                QVERIFY2(HasText(texts, label), qPrintable(label));
            }
        }
    }

    // Titles are typeset: "_" lowers and "^" raises what follows (a run of
    // letters and digits, or one character); broken into lines only at blanks,
    // the symbol and "=" first, and never cut.
    void titlesAreTypesetAndNeverCut() {
        const struct {
            const char* title;
            std::vector<TextRun> runs;
        } cases[] = {
            {"c_p/k", {{"c", Script::Normal}, {"p", Script::Sub}, {"/k", Script::Normal}}},
            {"p_sat* = p_sat·σ³/ε",
             {{"p", Script::Normal}, {"sat", Script::Sub}, {"* = p", Script::Normal}, {"sat", Script::Sub}, {"·σ³/ε", Script::Normal}}},
            {"w* = w(m/ε)^½", {{"w* = w(m/ε)", Script::Normal}, {"½", Script::Super}}},
            {"κ_T* = κ_T·ε/σ³", {{"κ", Script::Normal}, {"T", Script::Sub}, {"* = κ", Script::Normal}, {"T", Script::Sub}, {"·ε/σ³", Script::Normal}}},
            {"B2* = B2/σ³", {{"B2* = B2/σ³", Script::Normal}}},
            {"x_", {{"x_", Script::Normal}}},
        };
        for (const auto& c : cases) {
            const std::vector<TextRun> runs = Typeset(c.title);
            QCOMPARE(runs.size(), c.runs.size());
            for (std::size_t i = 0; i < runs.size(); ++i) {
                QCOMPARE(runs[i].text, c.runs[i].text);
                QVERIFY2(runs[i].script == c.runs[i].script, c.title);
            }
        }
        QFont font;
        font.setPixelSize(12);
        const std::vector<TextRun> title = Typeset("μ_JT* = μ_JT·k/σ³ of a rather long title");
        const QString plain = QString::fromStdString(PlainText(title));
        for (const double width : {1e4, 150.0, 60.0, 1.0}) {
            const std::vector<TitleLine> lines = BreakTitle(title, font, width);
            QStringList joined;
            for (const TitleLine& l : lines) {
                joined << QString::fromStdString(PlainText(l));
                if (PlainText(l).find(' ') != std::string::npos) QVERIFY(LineWidth(l, font) <= width);
            }
            QCOMPARE(joined.join(' '), plain);
            if (width >= 1e4) QCOMPARE(lines.size(), std::size_t(1));
        }
        QCOMPARE(QString::fromStdString(PlainText(BreakTitle(Typeset("p* = pσ³/ε"), font, 40).front())), QString("p* ="));
        // In a drawing, the subscript is a text of its own in a smaller font.
        Request r = MakeRequest("property:cp:rho", "kn", "1.0", {0.1, 0.9}, 30);
        const Plot p = BuildPlot(r);
        const auto texts = SvgTexts(RenderSvg(p, DataRanges(p), Figure{QSize(800, 600), false, false}, "t"));
        const auto c = std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t.first == "c"; });
        QVERIFY(c != texts.end() && c + 2 < texts.end());
        QCOMPARE((c + 1)->first, QString("p"));
        QCOMPARE((c + 2)->first, QString("/k"));
        QVERIFY((c + 1)->second < c->second);
    }

    // Tick labels that do not fit are fewer, then thinned, never cut: the
    // labels shown keep their spacing, the last tick keeps its label.
    void ticksThinRatherThanElide() {
        const auto extent = [](const QString& label) { return 7.0 * static_cast<double>(label.size()); };
        for (const double length : {600.0, 120.0, 40.0, 10.0}) {
            const std::vector<AxisTick> ticks = FitTicks({-1234.5, 98765.4}, false, length, 12, extent, 6);
            QVERIFY(!ticks.empty());
            QVERIFY(ticks.back().labelled);
            double previousEnd = -INFINITY;
            int shown = 0;
            for (const AxisTick& t : ticks) {
                QVERIFY(IsRoundLabel(t.label));
                if (!t.labelled) continue;
                ++shown;
                const double at = (t.value + 1234.5) / (98765.4 + 1234.5) * length;
                if (shown > 1) QVERIFY2(at - extent(t.label) / 2 >= previousEnd + 6, qPrintable(QString::number(length)));
                previousEnd = at + extent(t.label) / 2;
            }
        }
    }

    // The simulation data are drawn above the equations' critical points,
    // each marker on a white halo: Potoff and Panagiotopoulos's critical
    // point (rho* = 0.3164, T* = 1.3120) lies on thol's (0.3143, 1.3200 at
    // 800 x 600 no more than 10 pixels away).
    void dataMarkersAboveCriticalPoints() {
        Request r = MakeRequest("coexistence", "thol,kn", "", {0.7, 1.4}, 40);
        Plot p = BuildPlot(r);
        AddSimulationData(r, fdravel::simdata::FindDataDirectory(), p);
        std::unique_ptr<QChart> chart(MakeChart(p, DataRanges(p)));
        int lastCritical = -1, firstData = INT_MAX, halos = 0;
        const QList<QAbstractSeries*> series = chart->series();
        for (int i = 0; i < series.size(); ++i) {
            auto* scatter = qobject_cast<QScatterSeries*>(series[i]);
            if (scatter == nullptr) continue;
            const QString name = scatter->name();
            if (name == "Potoff and Panagiotopoulos (1998)" || name == "NIST SRSW saturation") {
                firstData = std::min(firstData, i);
                if (scatter->pen().color() == QColor(Qt::white)) ++halos;
            } else if (scatter->markerSize() > 9) {  // the equations' critical points
                lastCritical = std::max(lastCritical, i);
            }
        }
        QVERIFY(lastCritical >= 0 && firstData < INT_MAX);
        QVERIFY2(lastCritical < firstData, qPrintable(QString("%1 %2").arg(lastCritical).arg(firstData)));
        QCOMPARE(halos, 2);
        // In the picture: Potoff's diamond is drawn in its grey, with white
        // around it, where thol's critical point is black.
        const QImage png = RenderImage(p, DataRanges(p), QSize(800, 600));
        std::unique_ptr<QChart> placed(MakeChart(p, DataRanges(p), LookForSize(QSizeF(800, 600))));
        placed->resize(800, 600);
        const QPointF at = placed->mapToPosition(QPointF(0.3164, 1.3120), placed->series().front());
        int grey = 0;
        for (int dy = -6; dy <= 6; ++dy) {
            for (int dx = -6; dx <= 6; ++dx) {
                const QColor c = png.pixelColor(int(at.x()) + dx, int(at.y()) + dy);
                if (std::abs(c.red() - 0x80) < 0x20 && std::abs(c.green() - c.red()) < 8 && std::abs(c.blue() - c.red()) < 8) ++grey;
            }
        }
        QVERIFY2(grey >= 8, qPrintable(QString::number(grey)));
    }

    // Tick labels: round numbers, never "-0", for ranges whose steps do not
    // add up exactly; a logarithmic axis spans whole decades, labelled at
    // each and at 2 and 5 times each where there is room.
    void ticksAreRoundAndNeverNegativeZero() {
        const Range cases[] = {{-0.30000000000000004, 0.7}, {-1e-17, 1.0}, {-0.049, 0.051}, {-3.5, 12.25}, {0.001, 1}};
        for (const Range& c : cases) {
            const std::vector<Tick> ticks = RoundTicks(c.min, c.max);
            QVERIFY(ticks.size() >= 3);
            std::set<QString> seen;
            for (const Tick& t : ticks) {
                QVERIFY2(!t.label.startsWith("-0") || t.label.toDouble() != 0, qPrintable(t.label));
                QVERIFY2(std::abs(t.label.toDouble() - t.value) <= 1e-9 * std::max(1.0, std::abs(t.value)),
                         qPrintable(t.label));
                QVERIFY(seen.insert(t.label).second);
            }
        }
        Plot log;
        log.logY = true;
        Series s;
        s.Add(0.7, 0.0023, NAN, NAN, Style::Data);
        s.Add(1.3, 0.13, NAN, NAN, Style::Data);
        log.series.push_back(s);
        const Ranges r = DataRanges(log);
        QVERIFY(r.y.min < 0.001 && r.y.min > 0.000999);
        QVERIFY(r.y.max > 1 && r.y.max < 1.000001);
        // Labels at 1, 2 and 5 where they fit, else at every decade.
        const auto labels = [](const std::vector<Tick>& ticks) {
            QStringList out;
            for (const Tick& t : ticks) {
                out << t.label;
                if (std::abs(std::pow(10.0, t.value) - t.label.toDouble()) > 1e-12 * t.label.toDouble()) return QStringList{"bad value"};
            }
            return out;
        };
        QCOMPARE(labels(LogTicks(std::log10(r.y.min), std::log10(r.y.max), 12)),
                 (QStringList{"0.001", "0.002", "0.005", "0.01", "0.02", "0.05", "0.1", "0.2", "0.5", "1"}));
        QCOMPARE(labels(LogTicks(-4, 0, 6)), (QStringList{"0.0001", "0.001", "0.01", "0.1", "1"}));
        // The chart keeps log10 on a linear axis; the ranges read back in values.
        std::unique_ptr<QChart> chart(MakeChart(log, r));
        QVERIFY(LogY(*chart));
        const Ranges back = CurrentRanges(*chart);
        QVERIFY(std::abs(back.y.min - r.y.min) <= 1e-12 * r.y.min && std::abs(back.y.max - r.y.max) <= 1e-12 * r.y.max);
        QCOMPARE(FromChart(*chart, ToChart(*chart, QPointF(1.0, 0.05))).y(), 0.05);
    }

    // A table opened onto a plot it does not fit turns the window to its
    // kind; each kind draws the columns that share its axes; a plot that
    // shares none names the mismatch.
    void windowDrawsTablesWhereTheyFit() {
        QTemporaryDir dir;
        const QString table = QString::fromStdString(WriteIsochoreFile("0.5", dir.path().toStdString()).string());
        PlotWindow w;
        QVERIFY(WaitIdle(w));
        w.SetKind("coexistence");
        QVERIFY(WaitIdle(w));
        const auto tableColumns = [&] {
            std::set<std::string> names;
            for (const Series& s : w.Shown().series) {
                if (s.styles.front() == Style::File) names.insert(s.name);
            }
            return names;
        };
        w.OpenFiles({table});
        QCOMPARE(w.KindText(), QString("isochore-p"));
        QVERIFY(WaitIdle(w));
        QCOMPARE(tableColumns(), (std::set<std::string>{"IsoRho0.5.dat p(Ree)", "IsoRho0.5.dat p(Nico)"}));
        w.SetKind("isochore-E");
        QVERIFY(WaitIdle(w));
        QCOMPARE(tableColumns(), (std::set<std::string>{"IsoRho0.5.dat E(Ree)", "IsoRho0.5.dat E(Nico)"}));
        w.SetKind("coexistence");
        QVERIFY(WaitIdle(w));
        QVERIFY(tableColumns().empty());
        QVERIFY2(w.Message().contains("IsoRho0.5.dat (p* and E* against T*) does not fit coexistence"),
                 qPrintable(w.Message()));
    }

    // The window opens on the screen; values are kept per kind; a failed
    // value is not remembered; the phase plots take a T* range; the picked
    // state is marked.
    void windowKeepsValuesPerKindAndFitsTheScreen() {
        const QSize laptop = PlotWindow::OpeningSize(QRect(0, 0, 1366, 738));
        QVERIFY(laptop.width() <= 0.9 * 1366 && laptop.height() <= 0.9 * 738);
        QCOMPARE(PlotWindow::OpeningSize(QRect(0, 0, 2560, 1400)), QSize(1280, 860));
        {
            QSettings().clear();
            PlotWindow w;
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QVERIFY(w.screen()->availableGeometry().contains(w.frameGeometry()));
            QVERIFY(WaitIdle(w));
            w.SetKind("isotherm");
            w.SetValues("0.8, 0.9");
            QVERIFY(WaitIdle(w));
            w.SetKind("isobar");
            QCOMPARE(w.ValuesText(), QString("0.1"));
            w.SetValues("0.2");
            w.SetKind("isotherm");
            QCOMPARE(w.ValuesText(), QString("0.8, 0.9"));
            QVERIFY(WaitIdle(w));
            // At T* = 1e-300 no equation gives a finite pressure: shown as a failure, not kept.
            w.SetValues("1e-300");
            QVERIFY(WaitIdle(w));
            QVERIFY2(w.Message().startsWith("Nothing to plot"), qPrintable(w.Message()));

            w.SetKind("coexistence");
            w.SetRange("0.8", "1.2");
            QVERIFY(WaitIdle(w));
            double t0 = INFINITY, t1 = -INFINITY;
            for (const Series& s : w.Shown().series) {
                QVERIFY(s.styles.front() != Style::Critical);  // every T_c lies above 1.2
                for (const Point& q : s.points) {
                    t0 = std::min(t0, q.y);
                    t1 = std::max(t1, q.y);
                }
            }
            QVERIFY(t0 >= 0.8 && t1 <= 1.2 && t0 < 0.81 && t1 > 1.19);
            w.ShowState(1.0, 0.7);
            QVERIFY(w.PickMark().has_value());
            QCOMPARE(*w.PickMark(), QPointF(0.7, 1.0));
            w.close();
        }
        PlotWindow again;
        QVERIFY(WaitIdle(again));
        QCOMPARE(again.KindText(), QString("coexistence"));
        again.SetKind("isotherm");
        QCOMPARE(again.ValuesText(), QString("0.8, 0.9"));
        QSettings().clear();
    }

    // The kinds of the low-density limit and a transport property in the
    // window: each gives its curves without a message of failure, the values
    // field only where the kind takes values, the axes logarithmic as the
    // kind says; the read-out under the cursor at the pixel where a curve's
    // point is drawn names that point (within a pixel: 1 % on these axes);
    // the CSV of the chart carries the curves by name.
    void lowDensityAndTransportKindsInTheWindow() {
        QSettings().clear();
        PlotWindow w;
        w.resize(1200, 800);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(WaitIdle(w));
        w.SetEquations({"thol", "ljts"});
        const struct {
            const char* kind;
            const char* probe;  // a series of the plot
            bool logX, logY;
        } kinds[] = {
            {"curves-pT", "thol zeno", true, true},
            {"curves-Trho", "ljts amagat", false, true},
            {"virial-B2", "thol B2", true, false},
            {"virial-B3", "exact (truncated at 2.5σ) B3", true, false},
            {"property:eta:rho", "thol T*=1.0", false, false},
        };
        for (const auto& k : kinds) {
            const QString kind = k.kind;
            w.SetKind(kind);
            QVERIFY(WaitIdle(w));
            QVERIFY2(!w.Shown().series.empty() && w.Shown().errors.empty(), qPrintable(kind + ": " + w.Message()));
            QCOMPARE(w.findChild<QLineEdit*>("values")->isEnabled(), kind.startsWith("property"));
            QChart* chart = w.View()->chart();
            QCOMPARE(LogX(*chart), k.logX);
            QCOMPARE(LogY(*chart), k.logY);
            const std::vector<const Series*> probe = Named(w.Shown(), k.probe);
            QVERIFY2(!probe.empty(), qPrintable(kind));
            const Point& p = probe.front()->points[probe.front()->points.size() / 2];
            const QPoint pixel = chart->mapToPosition(ToChart(*chart, QPointF(p.x, p.y))).toPoint();
            QSignalSpy moved(w.View(), &ChartView::CursorMoved);
            QTest::mouseMove(w.View()->viewport(), pixel);
            QVERIFY2(!moved.isEmpty(), qPrintable(kind));
            const QPointF read = moved.last().at(0).toPointF();
            const QRectF area = chart->plotArea();
            const auto near = [](double value, double expected, double span) {
                return std::abs(value - expected) <= span;
            };
            const Ranges r = CurrentRanges(*chart);
            const double xSpan = k.logX ? 0.01 * p.x : 2 * (r.x.max - r.x.min) / area.width();
            const double ySpan = k.logY ? 0.01 * p.y : 2 * (r.y.max - r.y.min) / area.height();
            QVERIFY2(near(read.x(), p.x, xSpan) && near(read.y(), p.y, ySpan),
                     qPrintable(QString("%1: read %2, %3 at the point %4, %5").arg(kind).arg(read.x()).arg(read.y()).arg(p.x).arg(p.y)));
            QVERIFY2(QString::fromStdString(SeriesCsv(w.Shown())).contains(QString(k.probe) + ","), qPrintable(kind));
        }
        QSettings().clear();
    }

    // The window at the size it opens at on a 1366 x 768 and a 1280 x 720
    // screen (a 30-pixel panel taken off): the column of controls neither
    // scrolls sideways nor needs scrolling down, every control lies inside
    // it with its whole text; before anything is picked the chart has the
    // height, and the table of a picked state takes at most two fifths.
    void windowFitsALaptopScreen() {
        for (const QSize screen : {QSize(1366, 768), QSize(1280, 720)}) {
            QSettings().clear();
            PlotWindow w;
            w.resize(PlotWindow::OpeningSize(QRect(QPoint(0, 0), screen - QSize(0, 30))));
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QVERIFY(WaitIdle(w));
            QCoreApplication::processEvents();
            const QString where = QString("%1x%2").arg(screen.width()).arg(screen.height());
            QScrollArea* column = w.Controls();
            QCOMPARE(column->horizontalScrollBar()->maximum(), 0);
            QVERIFY2(column->verticalScrollBar()->maximum() == 0, qPrintable(where));
            const QRect viewport = column->viewport()->rect();
            int controls = 0;
            for (QWidget* child : column->widget()->findChildren<QWidget*>()) {
                const bool control = qobject_cast<QAbstractButton*>(child) != nullptr || qobject_cast<QLineEdit*>(child) != nullptr ||
                                     qobject_cast<QComboBox*>(child) != nullptr;
                if (!control || !child->isVisibleTo(column->widget())) continue;
                ++controls;
                const QRect r(child->mapTo(column->viewport(), QPoint(0, 0)), child->size());
                QVERIFY2(viewport.contains(r), qPrintable(where + " " + child->objectName()));
                if (auto* b = qobject_cast<QAbstractButton*>(child)) {
                    QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(where + " " + b->text()));
                }
            }
            QVERIFY2(controls >= 18, qPrintable(QString::number(controls)));
            const int height = w.centralWidget()->height();
            QVERIFY(w.StatePanel()->isHidden());
            QVERIFY2(w.View()->height() >= 0.85 * height, qPrintable(QString("%1 of %2").arg(w.View()->height()).arg(height)));
            w.ShowState(1.0, 0.75);
            QCoreApplication::processEvents();
            QVERIFY(w.StatePanel()->isVisible());
            QVERIFY(w.StatePanel()->height() <= 0.45 * height);
            QVERIFY(w.View()->height() >= 0.5 * height);
        }
        QSettings().clear();
    }

    // The wheel zooms about the cursor, a Shift drag pans, reset restores.
    // The potentials: lists by key, the truncated fluid's legend family, and
    // each fluid's simulation data over its own equations' curves alone: over
    // the truncated fluid's the critical point of Vrabec et al. (2006), T_c =
    // 1.0779, rho_c = 0.3190, on the coexistence plot (it has no p_c, so no
    // marker on the vapour-pressure plot).
    void equationsByPotential() {
        std::vector<std::string> names;
        for (const fdravel::eos::Equation* eq : ParseEquations("lj-ts, kn")) names.emplace_back(eq->Name());
        QCOMPARE(names, (std::vector<std::string>{"ljts", "pets", "kn"}));
        QCOMPARE(ParseEquations("all").size(), fdravel::eos::Equations().size());
        QVERIFY_THROWS_EXCEPTION(RequestError, ParseEquations("lj"));

        const Plot p = BuildPlot(MakeRequest("isotherm", "thol,ljts", "1.5", {0.01, 0.9}, 20));
        std::set<std::string> groups;
        for (const Series& s : p.series) groups.insert(s.group);
        QCOMPARE(groups, (std::set<std::string>{"Thol et al. (2016)", "Thol et al. (2015) [lj-ts]"}));
        // Above T_c every stretch is stable: solid for both; the truncated
        // fluid's curve carries beads (white rings in its colour), thol's none.
        std::unique_ptr<QChart> chart(MakeChart(p, DataRanges(p)));
        std::set<std::pair<QString, int>> pens;
        std::map<QString, int> beads;
        for (QAbstractSeries* s : chart->series()) {
            if (s->type() == QAbstractSeries::SeriesTypeLine) {
                pens.insert({s->name(), int(static_cast<QLineSeries*>(s)->pen().style())});
            } else if (auto* scatter = qobject_cast<QScatterSeries*>(s)) {
                QCOMPARE(scatter->brush().color(), QColor(Qt::white));
                beads[s->name()] += int(scatter->count());
            }
        }
        QCOMPARE(pens, (std::set<std::pair<QString, int>>{{"Thol et al. (2016)", int(Qt::SolidLine)},
                                                          {"Thol et al. (2015) [lj-ts]", int(Qt::SolidLine)}}));
        QCOMPARE(beads.size(), std::size_t(1));
        QVERIFY(beads["Thol et al. (2015) [lj-ts]"] >= 5);
        // On the coexistence plot: binodal solid, spinodal dashed in either
        // family, and the legend's samples say which family (beaded) and
        // which kind (the key).
        const Plot families = BuildPlot(MakeRequest("coexistence", "thol,ljts", "", {0.7, 1.3}, 30));
        std::unique_ptr<QChart> phases(MakeChart(families, DataRanges(families)));
        std::set<std::pair<QString, int>> phasePens;
        for (QAbstractSeries* s : phases->series()) {
            if (s->type() == QAbstractSeries::SeriesTypeLine) phasePens.insert({s->name(), int(static_cast<QLineSeries*>(s)->pen().style())});
        }
        for (const char* name : {"Thol et al. (2016)", "Thol et al. (2015) [lj-ts]"}) {
            QVERIFY(phasePens.count({name, int(Qt::SolidLine)}) && phasePens.count({name, int(Qt::DashLine)}));
        }
        for (const LegendLine& l : BuildLegend(families)) {
            if (!l.key) QCOMPARE(l.truncatedFamily, l.text == "Thol et al. (2015) [lj-ts]");
        }

        // The truncated fluid's coexistence data (Vrabec et al. 2006 at
        // T* = 1.00: p_sat = 0.0606, rho_liq = 0.5712); its critical point has
        // no pressure to place it at on the vapour-pressure plot.
        const Request ts = MakeRequest("vapour-pressure", "lj-ts", "", {0.7, 1.0}, 20);
        Plot q = BuildPlot(ts);
        const std::size_t curves = q.series.size();
        AddSimulationData(ts, fdravel::simdata::FindDataDirectory(), q);
        QCOMPARE(q.series.size(), curves + 1);
        QCOMPARE(q.series.back().group, std::string("Vrabec et al. (2006) coexistence"));
        const Point* pSat = At(q, "simulation p_sat", 1.00);
        QVERIFY(pSat != nullptr);
        QCOMPARE(pSat->y, 0.0606);

        const Request tsCoexistence = MakeRequest("coexistence", "lj-ts", "", {0.7, 1.0}, 20);
        Plot c = BuildPlot(tsCoexistence);
        const std::size_t coexistenceCurves = c.series.size();
        AddSimulationData(tsCoexistence, fdravel::simdata::FindDataDirectory(), c);
        QCOMPARE(c.series.size(), coexistenceCurves + 2);
        const Point* liquid = At(c, "simulation binodal", 0.5712);
        QVERIFY(liquid != nullptr);
        QCOMPARE(liquid->y, 1.00);
        const Series& vrabec = c.series.back();
        QCOMPARE(vrabec.name, std::string("simulation critical point"));
        QCOMPARE(vrabec.group, std::string("Vrabec et al. (2006)"));
        QCOMPARE(vrabec.points.size(), std::size_t(1));
        QCOMPARE(vrabec.points[0].x, 0.3190);
        QCOMPARE(vrabec.points[0].y, 1.0779);

        const Request full = MakeRequest("coexistence", "kn", "", {0.7, 1.0}, 20);
        Plot f = BuildPlot(full);
        AddSimulationData(full, fdravel::simdata::FindDataDirectory(), f);
        for (const Series& s : f.series) QVERIFY2(s.group != "Vrabec et al. (2006)", s.name.c_str());
        QCOMPARE(Named(f, "simulation critical point").size(), std::size_t(1));

        // With both potentials every data set keeps a marker of its own: the
        // two simulated critical points are not told apart by colour.
        const Request both = MakeRequest("coexistence", "all", "", {0.7, 1.0}, 20);
        Plot a = BuildPlot(both);
        AddSimulationData(both, fdravel::simdata::FindDataDirectory(), a);
        std::map<std::string, std::pair<int, bool>> markerOf;
        for (const Series& s : a.series) {
            if (s.markers && s.colour == "#7f7f7f") markerOf[s.group] = {int(s.marker), s.hollow};
        }
        QVERIFY(markerOf.count("Vrabec et al. (2006)") && markerOf.count("Potoff and Panagiotopoulos (1998)"));
        std::set<std::pair<int, bool>> distinct;
        for (const auto& [group, marker] : markerOf) distinct.insert(marker);
        QCOMPARE(distinct.size(), markerOf.size());
    }

    void wheelZoomPanAndReset() {
        PlotWindow w;
        w.resize(1200, 800);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(WaitIdle(w));
        ChartView* view = w.View();
        const Ranges home = CurrentRanges(*view->chart());
        const QPoint centre = view->chart()->plotArea().center().toPoint();
        QWheelEvent wheel(centre, view->viewport()->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &wheel);
        const Ranges zoomed = CurrentRanges(*view->chart());
        const double factor = (home.x.max - home.x.min) / (zoomed.x.max - zoomed.x.min);
        QVERIFY2(std::abs(factor - 1.25) < 0.01, qPrintable(QString::number(factor)));
        QVERIFY(zoomed.x.min > home.x.min && zoomed.x.max < home.x.max);

        QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, centre);
        QTest::mouseMove(view->viewport(), centre + QPoint(50, 0));
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, centre + QPoint(50, 0));
        const Ranges panned = CurrentRanges(*view->chart());
        QVERIFY(panned.x.min < zoomed.x.min);  // dragged right: the view moves to smaller x
        QVERIFY(std::abs((panned.x.max - panned.x.min) - (zoomed.x.max - zoomed.x.min)) < 1e-9);

        view->ResetZoom();
        const Ranges reset = CurrentRanges(*view->chart());
        QCOMPARE(reset.x.min, home.x.min);
        QCOMPARE(reset.x.max, home.x.max);
    }

    // A new request calls off the running one: its curves never show.
    void newRequestReplacesTheRunningOne() {
        PlotWindow w;
        QVERIFY(WaitIdle(w));
        std::vector<std::set<std::string>> shown;
        connect(&w, &PlotWindow::PlotShown, this, [&] { shown.push_back(Names(w.Shown())); });
        w.SetKind("isotherm");
        w.SetEquations({"thol"});
        w.SetValues("0.9, 1.0, 1.1, 1.2");
        w.Recompute();
        w.SetValues("2.5");
        w.Recompute();
        QVERIFY(WaitIdle(w));
        QCOMPARE(shown.size(), std::size_t(1));
        QCOMPARE(shown.front(), std::set<std::string>{"thol T*=2.5"});
    }

    void cancelStopsTheCalculation() {
        std::atomic<bool> cancel{true};
        BuildControl control;
        control.cancel = &cancel;
        QVERIFY_THROWS_EXCEPTION(Cancelled, BuildPlot(MakeRequest("isotherm", "all", "1.0", {0.01, 1}, 100), control));
    }

    // Clicking next to a point fills the panel with exactly the numbers and
    // the standing of `ljstate props --tsv --standing` at that state.
    void pickingFillsThePanelAsLjstatePrints() {
        PlotWindow w;
        w.resize(1200, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.SetKind("isotherm");
        w.SetValues("1.0");
        w.SetRange("0.01", "1.0");
        w.SetEquations({"ree", "nicolas", "jzg", "kn", "thol"});
        QVERIFY(WaitIdle(w));
        const Point* q = At(w.Shown(), "thol T*=1.0", 0.75);
        QVERIFY(q != nullptr);
        QChart* chart = w.View()->chart();
        const QPoint pixel = chart->mapToPosition(QPointF(q->x, q->y), chart->series().front()).toPoint();
        // The picked state is the nearest plotted point, where the chart
        // shows it at the click (the table that opens then takes height).
        double T = NAN, rho = NAN;
        for (const Series& s : w.Shown().series) {
            for (const Point& p : s.points) {
                const QPointF at = chart->mapToPosition(QPointF(p.x, p.y), chart->series().front());
                if (std::isfinite(p.T) && (at - QPointF(pixel)).manhattanLength() < 1.5) {
                    T = p.T;
                    rho = p.rho;
                }
            }
        }
        QVERIFY(std::isfinite(T));
        QTest::mouseClick(w.View()->viewport(), Qt::LeftButton, Qt::NoModifier, pixel);

        QTableWidget* panel = w.StatePanel();
        QCOMPARE(panel->columnCount(), 5);
        QCOMPARE(panel->rowCount(), 17);

        QProcess ljstate;
        ljstate.start(LJSTATE_PATH, {"props", "--tsv", "--standing", QString::fromStdString(fdravel::NumberText(T)),
                                     QString::fromStdString(fdravel::NumberText(rho))});
        QVERIFY(ljstate.waitForFinished(30000));
        QCOMPARE(ljstate.exitCode(), 0);
        const QStringList lines = QString::fromUtf8(ljstate.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 6);
        for (int c = 0; c < 5; ++c) {
            const QStringList fields = lines[c + 1].split('\t');
            QCOMPARE(panel->horizontalHeaderItem(c)->text(), fields[0]);
            for (int r = 0; r < 17; ++r) QCOMPARE(panel->item(r, c)->text(), fields[3 + r]);
        }
    }

    // A file of the main window's writer: two series of 99 points against rho*;
    // replaced by renaming, it reloads, also a second time.
    void isothermFileOpensAndReloads() {
        QTemporaryDir dir;
        const std::filesystem::path d = dir.path().toStdString();
        const std::filesystem::path file = WriteIsothermFile("1.0", d);
        PlotWindow w;
        QVERIFY(WaitIdle(w));
        const std::size_t before = w.Shown().series.size();
        w.OpenFiles({QString::fromStdString(file.string())});
        const auto fileSeries = [&] {
            std::vector<const Series*> out;
            for (const Series& s : w.Shown().series) {
                if (s.styles.front() == Style::File) out.push_back(&s);
            }
            return out;
        };
        QCOMPARE(w.Shown().series.size(), before + 2);
        QCOMPARE(fileSeries().size(), std::size_t(2));
        QCOMPARE(fileSeries()[0]->name, std::string("IsoT1.0.dat p*(Ree)"));
        QCOMPARE(fileSeries()[1]->name, std::string("IsoT1.0.dat p*(Nic)"));
        for (const Series* s : fileSeries()) QCOMPARE(s->points.size(), std::size_t(99));
        // The file holds six significant digits (%lg).
        const auto near = [](double a, double b) { return std::abs(a - b) <= 1e-6 * std::abs(b); };
        QCOMPARE(fileSeries()[0]->points[49].x, 0.5);
        QVERIFY(near(fileSeries()[0]->points[49].y, PRee(1.0, 0.5)));
        QVERIFY(near(fileSeries()[1]->points[49].y, PNic(1.0, 0.5)));

        // Replace it by the table of another temperature, renamed into place.
        const std::filesystem::path other = WriteIsothermFile("1.5", d);
        std::filesystem::rename(other, file);
        QTRY_VERIFY_WITH_TIMEOUT(fileSeries().size() == 2 && near(fileSeries()[1]->points[49].y, PNic(1.5, 0.5)), 10000);
        // And back, by the writer itself: the path is watched again.
        WriteIsothermFile("1.0", d);
        QTRY_VERIFY_WITH_TIMEOUT(fileSeries().size() == 2 && near(fileSeries()[1]->points[49].y, PNic(1.0, 0.5)), 10000);
    }

    void badFileGivesMessageAndKeepsTheRest_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << QByteArray() << "bad.dat: empty file, not a table";
        QTest::newRow("no header") << QByteArray("0.1 0.2\r\n") << "bad.dat, line 1: expected a header line";
        QTest::newRow("word") << QByteArray("# a b\r\n0.1 0.2\r\n0.2 zwei\r\n") << "bad.dat, line 3: 'zwei' is not a number";
        QTest::newRow("ragged") << QByteArray("# a b\r\n0.1 0.2\r\n0.2 0.3 0.4\r\n") << "bad.dat, line 3: 3 numbers";
        QTest::newRow("header only") << QByteArray("# a b\r\n") << "bad.dat: no rows of numbers";
        QTest::newRow("binary") << QByteArray("# a\0b\n", 6) << "bad.dat, line 1: not a text file";
        QTest::newRow("nan") << QByteArray("# a b\n1 nan\n") << "bad.dat, line 2: 'nan' is not a number";
    }
    void badFileGivesMessageAndKeepsTheRest() {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString good = QString::fromStdString(WriteIsothermFile("1.0", dir.path().toStdString()).string());
        const QString bad = dir.filePath("bad.dat");
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        PlotWindow w;
        QVERIFY(WaitIdle(w));
        w.OpenFiles({good});
        const std::size_t shown = w.Shown().series.size();
        w.OpenFiles({bad});
        QVERIFY2(w.Message().startsWith(message), qPrintable(w.Message()));
        QCOMPARE(w.Shown().series.size(), shown);
    }

    // PNG of the size asked for, SVG that parses with every coordinate inside
    // the picture (the curves are cut at the plot area), CSV that reads back
    // to the very numbers plotted.
    void exportWritesPngSvgCsv() {
        const Plot p = BuildPlot(MakeRequest("isotherm", "all", "1.0", {0.001, 1.0}, 300));
        // Isotherms reach p* of about 5 at rho* = 1: the y range cuts them.
        const Ranges ranges{{0.0, 1.0}, {-0.3, 0.3}};
        QTemporaryDir dir;
        QString error;
        QVERIFY2(ExportPlot(p, ranges, QSize(640, 480), dir.filePath("a.png"), &error), qPrintable(error));
        const QImage image(dir.filePath("a.png"));
        QCOMPARE(image.size(), QSize(640, 480));
        // thol is drawn in black: some pixel is dark.
        bool dark = false;
        for (int y = 0; y < image.height() && !dark; ++y) {
            for (int x = 0; x < image.width() && !dark; ++x) dark = qGray(image.pixel(x, y)) < 40;
        }
        QVERIFY(dark);

        QVERIFY2(ExportPlot(p, ranges, QSize(640, 480), dir.filePath("a.svg"), &error), qPrintable(error));
        QFile svg(dir.filePath("a.svg"));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&svg);
        int polylines = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"polyline") {
                ++polylines;
                const QStringList coords =
                    xml.attributes().value("points").toString().split(QRegularExpression("[ ,]"), Qt::SkipEmptyParts);
                for (int i = 0; i + 1 < coords.size(); i += 2) {
                    const double x = coords[i].toDouble(), y = coords[i + 1].toDouble();
                    // Within the picture, up to the rounding of the chart's own frame lines.
                    constexpr double e = 1e-6;
                    QVERIFY2(x >= -e && x <= 640 + e && y >= -e && y <= 480 + e, qPrintable(coords[i] + "," + coords[i + 1]));
                }
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QVERIFY(polylines > 5);

        QVERIFY2(ExportPlot(p, ranges, QSize(640, 480), dir.filePath("a.csv"), &error), qPrintable(error));
        QFile csv(dir.filePath("a.csv"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(csv.readAll()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.front(), QString("series,x,y"));
        std::size_t row = 1;
        for (const Series& s : p.series) {
            for (const Point& q : s.points) {
                QVERIFY(row < static_cast<std::size_t>(lines.size()));
                const QStringList f = lines[static_cast<int>(row++)].split(',');
                QCOMPARE(f[0].toStdString(), s.name);
                QCOMPARE(ReadNumberExactly(f[1]), q.x);
                QCOMPARE(ReadNumberExactly(f[2]), q.y);
            }
        }
        QCOMPARE(row, static_cast<std::size_t>(lines.size()));
    }

    void clipCutsAtTheEdges() {
        Plot p;
        Series s;
        s.name = "s";
        // In, out through the top, back in, out through the right.
        s.Add(0.0, 0.0, 1, 1, Style::Stable);
        s.Add(0.5, 2.0, 1, 1, Style::Metastable);
        s.Add(1.0, 0.0, 1, 1, Style::Stable);
        s.Add(3.0, 0.0, 1, 1, Style::Stable);
        p.series.push_back(s);
        const Plot c = ClipToArea(p, {0, 2}, {-1, 1});
        QCOMPARE(c.series.size(), std::size_t(2));
        QCOMPARE(c.series[0].points.size(), std::size_t(2));
        QCOMPARE(c.series[0].points[1].x, 0.25);
        QCOMPARE(c.series[0].points[1].y, 1.0);
        QCOMPARE(c.series[0].styles[1], Style::Metastable);  // the cut segment keeps its style
        QCOMPARE(c.series[1].points.front().x, 0.75);
        QCOMPARE(c.series[1].points.back().x, 2.0);
    }

    void exportOptionsRefuseBadArguments_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("kind") << QStringList{"--export", "a.png", "--plot", "isotherms"} << "unknown kind of plot";
        QTest::newRow("property") << QStringList{"--export", "a.png", "--plot", "property:x:rho"} << "unknown property 'x'";
        QTest::newRow("axis") << QStringList{"--export", "a.png", "--plot", "property:w"} << "property:w needs";
        QTest::newRow("format") << QStringList{"--export", "a.jpg", "--plot", "isotherm"} << "--export 'a.jpg' must end";
        QTest::newRow("eos") << QStringList{"--export", "a.png", "--plot", "isotherm", "--eos", "vdw"} << "unknown equation 'vdw'";
        QTest::newRow("value") << QStringList{"--export", "a.png", "--plot", "isotherm", "--values", "1,x"} << "T* = 'x' is not a number";
        QTest::newRow("negative") << QStringList{"--export", "a.png", "--plot", "isotherm", "--values", "-1"} << "T* = -1 is not positive";
        QTest::newRow("size") << QStringList{"--export", "a.png", "--plot", "isotherm", "--size", "800"} << "--size '800' is not WxH";
        QTest::newRow("range") << QStringList{"--export", "a.png", "--plot", "isotherm", "--xrange", "1:0"} << "--xrange '1:0' is empty";
        QTest::newRow("unknown") << QStringList{"--export", "a.png", "--plot", "isotherm", "--colour"} << "unknown argument '--colour'";
        QTest::newRow("no plot") << QStringList{"--export", "a.png"} << "--plot KIND is missing";
        QTest::newRow("style") << QStringList{"--export", "a.png", "--plot", "isotherm", "--style", "poster"}
                               << "--style 'poster' is not a style; the style is paper";
        QTest::newRow("style and size") << QStringList{"--export", "a.pdf", "--plot", "isotherm", "--style", "paper", "--size", "800x600"}
                                        << "--style paper sets the size (3.4 x 2.55 in); leave out --size";
        QTest::newRow("legend") << QStringList{"--export", "a.svg", "--plot", "isotherm", "--legend", "left"}
                                << "--legend 'left' must be inside or outside";
        QTest::newRow("values for coexistence") << QStringList{"--export", "a.png", "--plot", "coexistence", "--values", "1"}
                                                << "--plot coexistence takes no --values";
        // One ulp of 0.5, and just below 1e-9 of the larger end.
        QTest::newRow("one-ulp y range") << QStringList{"--export", "a.png", "--plot", "isotherm", "--yrange", "0.5:0.5000000000000001"}
                                         << "--yrange '0.5:0.5000000000000001' is too narrow: B - A must be at least 5.000000000000001e-10";
        QTest::newRow("narrow x range") << QStringList{"--export", "a.png", "--plot", "isotherm", "--xrange", "-2:-1.9999999981"}
                                        << "--xrange '-2:-1.9999999981' is too narrow: B - A must be at least 2e-09";
        QStringList many;
        for (int i = 1; i <= 101; ++i) many << QString::number(i);
        QTest::newRow("101 values") << QStringList{"--export", "a.png", "--plot", "isotherm", "--values", many.join(',')}
                                    << "more than 100 values of T* given";
        QTest::newRow("escaped kind") << QStringList{"--export", "a.png", "--plot", "\x1b[31m"} << "unknown kind of plot '\\x1b[31m'";
        QTest::newRow("escaped eos") << QStringList{"--export", "a.png", "--plot", "isotherm", "--eos", "kn,\x1b]0;X\x07"}
                                     << "unknown equation '\\x1b]0;X\\x07'";
        QTest::newRow("cut argument") << QStringList{"--export", "a.png", "--plot", QString(100000, 'k')}
                                      << "unknown kind of plot '" + QString(80, 'k') + "…'; the kinds are";
    }
    // The widest range refused and the narrowest accepted, and 100 values.
    void exportOptionsAcceptTheLimits() {
        QStringList hundred;
        for (int i = 1; i <= 100; ++i) hundred << QString::number(i);
        const ExportOptions o = ParseExportOptions({"--export", "a.png", "--plot", "isotherm", "--values",
                                                    hundred.join(',').toStdString(), "--xrange", "1:1.000000001",
                                                    "t1.dat", "t2.dat"});
        QCOMPARE(o.request.values.size(), std::size_t(100));
        QCOMPARE(o.request.sweep.max, 1.000000001);
        QCOMPARE(o.tables, (std::vector<std::string>{"t1.dat", "t2.dat"}));
        QVERIFY(!WideEnough({1.0, 1.0000000009}));
        QVERIFY(WideEnough({1.0, 1.000000001}));
    }

    void exportOptionsRefuseBadArguments() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        std::vector<std::string> a;
        for (const QString& s : args) a.push_back(s.toStdString());
        try {
            ParseExportOptions(a);
            QFAIL("accepted");
        } catch (const RequestError& e) {
            QVERIFY2(QString::fromStdString(e.what()).startsWith(message), e.what());
        }
    }

    // Hostile arguments and tables end at once with a message, never in an
    // endless label loop, a wait on a pipe or a read of a device.
    void exportRefusesHostileInput() {
        QTemporaryDir dir;
        const QString out = dir.filePath("out.png");
        const QString fifo = dir.filePath("f.dat");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QString huge = dir.filePath("huge.dat");
        WriteBytes(huge, "# rho p\n");
        QVERIFY(QFile::resize(huge, 268435457));  // sparse: never read
        QVERIFY(QDir(dir.path()).mkdir("folder.dat"));
        QVERIFY(QFile::link("/dev/zero", dir.filePath("zero.dat")));
        const QStringList base{"--export", out, "--plot", "isotherm", "--values", "1.0", "--eos", "kn"};
        const struct {
            QStringList args;
            int status;
            QByteArray message;
        } cases[] = {
            {{"--export", out, "--plot", "isotherm", "--values", "1.0", "--yrange", "0.5:0.5000000000000001"}, 2, "is too narrow"},
            {{"--export", out, "--plot", "isotherm", "--values", "1.0", "--xrange", "0.5:0.5000000000000001"}, 2, "is too narrow"},
            {{"--export", dir.filePath("o.svg"), "--plot", "isotherm", "--yrange", "0.5:0.5000000000000001"}, 2, "is too narrow"},
            {base + QStringList{fifo}, 1, "f.dat: is a pipe (a FIFO or a process substitution), not a regular file"},
            {base + QStringList{"/dev/zero"}, 1, "/dev/zero: is a device, not a regular file"},
            {base + QStringList{dir.filePath("zero.dat")}, 1, "zero.dat: is a device, not a regular file"},
            {base + QStringList{dir.filePath("folder.dat")}, 1, "folder.dat: is a directory, not a file"},
            {base + QStringList{huge}, 1, "huge.dat: is larger than 268435456 bytes (256 MiB)"},
            {{"--export", out, "--plot", "\x1b[31m"}, 2, "unknown kind of plot '\\x1b[31m'"},
            {{"--export", out, "--plot", "isotherm", "--eos", "\x1b[2J"}, 2, "unknown equation '\\x1b[2J'"},
            {{"--export", out, "--plot", "isotherm", "--\x1b[2J"}, 2, "unknown argument '--\\x1b[2J'"},
        };
        for (const auto& c : cases) {
            const ProgramRun r = RunPlot(c.args);
            QVERIFY2(r.status == c.status, qPrintable(c.args.join(' ') + ": " + QString::number(r.status) + " " + r.err));
            QVERIFY2(r.err.contains(c.message), r.err.constData());
            QVERIFY2(!r.err.contains('\x1b'), r.err.constData());
            QVERIFY(!QFile::exists(out));
        }
        // A bad table named with escapes and a line break: the message shows them escaped.
        const QString odd = dir.filePath("a\x1b[2J\nb.dat");
        WriteBytes(odd, "# rho p\n0.1 \x1b]0;X\x07\n");
        const ProgramRun bad = RunPlot(base + QStringList{odd});
        QCOMPARE(bad.status, 1);
        QVERIFY2(bad.err.contains("a\\x1b[2J\\x0ab.dat, line 2: '\\x1b]0;X\\x07' is not a number"), bad.err.constData());
    }

    // Every SVG is well-formed XML whatever its file's name or its tables'
    // headers hold (XML's own characters, "]]>", control characters, bytes
    // that are not UTF-8): the title and the legend show them escaped.
    // Checked by Qt's XML reader and, where installed, by xmllint
    // (libxml2-utils).
    void svgIsValidXmlWhateverItsName() {
        QTemporaryDir dir;
        const QString table = dir.filePath("IsoT1.0 t.dat");
        WriteBytes(table, "# rho p*(a&b<c\x01\x1b[2J]]>)\n0.1 0.1\n0.2 0.2\n");
        const QString xmllint = QStandardPaths::findExecutable("xmllint");
        const QByteArray names[] = {"a&b", "x<y>z", "q]]>r", "e\x1b[2J", "c\x01\x02", "\xff\xfe", "s\"'"};
        for (const QByteArray& name : names) {
            const QString out = dir.filePath(QFile::decodeName(name + ".svg"));
            const ProgramRun run = RunPlot({"--export", out, "--plot", "isotherm", "--values", "1.0", "--eos", "kn", table});
            QVERIFY2(run.status == 0, run.err.constData());
            const QByteArray svg = ReadAll(out);
            QXmlStreamReader xml(svg);
            while (!xml.atEnd()) xml.readNext();
            QVERIFY2(!xml.hasError(), qPrintable(QString::fromUtf8(name.toHex()) + ": " + xml.errorString()));
            QVERIFY2(svg.contains("IsoT1.0 t.dat p*(a&amp;b&lt;c\\x01\\x1b[2J]]&gt;)"), name.constData());
            if (!xmllint.isEmpty()) {
                QProcess lint;
                lint.start(xmllint, {"--noout", out});
                QVERIFY(lint.waitForFinished(30000));
                QVERIFY2(lint.exitCode() == 0, lint.readAllStandardError().constData());
            }
        }
        if (xmllint.isEmpty()) QSKIP("xmllint (libxml2-utils) is not installed; tools/setup.sh installs it");
    }

    // Without --export the program opens its window: --plot KIND chooses its
    // plot there, a bad kind is refused before any window opens, and the
    // export's other options say that they need --export.
    void windowModeTakesPlotAlone_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("bad kind") << QStringList{"--plot", "isotherms"} << QByteArray("unknown kind of plot 'isotherms'");
        QTest::newRow("no kind") << QStringList{"--plot"} << QByteArray("--plot needs a value");
        QTest::newRow("twice") << QStringList{"--plot=isotherm", "--plot", "isobar"} << QByteArray("--plot is given twice");
        QTest::newRow("values") << QStringList{"--plot", "isotherm", "--values", "1.0"}
                                << QByteArray("--values needs --export; the window takes --plot KIND and table files");
        QTest::newRow("size") << QStringList{"--size=10x10"} << QByteArray("--size needs --export");
        QTest::newRow("unknown") << QStringList{"--nonsense"} << QByteArray("unknown option '--nonsense'");
    }
    void windowModeTakesPlotAlone() {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, message);
        const ProgramRun run = RunPlot(args);
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.startsWith("fdravel-plot: " + message), run.err.constData());
    }

    // A table given to the export is drawn as the window draws it; points
    // one ulp apart give an axis that is widened, not an endless one.
    void exportDrawsTablesGivenAsArguments() {
        QTemporaryDir dir;
        const QString table = dir.filePath("IsoT1.0.dat");
        WriteBytes(table, "# rho p\n0.1 0.5\n0.2 0.5000000000000001\n0.3 0.5\n");
        const QString csv = dir.filePath("out.csv");
        const ProgramRun r = RunPlot({"--export", csv, "--plot", "isotherm", "--values", "1.0", "--eos", "kn", table});
        QVERIFY2(r.status == 0, r.err.constData());
        QFile f(csv);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        QVERIFY(text.contains("kn T*=1.0,"));
        QVERIFY(text.contains("IsoT1.0.dat p,0.2,0.5000000000000001\n"));
        for (const char* format : {"out.png", "out.svg"}) {
            const ProgramRun image = RunPlot({"--export", dir.filePath(format), "--plot", "isotherm", "--values", "1.0",
                                              "--eos", "kn", "--xrange", "0.1:0.3", "--yrange", "0.4:0.6", table});
            QVERIFY2(image.status == 0, image.err.constData());
        }
        // Only the table: its points alone set both axes.
        Plot only;
        only.series = ReadTableFile(table.toStdString()).series;
        const Ranges ranges = DataRanges(only);
        QVERIFY(WideEnough(ranges.y));
        QImage image = RenderImage(only, ranges, QSize(320, 240));
        QCOMPARE(image.size(), QSize(320, 240));
    }

    // The export replaces a link instead of writing through it, never creates
    // a dangling link's target, and refuses a directory; the help checks its
    // own write.
    void exportWritesThroughTheAtomicWriter() {
        QTemporaryDir dir;
        const QString victim = dir.filePath("victim");
        WriteBytes(victim, "keep me\n");
        const QString link = dir.filePath("evil.csv");
        QVERIFY(QFile::link(victim, link));
        const QStringList plot{"--plot", "isotherm", "--values", "1.0", "--eos", "kn"};
        ProgramRun r = RunPlot(QStringList{"--export", link} + plot);
        QVERIFY2(r.status == 0, r.err.constData());
        QFile v(victim);
        QVERIFY(v.open(QIODevice::ReadOnly));
        QCOMPARE(v.readAll(), QByteArray("keep me\n"));
        QVERIFY(!QFileInfo(link).isSymLink());
        QVERIFY(QFileInfo(link).isFile());

        const QString dangling = dir.filePath("dangling.png");
        const QString target = dir.filePath("created-through-link.png");
        QVERIFY(QFile::link(target, dangling));
        r = RunPlot(QStringList{"--export", dangling} + plot);
        QVERIFY2(r.status == 0, r.err.constData());
        QVERIFY(!QFile::exists(target));
        QVERIFY(!QFileInfo(dangling).isSymLink());
        QCOMPARE(QImage(dangling).size(), QSize(800, 600));

        QVERIFY(QDir(dir.path()).mkdir("folder.svg"));
        r = RunPlot(QStringList{"--export", dir.filePath("folder.svg")} + plot);
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains("folder.svg: cannot be written: Is a directory"), r.err.constData());
        if (::geteuid() != 0) {  // the superuser may write any file
            const QString readOnly = dir.filePath("ro.csv");
            WriteBytes(readOnly, "old\n");
            QVERIFY(QFile::setPermissions(readOnly, QFile::ReadOwner));
            r = RunPlot(QStringList{"--export", readOnly} + plot);
            QCOMPARE(r.status, 1);
            QVERIFY2(r.err.contains("ro.csv: cannot be written: Permission denied"), r.err.constData());
        }
        // Nothing else was left in the folder.
        QStringList expected{"dangling.png", "evil.csv", "folder.svg", "victim"};
        if (::geteuid() != 0) expected << "ro.csv";
        expected.sort();
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name), expected);

        if (QFileInfo::exists("/dev/full")) {
            r = RunPlot({"--help"}, "/dev/full");
            QCOMPARE(r.status, 1);
            QVERIFY2(r.err.contains("the help cannot be written"), r.err.constData());
        }
    }

    // Zooming stops where the axes could no longer show distinct values.
    void zoomStopsAtTheNarrowestRange() {
        ChartView view;
        view.resize(640, 480);
        Plot p;
        Series s;
        s.name = "s";
        s.Add(0.0, 0.5, NAN, NAN, Style::File);
        s.Add(1.0, 0.6, NAN, NAN, Style::File);
        p.series.push_back(s);
        const Ranges home{{0.0, 1.0}, {0.5, 0.6}};
        view.ShowChart(MakeChart(p, home), home);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        int refused = 0;
        connect(&view, &ChartView::ZoomLimited, this, [&] { ++refused; });
        for (int i = 0; i < 300; ++i) view.Zoom(1.25);  // 1.25^300 would pass one ulp
        const Ranges r = CurrentRanges(*view.chart());
        QVERIFY(WideEnough(r.x));
        QVERIFY(WideEnough(r.y));
        QVERIFY(r.y.max - r.y.min < 1e-8);  // it did zoom in, close to the limit
        QVERIFY(refused > 0);
        view.grab();  // draws the axes at the limit
    }

    // The window refuses a pipe or a device at once; a table replaced by a
    // link to a device keeps its last content.
    void windowRefusesPipesAndDevices() {
        QTemporaryDir dir;
        const QString fifo = dir.filePath("f.dat");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        PlotWindow w;
        QVERIFY(WaitIdle(w));
        const std::size_t before = w.Shown().series.size();
        w.OpenFiles({fifo, "/dev/zero"});
        QVERIFY2(w.Message().contains("f.dat: is a pipe"), qPrintable(w.Message()));
        QVERIFY2(w.Message().contains("/dev/zero: is a device"), qPrintable(w.Message()));
        QCOMPARE(w.Shown().series.size(), before);

        const QString table = QString::fromStdString(WriteIsothermFile("1.0", dir.path().toStdString()).string());
        w.OpenFiles({table});
        QCOMPARE(w.Shown().series.size(), before + 2);
        QVERIFY(QFile::remove(table));
        QVERIFY(QFile::link("/dev/zero", table));
        QTRY_VERIFY_WITH_TIMEOUT(w.Message().contains("IsoT1.0.dat: is a device"), 10000);
        QCOMPARE(w.Shown().series.size(), before + 2);
        // And by a pipe that no one writes: the window does not wait for it.
        QVERIFY(QFile::remove(table));
        QCOMPARE(::mkfifo(QFile::encodeName(table).constData(), 0600), 0);
        QTRY_VERIFY_WITH_TIMEOUT(w.Message().contains("IsoT1.0.dat: is a pipe"), 10000);
        QCOMPARE(w.Shown().series.size(), before + 2);
    }

    // The real program, with no display and no platform chosen by the caller.
    void exportModeOfTheProgram_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QSize>("size");
        QTest::newRow("png") << QStringList{"--plot", "isotherm", "--values", "1.0", "--size", "321x203"} << 0 << QSize(321, 203);
        QTest::newRow("default size") << QStringList{"--plot", "coexistence", "--eos", "kn,thol"} << 0 << QSize(800, 600);
        QTest::newRow("bad argument") << QStringList{"--plot", "isotherm", "--size", "0x0"} << 2 << QSize();
        // At T* = 1e-300 no equation gives a finite pressure anywhere.
        QTest::newRow("failed") << QStringList{"--plot", "isotherm", "--values", "1e-300"} << 1 << QSize();
    }
    void exportModeOfTheProgram() {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QSize, size);
        QTemporaryDir dir;
        const QString out = dir.filePath("out.png");
        const ProgramRun run = RunPlot(QStringList{"--export", out} + args);
        QCOMPARE(run.status, status);
        if (status == 0) {
            QCOMPARE(QImage(out).size(), size);
        } else {
            QVERIFY(!QFile::exists(out));
            QVERIFY(!run.err.isEmpty());
        }
    }
};

QTEST_MAIN(PlotTest)
#include "plot_test.moc"
