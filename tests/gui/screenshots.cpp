// Renders the real window for the documentation: after "Calculate!" with the
// start texts (window.png), and with the error box of a density that is not
// a number (error.png). Needs an X display (tools/screenshots.sh runs it
// under Xvfb); grabs the screen, so the message box is in the picture.
//
// Usage: fdravel_screenshots OUTPUT_DIR
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "platform/application.h"
#include "platform/display_rules.h"
#include "app/fdravel.h"

namespace {

QString gOutput;
int gFailures = 0;

void After(int ms, std::function<void()> step) { QTimer::singleShot(ms, qApp, std::move(step)); }

void Save(const QRect& area, const QString& name) {
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    const QString path = QDir(gOutput).filePath(name);
    if (!screen.copy(area).save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        ++gFailures;
    } else {
        std::printf("%s\n", qPrintable(path));
    }
}

void ErrorBoxStep() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
        After(100, ErrorBoxStep);
        return;
    }
    After(500, [box] {
        Save(Fdravel->Handle()->frameGeometry().united(box->frameGeometry()), "error.png");
        box->button(QMessageBox::Ok)->click();
        After(0, [] { Fdravel->Close(); });
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    TApplication application(argc, argv);
    gOutput = QString::fromLocal8Bit(argv[1]);
    // The box's caption as the program itself, "fdravel", shows it.
    Application->SetTitle(ApplicationTitleFromFileName("fdravel"));
    Application->CreateForm(Fdravel);

    After(800, [] {
        Fdravel->Bcalc->Button()->click();
        After(500, [] {
            const QWidget* window = Fdravel->Handle();
            const QRect outer = window->frameGeometry(), client = window->geometry();
            std::printf("window: outer %d,%d %dx%d, client %d,%d %dx%d\n", outer.x(), outer.y(), outer.width(),
                        outer.height(), client.x(), client.y(), client.width(), client.height());
            Save(outer, "window.png");
            Fdravel->ERho->SetText("abc");
            After(0, ErrorBoxStep);
            Fdravel->Bcalc->Button()->click();  // returns when the box is closed
        });
    });
    Application->Run();
    return gFailures == 0 ? 0 : 1;
}
