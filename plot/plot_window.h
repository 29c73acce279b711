// The window of fdravel-plot: the controls on the left (kind of plot,
// equations, parameter values, range, simulation data), the chart in the
// middle, the property table of a picked state on the right.
//
// Curves are computed on a worker thread (series_builder.h): a new request
// calls off the running one, a progress bar shows how far it has come, and
// the window stays responsive. Table files of the main window are opened
// from the menu, by drag and drop or from the command line, and reload when
// they change on disk; a table is drawn only on a plot whose axes it shares.
// The values typed for each kind of plot are kept apart, and the settings
// that last gave a plot come back at the next start; a value that failed is
// not remembered. The window opens at a size that fits the screen.
#pragma once

#include <QFutureWatcher>
#include <QMainWindow>
#include <QThreadPool>
#include <QTimer>
#include <QFileSystemWatcher>
#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plot/plot_request.h"
#include "plot/series.h"
#include "plot/table_file.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTableWidget;
class QScrollArea;
class QSplitter;

namespace plot {

class ChartView;

class PlotWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit PlotWindow(QWidget* parent = nullptr);
    ~PlotWindow() override;

    // Opens table files; a file that is not a table is reported and skipped.
    void OpenFiles(const QStringList& paths);
    // Shows the property table of the checked equations at (T*, rho*).
    void ShowState(double T, double rho);
    // Exports what is shown, at the chart's current ranges; false with a message.
    bool Export(const QString& path, QSize size, QString* error);

    // What the chart shows: the equations' curves, the data, the files.
    const Plot& Shown() const { return shown_; }
    bool Busy() const { return running_ > 0 || recompute_.isActive(); }
    QString Message() const;
    ChartView* View() const { return view_; }
    QTableWidget* StatePanel() const { return panel_; }
    QScrollArea* Controls() const { return controls_; }

    // The controls, for the settings and for tests.
    void SetKind(const QString& kindText);
    void SetValues(const QString& text);
    void SetRange(const QString& min, const QString& max);
    void SetEquations(const QStringList& shortNames);
    void SetDataOverlay(bool on);
    QString ValuesText() const;
    QString KindText() const;

    // The size the window opens at on a screen of that available area: at
    // most 1280 x 860 and at most 90 % of it either way.
    static QSize OpeningSize(const QRect& available);
    // Where the picked state is marked, in the chart's units, if anywhere.
    std::optional<QPointF> PickMark() const { return pickMark_; }

public slots:
    void Recompute();

signals:
    void PlotShown();
    void FilesChanged();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct Outcome {
        Plot plot;
        QString error;
        bool cancelled = false;
    };
    struct OpenFile {
        std::string content;
        Table table;
    };

    void BuildControls();
    void BuildMenus();
    void LoadSettings();
    QString DataToolTip() const;
    void SaveSettings() const;
    void KindChanged();
    bool ReadRequest(Request& request, QString& problem) const;
    void Finished(int generation, const Outcome& outcome);
    void ShowPlot(bool keepView);
    void ShowMessage(const QString& text, bool error);
    void ReloadFile(const QString& path);
    void WatchFile(const QString& path);
    void Picked(QPointF value, QPoint pixel);
    void ExportDialog();
    void OpenDialog();
    void CopyToClipboard();
    void CloseFiles();
    void MarkPick();
    // The values and range typed for a kind of plot.
    struct Inputs {
        QString values, rangeMin, rangeMax;
    };
    // The settings that last gave a plot: saved instead of the controls.
    struct Good {
        QString kind, property;
        QStringList equations;
        std::map<QString, Inputs> inputs;
        bool logY = false, data = false;
    };
    Good CurrentControls() const;

    ChartView* view_ = nullptr;
    QComboBox* kind_ = nullptr;
    QComboBox* property_ = nullptr;
    std::vector<QCheckBox*> equations_;
    QLabel* valuesLabel_ = nullptr;
    QLineEdit* values_ = nullptr;
    QLabel* rangeLabel_ = nullptr;
    QLineEdit* rangeMin_ = nullptr;
    QLineEdit* rangeMax_ = nullptr;
    QCheckBox* logY_ = nullptr;
    QCheckBox* ranges_ = nullptr;  // each equation's stated range, dashed
    QCheckBox* data_ = nullptr;
    QCheckBox* unstable_ = nullptr;
    QCheckBox* legendInside_ = nullptr;
    QLabel* message_ = nullptr;
    QLabel* stateTitle_ = nullptr;
    QTableWidget* panel_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* cursor_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QSplitter* right_ = nullptr;      // the chart above the picked state's table
    QScrollArea* controls_ = nullptr;  // the column of controls

    QTimer recompute_;  // gathers quick changes of the controls into one request
    QThreadPool pool_;
    std::shared_ptr<std::atomic<bool>> cancel_;
    int generation_ = 0;
    int running_ = 0;

    std::optional<std::filesystem::path> dataDirectory_;
    Plot computed_;  // the equations' curves and the data
    Plot shown_;     // with the files' series
    std::map<QString, OpenFile> files_;
    QFileSystemWatcher watcher_;
    QTimer reload_;
    QStringList pendingReloads_;
    int lastKind_ = -1;
    std::map<QString, Inputs> inputs_;  // per kind (its entry text), of the kinds left
    std::map<QString, Inputs> goodInputs_;  // per kind, the values that last gave a plot
    std::optional<Good> good_;
    std::optional<QPointF> pickMark_;
};

}  // namespace plot
