#include "plot/plot_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScatterSeries>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <cmath>

#include "plot/axis_range.h"
#include "plot/chart_export.h"
#include "plot/chart_factory.h"
#include "plot/chart_view.h"
#include "fdravel/common/number_text.h"
#include "fdravel/simdata/data_directory.h"
#include "plot/data_overlay.h"
#include "fdravel/eos/properties.h"
#include "plot/series_builder.h"
#include "plot/series_csv.h"
#include "plot/state_table.h"
#include "plot/table_file.h"

// The resources of a static library are registered by hand.
static void InitResources() { Q_INIT_RESOURCE(plot_resources); }

namespace plot {
namespace {

struct KindEntry {
    const char* label;
    const char* text;  // the kind as the export mode names it; "property" takes the property box
};
constexpr KindEntry kKinds[] = {
    {"Isotherms p*–ρ*", "isotherm"},
    {"Isochores p*–T*", "isochore-p"},
    {"Isochores E*–T*", "isochore-E"},
    {"Isobars T*–ρ*", "isobar"},
    {"Coexistence curve T*–ρ*", "coexistence"},
    {"Vapour pressure p_sat–T*", "vapour-pressure"},
    {"Property against ρ* at T*", "property:rho"},
    {"Property against T* at ρ*", "property:T"},
    {"Characteristic curves p*–T*", "curves-pT"},
    {"Characteristic curves T*–ρ*", "curves-Trho"},
    {"Virial coefficient B₂–T*", "virial-B2"},
    {"Virial coefficient B₃–T*", "virial-B3"},
};

QIcon Swatch(const QString& colour) {
    QPixmap pixmap(14, 14);
    pixmap.fill(QColor(colour));
    return QIcon(pixmap);
}

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The symbol of an axis title, "p*" of "p* = pσ³/ε".
QString Symbol(const std::string& title) {
    const QString t = QString::fromStdString(title);
    const qsizetype eq = t.indexOf(" = ");
    return eq < 0 ? t : t.left(eq);
}

}  // namespace

PlotWindow::PlotWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle("Fdravel plots");
    InitResources();
    setWindowIcon(QIcon(":/fdravel-plot.svg"));
    setAcceptDrops(true);
    pool_.setMaxThreadCount(1);
    recompute_.setSingleShot(true);
    recompute_.setInterval(150);
    connect(&recompute_, &QTimer::timeout, this, &PlotWindow::Recompute);
    reload_.setSingleShot(true);
    reload_.setInterval(50);
    connect(&reload_, &QTimer::timeout, this, [this] {
        const QStringList paths = pendingReloads_;
        pendingReloads_.clear();
        for (const QString& p : paths) ReloadFile(p);
    });
    const auto scheduleReload = [this](const QString& path) {
        if (!pendingReloads_.contains(path)) pendingReloads_.append(path);
        reload_.start();
    };
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, scheduleReload);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this, scheduleReload](const QString& dir) {
        for (const auto& [path, file] : files_) {
            if (QFileInfo(path).absolutePath() == QDir(dir).absolutePath()) scheduleReload(path);
        }
    });

    try {
        dataDirectory_ = fdravel::simdata::FindDataDirectory();
    } catch (const std::exception&) {
        dataDirectory_.reset();
    }

    BuildControls();
    BuildMenus();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1280, 860);
    resize(OpeningSize(available));
    LoadSettings();
    // A size remembered from a larger screen is fitted to this one.
    const QSize fit = OpeningSize(available);
    if (width() > available.width() * 0.9 || height() > available.height() * 0.9) {
        resize(std::min(width(), fit.width()), std::min(height(), fit.height()));
    }
    if (!available.contains(frameGeometry())) move(available.topLeft());
    KindChanged();
    Recompute();
}

PlotWindow::~PlotWindow() {
    if (cancel_) cancel_->store(true);
    pool_.waitForDone();
}

void PlotWindow::BuildControls() {
    // The controls in one column as narrow as their texts allow and short
    // enough for a 1280 x 720 screen: never scrolled sideways.
    auto* controls = new QWidget;
    auto* form = new QVBoxLayout(controls);
    form->setSpacing(4);
    const auto compact = [](QLayout* layout) {
        layout->setContentsMargins(6, 2, 6, 4);
        layout->setSpacing(2);
    };

    auto* kindBox = new QGroupBox("Plot");
    auto* kindForm = new QFormLayout(kindBox);
    compact(kindForm);
    kind_ = new QComboBox;
    kind_->setObjectName("kind");
    for (const KindEntry& k : kKinds) kind_->addItem(k.label, QString(k.text));
    kindForm->addRow(kind_);
    property_ = new QComboBox;
    property_->setObjectName("property");
    for (const PlottableProperty& l : PlottableProperties()) property_->addItem(Q(l.label), Q(l.key));
    kindForm->addRow("Property", property_);
    logY_ = new QCheckBox("Log p_sat axis");
    logY_->setObjectName("logY");
    logY_->setToolTip("The vapour pressure on a logarithmic axis");
    unstable_ = new QCheckBox("Metastable and unstable states");
    unstable_->setObjectName("unstable");
    unstable_->setToolTip("The curves show the equilibrium system (inside the two-phase region the coexisting "
                          "phases, by the lever rule); checked, they show the homogeneous fluid's metastable "
                          "(dashed) and unstable (dotted) states too");
    kindForm->addRow(unstable_);
    legendInside_ = new QCheckBox("Legend inside");
    legendInside_->setObjectName("legendInside");
    legendInside_->setToolTip("The legend inside the plot area, in the corner over the fewest points, where it fits");
    auto* checks = new QHBoxLayout;
    checks->setSpacing(12);
    checks->addWidget(logY_);
    checks->addWidget(legendInside_);
    checks->addStretch(1);
    kindForm->addRow(checks);
    form->addWidget(kindBox);

    // One box per potential: the full potential's equations are on at the
    // start, those of the truncated and shifted fluid off (a different fluid).
    for (const fdravel::models::PotentialInfo& potential : fdravel::models::kPotentials) {
        // The potential's key in the title, its description in the tooltip:
        // a long title would widen the column.
        auto* eosBox = new QGroupBox(Q("Equations, ") + Q(potential.key));
        eosBox->setObjectName(Q(potential.key));
        eosBox->setToolTip(Q("Equations of state of the ") + Q(potential.description));
        auto* eosLayout = new QVBoxLayout(eosBox);
        compact(eosLayout);
        for (const fdravel::eos::Equation* eq : fdravel::eos::EquationsOf(potential.potential)) {
            auto* box = new QCheckBox(Q(eq->info.fullName));
            box->setObjectName(Q(eq->Name()));
            box->setIcon(Swatch(Q(eq->colour)));
            box->setToolTip(Q(eq->Name()) + " (" + Q(potential.key) + "): " + Q(eq->info.citation));
            box->setChecked(potential.potential == fdravel::models::Potential::kFull);
            connect(box, &QCheckBox::toggled, this, [this] { recompute_.start(); });
            eosLayout->addWidget(box);
            equations_.push_back(box);
        }
        form->addWidget(eosBox);
    }

    auto* valuesBox = new QGroupBox("Values");
    auto* valuesForm = new QFormLayout(valuesBox);
    compact(valuesForm);
    valuesLabel_ = new QLabel("T*");
    values_ = new QLineEdit;
    values_->setObjectName("values");
    values_->setToolTip("Several values separated by commas, e.g. 0.8, 1.0, 1.5");
    valuesForm->addRow(valuesLabel_, values_);
    rangeLabel_ = new QLabel("ρ* from");
    auto* rangeRow = new QHBoxLayout;
    rangeMin_ = new QLineEdit;
    rangeMin_->setObjectName("rangeMin");
    rangeMax_ = new QLineEdit;
    rangeMax_->setObjectName("rangeMax");
    rangeRow->addWidget(rangeMin_);
    rangeRow->addWidget(new QLabel("to"));
    rangeRow->addWidget(rangeMax_);
    valuesForm->addRow(rangeLabel_, rangeRow);
    form->addWidget(valuesBox);

    data_ = new QCheckBox("Simulation data");
    data_->setObjectName("data");
    data_->setToolTip(DataToolTip());
    data_->setEnabled(dataDirectory_.has_value());
    ranges_ = new QCheckBox("Stated ranges");
    ranges_->setObjectName("ranges");
    ranges_->setToolTip("Each equation's range as its authors state it, as dashed lines (ljstate eos)");
    auto* overlays = new QHBoxLayout;
    overlays->setSpacing(12);
    overlays->addWidget(data_);
    overlays->addWidget(ranges_);
    overlays->addStretch(1);
    form->addLayout(overlays);

    auto* buttons = new QHBoxLayout;
    auto* plotButton = new QPushButton("Plot");
    auto* resetButton = new QPushButton("Reset zoom");
    resetButton->setObjectName("resetZoom");
    buttons->addWidget(plotButton);
    buttons->addWidget(resetButton);
    form->addLayout(buttons);

    message_ = new QLabel;
    message_->setObjectName("message");
    message_->setWordWrap(true);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addWidget(message_);
    form->addStretch(1);

    view_ = new ChartView;
    view_->setMinimumSize(360, 240);

    auto* side = new QWidget;
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    stateTitle_ = new QLabel("Click in the chart to pick a state point.");
    stateTitle_->setWordWrap(true);
    // The table of a picked state shows once a state is picked: until then
    // the chart has the height.
    panel_ = new QTableWidget;
    panel_->hide();
    panel_->setObjectName("statePanel");
    panel_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Numbers are never elided: columns as wide as their numbers.
    panel_->setTextElideMode(Qt::ElideNone);
    panel_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    panel_->verticalHeader()->setDefaultSectionSize(panel_->fontMetrics().height() + 4);
    panel_->setMinimumHeight(panel_->verticalHeader()->defaultSectionSize() * 4 + 8);
    sideLayout->addWidget(stateTitle_);
    sideLayout->addWidget(panel_, 1);

    // The chart above the property table of the picked state.
    right_ = new QSplitter(Qt::Vertical);
    right_->addWidget(view_);
    right_->addWidget(side);
    right_->setStretchFactor(0, 1);
    right_->setStretchFactor(1, 0);
    right_->setCollapsible(0, false);

    splitter_ = new QSplitter;
    controls_ = new QScrollArea;
    controls_->setObjectName("controls");
    controls_->setWidget(controls);
    controls_->setWidgetResizable(true);
    controls_->setFrameShape(QFrame::NoFrame);
    controls_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // As wide as the controls need, room for a vertical scroll bar included.
    controls_->setMinimumWidth(controls->minimumSizeHint().width() +
                               controls_->verticalScrollBar()->sizeHint().width());
    splitter_->addWidget(controls_);
    splitter_->addWidget(right_);
    splitter_->setStretchFactor(1, 1);
    splitter_->setCollapsible(0, false);
    splitter_->setSizes({controls_->minimumWidth(), 1000});
    setCentralWidget(splitter_);

    progress_ = new QProgressBar;
    progress_->setRange(0, 100);
    progress_->setMaximumWidth(160);
    progress_->hide();
    cursor_ = new QLabel;
    statusBar()->addWidget(cursor_, 1);
    statusBar()->addPermanentWidget(progress_);

    connect(kind_, &QComboBox::currentIndexChanged, this, &PlotWindow::KindChanged);
    connect(property_, &QComboBox::currentIndexChanged, this, [this] { recompute_.start(); });
    connect(logY_, &QCheckBox::toggled, this, [this] { recompute_.start(); });
    connect(data_, &QCheckBox::toggled, this, [this] { recompute_.start(); });
    connect(ranges_, &QCheckBox::toggled, this, [this] { recompute_.start(); });
    connect(unstable_, &QCheckBox::toggled, this, [this] { recompute_.start(); });
    connect(legendInside_, &QCheckBox::toggled, this, [this] { ShowPlot(true); });
    for (QLineEdit* edit : {values_, rangeMin_, rangeMax_}) {
        connect(edit, &QLineEdit::editingFinished, this, [this] { recompute_.start(); });
        connect(edit, &QLineEdit::returnPressed, this, [this] { recompute_.start(); });
    }
    connect(plotButton, &QPushButton::clicked, this, &PlotWindow::Recompute);
    connect(resetButton, &QPushButton::clicked, view_, &ChartView::ResetZoom);
    connect(view_, &ChartView::Clicked, this, &PlotWindow::Picked);
    connect(view_, &ChartView::ZoomLimited, this, [this] {
        statusBar()->showMessage("Zoomed in as far as the axes can show distinct values", 5000);
    });
    connect(view_, &ChartView::CursorMoved, this, [this](QPointF v, bool inside) {
        if (!inside) {
            cursor_->clear();
            return;
        }
        cursor_->setText(Symbol(shown_.xTitle) + " = " + QString::number(v.x(), 'g', 5) + "    " +
                         Symbol(shown_.yTitle) + " = " + QString::number(v.y(), 'g', 5));
    });
}

void PlotWindow::BuildMenus() {
    QMenu* file = menuBar()->addMenu("&File");
    QAction* open = file->addAction("&Open table…", this, &PlotWindow::OpenDialog);
    open->setShortcut(QKeySequence::Open);
    QAction* exportAction = file->addAction("&Export…", this, &PlotWindow::ExportDialog);
    exportAction->setShortcut(QKeySequence::Save);
    file->addAction("&Close tables", this, &PlotWindow::CloseFiles);
    file->addSeparator();
    QAction* quit = file->addAction("&Quit", this, &QWidget::close);
    quit->setShortcut(QKeySequence::Quit);

    QMenu* edit = menuBar()->addMenu("&Edit");
    QAction* copy = edit->addAction("&Copy chart", this, &PlotWindow::CopyToClipboard);
    copy->setShortcut(QKeySequence::Copy);

    QMenu* view = menuBar()->addMenu("&View");
    QAction* zoomIn = view->addAction("Zoom &in", this, [this] { view_->Zoom(1.25); });
    zoomIn->setShortcut(QKeySequence::ZoomIn);
    QAction* zoomOut = view->addAction("Zoom &out", this, [this] { view_->Zoom(0.8); });
    zoomOut->setShortcut(QKeySequence::ZoomOut);
    QAction* reset = view->addAction("&Reset zoom", view_, &ChartView::ResetZoom);
    reset->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    QAction* refresh = view->addAction("Re&compute", this, &PlotWindow::Recompute);
    refresh->setShortcut(QKeySequence::Refresh);
}

// The data sets the checkbox draws, as the legend names them, and where they
// are read from.
QString PlotWindow::DataToolTip() const {
    if (!dataDirectory_) return "The data directory was not found";
    const QString where = QString::fromStdString(dataDirectory_->string());
    try {
        QStringList lines{"Simulation results drawn over the curves, from " + where + ":"};
        for (const std::string& name : DataSetNames(*dataDirectory_)) lines << "  " + QString::fromStdString(name);
        return lines.join('\n');
    } catch (const std::exception& e) {
        return "The data in " + where + " cannot be read: " + QString::fromUtf8(e.what());
    }
}

void PlotWindow::LoadSettings() {
    QSettings s;
    restoreGeometry(s.value("window/geometry").toByteArray());
    splitter_->restoreState(s.value("window/splitter").toByteArray());
    for (const KindEntry& k : kKinds) {
        const QString key = QString("plot/inputs/") + k.text;
        if (!s.contains(key + "/values")) continue;
        inputs_[k.text] = Inputs{s.value(key + "/values").toString(), s.value(key + "/rangeMin").toString(),
                                 s.value(key + "/rangeMax").toString()};
        goodInputs_[k.text] = inputs_[k.text];
    }
    const int kind = kind_->findData(s.value("plot/kind", "isotherm").toString());
    {
        const QSignalBlocker block(kind_);
        kind_->setCurrentIndex(kind < 0 ? 0 : kind);
    }
    const int property = property_->findData(s.value("plot/property", "p").toString());
    property_->setCurrentIndex(property < 0 ? 0 : property);
    lastKind_ = kind_->currentIndex();
    const QStringList checked = s.value("plot/equations").toStringList();
    if (s.contains("plot/equations")) {
        for (QCheckBox* box : equations_) box->setChecked(checked.contains(box->objectName()));
    }
    const auto found = inputs_.find(kind_->currentData().toString());
    if (found != inputs_.end()) {
        values_->setText(found->second.values);
        rangeMin_->setText(found->second.rangeMin);
        rangeMax_->setText(found->second.rangeMax);
    }
    logY_->setChecked(s.value("plot/logY", false).toBool());
    data_->setChecked(dataDirectory_ && s.value("plot/data", false).toBool());
    ranges_->setChecked(s.value("plot/ranges", false).toBool());
}

PlotWindow::Good PlotWindow::CurrentControls() const {
    Good g;
    g.kind = kind_->currentData().toString();
    g.property = property_->currentData().toString();
    for (QCheckBox* box : equations_) {
        if (box->isChecked()) g.equations << box->objectName();
    }
    g.inputs[g.kind] = Inputs{values_->text(), rangeMin_->text(), rangeMax_->text()};
    g.logY = logY_->isChecked();
    g.data = data_->isChecked();
    return g;
}

void PlotWindow::SaveSettings() const {
    QSettings s;
    s.setValue("window/geometry", saveGeometry());
    s.setValue("window/splitter", splitter_->saveState());
    // Only settings that gave a plot: a value that failed is not remembered.
    if (!good_) return;
    s.setValue("plot/kind", good_->kind);
    s.setValue("plot/property", good_->property);
    s.setValue("plot/equations", good_->equations);
    for (const auto& [kind, in] : good_->inputs) {
        const QString key = "plot/inputs/" + kind;
        s.setValue(key + "/values", in.values);
        s.setValue(key + "/rangeMin", in.rangeMin);
        s.setValue(key + "/rangeMax", in.rangeMax);
    }
    s.setValue("plot/logY", good_->logY);
    s.setValue("plot/data", good_->data);
    s.setValue("plot/ranges", ranges_->isChecked());
}

// The kind as a Request's kind, with the property chosen.
static Kind KindOf(const QString& text) {
    Request r;
    ParseKind(text == "property:rho" ? "property:p:rho" : text == "property:T" ? "property:p:T" : text.toStdString(), r);
    return r.kind;
}

void PlotWindow::KindChanged() {
    const QString text = kind_->currentData().toString();
    const Kind kind = KindOf(text);
    // The values typed for the kind left stay with it; the new kind gets its own.
    if (lastKind_ >= 0 && lastKind_ != kind_->currentIndex()) {
        inputs_[kind_->itemData(lastKind_).toString()] = Inputs{values_->text(), rangeMin_->text(), rangeMax_->text()};
        const auto found = inputs_.find(text);
        const Inputs in = found != inputs_.end()
                              ? found->second
                              : Inputs{Q(DefaultValues(kind)), QString::fromStdString(fdravel::NumberText(DefaultSweep(kind).min)),
                                       QString::fromStdString(fdravel::NumberText(DefaultSweep(kind).max))};
        values_->setText(in.values);
        rangeMin_->setText(in.rangeMin);
        rangeMax_->setText(in.rangeMax);
    }
    lastKind_ = kind_->currentIndex();

    const bool property = kind == Kind::PropertyRho || kind == Kind::PropertyT;
    property_->setEnabled(property);
    unstable_->setEnabled(TakesValues(kind));
    logY_->setEnabled(kind == Kind::VapourPressure);
    values_->setEnabled(TakesValues(kind));
    valuesLabel_->setText(TakesValues(kind) ? Q(ValueSymbol(kind)) : QString("—"));
    rangeLabel_->setText(Q(SweepSymbol(kind)) + " from");
    if (values_->text().trimmed().isEmpty() && TakesValues(kind)) values_->setText(Q(DefaultValues(kind)));
    if (rangeMin_->text().trimmed().isEmpty() || rangeMax_->text().trimmed().isEmpty()) {
        rangeMin_->setText(QString::fromStdString(fdravel::NumberText(DefaultSweep(kind).min)));
        rangeMax_->setText(QString::fromStdString(fdravel::NumberText(DefaultSweep(kind).max)));
    }
    recompute_.start();
}

bool PlotWindow::ReadRequest(Request& r, QString& problem) const {
    try {
        QString text = kind_->currentData().toString();
        if (text.startsWith("property:")) {
            text = "property:" + property_->currentData().toString() + text.mid(QString("property").size());
        }
        ParseKind(text.toStdString(), r);
        for (QCheckBox* box : equations_) {
            if (box->isChecked()) r.equations.push_back(fdravel::eos::FindEquation(box->objectName().toStdString()));
        }
        if (TakesValues(r.kind)) r.values = ParseValues(values_->text().toStdString(), r.kind);
        r.sweep = ParseRange((rangeMin_->text().trimmed() + ":" + rangeMax_->text().trimmed()).toStdString(),
                             "The range");
        r.logY = logY_->isChecked();
        r.ranges = ranges_->isChecked();
        r.showUnstable = unstable_->isChecked();
        return true;
    } catch (const RequestError& e) {
        problem = QString::fromStdString(e.what());
        return false;
    }
}

void PlotWindow::Recompute() {
    recompute_.stop();
    Request request;
    QString problem;
    if (!ReadRequest(request, problem)) {
        ShowMessage(problem, true);
        return;
    }
    if (cancel_) cancel_->store(true);
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    const int generation = ++generation_;
    ++running_;
    progress_->setValue(0);
    progress_->show();
    const Good controls = CurrentControls();

    const std::optional<std::filesystem::path> dataDir =
        data_->isChecked() ? dataDirectory_ : std::optional<std::filesystem::path>();
    QPointer<PlotWindow> self(this);
    const auto cancel = cancel_;
    auto* watcher = new QFutureWatcher<Outcome>(this);
    connect(watcher, &QFutureWatcher<Outcome>::finished, this, [this, watcher, generation, controls] {
        --running_;
        const Outcome& outcome = watcher->result();
        if (generation == generation_ && !outcome.cancelled && outcome.error.isEmpty() && outcome.plot.errors.empty() &&
            !outcome.plot.series.empty()) {
            // The values of this kind gave a plot; those of other kinds keep
            // what last gave theirs.
            goodInputs_[controls.kind] = controls.inputs.at(controls.kind);
            good_ = controls;
            good_->inputs = goodInputs_;
            SaveSettings();
        }
        Finished(generation, outcome);
        watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run(&pool_, [request, cancel, dataDir, self, generation]() {
        Outcome out;
        BuildControl control;
        control.cancel = cancel.get();
        control.progress = [self, generation](double f) {
            QMetaObject::invokeMethod(
                self.data(),
                [self, generation, f] {
                    if (self && generation == self->generation_) self->progress_->setValue(static_cast<int>(f * 100));
                },
                Qt::QueuedConnection);
        };
        try {
            if (cancel->load()) throw Cancelled();
            out.plot = BuildPlot(request, control);
            if (dataDir) AddSimulationData(request, *dataDir, out.plot);
        } catch (const Cancelled&) {
            out.cancelled = true;
        } catch (const std::exception& e) {
            out.error = QString::fromStdString(e.what());
        }
        return out;
    }));
}

void PlotWindow::Finished(int generation, const Outcome& outcome) {
    if (generation != generation_ || outcome.cancelled) return;
    progress_->hide();
    if (!outcome.error.isEmpty()) {
        ShowMessage(outcome.error, true);
        return;
    }
    computed_ = outcome.plot;
    QStringList lines;
    for (const std::string& e : computed_.errors) lines << QString::fromStdString(e);
    for (const std::string& n : computed_.notes) lines << QString::fromStdString(n);
    if (computed_.series.empty()) lines.prepend("Nothing to plot: no equation gives a finite value in the range");
    ShowMessage(lines.join("\n"), !computed_.errors.empty() || computed_.series.empty());
    ShowPlot(false);
}

void PlotWindow::ShowPlot(bool keepView) {
    shown_ = computed_;
    QStringList refused;
    for (const auto& [path, file] : files_) {
        try {
            AddTable(file.table, shown_);
        } catch (const TableMismatch& e) {
            refused << QString::fromStdString(e.what());
        }
    }
    if (!refused.isEmpty()) ShowMessage(refused.join("\n"), true);
    Ranges ranges = DataRanges(shown_);
    if (keepView && view_->chart() != nullptr && !view_->chart()->series().isEmpty()) {
        ranges = CurrentRanges(*view_->chart());
    }
    ChartLook look;
    look.legendInside = legendInside_->isChecked();
    QChart* chart = MakeChart(shown_, ranges, look);
    chart->setAnimationOptions(QChart::NoAnimation);
    view_->ShowChart(chart, keepView ? DataRanges(shown_) : ranges);
    if (keepView) SetRanges(*chart, ranges);
    if (!keepView) pickMark_.reset();
    MarkPick();
    emit PlotShown();
}

// The picked state as a cross over the curves, following zoom and pan.
void PlotWindow::MarkPick() {
    QChart* chart = view_->chart();
    if (chart == nullptr || !pickMark_ || chart->axes().size() < 2) return;
    for (QAbstractSeries* s : chart->series()) {
        if (s->objectName() == "pick") {
            chart->removeSeries(s);
            delete s;
        }
    }
    QImage cross(17, 17, QImage::Format_ARGB32);
    cross.fill(Qt::transparent);
    {
        QPainter p(&cross);
        p.setRenderHint(QPainter::Antialiasing);
        QPen halo(QColor(255, 255, 255, 220), 5);
        halo.setCapStyle(Qt::RoundCap);
        QPen pen(QColor("#c00060"), 2.2);
        pen.setCapStyle(Qt::RoundCap);
        for (const QPen& pn : {halo, pen}) {
            p.setPen(pn);
            p.drawLine(QPointF(3, 3), QPointF(14, 14));
            p.drawLine(QPointF(3, 14), QPointF(14, 3));
        }
    }
    auto* mark = new QScatterSeries;
    mark->setObjectName("pick");
    mark->setName("picked state");
    mark->setLightMarker(cross);
    mark->setMarkerSize(17);
    mark->append(ToChart(*chart, *pickMark_));
    chart->addSeries(mark);
    for (QAbstractAxis* axis : chart->axes()) mark->attachAxis(axis);
}

void PlotWindow::ShowMessage(const QString& text, bool error) {
    message_->setText(text);
    message_->setStyleSheet(error ? "color: #b00020;" : "");
    if (!text.isEmpty()) statusBar()->showMessage(text.section('\n', 0, 0), 8000);
}

QString PlotWindow::Message() const { return message_->text(); }

void PlotWindow::Picked(QPointF value, QPoint pixel) {
    if (shown_.stateAxes) {
        if (value.y() > 0 && value.x() >= 0) ShowState(value.y(), value.x());
        return;
    }
    QChart* chart = view_->chart();
    if (chart == nullptr || chart->series().isEmpty()) return;
    QAbstractSeries* any = chart->series().front();
    double best = 30.0 * 30.0;  // pixels squared: a click this near a point picks it
    const Point* found = nullptr;
    for (const Series& s : shown_.series) {
        for (const Point& p : s.points) {
            if (!std::isfinite(p.T) || !std::isfinite(p.rho)) continue;
            const QPointF at = chart->mapToPosition(ToChart(*chart, QPointF(p.x, p.y)), any);
            const double d = (at.x() - pixel.x()) * (at.x() - pixel.x()) + (at.y() - pixel.y()) * (at.y() - pixel.y());
            if (d < best) {
                best = d;
                found = &p;
            }
        }
    }
    if (found != nullptr) {
        ShowState(found->T, found->rho);
        pickMark_ = QPointF(found->x, found->y);
        MarkPick();
    }
}

void PlotWindow::ShowState(double T, double rho) {
    std::vector<const fdravel::eos::Equation*> equations;
    for (QCheckBox* box : equations_) {
        if (box->isChecked()) equations.push_back(fdravel::eos::FindEquation(box->objectName().toStdString()));
    }
    const StateTable t = BuildStateTable(equations, T, rho);
    // Mark the state: on T*-rho* axes where it is, elsewhere at the plotted
    // point of that state (the nearest density at that temperature, or the
    // nearest temperature at that density).
    if (shown_.stateAxes) {
        pickMark_ = QPointF(rho, T);
    } else {
        const Point* best = nullptr;
        double distance = INFINITY;
        for (const Series& s : shown_.series) {
            for (const Point& p : s.points) {
                if (!std::isfinite(p.T) || !std::isfinite(p.rho)) continue;
                const double d = std::abs(p.T - T) / std::max(T, 1e-300) + std::abs(p.rho - rho) / std::max(rho, 1e-3);
                if (d < distance) {
                    distance = d;
                    best = &p;
                }
            }
        }
        pickMark_.reset();
        if (best != nullptr && distance < 0.02) pickMark_ = QPointF(best->x, best->y);
    }
    MarkPick();
    stateTitle_->setText("T* = " + QString::fromStdString(fdravel::NumberText(T)) +
                         ",  ρ* = " + QString::fromStdString(fdravel::NumberText(rho)));
    if (panel_->isHidden()) {
        // The first pick: the table takes what its rows need, at most two
        // fifths of the height, the chart the rest.
        panel_->show();
        const int total = right_->height();
        const int rows = static_cast<int>(t.labels.size()) + 1;
        const int wanted = stateTitle_->sizeHint().height() + rows * panel_->verticalHeader()->defaultSectionSize() + 12;
        const int table = std::min(wanted, total * 2 / 5);
        right_->setSizes({total - table, table});
    }
    panel_->clear();
    panel_->setRowCount(static_cast<int>(t.labels.size()));
    panel_->setColumnCount(static_cast<int>(t.equations.size()));
    QStringList columns, rows;
    for (const std::string& e : t.equations) columns << QString::fromStdString(e);
    for (const std::string& l : t.labels) rows << QString::fromStdString(l);
    panel_->setHorizontalHeaderLabels(columns);
    panel_->setVerticalHeaderLabels(rows);
    for (std::size_t r = 0; r < t.cells.size(); ++r) {
        for (std::size_t c = 0; c < t.cells[r].size(); ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(t.cells[r][c]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            panel_->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    }
    QStringList errors;
    for (const std::string& e : t.errors) errors << QString::fromStdString(e);
    if (!errors.isEmpty()) ShowMessage(errors.join("\n"), true);
}

void PlotWindow::OpenFiles(const QStringList& paths) {
    QStringList problems;
    for (const QString& given : paths) {
        const QString path = QFileInfo(given).absoluteFilePath();
        const std::filesystem::path file(QFile::encodeName(path).toStdString());
        try {
            std::string content = ReadTableText(file);
            Table table = ParseTable(content, file.filename().string());
            files_[path] = OpenFile{std::move(content), std::move(table)};
            WatchFile(path);
        } catch (const TableFileError& e) {
            problems << QString::fromStdString(e.what());
        }
    }
    if (!problems.isEmpty()) ShowMessage(problems.join("\n"), true);
    // Tables that do not fit the plot shown: the window turns to their kind.
    if (!computed_.xQuantity.empty()) {
        for (const QString& given : paths) {
            const auto it = files_.find(QFileInfo(given).absoluteFilePath());
            if (it == files_.end() || TableFits(it->second.table, computed_)) continue;
            const std::string kind = NaturalKind(it->second.table);
            if (!kind.empty()) {
                SetKind(QString::fromStdString(kind));
                statusBar()->showMessage("Switched to " + kind_->currentText() + " for " + QFileInfo(given).fileName(), 8000);
                break;
            }
        }
    }
    ShowPlot(!computed_.series.empty());
    emit FilesChanged();
}

void PlotWindow::WatchFile(const QString& path) {
    if (!watcher_.files().contains(path) && QFileInfo::exists(path)) watcher_.addPath(path);
    const QString dir = QFileInfo(path).absolutePath();
    if (!watcher_.directories().contains(dir)) watcher_.addPath(dir);
}

void PlotWindow::ReloadFile(const QString& path) {
    auto it = files_.find(path);
    if (it == files_.end()) return;
    // A file replaced by renaming drops out of the watcher: watch it again.
    WatchFile(path);
    // Between removal and replacement: the directory tells us again.
    if (!QFileInfo::exists(path)) return;
    const std::filesystem::path file(QFile::encodeName(path).toStdString());
    try {
        std::string content = ReadTableText(file);
        if (content == it->second.content) return;
        it->second.table = ParseTable(content, file.filename().string());
        it->second.content = std::move(content);
    } catch (const TableFileError& e) {
        ShowMessage(QString::fromStdString(e.what()), true);
        return;
    }
    ShowPlot(true);
    emit FilesChanged();
}

void PlotWindow::CloseFiles() {
    for (const auto& [path, file] : files_) watcher_.removePath(path);
    if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
    files_.clear();
    ShowPlot(true);
    emit FilesChanged();
}

void PlotWindow::OpenDialog() {
    const QStringList paths = QFileDialog::getOpenFileNames(this, "Open tables", QString(), "Tables (*.dat);;All files (*)");
    if (!paths.isEmpty()) OpenFiles(paths);
}

bool PlotWindow::Export(const QString& path, QSize size, QString* error) {
    const Ranges ranges = view_->chart() != nullptr ? CurrentRanges(*view_->chart()) : DataRanges(shown_);
    std::string message;
    const Figure figure{size, false, legendInside_->isChecked()};
    const bool written =
        ExportPlot(shown_, ranges, figure, std::filesystem::path(QFile::encodeName(path).toStdString()), &message);
    if (!written && error != nullptr) *error = QString::fromStdString(message);
    return written;
}

void PlotWindow::ExportDialog() {
    QString filter;
    const QString path = QFileDialog::getSaveFileName(this, "Export", "plot.png",
                                                      "PNG image (*.png);;SVG drawing (*.svg);;PDF document (*.pdf);;CSV table (*.csv)", &filter);
    if (path.isEmpty()) return;
    QString error;
    if (!Export(path, view_->size(), &error)) ShowMessage(error, true);
    else statusBar()->showMessage("Written: " + path, 5000);
}

void PlotWindow::CopyToClipboard() {
    const Ranges ranges = view_->chart() != nullptr ? CurrentRanges(*view_->chart()) : DataRanges(shown_);
    auto* mime = new QMimeData;
    mime->setImageData(RenderImage(shown_, ranges, view_->size()));
    mime->setText(QString::fromStdString(SeriesCsv(shown_)));
    QApplication::clipboard()->setMimeData(mime);
    statusBar()->showMessage("Chart copied", 3000);
}

void PlotWindow::SetKind(const QString& kindText) {
    QString entry = kindText;
    if (kindText.startsWith("property:")) {
        const QStringList parts = kindText.split(':');
        if (parts.size() == 3) {
            property_->setCurrentIndex(property_->findData(parts[1]));
            entry = "property:" + parts[2];
        }
    }
    const int index = kind_->findData(entry);
    if (index >= 0) kind_->setCurrentIndex(index);
}

void PlotWindow::SetValues(const QString& text) {
    values_->setText(text);
    recompute_.start();
}

void PlotWindow::SetRange(const QString& min, const QString& max) {
    rangeMin_->setText(min);
    rangeMax_->setText(max);
    recompute_.start();
}

void PlotWindow::SetEquations(const QStringList& shortNames) {
    for (QCheckBox* box : equations_) box->setChecked(shortNames.contains(box->objectName()));
    recompute_.start();
}

void PlotWindow::SetDataOverlay(bool on) { data_->setChecked(on && data_->isEnabled()); }

QString PlotWindow::ValuesText() const { return values_->text(); }

QString PlotWindow::KindText() const { return kind_->currentData().toString(); }

QSize PlotWindow::OpeningSize(const QRect& available) {
    return QSize(std::min(1280, static_cast<int>(available.width() * 0.9)),
                 std::min(860, static_cast<int>(available.height() * 0.9)));
}

void PlotWindow::closeEvent(QCloseEvent* event) {
    SaveSettings();
    QMainWindow::closeEvent(event);
}

void PlotWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void PlotWindow::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) paths << url.toLocalFile();
    }
    if (!paths.isEmpty()) {
        OpenFiles(paths);
        event->acceptProposedAction();
    }
}

}  // namespace plot
