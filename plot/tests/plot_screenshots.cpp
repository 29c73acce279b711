// Renders the real plot window for the documentation: four isotherms of two
// equations, each labelled with its temperature (plot-isotherms.png); c_p
// against density at T* = 1.0 with its metastable parts cut at the axes
// (plot-property.png); the coexistence curves with the simulation data
// (plot-coexistence.png), each with a picked state marked and shown in the
// side panel; and a paper-style figure as the export writes it (plot-paper.png: coexistence curves with the simulation data, 600 dpi). Needs an X display
// (tools/plot-screenshots.sh runs it under Xvfb); grabs the screen, so the
// window frame is in the picture.
//
// With --screen NAME it renders instead the window as it opens on the
// screen it runs on, into plot-window-NAME.png (the whole screen), e.g. at
// 1366x768 and 1280x720: every control shows without scrolling.
//
// Usage: fdravel_plot_screenshots OUTPUT_DIR [--screen NAME]
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <cstdio>
#include <string>

#include "plot/chart_export.h"
#include "plot/chart_factory.h"
#include "plot/chart_view.h"
#include "fdravel/simdata/data_directory.h"
#include "plot/data_overlay.h"
#include "plot/series_builder.h"
#include "plot/plot_window.h"

namespace {

bool WaitIdle(plot::PlotWindow& w) {
    return QTest::qWaitFor([&] { return !w.Busy(); }, 120000);
}

bool Save(const QWidget& window, const QString& path) {
    QTest::qWait(600);
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    if (!screen.copy(window.frameGeometry()).save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    QStandardPaths::setTestModeEnabled(true);  // neither read nor change the user's settings
    QApplication app(argc, argv);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (argc >= 4 && std::string(argv[2]) == "--screen") {
        // The window as it opens on this screen, at its default plot, the
        // equations of both potentials checked, nothing picked yet: the
        // whole screen in the picture.
        QSettings().clear();  // no size remembered from another screen
        plot::PlotWindow w;
        w.show();
        if (!QTest::qWaitForWindowExposed(&w)) return 1;
        w.SetEquations({"ree", "nicolas", "jzg", "kn", "thol", "ljts", "pets"});
        w.SetValues("0.8, 1.0, 1.3");
        if (!WaitIdle(w)) return 1;
        QTest::qWait(800);
        const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
        const QString path = out.filePath(QString("plot-window-%1.png").arg(argv[3]));
        if (!screen.save(path)) return 1;
        std::printf("%s\n", qPrintable(path));
        return 0;
    }
    plot::PlotWindow w;
    w.resize(1260, 880);
    w.move(0, 0);
    w.show();
    if (!QTest::qWaitForWindowExposed(&w)) return 1;
    w.SetEquations({"ree", "kn"});
    w.SetDataOverlay(false);
    w.SetKind("isotherm");
    w.SetValues("0.8, 1.0, 1.3, 1.5");
    w.SetRange("0.001", "0.95");
    if (!WaitIdle(w)) return 1;
    w.ShowState(1.0, 0.75);
    bool ok = Save(w, out.filePath("plot-isotherms.png"));

    // A paper-style figure, as `fdravel-plot --export plot-paper.png --style
    // paper --plot coexistence --eos jzg,kn,thol --data` writes it.
    {
        plot::Request r;
        plot::ParseKind("coexistence", r);
        r.equations = plot::ParseEquations("jzg,kn,thol");
        r.sweep = plot::DefaultSweep(r.kind);
        plot::Plot figure = plot::BuildPlot(r);
        plot::AddSimulationData(r, fdravel::simdata::FindDataDirectory(), figure);
        const QImage paper = plot::RenderImage(figure, plot::DataRanges(figure), plot::Figure{QSize(), true, true});
        ok = paper.save(out.filePath("plot-paper.png")) && ok;
    }

    w.SetEquations({"ree", "nicolas", "jzg", "kn", "thol"});
    w.SetKind("property:cp:rho");
    w.SetValues("1.0");
    w.SetRange("0.001", "1");
    if (!WaitIdle(w)) return 1;
    w.ShowState(1.0, 0.8);
    ok = Save(w, out.filePath("plot-property.png")) && ok;

    w.SetKind("coexistence");
    w.SetDataOverlay(true);
    if (!WaitIdle(w)) return 1;
    w.ShowState(1.0, 0.75);
    ok = Save(w, out.filePath("plot-coexistence.png")) && ok;
    return ok ? 0 : 1;
}
