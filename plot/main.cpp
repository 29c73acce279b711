// fdravel-plot: the plots of the Fdravel suite. With --export it renders
// one plot into a file without a display; otherwise it opens its window,
// with the table files named as arguments and the plot --plot KIND names.
// --help and --version answer before Qt starts.
#include <QApplication>
#include <QLatin1String>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fdravel/common/escape_text.h"
#include "plot/export_mode.h"
#include "plot/export_options.h"
#include "plot/plot_window.h"

namespace {

// Run without a session (as root in a container or CI), Qt notes on every
// start that XDG_RUNTIME_DIR is not set. The plots keep nothing in a runtime
// directory: that notice is dropped, every other message passes on.
QtMessageHandler passOn = nullptr;

void WithoutRuntimeDirNotice(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
    if (passOn) passOn(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
    passOn = qInstallMessageHandler(WithoutRuntimeDirNotice);
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            // A full disk or a closed pipe is a failure like any other.
            std::fputs(plot::kUsage, stdout);
            if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
                std::fprintf(stderr, "fdravel-plot: the help cannot be written: %s\n", std::strerror(errno));
                return 1;
            }
            return 0;
        }
        if (a == "--version") {
            std::fputs("fdravel-plot " FDRAVEL_VERSION "\n", stdout);
            return 0;
        }
    }
    if (plot::WantsExport(args)) {
        plot::ExportOptions options;
        try {
            options = plot::ParseExportOptions(args);
        } catch (const plot::RequestError& e) {
            std::fprintf(stderr, "fdravel-plot: %s\n%s", e.what(), plot::kUsage);
            return 2;
        }
        // No display needed: render on the offscreen platform whatever the environment says.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // The export's options are already read; Qt gets the program's name
        // alone, so that it takes none of them (--style) for its own.
        int qtArgc = 1;
        QApplication app(qtArgc, argv);
        return plot::RunExport(options, stderr);
    }
    // The window takes table files and --plot KIND, the plot it opens with;
    // the export's other options need --export.
    QStringList files;
    std::string kind;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--plot" || a.rfind("--plot=", 0) == 0) {
            if (a == "--plot" && i + 1 >= args.size()) {
                std::fprintf(stderr, "fdravel-plot: --plot needs a value\n%s", plot::kUsage);
                return 2;
            }
            if (!kind.empty()) {
                std::fprintf(stderr, "fdravel-plot: --plot is given twice\n%s", plot::kUsage);
                return 2;
            }
            kind = a == "--plot" ? args[++i] : a.substr(7);
            try {
                plot::Request request;
                plot::ParseKind(kind, request);
            } catch (const plot::RequestError& e) {
                std::fprintf(stderr, "fdravel-plot: %s\n%s", e.what(), plot::kUsage);
                return 2;
            }
            continue;
        }
        if (a.rfind("-", 0) == 0) {
            const std::string name = a.substr(0, a.find('='));
            if (plot::IsExportOption(name)) {
                std::fprintf(stderr, "fdravel-plot: %s needs --export; the window takes --plot KIND and table files\n%s",
                             name.c_str(), plot::kUsage);
            } else {
                std::fprintf(stderr, "fdravel-plot: unknown option '%s'\n%s", fdravel::EscapeForMessage(a).c_str(), plot::kUsage);
            }
            return 2;
        }
        files << QString::fromLocal8Bit(a.c_str());
    }
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Fdravel");
    QApplication::setApplicationName("fdravel-plot");
    QApplication::setApplicationDisplayName("Fdravel plots");
    QApplication::setDesktopFileName("fdravel-plot");
    plot::PlotWindow window;
    if (!kind.empty()) window.SetKind(QString::fromStdString(kind));
    window.show();
    if (!files.isEmpty()) window.OpenFiles(files);
    return app.exec();
}
