#include "platform/error_box.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>

namespace {

constexpr QChar kCutMark(0x2026);  // …

// A message box that, once shown and laid out, cuts its text until the box
// fits on its screen. Qt sizes the box when it is shown: it widens with the
// text up to a limit, then wraps the text and grows downwards.
class FittingMessageBox : public QMessageBox {
public:
    FittingMessageBox(const QString& title, const QString& text, QWidget* owner)
        : QMessageBox(QMessageBox::Critical, title, text, QMessageBox::Ok, owner), full_(text) {
        setTextFormat(Qt::PlainText);
    }

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        const QScreen* shown = screen();
        if (shown == nullptr) return;
        const QSize room = shown->availableGeometry().size();
        const QFontMetrics metrics(font());
        // The full text in one line, in pixels, is cut by a fifth at a time.
        int budget = metrics.horizontalAdvance(full_);
        while (!FitsIn(room) && budget > 0) {
            budget = budget * 4 / 5;
            setText(metrics.elidedText(full_, Qt::ElideMiddle, budget));
        }
    }

private:
    bool FitsIn(const QSize& room) const {
        const QSize size = frameGeometry().size().expandedTo(sizeHint());
        return size.width() <= room.width() && size.height() <= room.height();
    }

    QString full_;
};

// A text far beyond any screen is cut before the box is laid out at all, so
// that laying it out stays quick: at most the characters that fill every line
// of the screen.
QString CutToScreenArea(const QString& text, QWidget* owner) {
    const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return text;
    const QSize room = screen->availableGeometry().size();
    const QFontMetrics metrics(QApplication::font("QMessageBox"));
    const qsizetype lines = std::max(1, room.height() / std::max(1, metrics.lineSpacing()));
    const qsizetype perLine = std::max(1, room.width() / std::max(1, metrics.averageCharWidth()));
    const qsizetype most = lines * perLine * 2;
    if (text.size() <= most) return text;
    return text.left(most / 2) + kCutMark + text.right(most / 2);
}

}  // namespace

void ShowErrorBox(QWidget* owner, const std::string& title, const std::string& text) {
    FittingMessageBox box(QString::fromStdString(title), CutToScreenArea(QString::fromStdString(text), owner), owner);
    box.exec();
}
