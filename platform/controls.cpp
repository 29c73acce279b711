#include "platform/controls.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

#include "platform/application.h"

namespace {

QString ToQString(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

// ---------------------------------------------------------------- TControl

TControl::TControl(TComponent* owner, std::string name, QWidget* widget)
    : TComponent(owner, std::move(name)), widget_(widget) {
    widget_->setObjectName(QString::fromStdString(Name()));
}

TControl::~TControl() { delete widget_.data(); }

int TControl::Left() const { return widget_->x(); }
int TControl::Top() const { return widget_->y(); }
int TControl::Width() const { return widget_->width(); }
int TControl::Height() const { return widget_->height(); }

void TControl::SetBounds(int left, int top, int width, int height) { widget_->setGeometry(left, top, width, height); }

// ---------------------------------------------------------------- TLabel

class LabelWidget : public QLabel {
public:
    LabelWidget(TLabel* owner, QWidget* parent) : QLabel(parent), owner_(owner) {}

protected:
    void changeEvent(QEvent* event) override {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::FontChange) owner_->AdjustBounds();
    }

private:
    TLabel* owner_;
};

TLabel::TLabel(TComponent* owner, std::string name, QWidget* parent)
    : TControl(owner, std::move(name), new LabelWidget(this, parent)) {
    QLabel* label = Label();
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFocusPolicy(Qt::NoFocus);
    label->setMargin(0);
    label->setIndent(0);
}

QLabel* TLabel::Label() const { return static_cast<QLabel*>(Handle()); }

std::string TLabel::Caption() const { return Label()->text().toStdString(); }

void TLabel::SetCaption(std::string_view caption) {
    Label()->setText(ToQString(caption));
    AdjustBounds();
}

void TLabel::SetAutoSize(bool on) {
    autoSize_ = on;
    AdjustBounds();
}

void TLabel::SetBounds(int left, int top, int width, int height) {
    TControl::SetBounds(left, top, width, height);
    AdjustBounds();
}

void TLabel::AdjustBounds() {
    if (!autoSize_) return;
    QLabel* label = Label();
    const QFontMetrics metrics(label->font());
    label->resize(metrics.horizontalAdvance(label->text()), metrics.height());
}

// ---------------------------------------------------------------- TEdit

TEdit::TEdit(TComponent* owner, std::string name, QWidget* parent)
    : TControl(owner, std::move(name), new QLineEdit(parent)) {
    QLineEdit* edit = Edit();
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setFocusPolicy(Qt::StrongFocus);
}

QLineEdit* TEdit::Edit() const { return static_cast<QLineEdit*>(Handle()); }

std::string TEdit::Text() const { return Edit()->text().toStdString(); }

void TEdit::SetText(std::string_view text) {
    QLineEdit* edit = Edit();
    edit->setText(ToQString(text));
    edit->setCursorPosition(0);
}

// ---------------------------------------------------------------- TButton

namespace {

// A focused button answers Enter and Return as well as Space; it never acts
// as its window's default button.
class ButtonWidget : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            event->accept();
            click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

}  // namespace

TButton::TButton(TComponent* owner, std::string name, QWidget* parent)
    : TControl(owner, std::move(name), new ButtonWidget(parent)) {
    QPushButton* button = Button();
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(button, &QPushButton::clicked, button, [this] { DispatchClick(); });
}

QPushButton* TButton::Button() const { return static_cast<QPushButton*>(Handle()); }

std::string TButton::Caption() const { return Button()->text().toStdString(); }

void TButton::SetCaption(std::string_view caption) { Button()->setText(ToQString(caption)); }

void TButton::Click() {
    if (OnClick) OnClick(this);
}

void TButton::DispatchClick() {
    try {
        Click();
    } catch (...) {
        HandleDispatchException(this);
    }
}
