// The entry: builds the window and runs it until it is closed. It returns 0
// in every case.
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

#include "application.h"
#include "fdravel.h"

namespace {

// Qt ends the process on a fatal error of its own (no display to connect to,
// no usable platform plugin) before any box could be shown. The message goes
// to standard error and the program ends as it always does, with 0.
void EndQuietlyOnFatalErrors(QtMsgType type, const QMessageLogContext&, const QString& message) {
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    if (type == QtFatalMsg) std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv) {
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
