#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <string>

#include "Desktop.h"
#include "PipeChanges.h"
#include "PipeMesh.h"
#include "PipeModel.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;

namespace ostivo {

class Module1;
class NumberSpinBox;
class PipeTableModel;
class PipeView3D;

// The pipe as the builder builds it: the calculated sections beside the builder's (a length or
// a diameter typed, a section split in two of the same taper and joined back, each typed figure
// marked and reset by itself or all at once), the bends, the segments the pipe is cut into, and
// the design checks of it. It follows the session: the builder's pipe is the design's, and every
// change of it is one step of the design's history. A figure the builder left alone follows the
// calculation; while the results are stale or faulted, the window says so and greys what it
// derives from them.
class PipeWindow final : public QWidget {
    Q_OBJECT

  public:
    PipeWindow(Module1& module, Desktop& desktop);

    // The sections table's columns.
    enum SectionColumn {
        Name,
        CalculatedLength,
        Length,
        CalculatedStart,
        StartDiameter,
        CalculatedEnd,
        EndDiameter,
    };
    // The bends table's columns, as the bends' CSV has them, and the largest cut that gives the
    // cuts instead when the builder types it.
    enum BendColumn { At, Angle, Direction, Cuts, BendLength, LargestCut };

    // A further page beside the segments table, for another view of the pipe.
    void AddView(QWidget* page, const QString& title);

    // The pipe shown: the calculated sections of the last valid run, and the builder's.
    const PipeSections& Calculated() const { return calculated_; }
    const PipeSections& Built() const { return built_; }
    const PipeModel& Layout() const { return layout_; }
    // The 3D view's page.
    PipeView3D* View3D() const { return view3d_; }
    // The design checks' warnings as shown.
    QStringList Warnings() const { return warnings_; }
    // Why the figures are greyed, or empty while they are valid.
    QString Reason() const;

    // The sections table's buttons, on the current section.
    void SplitCurrent();
    void JoinCurrent();
    void ResetCurrentValue();
    void ResetAll();
    // The bends table's buttons.
    void AddBend();
    void RemoveCurrentBend();
    // Bends from points...: the bends through the points of a CSV the Open dialog chooses, bent
    // with the radius of the field beside it, in place of the pipe's bends as one step.
    void BendsFromPoints();
    // Save CSV...: the segments table as the segments' CSV.
    void SaveSegments();
    // Save STEP... and Save STL...: the pipe as built in the templates' sheet, one solid (one
    // closed shell) a segment.
    void SaveStep();
    void SaveStl();

  private:
    void BuildControls();
    // The session's pipe and the run's sections, whenever they change.
    void FollowDesign();
    void Show();
    void ShowSections();
    void ShowBends();
    void ShowSegments();
    void ShowChecks();
    void ShowValidity();
    void ShowButtons();
    // A change of the builder's pipe, as one step named `what`, or the reason it was refused.
    void Change(const BuiltPipe& pipe, const QString& what);
    void Refuse(const QString& reason);
    void SectionEdited(int row, int column, const QString& text);
    void BendEdited(int row, int column, const QString& text);
    // A typed figure in the program's way of writing numbers, or nothing.
    std::optional<double> Number(const QString& text) const;
    QString Figure(double value, int decimals) const;
    QString Exact(double value) const;
    int CurrentSection() const;
    int CurrentBend() const;

    Module1& module_;
    Desktop& desktop_;
    const std::string separator_;
    unsigned generation_ = 0;
    bool haveCalculation_ = false;
    PipeSections calculated_;
    PipeSections plain_;  // the calculated sections split as the builder's, nothing typed
    BuiltPipe pipe_;
    PipeSections built_;
    PipeModel layout_;
    QStringList warnings_;
    NumberSpinBox* pathLargestCut_ = nullptr;
    NumberSpinBox* clearance_ = nullptr;

    QLabel* reason_ = nullptr;
    QLabel* differences_ = nullptr;
    QLabel* problem_ = nullptr;
    QGroupBox* sectionsBox_ = nullptr;
    PipeTableModel* sections_ = nullptr;
    QTableView* sectionsView_ = nullptr;
    NumberSpinBox* splitAt_ = nullptr;
    QPushButton* split_ = nullptr;
    QPushButton* join_ = nullptr;
    QPushButton* resetValue_ = nullptr;
    QPushButton* resetAll_ = nullptr;
    PipeTableModel* bends_ = nullptr;
    QTableView* bendsView_ = nullptr;
    QPushButton* removeBend_ = nullptr;
    NumberSpinBox* bendRadius_ = nullptr;
    SaveDialogRequest pointsDialog_;
    PipeTableModel* segments_ = nullptr;
    QTableView* segmentsView_ = nullptr;
    QPushButton* saveSegments_ = nullptr;
    SaveDialogRequest csvDialog_;
    QPushButton* saveStep_ = nullptr;
    QPushButton* saveStl_ = nullptr;
    SaveDialogRequest stepDialog_;
    SaveDialogRequest stlDialog_;
    QTabWidget* views_ = nullptr;
    PipeView3D* view3d_ = nullptr;
    Wall wall_;  // the sheet's surfaces the 3D view was given
    QGroupBox* checks_ = nullptr;
    QLabel* warningsLabel_ = nullptr;
    int splitRow_ = -1;  // the section the split field was filled for, and its length
    double splitLength_ = 0;
};

}  // namespace ostivo
