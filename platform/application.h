// The application object: creates the forms, runs the message loop until the
// main form closes, and shows every exception that leaves a click handler.
//
//     int main(int argc, char** argv) {
//         TApplication application(argc, argv);
//         Application->Initialize();
//         Application->CreateForm(MyForm);
//         Application->Run();
//     }
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/component.h"
#include "platform/form.h"

class QApplication;
class QObject;

// The silent exception: the exception display passes over it.
class EAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

class TApplication : public TComponent {
public:
    // Shows one error box: its text and its caption.
    using MessagePresenter = std::function<void(const std::string& text, const std::string& caption)>;

    // Works with the QApplication already there, or creates one from argc and
    // argv (which must outlive this object). There is one application object
    // at a time; the global Application points to it. Reads the regional
    // settings, and reads them again whenever the system announces a change.
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    void Initialize();

    // Constructs an F owned by the application and stores it in reference;
    // the first form created becomes the main form.
    template <class F>
    void CreateForm(F*& reference) {
        static_assert(std::is_base_of_v<TForm, F>);
        F* form = new F(this);
        reference = form;
        FormCreated(form);
    }

    // Shows the main form and handles messages until Terminate; returns at
    // once when there is no main form.
    void Run();
    // Ends the message loop; the main form's closing calls it.
    void Terminate();
    bool Terminated() const { return terminated_; }

    TForm* MainForm() const { return mainForm_; }

    // The caption of every error box; taken from the program file's name.
    const std::string& Title() const { return title_; }
    void SetTitle(std::string title) { title_ = std::move(title); }

    // The exception display. Passes over EAbort and shows any other exception
    // in an error box (ErrorBoxText of its message, the title as caption);
    // a mouse capture in progress is released first. The message loop, if
    // one runs, goes on.
    void HandleException(TObject* sender, std::exception_ptr error = std::current_exception());
    void ShowException(std::string_view message);

    // By default the box is a modal message box with the stop icon and one
    // OK button over the main form. An empty function restores it.
    void SetMessagePresenter(MessagePresenter presenter) { presenter_ = std::move(presenter); }

private:
    void FormCreated(TForm* form);

    std::unique_ptr<QApplication> ownQt_;
    std::unique_ptr<QObject> settingsWatcher_;
    TForm* mainForm_ = nullptr;
    std::string title_;
    MessagePresenter presenter_;
    bool running_ = false;
    bool terminated_ = false;
};

extern TApplication* Application;

// The message dispatch's catch: hands the exception in flight to the
// application object's display. Call only inside a catch block.
void HandleDispatchException(TObject* sender) noexcept;
