// The windowing layer on its own: the two text rules of the application
// object, binding a form to its stored layout, and the exception display.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/display_rules.h"
#include "platform/form.h"

namespace {

int gArgc = 1;
char gProgram[] = "platform_tests";
char* gArgv[] = {gProgram, nullptr};

struct Shown {
    std::string text;
    std::string caption;
};

// A small form: one edit field and two buttons, one of them failing.
const ControlLayout kProbeControls[] = {
    {ControlKind::Edit, "EIn", 8, 8, 80, 23, "start", 0},
    {ControlKind::Button, "BGo", 8, 40, 75, 25, "Go", 1, "BGoClick"},
    {ControlKind::Button, "BFail", 96, 40, 75, 25, "Fail", 2, "BFailClick"},
};
const FormLayout kProbeLayout{"Probe", "TProbe", "Probe", 10, 10, 200, 100, {"DejaVu Sans", 15}, nullptr,
                              kProbeControls};

class TProbe : public TForm {
public:
    TEdit* EIn = Bind<TEdit>("EIn");
    TButton* BGo = Bind<TButton>("BGo");
    TButton* BFail = Bind<TButton>("BFail");

    void BGoClick(TObject* Sender);
    void BFailClick(TObject* Sender);
    explicit TProbe(TComponent* Owner);

    // What the failing button throws next; the test sets it.
    static std::exception_ptr nextFailure;
    static TObject* lastSender;
};
std::exception_ptr TProbe::nextFailure;
TObject* TProbe::lastSender = nullptr;

const PublishedMethod kProbeMethods[] = {
    Publish<&TProbe::BGoClick>("BGoClick"),
    Publish<&TProbe::BFailClick>("BFailClick"),
};

TProbe::TProbe(TComponent* Owner) : TForm(Owner, kProbeLayout, kProbeMethods) {}
void TProbe::BGoClick(TObject* Sender) {
    lastSender = Sender;
    EIn->SetText(EIn->Text() + "+");
}
void TProbe::BFailClick(TObject* Sender) {
    lastSender = Sender;
    EIn->SetText("half-done");
    std::rethrow_exception(nextFailure);
}

// A form whose layout names a handler the class does not publish.
const ControlLayout kUnboundHandlerControls[] = {
    {ControlKind::Button, "BGo", 8, 40, 75, 25, "Go", 0, "BMissingClick"},
};
const FormLayout kUnboundHandlerLayout{"Broken", "TBroken", "Broken", 0, 0, 100, 100, {"DejaVu Sans", 15}, nullptr,
                                       kUnboundHandlerControls};
class TBrokenHandler : public TForm {
public:
    explicit TBrokenHandler(TComponent* Owner) : TForm(Owner, kUnboundHandlerLayout, kProbeMethods) {}
};

// A form class with a field the layout does not hold as that kind.
class TBrokenField : public TForm {
public:
    TEdit* EIn = Bind<TEdit>("BGo");
    explicit TBrokenField(TComponent* Owner) : TForm(Owner, kProbeLayout, kProbeMethods) {}
};

}  // namespace

class PlatformTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TApplication> app_;
    std::vector<Shown> shown_;
    TProbe* probe_ = nullptr;

    void Build() {
        app_ = std::make_unique<TApplication>(gArgc, gArgv);
        Application->SetMessagePresenter(
            [this](const std::string& text, const std::string& caption) { shown_.push_back({text, caption}); });
        Application->CreateForm(probe_);
    }

private slots:
    void cleanup() {
        app_.reset();
        probe_ = nullptr;
        shown_.clear();
    }

    void errorBoxText_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("full stop") << "Done." << "Done.";
        QTest::newRow("parenthesis") << "(a)" << "(a)";
        QTest::newRow("exclamation") << "Stop!" << "Stop!";
        QTest::newRow("apostrophe") << "'x'" << "'x'";
        QTest::newRow("blank") << "ends in a blank " << "ends in a blank ";
        QTest::newRow("comma") << "a," << "a,";
        QTest::newRow("hyphen") << "a-" << "a-";
        QTest::newRow("slash") << "a/" << "a/.";
        QTest::newRow("letter") << "Error" << "Error.";
        QTest::newRow("digit") << "code 7" << "code 7.";
        QTest::newRow("colon") << "reason:" << "reason:.";
        QTest::newRow("Japanese") << "浮動小数点数のオーバーフロー" << "浮動小数点数のオーバーフロー.";
        QTest::newRow("Japanese after quote") << "'abc' は浮動小数点数ではありません"
                                              << "'abc' は浮動小数点数ではありません.";
        QTest::newRow("accented letter") << "café" << "café.";
        QTest::newRow("empty") << "" << "";
    }
    void errorBoxText() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(QString::fromStdString(ErrorBoxText(message.toStdString())), shown);
    }

    void applicationTitle_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("title");
        QTest::newRow("upper case with extension") << "FDRAVEL.EXE" << "Fdravel";
        QTest::newRow("lower case") << "fdravel" << "fdravel";
        QTest::newRow("cut at the first dot") << "a.b.c" << "a";
        QTest::newRow("mixed case") << "FdRaVeL" << "Fdravel";
        QTest::newRow("directory dropped") << "/usr/local/bin/CALC.bin" << "Calc";
        QTest::newRow("dot in the directory") << "/opt/my.app/TOOL" << "Tool";
        QTest::newRow("digit first") << "9LIVES.exe" << "9lives";
        QTest::newRow("underscore") << "MY_PROG" << "My_prog";
        QTest::newRow("leading dot") << ".hidden" << "";
        QTest::newRow("directory only") << "/tmp/" << "";
        QTest::newRow("empty") << "" << "";
    }
    void applicationTitle() {
        QFETCH(QString, fileName);
        QFETCH(QString, title);
        QCOMPARE(QString::fromStdString(ApplicationTitleFromFileName(fileName.toStdString())), title);
    }

    // The title comes from this program's own file name.
    void titleOfThisProgram() {
        Build();
        QCOMPARE(QString::fromStdString(Application->Title()), QStringLiteral("platform_tests"));
    }

    void firstFormIsMainForm() {
        Build();
        TProbe* second = nullptr;
        Application->CreateForm(second);
        QVERIFY(second != nullptr && second != probe_);
        QCOMPARE(Application->MainForm(), static_cast<TForm*>(probe_));
        QCOMPARE(probe_->Owner(), static_cast<TComponent*>(Application));
    }

    void fieldsAndHandlersBoundByName() {
        Build();
        QCOMPARE(probe_->EIn, dynamic_cast<TEdit*>(probe_->FindComponent("EIn")));
        QCOMPARE(probe_->EIn->Edit()->text(), QStringLiteral("start"));
        probe_->BGo->Button()->click();
        probe_->BGo->Button()->click();
        QCOMPARE(QString::fromStdString(probe_->EIn->Text()), QStringLiteral("start++"));
        QCOMPARE(TProbe::lastSender, static_cast<TObject*>(probe_->BGo));
        QVERIFY(shown_.empty());
    }

    void unknownHandlerStopsConstruction() {
        Build();
        TBrokenHandler* broken = nullptr;
        try {
            Application->CreateForm(broken);
            QFAIL("no error");
        } catch (const EFormLayoutError& e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Method 'BMissingClick' not found"));
        }
        QVERIFY(broken == nullptr);
        QCOMPARE(Application->ComponentCount(), 1);  // the probe form only
    }

    void fieldOfAnotherKindStopsConstruction() {
        Build();
        TBrokenField* broken = nullptr;
        QVERIFY_THROWS_EXCEPTION(EFormLayoutError, Application->CreateForm(broken));
        QVERIFY(broken == nullptr);
    }

    // An exception leaving a handler reaches the display; the window and
    // its buttons go on working.
    void handlerFailureIsShown_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("shown");
        QTest::newRow("std::runtime_error") << 0 << "disk full.";
        QTest::newRow("message ending in ')'") << 1 << "bad value (x)";
        QTest::newRow("not a std::exception") << 2 << "Unknown exception.";
    }
    void handlerFailureIsShown() {
        QFETCH(int, kind);
        QFETCH(QString, shown);
        Build();
        TProbe::nextFailure = kind == 0   ? std::make_exception_ptr(std::runtime_error("disk full"))
                              : kind == 1 ? std::make_exception_ptr(std::runtime_error("bad value (x)"))
                                          : std::make_exception_ptr(42);
        probe_->BFail->Button()->click();

        QCOMPARE(shown_.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(shown_[0].text), shown);
        QCOMPARE(QString::fromStdString(shown_[0].caption), QStringLiteral("platform_tests"));
        // Nothing is rolled back, and the next click works.
        QCOMPARE(QString::fromStdString(probe_->EIn->Text()), QStringLiteral("half-done"));
        probe_->BGo->Button()->click();
        QCOMPARE(QString::fromStdString(probe_->EIn->Text()), QStringLiteral("half-done+"));
        QCOMPARE(shown_.size(), std::size_t{1});
    }

    void abortIsSilent() {
        Build();
        TProbe::nextFailure = std::make_exception_ptr(EAbort());
        probe_->BFail->Button()->click();
        QVERIFY(shown_.empty());
    }

    // The default display: a modal box with the stop icon, one OK button,
    // the title as caption, over the main form.
    void defaultErrorBox() {
        Build();
        Application->SetMessagePresenter({});
        probe_->Show();
        QVERIFY(QTest::qWaitForWindowExposed(probe_->Handle()));

        QString text, title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        QWidget* owner = nullptr;
        bool windowBlocked = false;
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            watcher.stop();
            text = box->text();
            title = box->windowTitle();
            icon = box->icon();
            buttons = box->standardButtons();
            owner = box->parentWidget();
            windowBlocked = box->isModal() && box->windowModality() != Qt::NonModal;
            box->button(QMessageBox::Ok)->click();
        });
        watcher.start(0);
        TProbe::nextFailure = std::make_exception_ptr(std::runtime_error("0 による浮動小数点数除算"));
        probe_->BFail->Button()->click();
        watcher.stop();

        QCOMPARE(text, QStringLiteral("0 による浮動小数点数除算."));
        QCOMPARE(title, QStringLiteral("platform_tests"));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(owner, probe_->Handle());
        QVERIFY(windowBlocked);
        QVERIFY(probe_->Visible());
    }

    // A message too long for the screen: the box is cut to fit, keeping the
    // message's beginning and end; a long message that fits keeps every
    // character.
    void overlongErrorBoxIsCutToTheScreen() {
        Build();
        Application->SetMessagePresenter({});
        probe_->Show();
        QVERIFY(QTest::qWaitForWindowExposed(probe_->Handle()));
        const QRect room = probe_->Handle()->screen()->availableGeometry();

        struct Case {
            std::string message;
            bool cut;
        };
        const std::string tail = "' は浮動小数点数ではありません";
        const Case cases[] = {
            {"'" + std::string(200000, '7') + tail, true},                        // one long word
            {"'" + std::string(60, '7') + tail, false},                           // ordinary
            {[] { std::string s; for (int i = 0; i < 20000; ++i) s += "word "; return s + "end"; }(), true},
        };
        for (const Case& c : cases) {
            QString text;
            QSize size;
            QTimer watcher;
            QObject::connect(&watcher, &QTimer::timeout, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (box == nullptr) return;
                watcher.stop();
                text = box->text();
                size = box->frameGeometry().size();
                box->button(QMessageBox::Ok)->click();
            });
            watcher.start(0);
            TProbe::nextFailure = std::make_exception_ptr(std::runtime_error(c.message));
            probe_->BFail->Button()->click();
            watcher.stop();

            const QString full = QString::fromStdString(ErrorBoxText(c.message));
            QVERIFY2(size.width() <= room.width() && size.height() <= room.height(),
                     qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
            if (!c.cut) {
                QCOMPARE(text, full);
                continue;
            }
            QVERIFY(text.size() < full.size());
            QVERIFY(text.contains(QChar(0x2026)));
            const qsizetype mark = text.indexOf(QChar(0x2026));
            QVERIFY(mark > 0);
            QVERIFY(full.startsWith(text.left(mark)));
            QVERIFY(full.endsWith(text.mid(mark + 1)));
            QVERIFY(text.size() - mark - 1 > 0);
        }
    }

    void runWithoutMainFormReturnsAtOnce() {
        app_ = std::make_unique<TApplication>(gArgc, gArgv);
        Application->Run();
        QVERIFY(Application->MainForm() == nullptr);
    }

    void closingMainFormEndsRun() {
        Build();
        bool visibleInLoop = false;
        QTimer::singleShot(0, [&] {
            visibleInLoop = probe_->Visible();
            probe_->Close();
        });
        Application->Run();
        QVERIFY(visibleInLoop);
        QVERIFY(Application->Terminated());
        QVERIFY(!probe_->Visible());
    }
};

QTEST_MAIN(PlatformTest)
#include "platform_test.moc"
