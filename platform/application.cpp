#include "platform/application.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>
#include <stdexcept>

#include "platform/display_rules.h"
#include "platform/error_box.h"
#include "platform/format_settings.h"

TApplication* Application = nullptr;

namespace {

// Reads the regional settings again when the system announces a change.
class SettingsWatcher : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::LocaleChange) RefreshFormatSettings();
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

TApplication::TApplication(int& argc, char** argv) : TComponent(nullptr, "Application") {
    if (Application != nullptr) throw std::logic_error("There is already an application object");
    if (QCoreApplication::instance() == nullptr) ownQt_ = std::make_unique<QApplication>(argc, argv);
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        throw std::logic_error("The application object needs a QApplication");
    }

    title_ = ApplicationTitleFromFileName(QCoreApplication::applicationFilePath().toStdString());
    if (title_.empty() && argc > 0 && argv[0] != nullptr) title_ = ApplicationTitleFromFileName(argv[0]);

    RefreshFormatSettings();
    settingsWatcher_ = std::make_unique<SettingsWatcher>();
    QCoreApplication::instance()->installEventFilter(settingsWatcher_.get());
    Application = this;
}

TApplication::~TApplication() {
    DestroyComponents();
    mainForm_ = nullptr;
    settingsWatcher_.reset();
    Application = nullptr;
}

void TApplication::Initialize() {}

void TApplication::FormCreated(TForm* form) {
    if (mainForm_ != nullptr) return;
    mainForm_ = form;
    // The main form's icon stands for the whole program, error boxes included.
    if (QApplication::windowIcon().isNull()) QApplication::setWindowIcon(form->Handle()->windowIcon());
}

void TApplication::Run() {
    if (mainForm_ == nullptr || terminated_) return;
    QApplication::setQuitOnLastWindowClosed(false);
    mainForm_->Show();
    running_ = true;
    struct LoopEnd {
        bool& running;
        ~LoopEnd() { running = false; }
    } loopEnd{running_};
    QApplication::exec();
}

void TApplication::Terminate() {
    terminated_ = true;
    if (running_) QCoreApplication::exit(0);
}

void TApplication::HandleException(TObject* /*sender*/, std::exception_ptr error) {
    if (!error) return;
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    try {
        std::rethrow_exception(error);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        ShowException(e.what());
    } catch (...) {
        ShowException("Unknown exception");
    }
}

void TApplication::ShowException(std::string_view message) {
    const std::string text = ErrorBoxText(message);
    if (presenter_) {
        presenter_(text, title_);
        return;
    }
    QWidget* owner = mainForm_ != nullptr && mainForm_->Visible() ? mainForm_->Handle() : nullptr;
    ShowErrorBox(owner, title_, text);
}

void HandleDispatchException(TObject* sender) noexcept {
    try {
        if (Application != nullptr) {
            Application->HandleException(sender);
            return;
        }
        throw;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "Unknown exception\n");
    }
}
