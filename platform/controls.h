// The controls a form is made of: static labels, single-line edit fields and
// push buttons. Each wraps one Qt widget, a child of its form's window, and
// frees it with itself.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <string_view>

#include "platform/component.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The handler type of a click: called with the control that was clicked.
using TNotifyEvent = std::function<void(TObject* sender)>;

class TControl : public TComponent {
public:
    ~TControl() override;

    // Position in the parent's client area and size, in pixels. Controls
    // stay where they are put: nothing moves them when the window resizes.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    virtual void SetBounds(int left, int top, int width, int height);

    // The Qt widget behind the control (for the platform itself and tests).
    QWidget* Handle() const { return widget_; }

protected:
    TControl(TComponent* owner, std::string name, QWidget* widget);

private:
    QPointer<QWidget> widget_;
};

// Shows its caption. Labels take no focus. With AutoSize (the default) the
// label keeps its left and top and takes the size its caption needs in its
// font, whatever size it was given.
class TLabel : public TControl {
public:
    TLabel(TComponent* owner, std::string name, QWidget* parent);

    std::string Caption() const;
    void SetCaption(std::string_view caption);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);
    void SetBounds(int left, int top, int width, int height) override;

    QLabel* Label() const;

private:
    friend class LabelWidget;
    void AdjustBounds();
    bool autoSize_ = true;
};

// A single-line edit field; Text reads and writes its contents as UTF-8. A
// text set by the program shows from its first character.
class TEdit : public TControl {
public:
    TEdit(TComponent* owner, std::string name, QWidget* parent);

    std::string Text() const;
    void SetText(std::string_view text);

    QLineEdit* Edit() const;
};

// A push button. A click with the mouse, or with Space, Enter or Return
// while it has the focus, calls OnClick with the button as sender. It is
// never the default button of its window: Enter elsewhere clicks nothing.
//
// An exception that leaves OnClick during such a click does not leave the
// dispatch: it goes to the application object's exception display, and the
// window goes on working.
class TButton : public TControl {
public:
    TButton(TComponent* owner, std::string name, QWidget* parent);

    std::string Caption() const;
    void SetCaption(std::string_view caption);

    TNotifyEvent OnClick;

    // Calls OnClick; exceptions leave to the caller.
    void Click();

    QPushButton* Button() const;

private:
    void DispatchClick();
};
