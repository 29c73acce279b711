// The entry: builds the window and runs it until it is closed. It returns 0
// in every case. --version and --help answer on standard output before Qt
// starts, so they need no display.
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/application.h"
#include "app/fdravel.h"

namespace {

constexpr const char* kUsage =
    "Usage: fdravel [Qt options]\n"
    "Opens the Fdravel window: the state values of the Lennard-Jones fluid by the\n"
    "equations of Ree and of Nicolas et al. Tables are written into the directory\n"
    "the program was started from. See fdravel(1); ljstate(1) does the same\n"
    "calculations without a display.\n"
    "  -h, --help     show this help and exit\n"
    "  --version      show the version and exit\n";

// The answer to --version or --help, if one of them was given.
const char* CommandLineAnswer(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--version") return "fdravel " FDRAVEL_VERSION "\n";
        if (arg == "--help" || arg == "-h") return kUsage;
    }
    return nullptr;
}

// Qt ends the process on a fatal error of its own (no display to connect to,
// no usable platform plugin) before any box could be shown. The message goes
// to standard error and the program ends as it always does, with 0.
void EndQuietlyOnFatalErrors(QtMsgType type, const QMessageLogContext&, const QString& message) {
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    if (type == QtFatalMsg) std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv) {
    if (const char* answer = CommandLineAnswer(argc, argv)) {
        std::fputs(answer, stdout);
        return 0;
    }
    qInstallMessageHandler(EndQuietlyOnFatalErrors);
    try {
        TApplication application(argc, argv);
        try {
            Application->Initialize();
            Application->CreateForm(Fdravel);
            Application->Run();
        } catch (...) {
            // A failure to start is shown in the same box as a handler's.
            Application->HandleException(nullptr);
        }
    } catch (...) {
    }
    return 0;
}
