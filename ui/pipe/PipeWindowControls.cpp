// The pipe window's controls: the sections and bends tables with their buttons, the views of
// the pipe (the segments table first), the design checks and Close.
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "BendPath.h"
#include "NumberSpinBox.h"
#include "PipeTableModel.h"
#include "PipeView3D.h"
#include "PipeWindow.h"

namespace ostivo {

namespace {

// Sets up what the three tables share. The captions, tips and cells come from the model; the
// segments table later turns editing off for itself.
QTableView* MakeTable(QWidget* parent, const char* name, PipeTableModel* model) {
    auto* table = new QTableView(parent);
    table->setObjectName(QLatin1String(name));
    // The view gets its selection model with this call. BuildControls connects to that selection
    // model, so the model has to be set first, and setting another one later would leave those
    // connections behind.
    table->setModel(model);
    table->verticalHeader()->hide();
    // The captions are broken over two lines to keep the columns narrow. TextWordWrap is a text
    // flag and not an alignment, hence the conversion.
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter |
                                                   Qt::Alignment(Qt::TextWordWrap));
    // Cells stay on one line, so one fixed row height fits all rows.
    table->setWordWrap(false);
    // Rows as tall as their text: the whole pipe in view.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
    // The buttons act on one current cell, so no more than one can be selected.
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab goes on to the next control, the arrow keys move within the table.
    table->setTabKeyNavigation(false);
    // Typing on a cell starts the edit at once, without a double click. Qt opens an editor only
    // where the model marks the cell as editable.
    table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    return table;
}

// The name is the object name, by which the button can be found among the window's children; the
// caption is what the user reads. Auto-default is off so that Enter typed in a field does not
// press a button, as it can in a dialog.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption,
                        const QString& tip) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    button->setToolTip(tip);
    return button;
}

}  // namespace

// Builds the whole widget tree once, from the constructor, and leaves the tables empty for Show to
// fill. Members are kept for widgets other functions need later; the rest are locals owned by
// their Qt parents. The connections come last, when each widget exists and has its starting value,
// so that setting those values starts no edit.
void PipeWindow::BuildControls() {
    reason_ = new QLabel(this);
    reason_->setObjectName(QStringLiteral("Reason"));
    reason_->setWordWrap(true);
    reason_->setStyleSheet(QStringLiteral("color: #a00000;"));
    // Takes no room in the layout until ShowValidity has a reason to show.
    reason_->hide();

    // The sections.
    sectionsBox_ = new QGroupBox(QStringLiteral("Sections"), this);
    sectionsBox_->setObjectName(QStringLiteral("SectionsBox"));
    differences_ = new QLabel(sectionsBox_);
    differences_->setObjectName(QStringLiteral("Differences"));
    differences_->setWordWrap(true);
    const QString calculated = QStringLiteral("As the design calculates it.");
    const QString built =
        QStringLiteral("As built: type a figure to change it; one left alone follows the "
                       "calculation.");
    // The captions and the tips run in the order of SectionColumn, and ShowSections fills its rows
    // in that order. A column added or moved here has to be added or moved in the enum and the
    // rows as well.
    sections_ = new PipeTableModel(
        {QStringLiteral("Section"), QStringLiteral("Calculated\nlength (mm)"),
         QStringLiteral("Length\n(mm)"), QStringLiteral("Calculated\nstart \u00d8 (mm)"),
         QStringLiteral("Start \u00d8\n(mm)"), QStringLiteral("Calculated\nend \u00d8 (mm)"),
         QStringLiteral("End \u00d8\n(mm)")},
        {QStringLiteral("A section from the port; the parts of a split one are lettered."),
         calculated, built, calculated, built, calculated, built},
        1, this);
    sectionsView_ = MakeTable(sectionsBox_, "Sections", sections_);
    sectionsView_->setAccessibleName(QStringLiteral("Sections"));
    // No range or value is set here, because both depend on the chosen section: ShowButtons gives
    // the field 0 to the section's length and offers its middle.
    splitAt_ = new NumberSpinBox(sectionsBox_);
    splitAt_->setObjectName(QStringLiteral("SplitAt"));
    // The same one decimal to which ShowButtons rounds the middle it offers.
    splitAt_->setDecimals(1);
    splitAt_->setSuffix(QStringLiteral(" mm"));
    splitAt_->setKeyboardTracking(false);
    splitAt_->setToolTip(QStringLiteral("Where the section is split, from its start."));
    auto* splitLabel = new QLabel(QStringLiteral("Split at"), sectionsBox_);
    splitLabel->setBuddy(splitAt_);
    split_ = MakeButton(sectionsBox_, "Split", QStringLiteral("Split"),
                        QStringLiteral("Splits the section into two of the same taper."));
    join_ = MakeButton(sectionsBox_, "Join", QStringLiteral("Join with next"),
                       QStringLiteral("Joins the section with the next part of the same one."));
    resetValue_ = MakeButton(sectionsBox_, "ResetValue", QStringLiteral("Reset value"),
                             QStringLiteral("The chosen figure back to the calculation's."));
    resetAll_ = MakeButton(sectionsBox_, "ResetAll", QStringLiteral("Reset all"),
                           QStringLiteral("Every section back to the calculation's."));
    // The stretch keeps the split and join controls at the left and the two reset buttons at the
    // right.
    auto* sectionButtons = new QHBoxLayout;
    sectionButtons->addWidget(splitLabel);
    sectionButtons->addWidget(splitAt_);
    sectionButtons->addWidget(split_);
    sectionButtons->addWidget(join_);
    sectionButtons->addStretch(1);
    sectionButtons->addWidget(resetValue_);
    sectionButtons->addWidget(resetAll_);
    auto* sectionsLayout = new QVBoxLayout(sectionsBox_);
    sectionsLayout->addWidget(differences_);
    // The table alone has a stretch factor, so it takes the extra height when the window grows.
    sectionsLayout->addWidget(sectionsView_, 1);
    sectionsLayout->addLayout(sectionButtons);

    // The bends.
    auto* bendsBox = new QGroupBox(QStringLiteral("Bends"), this);
    bendsBox->setObjectName(QStringLiteral("BendsBox"));
    // In the order of BendColumn. Cuts and Largest cut are two ways to give the same thing: 90
    // degrees in 6 cuts turns 15 degrees at each, and ShowBends marks which of the two was given.
    bends_ = new PipeTableModel(
        {QStringLiteral("At\n(mm)"), QStringLiteral("Angle\n(\u00b0)"),
         QStringLiteral("Direction\n(\u00b0)"), QStringLiteral("Cuts"),
         QStringLiteral("Length\n(mm)"), QStringLiteral("Largest\ncut (\u00b0)")},
        {QStringLiteral("Where the bend's middle lies along the centreline from the port."),
         QStringLiteral("How far the bend turns the pipe."),
         QStringLiteral("Towards which side the outlet end turns: 0 up in the drawing, 90 to "
                        "the right seen from the port."),
         QStringLiteral("The mitre cuts the bend is made of, each turning an equal share."),
         QStringLiteral("The length of centreline the cuts are spread over; 0 for a single "
                        "mitre."),
         QStringLiteral("The largest turn of one cut. Typed, it gives the cuts: as many as "
                        "the angle needs.")},
        0, this);
    bendsView_ = MakeTable(bendsBox, "Bends", bends_);
    bendsView_->setAccessibleName(QStringLiteral("Bends"));
    // A local, since it is usable at all times; the remove button is a member because ShowButtons
    // switches it with the chosen bend.
    auto* addBend = MakeButton(bendsBox, "AddBend", QStringLiteral("Add bend"),
                               QStringLiteral("A bend beyond the last one."));
    removeBend_ = MakeButton(bendsBox, "RemoveBend", QStringLiteral("Remove bend"),
                             QStringLiteral("Takes the chosen bend away."));
    // This field and the largest cut beside it are settings for the bends made from points.
    // Neither is connected below, so changing them does not alter the pipe by itself.
    bendRadius_ = new NumberSpinBox(bendsBox);
    bendRadius_->setObjectName(QStringLiteral("BendRadius"));
    bendRadius_->setDecimals(1);
    // The range has to come before the value: a spin box cuts a value to its range, and Qt's
    // default maximum of 99.99 would turn the 100 into 99.99. The lower end of 1 keeps the radius
    // from being zero.
    bendRadius_->setRange(1, 10000);
    bendRadius_->setValue(100);
    bendRadius_->setSuffix(QStringLiteral(" mm"));
    bendRadius_->setToolTip(QStringLiteral("The centreline radius of the bends made from points."));
    auto* radiusLabel = new QLabel(QStringLiteral("Radius"), bendsBox);
    radiusLabel->setBuddy(bendRadius_);
    pathLargestCut_ = new NumberSpinBox(bendsBox);
    pathLargestCut_->setObjectName(QStringLiteral("PathLargestCut"));
    pathLargestCut_->setAccessibleName(QStringLiteral("Largest cut of the bends from points"));
    pathLargestCut_->setDecimals(1);
    // The limits again go before the value. All three are named constants, so the field holds no
    // numbers of its own that could drift from them.
    pathLargestCut_->setRange(kFinestPathCut, kCoarsestPathCut);
    pathLargestCut_->setValue(kPathLargestCut);
    pathLargestCut_->setSuffix(QStringLiteral("\u00b0"));
    pathLargestCut_->setToolTip(
        QStringLiteral("The largest turn of one cut of the bends made from points."));
    auto* cutLabel = new QLabel(QStringLiteral("Largest cut"), bendsBox);
    cutLabel->setBuddy(pathLargestCut_);
    auto* fromPoints =
        MakeButton(bendsBox, "BendsFromPoints", QStringLiteral("Bends from points..."),
                   QStringLiteral("Bends through the points of a CSV (x,y,z in mm) the "
                                  "centreline should pass, in place of these."));
    // The stretch parts the buttons for single bends from the group that replaces them all.
    auto* bendButtons = new QHBoxLayout;
    bendButtons->addWidget(addBend);
    bendButtons->addWidget(removeBend_);
    bendButtons->addStretch(1);
    bendButtons->addWidget(radiusLabel);
    bendButtons->addWidget(bendRadius_);
    bendButtons->addWidget(cutLabel);
    bendButtons->addWidget(pathLargestCut_);
    bendButtons->addWidget(fromPoints);
    auto* bendsLayout = new QVBoxLayout(bendsBox);
    bendsLayout->addWidget(bendsView_, 1);
    bendsLayout->addLayout(bendButtons);

    // Stands between the two boxes whose tables can be edited, and stays hidden while there is
    // nothing to say. FollowDesign hides it again when the pipe changes.
    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("EditProblem"));
    problem_->setWordWrap(true);
    problem_->setStyleSheet(QStringLiteral("color: #a00000;"));
    problem_->hide();

    // A splitter gives each widget a pane of its own, so both boxes and the message go into one
    // widget to share the left pane.
    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    // The pane adds no margin of its own, so the boxes line up with the rest of the window.
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(sectionsBox_, 3);
    leftLayout->addWidget(problem_);
    leftLayout->addWidget(bendsBox, 2);

    // The views of the pipe: the segments table, and room for more.
    views_ = new QTabWidget(this);
    views_->setObjectName(QStringLiteral("Views"));
    // The captions and the tips run in the order in which ShowSegments pushes its cells: the two
    // names, then the positions, diameters, tilts, turn, edges and generators. Nothing ties the
    // lists together but that order.
    segments_ = new PipeTableModel(
        {QStringLiteral("Segment"), QStringLiteral("Section"), QStringLiteral("Start\n(mm)"),
         QStringLiteral("End\n(mm)"), QStringLiteral("Start \u00d8\n(mm)"),
         QStringLiteral("End \u00d8\n(mm)"), QStringLiteral("Start\ntilt (\u00b0)"),
         QStringLiteral("End\ntilt (\u00b0)"), QStringLiteral("Turn\n(\u00b0)"),
         QStringLiteral("Start\nedge (mm)"), QStringLiteral("End\nedge (mm)"),
         QStringLiteral("Inside\n(mm)"), QStringLiteral("Outside\n(mm)")},
        {QStringLiteral("Segment k of a section; a section without cuts is one segment."),
         QString(),
         QStringLiteral("Along the centreline from the port."),
         QStringLiteral("Along the centreline from the port."), QString(), QString(),
         QStringLiteral("The start cut's tilt from square to the axis."),
         QStringLiteral("The end cut's tilt from square to the axis."),
         QStringLiteral("How far the centreline turns at the start against the segment "
                        "before."),
         QStringLiteral("The length of the start cut's curve."),
         QStringLiteral("The length of the end cut's curve."),
         QStringLiteral("The shortest line on the surface from cut to cut: the inside of a "
                        "bend."),
         QStringLiteral("The longest line on the surface from cut to cut: the outside of a "
                        "bend.")},
        2, this);
    auto* segmentsPage = new QWidget(views_);
    segmentsView_ = MakeTable(segmentsPage, "Segments", segments_);
    segmentsView_->setAccessibleName(QStringLiteral("Segments"));
    // Segments follow from the sections and the bends, so there is nothing to type here; no edit
    // handler is set for this table either.
    segmentsView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // ShowButtons enables the three save buttons when there is a usable model. They also lie
    // inside views_, which ShowValidity disables while the results are not valid, and a child of a
    // disabled widget stays disabled whatever its own setting.
    saveSegments_ = MakeButton(segmentsPage, "SaveSegments", QStringLiteral("Save CSV..."),
                               QStringLiteral("The segments table as CSV."));
    saveStep_ = MakeButton(segmentsPage, "SaveStep", QStringLiteral("Save STEP..."),
                           QStringLiteral("The pipe as STEP for a CAD program: each segment "
                                          "one solid of the templates' sheet."));
    saveStl_ = MakeButton(segmentsPage, "SaveStl", QStringLiteral("Save STL..."),
                          QStringLiteral("The pipe as binary STL: each segment a closed shell "
                                         "of the templates' sheet."));
    auto* segmentsLayout = new QVBoxLayout(segmentsPage);
    segmentsLayout->addWidget(segmentsView_, 1);
    auto* saveButtons = new QHBoxLayout;
    saveButtons->addStretch(1);
    saveButtons->addWidget(saveStep_);
    saveButtons->addWidget(saveStl_);
    saveButtons->addWidget(saveSegments_);
    segmentsLayout->addLayout(saveButtons);
    // Added first, so this is the page in front when the window opens.
    views_->addTab(segmentsPage, QStringLiteral("Segments"));
    // Lies behind the segments page at first, so opening the window does not yet show it, and the
    // loading that waits for its first showing is put off until the user turns to it. It must
    // exist before Show, which hands it the model.
    view3d_ = new PipeView3D(desktop_, views_);
    AddView(view3d_, QStringLiteral("3D"));

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter"));
    // Neither pane can be dragged down to nothing, so the tables and the views both stay
    // reachable.
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(left);
    splitter->addWidget(views_);
    // Extra width is shared two to three: of 500 more pixels the left pane gets about 200 and the
    // views about 300.
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);

    checks_ = new QGroupBox(QStringLiteral("Design checks"), this);
    checks_->setObjectName(QStringLiteral("Checks"));
    auto* checksLayout = new QVBoxLayout(checks_);
    warningsLabel_ = new QLabel(checks_);
    warningsLabel_->setObjectName(QStringLiteral("Warnings"));
    warningsLabel_->setWordWrap(true);
    // Lets the user mark the warnings with the mouse and copy them.
    warningsLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    clearance_ = new NumberSpinBox(checks_);
    clearance_->setObjectName(QStringLiteral("Clearance"));
    clearance_->setDecimals(1);
    // Range before value here too, so the starting value is not cut to a default range.
    clearance_->setRange(0, kWidestClearance);
    // Only a start: Show replaces it with the clearance of the builder's pipe.
    clearance_->setValue(kClearance);
    clearance_->setSuffix(QStringLiteral(" mm"));
    // The value is reported when the typing is finished and not at each key. Otherwise typing 12.5
    // would pass through 1 and 12 on the way, and each would be a change of the design by itself.
    clearance_->setKeyboardTracking(false);
    clearance_->setToolTip(QStringLiteral(
        "The least distance wanted between the outsides of two parts of the pipe that are not "
        "welded together."));
    auto* clearanceLabel = new QLabel(QStringLiteral("Clearance"), checks_);
    clearanceLabel->setBuddy(clearance_);
    auto* clearanceRow = new QHBoxLayout;
    // The warnings take all the spare width; the clearance stays at the top right however many
    // lines they fill.
    clearanceRow->addWidget(warningsLabel_, 1);
    clearanceRow->addWidget(clearanceLabel, 0, Qt::AlignTop);
    clearanceRow->addWidget(clearance_, 0, Qt::AlignTop);
    checksLayout->addLayout(clearanceRow);

    auto* close = MakeButton(this, "Close", QStringLiteral("Close"), QString());
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);

    // The reason stands above all else, and only the splitter grows with the window's height.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(reason_);
    layout->addWidget(splitter, 1);
    layout->addWidget(checks_);
    layout->addLayout(buttons);

    connect(split_, &QPushButton::clicked, this, &PipeWindow::SplitCurrent);
    connect(join_, &QPushButton::clicked, this, &PipeWindow::JoinCurrent);
    connect(resetValue_, &QPushButton::clicked, this, &PipeWindow::ResetCurrentValue);
    connect(resetAll_, &QPushButton::clicked, this, &PipeWindow::ResetAll);
    connect(saveSegments_, &QPushButton::clicked, this, &PipeWindow::SaveSegments);
    connect(saveStep_, &QPushButton::clicked, this, &PipeWindow::SaveStep);
    connect(saveStl_, &QPushButton::clicked, this, &PipeWindow::SaveStl);
    connect(addBend, &QPushButton::clicked, this, &PipeWindow::AddBend);
    connect(removeBend_, &QPushButton::clicked, this, &PipeWindow::RemoveCurrentBend);
    connect(fromPoints, &QPushButton::clicked, this, &PipeWindow::BendsFromPoints);
    // A value equal to the pipe's is no change and must not become a step in the design's history.
    connect(clearance_, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        if (value == pipe_.clearance) {
            return;
        }
        // The change is made on a copy. FollowDesign finds a new pipe by comparing the session's
        // with pipe_, so if pipe_ were altered here, the two would already agree and the window
        // would not be refreshed. From 5 to 8, pipe_ still holds 5 when the session reports 8.
        BuiltPipe pipe = pipe_;
        pipe.clearance = value;
        Change(pipe, QStringLiteral("Clearance change"));
    });
    // The model passes on the row, the column and the raw text; reading the number and deciding
    // about it is left to the window.
    sections_->SetEdit([this](int row, int column, const QString& text) {
        SectionEdited(row, column, text);
    });
    bends_->SetEdit(
        [this](int row, int column, const QString& text) { BendEdited(row, column, text); });
    // The buttons depend on the current cell of these two tables, so moving it is enough to
    // refresh them. ShowButtons looks up the current cells itself and needs none of the signal's
    // arguments. The segments table has no buttons that depend on a chosen row.
    for (QTableView* table : {sectionsView_, bendsView_}) {
        connect(table->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &PipeWindow::ShowButtons);
    }
}

}  // namespace ostivo
