#pragma once

#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "CompareSweeps.h"
#include "CompareTable.h"
#include "ComparedDesign.h"
#include "Desktop.h"

class QCPGraph;
class QCustomPlot;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QVBoxLayout;

namespace ostivo {

class Module1;
class OverlayPlots;
class SideViews;

// Compare...: the design on screen beside the variants of its file and any design files the user
// adds, each calculated as opening it does and drawn in its own colour: the side views outline
// over outline, the tuning plots and the sweeps overlaid, and a table of every figure with the
// differences from the first. It follows the session: when the design on screen changes, its
// column and curves are made anew, and a sweep of inputs since changed is dropped and said so.
class CompareWindow final : public QWidget {
    Q_OBJECT

  public:
    CompareWindow(Module1& module, Desktop& desktop);
    ~CompareWindow() override;

    // The figures of a sweep overlay, in the order of their panels.
    enum SweepFigure { Power, Torque, Plugging, Suction };

    const std::vector<ComparedDesign>& Designs() const { return designs_; }
    const CompareTable& Table() const { return table_; }
    // The curve of `figure` of the design at `index`, or none while it has no sweep.
    QCPGraph* SweepGraph(std::size_t index, SweepFigure figure) const;
    CompareSweeps& Sweeps() { return sweeps_; }
    // What the window says under the list: problems, and curves dropped as stale.
    QString Note() const;

    // The buttons' actions.
    void AddDesign();
    void RemoveSelected();
    void RunSweeps();
    void CancelSweeps();

  private:
    void BuildControls(QVBoxLayout& layout);
    void BuildTabs(QVBoxLayout& layout);
    // The designs as the session has them now; the sweeps of those unchanged are kept.
    void Follow();
    void Rebuild();
    void ShowAll();
    void ShowLegend();
    void ShowSideViews();
    void ShowTuning();
    void ShowSweeps();
    void ShowTable();
    void Swept(int job, const std::vector<simulation::SpeedResult>& results);
    void SweepsEnded(bool cancelled);
    void Tell(const QString& note);

    Module1& module_;
    Desktop& desktop_;
    std::vector<ComparedDesign> designs_;
    struct AddedFile {
        QString path;
        DesignDocument document;
    };
    std::vector<AddedFile> files_;
    std::optional<DesignDocument> followed_;  // the session's document the designs were made from
    CompareTable table_;
    CompareSweeps sweeps_;
    std::vector<std::pair<QString, CompareSweeps::Job>> jobs_;  // each job of the run, by design
    QStringList notes_;
    SaveDialogRequest openRequest_;

    QListWidget* list_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* run_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* note_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    SideViews* sideViews_ = nullptr;
    QCustomPlot* tuningPlot_ = nullptr;
    QCustomPlot* sweepPlot_ = nullptr;
    std::unique_ptr<OverlayPlots> tuning_;
    std::unique_ptr<OverlayPlots> sweep_;
    std::vector<std::array<QCPGraph*, 4>> sweepGraphs_;
    QTableWidget* tableView_ = nullptr;
};

}  // namespace ostivo
