// The entry: builds the window and runs it until it is closed.
#include "application.h"
#include "fdravel.h"

int main(int argc, char** argv) {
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
