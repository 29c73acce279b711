#include "platform/form.h"

#include <QCloseEvent>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QStringList>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/application.h"

namespace {

QString ToQString(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QFont MakeFont(const FontLayout& layout) {
    QStringList families;
    for (const QString& family : ToQString(layout.families).split(u',', Qt::SkipEmptyParts)) {
        families << family.trimmed();
    }
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(layout.pixelHeight);
    return font;
}

std::string Quoted(std::string_view name) { return "'" + std::string(name) + "'"; }

}  // namespace

// The top-level window of a form. Its client area is the parent of the
// controls, which it never lays out: they keep their stored places.
class FormWindow : public QWidget {
public:
    FormWindow(TForm* form, const FormLayout& layout)
        : form_(form), outerLeft_(layout.left), outerTop_(layout.top), outerWidth_(layout.width),
          outerHeight_(layout.height) {
        // Until a window manager tells the frame's size, the client area
        // takes the stored outer size.
        move(outerLeft_, outerTop_);
        resize(outerWidth_, outerHeight_);
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        event->accept();
        form_->Closed();
    }

    bool event(QEvent* event) override {
        const bool handled = QWidget::event(event);
        switch (event->type()) {
            case QEvent::Show:
            case QEvent::Move:
            case QEvent::Resize:
                FitFrame();
                break;
            default:
                break;
        }
        return handled;
    }

private:
    // Once the frame is known, shrinks the client area so that frame and
    // title bar together take the stored outer size, at the stored place.
    void FitFrame() {
        if (frameFitted_ || windowHandle() == nullptr) return;
        const QMargins frame = windowHandle()->frameMargins();
        if (frame.isNull()) return;
        frameFitted_ = true;
        resize(outerWidth_ - frame.left() - frame.right(), outerHeight_ - frame.top() - frame.bottom());
        move(outerLeft_, outerTop_);
    }

    TForm* form_;
    int outerLeft_, outerTop_, outerWidth_, outerHeight_;
    bool frameFitted_ = false;
};

TForm::TForm(TComponent* owner, const FormLayout& layout, std::span<const PublishedMethod> methods)
    : TComponent(owner, std::string(layout.name)), className_(layout.className),
      window_(std::make_unique<FormWindow>(this, layout)) {
    QWidget* window = window_.get();
    window->setObjectName(ToQString(layout.name));
    window->setWindowTitle(ToQString(layout.caption));
    window->setFont(MakeFont(layout.font));
    if (layout.icon != nullptr) window->setWindowIcon(QIcon(QPixmap(layout.icon)));

    std::vector<std::pair<int, QWidget*>> tabStops;
    std::vector<QWidget*> labels;
    for (const ControlLayout& c : layout.controls) {
        if (c.name.empty() || FindComponent(c.name) != nullptr) {
            throw EFormLayoutError("Duplicate or empty control name " + Quoted(c.name));
        }
        TControl* control = nullptr;
        switch (c.kind) {
            case ControlKind::Label: {
                auto* label = new TLabel(this, std::string(c.name), window);
                if (c.font != nullptr) label->Label()->setFont(MakeFont(*c.font));
                label->SetCaption(c.text);
                labels.push_back(label->Handle());
                control = label;
                break;
            }
            case ControlKind::Edit: {
                auto* edit = new TEdit(this, std::string(c.name), window);
                if (c.font != nullptr) edit->Handle()->setFont(MakeFont(*c.font));
                edit->SetText(c.text);
                control = edit;
                break;
            }
            case ControlKind::Button: {
                auto* button = new TButton(this, std::string(c.name), window);
                if (c.font != nullptr) button->Handle()->setFont(MakeFont(*c.font));
                button->SetCaption(c.text);
                control = button;
                break;
            }
        }
        control->SetBounds(c.left, c.top, c.width, c.height);

        if (!c.onClick.empty()) {
            auto* button = dynamic_cast<TButton*>(control);
            if (button == nullptr) throw EFormLayoutError(Quoted(c.name) + " has no OnClick");
            const auto method = std::find_if(methods.begin(), methods.end(),
                                             [&](const PublishedMethod& m) { return m.name == c.onClick; });
            if (method == methods.end()) throw EFormLayoutError("Method " + Quoted(c.onClick) + " not found");
            button->OnClick = [this, invoke = method->invoke](TObject* sender) { invoke(*this, sender); };
        }
        if (c.tabOrder != kNoTabStop) {
            if (c.kind == ControlKind::Label) throw EFormLayoutError("Label " + Quoted(c.name) + " takes no focus");
            tabStops.emplace_back(c.tabOrder, control->Handle());
        }
    }

    // Labels lie beneath the edit fields and buttons they may overlap.
    for (QWidget* label : labels) label->lower();

    std::sort(tabStops.begin(), tabStops.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < tabStops.size(); ++i) {
        if (tabStops[i].first != static_cast<int>(i)) throw EFormLayoutError("Tab order has gaps or repeats");
        if (i > 0) QWidget::setTabOrder(tabStops[i - 1].second, tabStops[i].second);
    }
    // The first control of the tab order takes the focus when the window is
    // first activated.
    if (!tabStops.empty()) tabStops.front().second->setFocus(Qt::OtherFocusReason);
}

TForm::~TForm() {
    // The controls go first; their widgets are children of the window.
    DestroyComponents();
}

std::string TForm::Caption() const { return window_->windowTitle().toStdString(); }

void TForm::Show() {
    window_->showNormal();
    window_->activateWindow();
}

void TForm::Hide() { window_->hide(); }

bool TForm::Visible() const { return window_->isVisible(); }

void TForm::Close() { window_->close(); }

QWidget* TForm::Handle() const { return window_.get(); }

void TForm::ThrowUnbound(std::string_view name) const {
    throw EFormLayoutError("Field " + Quoted(name) + " of " + className_ + " has no control of its kind");
}

void TForm::Closed() {
    if (Application != nullptr && Application->MainForm() == this) Application->Terminate();
}
