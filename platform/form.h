// A form: one top-level window built from its stored layout.
//
// Construction reads the layout, creates every control with the form as its
// owner and the window as its parent, and binds each button's OnClick to the
// published handler of the stored name. A derived class reaches its controls
// through published fields that Bind them by name:
//
//     class TMyForm : public TForm {
//     public:
//         TEdit* EName = Bind<TEdit>("EName");
//         void BOkClick(TObject* Sender);
//     };
//     const PublishedMethod kMyFormMethods[] = {Publish<&TMyForm::BOkClick>("BOkClick")};
//
// A name the layout and the class do not agree on (no such control, a control
// of another kind, no such handler) stops construction with EFormLayoutError.
#pragma once

#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/controls.h"
#include "platform/form_layout.h"

class QWidget;
class TForm;
class FormWindow;

class EFormLayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A handler a layout may bind by name.
struct PublishedMethod {
    std::string_view name;
    void (*invoke)(TForm& form, TObject* sender);
};

namespace form_detail {
template <class M>
struct HandlerClass;
template <class C>
struct HandlerClass<void (C::*)(TObject*)> {
    using type = C;
};
template <auto Handler>
void Invoke(TForm& form, TObject* sender) {
    using C = typename HandlerClass<decltype(Handler)>::type;
    (static_cast<C&>(form).*Handler)(sender);
}
}  // namespace form_detail

// Publishes a member handler void C::H(TObject*) of a form class C under name.
template <auto Handler>
constexpr PublishedMethod Publish(std::string_view name) {
    return {name, &form_detail::Invoke<Handler>};
}

class TForm : public TComponent {
public:
    TForm(TComponent* owner, const FormLayout& layout, std::span<const PublishedMethod> methods);
    ~TForm() override;

    const std::string& ClassName() const { return className_; }
    std::string Caption() const;

    // Shows the window in its normal state and gives it the focus; the first
    // control of the tab order has the focus when the window is activated.
    void Show();
    // Hides the window without closing it.
    void Hide();
    bool Visible() const;

    // Closes the window, as its close box, its system menu and Alt+F4 do;
    // nothing asks first. Closing the application's main form ends the
    // application's message loop.
    void Close();

    // The window (for the platform itself and tests).
    QWidget* Handle() const;

protected:
    // The control named name, which must exist and be a T.
    template <class T>
    T* Bind(std::string_view name) const {
        T* control = dynamic_cast<T*>(FindComponent(name));
        if (control == nullptr) ThrowUnbound(name);
        return control;
    }

private:
    friend class FormWindow;
    [[noreturn]] void ThrowUnbound(std::string_view name) const;
    void Closed();

    std::string className_;
    std::unique_ptr<FormWindow> window_;
};
