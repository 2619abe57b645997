// The comparison window's controls: the list of designs with their colours, the buttons, the
// sweeps' progress and the tabs of the overlays and the table.
#include <qcustomplot.h>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "CompareWindow.h"
#include "Module1.h"
#include "OverlayPlots.h"
#include "SideViews.h"

namespace ostivo {

namespace {

// The parent owns the button and deletes it, so callers keep a plain pointer.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

}  // namespace

void CompareWindow::BuildControls(QVBoxLayout& layout) {
    // Made without a parent: addLayout hands it to the outer layout, which then owns it.
    auto* top = new QHBoxLayout;
    layout.addLayout(top);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("Designs"));
    list_->setAccessibleName(QStringLiteral("Designs compared"));
    list_->setMaximumHeight(110);
    // Only the list has a stretch factor, so it takes the spare width and the buttons keep their
    // own.
    top->addWidget(list_, 1);
    auto* buttons = new QVBoxLayout;
    top->addLayout(buttons);
    add_ = Button(this, "AddDesign", QStringLiteral("Add design..."));
    remove_ = Button(this, "RemoveDesign", QStringLiteral("Remove"));
    run_ = Button(this, "RunSweeps", QStringLiteral("Run sweeps"));
    cancel_ = Button(this, "CancelSweeps", QStringLiteral("Cancel"));
    for (QPushButton* button : {add_, remove_, run_, cancel_}) {
        buttons->addWidget(button);
    }
    buttons->addStretch();
    remove_->setToolTip(
        QStringLiteral("Takes the variant out of the design, or the file out of "
                       "the comparison; the design on screen stays."));
    run_->setToolTip(QStringLiteral("Runs each design's sweep with its own simulation settings."));
    // Cancel is of use only during a run: RunSweeps enables it and SweepsEnded disables it again.
    cancel_->setEnabled(false);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("SweepProgress"));
    // Thousandths of the whole run: a share of 0.625 is set as 625, and SweepsEnded leaves 0 after
    // a cancel or 1000.
    progress_->setRange(0, 1000);
    progress_->setTextVisible(false);
    layout.addWidget(progress_);
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("CompareNote"));
    // A note can be a long sentence with a file name in it; wrapping keeps it from forcing the
    // window wide.
    note_->setWordWrap(true);
    layout.addWidget(note_);
}

void CompareWindow::BuildTabs(QVBoxLayout& layout) {
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("CompareTabs"));
    // The rows above have no stretch factor, so extra height goes to the tabs.
    layout.addWidget(tabs_, 1);
    sideViews_ = new SideViews(tabs_);
    tabs_->addTab(sideViews_, QStringLiteral("Side views"));
    tuningPlot_ = new QCustomPlot(tabs_);
    tuningPlot_->setObjectName(QStringLiteral("TuningOverlay"));
    tabs_->addTab(tuningPlot_, QStringLiteral("Tuning"));
    const QString speed = QStringLiteral("Engine speed (rpm)");
    // The overlay works on a plot that the tab widget owns. As a member it is destroyed before the
    // base class deletes the child widgets, so the plot outlives it.
    tuning_ = std::make_unique<OverlayPlots>(
        *tuningPlot_,
        std::vector<OverlayPlots::Panel>{
            {QStringLiteral("Tuned length against speed (dashed: the pipe's own)"), speed,
             QStringLiteral("Tuned length Lt (mm)")},
            {QStringLiteral("Tuned speed against gas temperature"),
             QStringLiteral("Gas temperature (K)"), QStringLiteral("Tuned speed (rpm)")},
            {QStringLiteral("Wave returns at the design speed: suction thin, plugging thick"),
             QStringLiteral("Crank angle after TDC (deg)"), QString()}},
        2, module_.DecimalSeparator());
    sweepPlot_ = new QCustomPlot(tabs_);
    sweepPlot_->setObjectName(QStringLiteral("SweepOverlay"));
    tabs_->addTab(sweepPlot_, QStringLiteral("Sweeps"));
    // The panels stand in the order of SweepFigure: power, torque, plugging, suction. A change of
    // order must be made in both places, or a figure no longer names its own panel.
    sweep_ = std::make_unique<OverlayPlots>(
        *sweepPlot_,
        std::vector<OverlayPlots::Panel>{
            {QStringLiteral("Brake power"), speed, QStringLiteral("Power (kW)")},
            {QStringLiteral("Torque"), speed, QStringLiteral("Torque (N m)")},
            {QStringLiteral("Plugging"), speed, QStringLiteral("Mean port pressure TC-EC (bar)")},
            {QStringLiteral("Suction"), speed, QStringLiteral("Lowest port pressure (bar)")}},
        2, module_.DecimalSeparator());
    tableView_ = new QTableWidget(tabs_);
    tableView_->setObjectName(QStringLiteral("CompareTable"));
    tableView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableView_->verticalHeader()->hide();
    // Row height follows the font: one 16 pixels high gives rows of 22. It is set before any row
    // exists, so new rows start with it.
    tableView_->verticalHeader()->setDefaultSectionSize(tableView_->fontMetrics().height() + 6);
    tabs_->addTab(tableView_, QStringLiteral("Table"));
}

}  // namespace ostivo
