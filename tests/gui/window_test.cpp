// The real main window, built by the application object as the program
// builds it: its controls, start state, keyboard behaviour, the calculation
// behind "Calculate!", the error box, the table buttons and the ways out.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/application.h"
#include "app/fdravel.h"
#include "platform/format_settings.h"
#include "classic/state_point_texts.h"
#include "tests/worked_example.h"

namespace {

int gArgc = 1;
char gProgram[] = "window_tests";
char* gArgv[] = {gProgram, nullptr};

struct Shown {
    QString text;
    QString caption;
};

// The window as its design states it, in the design's own terms: the title,
// input and button rows control by control, the result grid as columns and
// rows, the description labels beside it, the isobar row and the tab order.
// The flat list of controls the tests walk is put together from these.
struct Expected {
    const char* kind;
    const char* name;
    int left, top, width, height;
    const char* text;  // caption or start text
    int tab;           // position in the tab order, -1: takes no focus
};

// The title, the input rows, the main buttons and the column heads; and the
// isobar row at the bottom. Tab positions come from kTabOrder.
struct Placed {
    const char* kind;
    const char* name;
    int left, top, width, height;
    const char* text;
};
const Placed kTopRows[] = {
    {"label", "Label19", 16, 0, 470, 23, "Thermodynamics State Value for Lennard-Jones Fluid"},
    {"label", "Label1", 0, 40, 236, 15, "Non-Dimensional Temperature T* = "},
    {"edit", "ET", 264, 32, 89, 23, "1.2"},
    {"label", "Label20", 376, 40, 74, 15, "T* = kT/ε"},
    {"button", "BIsoT", 464, 40, 75, 25, "Iso_T"},
    {"label", "Label2", 0, 72, 255, 15, "Non-dimensional number density ρ* = "},
    {"edit", "ERho", 264, 72, 89, 23, "0.7"},
    {"label", "Label21", 368, 72, 169, 15, "ρ* = ρσ^3 = (N/V)σ^3"},
    {"button", "Button1", 480, 96, 75, 25, "Iso_Rho"},
    {"button", "Bcalc", 136, 104, 129, 25, "Calculate!"},
    {"button", "Bexit", 304, 104, 75, 25, "EXIT"},
    {"label", "Label4", 144, 128, 25, 15, "Ree"},
    {"label", "Label3", 232, 128, 82, 15, "Nicolas et al."},
};
const Placed kBottomRow[] = {
    {"label", "Label30", 304, 616, 33, 15, "p* = "},
    {"edit", "Epress", 344, 616, 73, 23, "0.1"},
    {"button", "BIsoP", 432, 616, 75, 25, "Iso_P"},
};

// The result grid: eleven rows, each a label at the left and two fields, Ree's
// and Nicolas et al.'s, that start out showing their own names.
constexpr int kGridLabelLeft = 8, kGridLabelHeight = 15;
constexpr int kReeFieldLeft = 128, kNicolasFieldLeft = 232, kFieldWidth = 81, kFieldHeight = 23;
struct GridRow {
    const char* label;
    int labelTop, labelWidth;
    const char* caption;
    int fieldsTop;
    const char* reeField;
    const char* nicolasField;
};
const GridRow kGrid[] = {
    {"Label22", 168, 92, "p* = pσ^3/ε", 160, "EP1", "EP2"},
    {"Label6", 197, 58, "P/(ρkT)", 197, "EP_KT1", "EP_KT2"},
    {"Label24", 240, 103, "Ae* = Ae/(Nε)", 241, "EA1", "EA2"},
    {"Label9", 278, 61, "Ae/(NkT)", 278, "EA_KT1", "EA_KT2"},
    {"Label25", 328, 95, "μe* = μe/ε", 322, "EG1", "EG2"},
    {"Label16", 359, 57, "μe/(kT)", 359, "EG_KT1", "EG_KT2"},
    {"Label26", 408, 89, "U* = U/(Nε)", 403, "EU1", "EU2"},
    {"Label13", 440, 54, "U/(NkT)", 440, "EU_KT1", "EU_KT2"},
    {"Label15", 496, 85, "E* = E/(Nε)", 491, "EE1", "EE2"},
    {"Label12", 528, 52, "E/(NkT)", 528, "EE_KT1", "EE_KT2"},
    {"Label29", 584, 52, "Se/(Nk)", 576, "ES_KT1", "ES_KT2"},
};

// Right of the grid, the labels that name the quantity of its rows; all 15
// pixels high.
struct Description {
    const char* name;
    int left, top, width;
    const char* caption;
};
constexpr int kDescriptionHeight = 15;
const Description kDescriptions[] = {
    {"Label5", 328, 184, 57, "Pressure"},
    {"Label7", 328, 264, 244, "Excess Helmholtz Free Energy / atom"},
    {"Label23", 344, 280, 135, "Ae = A - A(ideal gas)"},
    {"Label10", 328, 344, 210, "Excess Gibbs Free Energy /atom"},
    {"Label17", 328, 360, 182, "= Excess Chemical Potential"},
    {"Label11", 328, 416, 245, "Configurational Internal Energy / atom"},
    {"Label18", 328, 432, 203, "= Total Potential Energy / atom"},
    {"Label27", 328, 448, 266, "Note Ue = U, because U = 0 for ideal gas"},
    {"Label8", 328, 504, 145, "Internal Energy / atom"},
    {"Label14", 328, 520, 142, "= Total Energy / atom"},
    {"Label28", 328, 584, 149, "Residual Entropy /atom"},
};

// Every control that takes the focus, in tab order: the grid row by row,
// except that the row of the chemical potential in kT (EG_KT1, EG_KT2) comes
// after the two main buttons.
const char* const kTabOrder[] = {
    "ET",     "ERho",   "EP1",    "EP2",    "EP_KT1", "EP_KT2", "EA1",    "EA2",    "EA_KT1", "EA_KT2",
    "EG1",    "EG2",    "EU1",    "EU2",    "EU_KT1", "EU_KT2", "Bcalc",  "Bexit",  "EG_KT1", "EG_KT2",
    "EE1",    "EE2",    "EE_KT1", "EE_KT2", "ES_KT1", "ES_KT2", "BIsoT",  "Epress", "BIsoP",  "Button1",
};

int TabPosition(const char* name) {
    for (int i = 0; i < int(std::size(kTabOrder)); ++i)
        if (QByteArray(kTabOrder[i]) == name) return i;
    return -1;
}

// The 60 controls, put together from the tables above.
std::vector<Expected> ExpectedControls() {
    std::vector<Expected> all;
    auto add = [&](const char* kind, const char* name, int left, int top, int width, int height, const char* text) {
        all.push_back({kind, name, left, top, width, height, text, TabPosition(name)});
    };
    for (const Placed& p : kTopRows) add(p.kind, p.name, p.left, p.top, p.width, p.height, p.text);
    for (const GridRow& row : kGrid) {
        add("label", row.label, kGridLabelLeft, row.labelTop, row.labelWidth, kGridLabelHeight, row.caption);
        add("edit", row.reeField, kReeFieldLeft, row.fieldsTop, kFieldWidth, kFieldHeight, row.reeField);
        add("edit", row.nicolasField, kNicolasFieldLeft, row.fieldsTop, kFieldWidth, kFieldHeight, row.nicolasField);
    }
    for (const Description& d : kDescriptions) add("label", d.name, d.left, d.top, d.width, kDescriptionHeight, d.caption);
    for (const Placed& p : kBottomRow) add(p.kind, p.name, p.left, p.top, p.width, p.height, p.text);
    return all;
}

// A text of the worked example (tests/data/worked_example.tsv) with the
// decimal separator given.
QString Example(const char* field, char separator = '.') {
    return QString::fromStdString(worked_example::TextOf(field, separator));
}

}  // namespace

class WindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TApplication> app_;
    std::vector<Shown> shown_;

    TControl* Control(const char* name) const {
        auto* control = dynamic_cast<TControl*>(Fdravel->FindComponent(name));
        if (control == nullptr) qFatal("no control %s", name);
        return control;
    }
    QWidget* Widget(const char* name) const { return Control(name)->Handle(); }
    TEdit* Edit(const char* name) const { return dynamic_cast<TEdit*>(Control(name)); }
    QString TextOf(const char* name) const { return QString::fromStdString(Edit(name)->Text()); }
    void SetText(const char* name, const char* text) const { Edit(name)->SetText(text); }
    void Click(const char* name) const {
        QWidget* button = Widget(name);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }
    QWidget* Window() const { return Fdravel->Handle(); }

    // The result fields that no longer show their own name.
    QStringList ChangedResultFields() const {
        QStringList changed;
        for (std::string_view field : kResultFields) {
            const QString name = QString::fromUtf8(field.data(), qsizetype(field.size()));
            if (TextOf(name.toUtf8().constData()) != name) changed << name;
        }
        return changed;
    }

    void ShowActive() {
        Fdravel->Show();
        QVERIFY(QTest::qWaitForWindowActive(Window()));
    }

    QString FocusName() const {
        QWidget* focus = QApplication::focusWidget();
        return focus != nullptr ? focus->objectName() : QStringLiteral("(none)");
    }

private slots:
    void initTestCase() {
        try {
            worked_example::Fields();
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
    }

    void init() {
        app_ = std::make_unique<TApplication>(gArgc, gArgv);
        Application->SetMessagePresenter([this](const std::string& text, const std::string& caption) {
            shown_.push_back({QString::fromStdString(text), QString::fromStdString(caption)});
        });
        Application->Initialize();
        Application->CreateForm(Fdravel);
    }

    void cleanup() {
        app_.reset();
        Fdravel = nullptr;
        shown_.clear();
        SetLocaleReader({});
        RefreshFormatSettings();
    }

    // ------------------------------------------------------------ layout

    void control_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QRect>("bounds");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("tab");
        for (const Expected& e : ExpectedControls()) {
            QTest::newRow(e.name) << e.kind << QRect(e.left, e.top, e.width, e.height) << QString::fromUtf8(e.text)
                                  << e.tab;
        }
    }
    void control() {
        QFETCH(QString, kind);
        QFETCH(QRect, bounds);
        QFETCH(QString, text);
        QFETCH(int, tab);
        const char* name = QTest::currentDataTag();
        QWidget* widget = Widget(name);
        QCOMPARE(widget->parentWidget(), Window());

        if (kind == "label") {
            auto* label = qobject_cast<QLabel*>(widget);
            QVERIFY(dynamic_cast<TLabel*>(Control(name)) != nullptr && label != nullptr);
            QCOMPARE(label->text(), text);
            QCOMPARE(label->textFormat(), Qt::PlainText);
            QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
            // A label stands at its place and is as large as its caption
            // needs in the face the window uses.
            QCOMPARE(widget->pos(), bounds.topLeft());
            const QFontMetrics metrics(widget->font());
            QVERIFY2(widget->width() >= metrics.horizontalAdvance(text), name);
            QVERIFY2(widget->height() >= metrics.height(), name);
        } else {
            QCOMPARE(widget->geometry(), bounds);
            QVERIFY(widget->focusPolicy() & Qt::TabFocus);
            if (kind == "edit") {
                auto* edit = qobject_cast<QLineEdit*>(widget);
                QVERIFY(dynamic_cast<TEdit*>(Control(name)) != nullptr && edit != nullptr);
                QCOMPARE(edit->text(), text);
                QVERIFY(!edit->isReadOnly());
                QVERIFY(edit->maxLength() >= 1000000);
                QCOMPARE(edit->cursorPosition(), 0);  // shows from its first character
            } else {
                auto* button = qobject_cast<QPushButton*>(widget);
                QVERIFY(dynamic_cast<TButton*>(Control(name)) != nullptr && button != nullptr);
                QCOMPARE(button->text(), text);
                QVERIFY(!button->isDefault());
                QVERIFY(!button->autoDefault());
            }
        }

        // Position in the focus chain of the window.
        int position = -1, index = 0;
        for (QWidget* w = Window()->nextInFocusChain(); w != Window(); w = w->nextInFocusChain()) {
            if (!(w->focusPolicy() & Qt::TabFocus)) continue;
            if (w == widget) position = index;
            ++index;
        }
        QCOMPARE(index, 30);
        QCOMPARE(position, tab);
    }

    void controlsAreAllThereAndNoMore() {
        QCOMPARE(Fdravel->ComponentCount(), 60);
        QCOMPARE(Window()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 60);
        int labels = 0, edits = 0, buttons = 0;
        for (int i = 0; i < Fdravel->ComponentCount(); ++i) {
            TComponent* c = Fdravel->Component(i);
            labels += dynamic_cast<TLabel*>(c) != nullptr;
            edits += dynamic_cast<TEdit*>(c) != nullptr;
            buttons += dynamic_cast<TButton*>(c) != nullptr;
        }
        QCOMPARE(labels, 30);
        QCOMPARE(edits, 25);
        QCOMPARE(buttons, 5);
        // The design's tables name each of them once.
        QStringList window, designed;
        for (int i = 0; i < Fdravel->ComponentCount(); ++i) window << QString::fromStdString(Fdravel->Component(i)->Name());
        for (const Expected& e : ExpectedControls()) designed << e.name;
        window.sort();
        designed.sort();
        QCOMPARE(designed, window);
    }

    // The grid's rows, top to bottom, hold the results in the order the
    // calculation hands them over: Ree's at the left, Nicolas et al.'s at
    // the right of each row.
    void gridFollowsTheResultOrder() {
        QCOMPARE(std::size(kGrid) * 2, kResultFields.size());
        for (std::size_t row = 0; row < std::size(kGrid); ++row) {
            QCOMPARE(std::string_view(kGrid[row].reeField), kResultFields[2 * row]);
            QCOMPARE(std::string_view(kGrid[row].nicolasField), kResultFields[2 * row + 1]);
            if (row > 0) QVERIFY(kGrid[row].fieldsTop > kGrid[row - 1].fieldsTop);
        }
    }

    // Each published field holds the control of its own name.
    void publishedFields() {
        TFdravel* f = Fdravel;
        const std::vector<std::pair<const char*, TControl*>> fields = {
            {"Label1", f->Label1},   {"Label2", f->Label2},   {"Label3", f->Label3},   {"Label4", f->Label4},
            {"Label5", f->Label5},   {"Label6", f->Label6},   {"Label7", f->Label7},   {"Label9", f->Label9},
            {"Label10", f->Label10}, {"Label11", f->Label11}, {"Label13", f->Label13}, {"ET", f->ET},
            {"ERho", f->ERho},       {"EP1", f->EP1},         {"EP2", f->EP2},         {"EP_KT1", f->EP_KT1},
            {"EP_KT2", f->EP_KT2},   {"EA1", f->EA1},         {"EA2", f->EA2},         {"EA_KT1", f->EA_KT1},
            {"EA_KT2", f->EA_KT2},   {"EG1", f->EG1},         {"EG2", f->EG2},         {"EU1", f->EU1},
            {"EU2", f->EU2},         {"EU_KT1", f->EU_KT1},   {"EU_KT2", f->EU_KT2},   {"Bcalc", f->Bcalc},
            {"Bexit", f->Bexit},     {"EG_KT1", f->EG_KT1},   {"EG_KT2", f->EG_KT2},   {"Label16", f->Label16},
            {"Label17", f->Label17}, {"Label18", f->Label18}, {"Label19", f->Label19}, {"Label20", f->Label20},
            {"Label21", f->Label21}, {"Label22", f->Label22}, {"Label23", f->Label23}, {"Label24", f->Label24},
            {"Label25", f->Label25}, {"Label26", f->Label26}, {"Label8", f->Label8},   {"Label12", f->Label12},
            {"EE1", f->EE1},         {"EE2", f->EE2},         {"EE_KT1", f->EE_KT1},   {"EE_KT2", f->EE_KT2},
            {"Label14", f->Label14}, {"Label15", f->Label15}, {"Label27", f->Label27}, {"ES_KT1", f->ES_KT1},
            {"ES_KT2", f->ES_KT2},   {"Label28", f->Label28}, {"Label29", f->Label29}, {"BIsoT", f->BIsoT},
            {"Epress", f->Epress},   {"BIsoP", f->BIsoP},     {"Button1", f->Button1}, {"Label30", f->Label30},
        };
        QCOMPARE(fields.size(), std::size_t{60});
        for (const auto& [name, control] : fields) {
            QVERIFY2(control != nullptr && control->Name() == name, name);
        }
    }

    void window() {
        QCOMPARE(Window()->windowTitle(), QStringLiteral("Fdravel"));
        QCOMPARE(QString::fromStdString(Fdravel->Caption()), QStringLiteral("Fdravel"));
        QCOMPARE(Fdravel->Name(), std::string("Fdravel"));
        QCOMPARE(Fdravel->ClassName(), std::string("TFdravel"));
        QCOMPARE(Application->MainForm(), static_cast<TForm*>(Fdravel));
        QVERIFY(!Fdravel->Visible());  // shown by the message loop, not before

        Fdravel->Show();
        QVERIFY(QTest::qWaitForWindowExposed(Window()));
        // Without a window manager there is no frame: the client area takes
        // the outer size.
        QCOMPARE(Window()->frameGeometry(), QRect(542, 28, 615, 680));
        QCOMPARE(Window()->windowState(), Qt::WindowNoState);

        const QIcon icon = Window()->windowIcon();
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
        // It is the program's icon too (error boxes show it).
        QCOMPARE(QApplication::windowIcon().pixmap(32).toImage(), icon.pixmap(32).toImage());
    }

    // Every control writes in a 15-pixel face with the Greek letters and
    // Japanese of the window; the heading in a 20-pixel sans-serif.
    void fonts() {
        for (const Expected& e : ExpectedControls()) {
            const QFont font = Widget(e.name)->font();
            const bool heading = QByteArray(e.name) == "Label19";
            QCOMPARE(font.pixelSize(), heading ? 20 : 15);
            const QFontMetrics metrics(font);
            for (char32_t c : {U'ρ', U'ε', U'σ', U'μ'}) QVERIFY2(metrics.inFontUcs4(c), e.name);
            if (!heading) {
                for (char32_t c : {U'浮', U'は', U'ー'}) QVERIFY2(metrics.inFontUcs4(c), e.name);
            }
        }
        QCOMPARE(QFontInfo(Widget("Label19")->font()).styleHint(), QFont::SansSerif);
    }

    // Resizing or maximising moves no control; the added area stays empty.
    void resizeMovesNothing() {
        Fdravel->Show();
        QVERIFY(QTest::qWaitForWindowExposed(Window()));
        std::map<QString, QRect> before;
        for (const Expected& e : ExpectedControls()) before[e.name] = Widget(e.name)->geometry();

        Window()->resize(1100, 900);
        QTRY_COMPARE(Window()->size(), QSize(1100, 900));
        Window()->showMaximized();
        QTRY_VERIFY(Window()->isMaximized());
        Window()->resize(300, 200);
        QTRY_COMPARE(Window()->size(), QSize(300, 200));
        for (const Expected& e : ExpectedControls()) QCOMPARE(Widget(e.name)->geometry(), before[e.name]);
    }

    // ------------------------------------------------------------ start and keyboard

    // Run shows the window; when it is first active ET has the focus.
    void startState() {
        QString focus;
        bool visible = false;
        QTimer::singleShot(0, [&] {
            visible = Fdravel->Visible();
            if (QTest::qWaitForWindowActive(Window())) focus = FocusName();
            Fdravel->Close();
        });
        Application->Run();
        QVERIFY(visible);
        QCOMPARE(focus, QStringLiteral("ET"));
        QCOMPARE(TextOf("ET"), QStringLiteral("1.2"));
        QCOMPARE(TextOf("ERho"), QStringLiteral("0.7"));
        QCOMPARE(TextOf("Epress"), QStringLiteral("0.1"));
        QCOMPARE(ChangedResultFields(), QStringList());
    }

    void tabOrder() {
        ShowActive();
        QCOMPARE(FocusName(), QStringLiteral("ET"));
        QStringList forward;
        for (int i = 0; i < 30; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            forward << FocusName();
        }
        QStringList expected;
        for (int i = 1; i <= 30; ++i) expected << kTabOrder[i % 30];
        QCOMPARE(forward, expected);

        QStringList backward;
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            backward << FocusName();
        }
        QCOMPARE(backward, QStringList({"Button1", "BIsoP", "Epress"}));
    }

    // Enter in an edit field clicks nothing; a focused button answers Enter
    // and Space; Esc closes nothing.
    void keys_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("calculates");
        QTest::newRow("Return in ET") << "ET" << int(Qt::Key_Return) << false;
        QTest::newRow("Return in ERho") << "ERho" << int(Qt::Key_Return) << false;
        QTest::newRow("keypad Enter in ERho") << "ERho" << int(Qt::Key_Enter) << false;
        QTest::newRow("Return in a result field") << "EP1" << int(Qt::Key_Return) << false;
        QTest::newRow("Return in Epress") << "Epress" << int(Qt::Key_Return) << false;
        QTest::newRow("Escape in ERho") << "ERho" << int(Qt::Key_Escape) << false;
        QTest::newRow("Escape on Calculate!") << "Bcalc" << int(Qt::Key_Escape) << false;
        QTest::newRow("Escape on EXIT") << "Bexit" << int(Qt::Key_Escape) << false;
        QTest::newRow("Return on Calculate!") << "Bcalc" << int(Qt::Key_Return) << true;
        QTest::newRow("Space on Calculate!") << "Bcalc" << int(Qt::Key_Space) << true;
    }
    void keys() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(bool, calculates);
        ShowActive();
        QWidget* target = Widget(focus.toUtf8().constData());
        target->setFocus(Qt::TabFocusReason);
        QCOMPARE(FocusName(), focus);
        const Qt::KeyboardModifiers modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        QTest::keyClick(target, Qt::Key(key), modifiers);

        QVERIFY(Fdravel->Visible());
        QVERIFY(!Application->Terminated());
        QVERIFY(shown_.empty());
        QCOMPARE(TextOf("EP1"), calculates ? Example("EP1") : QStringLiteral("EP1"));
        QCOMPARE(ChangedResultFields().size(), calculates ? qsizetype(kResultFields.size()) : 0);
    }

    // ------------------------------------------------------------ Calculate!

    void workedExample_data() {
        QTest::addColumn<QString>("expected");
        for (const auto& [field, text] : worked_example::Fields())
            QTest::newRow(field.c_str()) << QString::fromStdString(text);
    }
    void workedExample() {
        QFETCH(QString, expected);
        Click("Bcalc");
        const QString field = QString::fromUtf8(QTest::currentDataTag());
        const QString shown = TextOf(QTest::currentDataTag());
        if (worked_example::IsReeColumn(QTest::currentDataTag())) {
            // Ree's column: every digit.
            QCOMPARE(shown, expected);
        } else {
            // The Nicolas et al. column cancels strongly: twelve significant
            // digits against the reference, and exactly the calculation's text.
            const double want = expected.toDouble();
            QVERIFY2(std::fabs(shown.toDouble() - want) <= 5e-13 * std::fabs(want), qPrintable(shown));
            QString computed;
            CalculateStatePoint("1.2", "0.7", [&](std::string_view name, const std::string& text) {
                if (field == QString::fromUtf8(name.data(), qsizetype(name.size()))) computed = QString::fromStdString(text);
            });
            QCOMPARE(shown, computed);
        }
        QVERIFY(shown_.empty());
        // The inputs stay as typed.
        QCOMPARE(TextOf("ET"), QStringLiteral("1.2"));
        QCOMPARE(TextOf("ERho"), QStringLiteral("0.7"));
    }

    // A failed calculation shows its message in the box and changes no field;
    // afterwards the window works as before.
    void failedCalculation_data() {
        QTest::addColumn<QString>("temperature");
        QTest::addColumn<QString>("density");
        QTest::addColumn<QString>("message");
        QTest::newRow("density not a number") << "1.2" << "abc" << "'abc' は浮動小数点数ではありません.";
        QTest::newRow("temperature reported first") << "x" << "abc" << "'x' は浮動小数点数ではありません.";
        QTest::newRow("empty density") << "1.2" << "" << "'' は浮動小数点数ではありません.";
        QTest::newRow("blanks kept in the message") << " 1,2" << "0.7" << "' 1,2' は浮動小数点数ではありません.";
        QTest::newRow("zero density") << "1.2" << "0" << "不正な浮動小数点数演算命令.";
        QTest::newRow("zero temperature") << "0" << "0.7" << "0 による浮動小数点数除算.";
        QTest::newRow("beyond the double range") << "1e400" << "0.7" << "浮動小数点数のオーバーフロー.";
    }
    void failedCalculation() {
        QFETCH(QString, temperature);
        QFETCH(QString, density);
        QFETCH(QString, message);
        SetText("ET", temperature.toUtf8().constData());
        SetText("ERho", density.toUtf8().constData());
        Click("Bcalc");

        QCOMPARE(shown_.size(), std::size_t{1});
        QCOMPARE(shown_[0].text, message);
        QCOMPARE(shown_[0].caption, QStringLiteral("window_tests"));
        QCOMPARE(ChangedResultFields(), QStringList());
        QCOMPARE(TextOf("ET"), temperature);
        QCOMPARE(TextOf("ERho"), density);

        SetText("ET", "1.2");
        SetText("ERho", "0.7");
        Click("Bcalc");
        QCOMPARE(shown_.size(), std::size_t{1});
        QCOMPARE(TextOf("EP1"), Example("EP1"));
        QCOMPARE(TextOf("ES_KT1"), Example("ES_KT1"));
    }

    // Typing into a result field changes nothing else; the next calculation
    // replaces it.
    void typedResultIsReplaced() {
        ShowActive();
        Widget("EG_KT1")->setFocus();
        QTest::keyClick(Widget("EG_KT1"), Qt::Key_End);
        QTest::keyClicks(Widget("EG_KT1"), "zz");
        QCOMPARE(TextOf("EG_KT1"), QStringLiteral("EG_KT1zz"));
        QCOMPARE(ChangedResultFields(), QStringList({"EG_KT1"}));
        Click("Bcalc");
        QCOMPARE(TextOf("EG_KT1"), Example("EG_KT1"));
        QCOMPARE(ChangedResultFields().size(), qsizetype(kResultFields.size()));
    }

    // The decimal separator of the regional settings: read at start and
    // again when the system announces a change.
    void decimalSeparator() {
        SetLocaleReader([] { return std::string(","); });
        SetText("ET", "1,2");
        SetText("ERho", "0,7");
        Click("Bcalc");  // still the separator read at start
        QCOMPARE(shown_.size(), std::size_t{1});
        QCOMPARE(shown_[0].text, QStringLiteral("'1,2' は浮動小数点数ではありません."));

        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(Window(), &change);
        Click("Bcalc");
        QCOMPARE(shown_.size(), std::size_t{1});
        QCOMPARE(TextOf("EP1"), Example("EP1", ','));
        QCOMPARE(TextOf("ES_KT1"), Example("ES_KT1", ','));
    }

    // Under a comma locale the start values show a comma and calculate at
    // once; the table files are named after the text as shown.
    void startValuesUnderACommaLocale() {
        app_.reset();
        Fdravel = nullptr;
        SetLocaleReader([] { return std::string(","); });
        init();
        QCOMPARE(TextOf("ET"), QStringLiteral("1,2"));
        QCOMPARE(TextOf("ERho"), QStringLiteral("0,7"));
        QCOMPARE(TextOf("Epress"), QStringLiteral("0,1"));
        Click("Bcalc");
        QVERIFY(shown_.empty());
        QCOMPARE(TextOf("EP1"), Example("EP1", ','));
    }

    void decimalSeparatorReadAtStart() {
        app_.reset();
        Fdravel = nullptr;
        SetLocaleReader([] { return std::string(","); });
        init();
        SetText("ET", "1,2");
        SetText("ERho", "0,7");
        Click("Bcalc");
        QVERIFY(shown_.empty());
        QCOMPARE(TextOf("EE1"), Example("EE1", ','));
    }

    // ------------------------------------------------------------ table buttons

    // Each table button reads its own input field and writes into the
    // current directory; a bad text is reported and writes nothing.
    void tableButtons_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("message");
        QTest::newRow("Iso_T") << "BIsoT" << "ET" << "1.2" << QStringList{"IsoT1.2.dat"} << "";
        QTest::newRow("Iso_Rho") << "Button1" << "ERho" << "0.7" << QStringList{"IsoRho0.7.dat"} << "";
        QTest::newRow("Iso_P") << "BIsoP" << "Epress" << "0.1" << QStringList{"IsoPNic0.1.dat", "IsoPRee0.1.dat"}
                               << "";
        QTest::newRow("Iso_T, bad T*") << "BIsoT" << "ET" << "abc" << QStringList{}
                                       << "'abc' は浮動小数点数ではありません.";
        QTest::newRow("Iso_Rho, bad rho*") << "Button1" << "ERho" << "1.2.3" << QStringList{}
                                           << "'1.2.3' は浮動小数点数ではありません.";
        QTest::newRow("Iso_P, bad p*") << "BIsoP" << "Epress" << "p" << QStringList{}
                                       << "'p' は浮動小数点数ではありません.";
    }
    void tableButtons() {
        QFETCH(QString, button);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QStringList, files);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        struct Back {
            QString path;
            ~Back() { QDir::setCurrent(path); }
        } back{previous};

        // The other inputs must not matter.
        for (const char* input : {"ET", "ERho", "Epress"}) {
            if (field != input) SetText(input, "unused");
        }
        SetText(field.toUtf8().constData(), text.toUtf8().constData());
        Click(button.toUtf8().constData());

        if (message.isEmpty()) {
            QCOMPARE(shown_.size(), std::size_t{0});
        } else {
            QCOMPARE(shown_.size(), std::size_t{1});
            QCOMPARE(shown_[0].text, message);
        }
        QStringList written = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
        QCOMPARE(written, files);
        for (const QString& file : files) QVERIFY(QFileInfo(dir.filePath(file)).size() > 0);
        QCOMPARE(ChangedResultFields(), QStringList());
    }

    // The table writers read with the regional decimal separator; the file
    // name keeps the text as typed.
    void tableButtonWithCommaSeparator() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        struct Back {
            QString path;
            ~Back() { QDir::setCurrent(path); }
        } back{previous};

        SetLocaleReader([] { return std::string(","); });
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(qApp, &change);
        SetText("ET", "1,2");
        Click("BIsoT");
        QVERIFY(shown_.empty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"IsoT1,2.dat"});
    }

    // ------------------------------------------------------------ the ways out

    void waysOut_data() {
        QTest::addColumn<int>("way");
        QTest::addColumn<bool>("afterError");
        QTest::newRow("EXIT clicked") << 0 << false;
        QTest::newRow("EXIT by Space") << 1 << false;
        QTest::newRow("close box") << 2 << false;
        QTest::newRow("EXIT after an error") << 0 << true;
        QTest::newRow("close box after an error") << 2 << true;
    }
    void waysOut() {
        QFETCH(int, way);
        QFETCH(bool, afterError);
        bool inLoop = false;
        QTimer::singleShot(0, [&] {
            inLoop = true;
            if (afterError) {
                SetText("ERho", "abc");
                Click("Bcalc");
            }
            switch (way) {
                case 0: Click("Bexit"); break;
                case 1:
                    Widget("Bexit")->setFocus();
                    QTest::keyClick(Widget("Bexit"), Qt::Key_Space);
                    break;
                default: Window()->close(); break;
            }
        });
        Application->Run();  // returns only when the loop ends

        QVERIFY(inLoop);
        QVERIFY(Application->Terminated());
        QVERIFY(!Fdravel->Visible());
        QCOMPARE(shown_.size(), std::size_t{afterError ? 1u : 0u});
    }
};

QTEST_MAIN(WindowTest)
#include "window_test.moc"
