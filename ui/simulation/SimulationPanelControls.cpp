// The simulation panel's controls: the plots, the buttons, the summary and the pages of the
// settings' fields.
#include "SimulationPanel.h"

#include <qcustomplot.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGraphicsOpacityEffect>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "NumberConventions.h"
#include "NumberSpinBox.h"
#include "SimulationPanelField.h"

namespace ostivo {

namespace {

// The first four on the page of the run and the pipe, the rest on the engine's page.
const std::array<const char*, 10> kGroups{"Run and sweep",
                                          "Cylinder and exhaust port",
                                          "Transfers and crankcase",
                                          "Pipe, gas and solver",
                                          "Scavenging",
                                          "Crank train and combustion",
                                          "Cylinder walls",
                                          "Crankcase intake",
                                          "Friction (FMEP = a + b Up + c Up²)",
                                          "Pipe losses"};
// A group's number is its index in kGroups. The fields carry that number and BuildFields uses 4, 7
// and 9 directly, so moving a title means changing those too.
constexpr std::size_t kFirstEngineGroup = 4;

// What a field is for, where its label leaves it open; its range comes after it in the tip.
const char* TipOf(std::string_view name) {
    // Built on the first call and kept. The views and pointers refer to string literals, which
    // last as long as the program.
    static const std::vector<std::pair<std::string_view, const char*>> tips = {
        {"ExhaustPressure", "The set blowdown's cylinder at exhaust opening (fixed blowdown only)"},
        {"ExhaustTemperature",
         "The set blowdown's cylinder at exhaust opening (fixed blowdown only)"},
        {"CrankcasePressure",
         "The crankcase's set state at transfer opening (fixed blowdown only)"},
        {"CrankcaseTemperature",
         "The crankcase's set state at transfer opening (fixed blowdown only)"},
        {"ShortCircuit", "The share of the delivered charge that goes straight to the exhaust"},
        {"Displacement",
         "The share of the cylinder the charge displaces before it mixes with the burnt gas"},
        {"BoreStroke", "The bore over the stroke; 1 is the usual racing 125"},
        {"ConRodRatio", "The connecting rod's length over the crank radius"},
        {"BurnStart", "Where the Wiebe burn starts, degrees after top dead centre"},
        {"BurnDuration", "The Wiebe burn's duration in crank degrees"},
        {"BurnShape", "Wiebe's shape factor m: 2 to 3 for a spark-ignited charge"},
        {"BurnEfficiency", "Wiebe's efficiency factor a: 6.9 leaves 0.1 % unburnt at the end"},
        {"AirFuel", "The trapped fresh charge's air over its fuel"},
        {"HeatingValue", "The fuel's lower heating value"},
        {"CombustionEfficiency", "The share of the fuel's heat the burn releases"},
        {"WallHeat", "Annand's coefficient a of Nu = a Re^0.7; 0 makes the walls adiabatic"},
        {"CylinderWallTemperature", "One figure for the head, the liner and the crown"},
        {"IntakeArea", "The carburettor's and the reed block's area over the exhaust port's"},
        {"IntakeLength", "The intake's column; 0 makes it a nozzle straight from the air"},
        {"IntakeDischarge", "The share of the intake's area its throat passes"},
        {"IntakeDuration", "How long a piston port is open, symmetric about top dead centre"},
        {"FmepA", "The constant term of the friction mean effective pressure"},
        {"FmepB", "The term in the mean piston speed Up"},
        {"FmepC", "The term in the mean piston speed squared"},
        {"FrictionFactor",
         "The pipe's Fanning friction factor; 0 takes it from the Reynolds "
         "number of a smooth pipe"},
        {"PipeWallTemperature", "The pipe's wall, which the gas gives its heat to"},
    };
    for (const auto& [field, tip] : tips) {
        if (field == name) {
            return tip;
        }
    }
    // Never null: BuildFields reads the first character to see whether there is a text.
    return "";
}

}  // namespace

// Builds the runner, the plots, the buttons, the labels and the fields, and only then fills them,
// because Refresh writes to nearly all of them. The widgets are children of the panel and go with
// it.
SimulationPanel::SimulationPanel(Desktop& desktop, std::string decimalSeparator, QWidget* parent)
    : QWidget(parent), desktop_(desktop), separator_(std::move(decimalSeparator)) {
    setObjectName(QStringLiteral("SimulationPanel"));
    runner_ = new SimulationRunner(this);
    connect(runner_, &SimulationRunner::progressed, this, &SimulationPanel::Progressed);
    connect(runner_, &SimulationRunner::speedFinished, this, &SimulationPanel::Arrived);
    connect(runner_, &SimulationRunner::finished, this, &SimulationPanel::Finished);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    auto* left = new QVBoxLayout;
    plot_ = new QCustomPlot(this);
    plot_->setObjectName(QStringLiteral("SimulationPlots"));
    plot_->setMinimumSize(560, 620);
    // Held as a member, so it is destroyed before the panel's child widgets and with them the plot
    // it refers to.
    plots_ = std::make_unique<SimulationPlots>(*plot_, separator_);
    // The effect stays on the plot and is only switched on and off: ShowState enables it while the
    // results are stale, and the plots are then drawn at 35 % opacity.
    grey_ = new QGraphicsOpacityEffect(plot_);
    grey_->setOpacity(0.35);
    grey_->setEnabled(false);
    plot_->setGraphicsEffect(grey_);
    left->addWidget(plot_, 1);

    auto* buttons = new QHBoxLayout;
    runButton_ = new QPushButton(QStringLiteral("Run"), this);
    runButton_->setObjectName(QStringLiteral("Run"));
    // The tips of Run and Sweep must be set before the first Refresh, where GreyWithReason saves
    // them as the buttons' own.
    runButton_->setToolTip(
        QStringLiteral("The port pressure over one converged cycle at the speed "
                       "of a single run"));
    sweepButton_ = new QPushButton(QStringLiteral("Sweep"), this);
    sweepButton_->setObjectName(QStringLiteral("Sweep"));
    sweepButton_->setToolTip(QStringLiteral("Plugging and suction at every speed of the sweep"));
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("Cancel"));
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("Progress"));
    // The same state ShowIdleProgress gives when there are no results.
    progress_->setRange(0, 1);
    progress_->setValue(0);
    export_ = new QPushButton(QStringLiteral("Export..."), this);
    export_->setObjectName(QStringLiteral("SimulationExport"));
    buttons->addWidget(runButton_);
    buttons->addWidget(sweepButton_);
    buttons->addWidget(cancel_);
    buttons->addWidget(progress_, 1);
    buttons->addWidget(export_);
    left->addLayout(buttons);
    connect(runButton_, &QPushButton::clicked, this, &SimulationPanel::Run);
    connect(sweepButton_, &QPushButton::clicked, this, &SimulationPanel::Sweep);
    connect(cancel_, &QPushButton::clicked, this, &SimulationPanel::Cancel);
    connect(export_, &QPushButton::clicked, this, &SimulationPanel::Export);

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("SimulationSummary"));
    summary_->setWordWrap(true);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    left->addWidget(summary_);
    reason_ = new QLabel(this);
    reason_->setObjectName(QStringLiteral("SimulationReason"));
    reason_->setWordWrap(true);
    reason_->setStyleSheet(QStringLiteral("color: #b00000;"));
    // Room for one line is kept even while there is no reason, so the plots do not change height
    // when a short one appears.
    reason_->setMinimumHeight(reason_->fontMetrics().height() + 4);
    left->addWidget(reason_);
    layout->addLayout(left, 1);
    // This call also creates the combo boxes, the check boxes and the note, so it has to come
    // before ShowInputs.
    layout->addWidget(BuildFields());

    // The fields are filled from the default inputs. No design has been shown yet, so Refresh
    // finds a problem, and Run and Sweep start greyed with it as their tip.
    ShowInputs();
    Refresh();
}

// Lays out one group box for each title of kGroups, then the combo and check boxes, then one spin
// box for each entry of Fields(). The boxes are appended in the order of that list, so fields_[i]
// belongs to Fields()[i] and the index caught by the signal handlers fits both. The choices are
// added to their forms before the spin boxes and so stand at the top of their groups.
QWidget* SimulationPanel::BuildFields() {
    // Two pages: the run, the pipe and the solver; and the engine behind the pipe.
    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("SimulationPages"));
    // The pages have no parent at first; each passes to its scroll area at the end, when its
    // layout and rows are complete.
    std::array<QWidget*, 2> inners{new QWidget, new QWidget};
    std::array<QVBoxLayout*, 2> columns{};
    for (std::size_t p = 0; p < inners.size(); ++p) {
        columns[p] = new QVBoxLayout(inners[p]);
        columns[p]->setContentsMargins(0, 0, 4, 0);
    }
    engine_ = new QComboBox(inners[1]);
    engine_->setObjectName(QStringLiteral("Engine"));
    engine_->addItems({QStringLiteral("Engine cycle"), QStringLiteral("Fixed blowdown")});
    engine_->setToolTip(
        QStringLiteral("Engine cycle: the piston, the burn, the crankcase and its intake drive "
                       "the pipe. Fixed blowdown: the cylinder is refilled at EO and the "
                       "crankcase at TO with the set states."));
    auto* engineForm = new QFormLayout;
    engineForm->addRow(QStringLiteral("Engine"), engine_);
    // Added before the group boxes, so the choice of engine heads the second page, above the
    // groups that depend on it.
    columns[1]->addLayout(engineForm);

    std::array<QFormLayout*, kGroups.size()> forms{};
    for (std::size_t g = 0; g < kGroups.size(); ++g) {
        // Group 3, "Pipe, gas and solver", is the last on the first page, and group 4,
        // "Scavenging", is the first on the second.
        QWidget* inner = inners[g < kFirstEngineGroup ? 0 : 1];
        // The friction title holds a superscript two, so the titles are decoded as UTF-8.
        auto* box = new QGroupBox(QString::fromUtf8(kGroups[g]), inner);
        forms[g] = new QFormLayout(box);
        forms[g]->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        // A label always stays beside its box. The page is made wide enough for that at the end,
        // instead of the rows wrapping.
        forms[g]->setRowWrapPolicy(QFormLayout::DontWrapRows);
        columns[g < kFirstEngineGroup ? 0 : 1]->addWidget(box);
    }
    note_ = new QLabel(inners[0]);
    note_->setObjectName(QStringLiteral("SimulationNote"));
    note_->setWordWrap(true);
    note_->setStyleSheet(QStringLiteral("color: #505050;"));
    columns[0]->addWidget(note_);
    // The stretch takes the spare height and keeps the groups together at the top. It has to
    // follow the last widget of each column; what is added later goes into the forms, not the
    // columns.
    for (QVBoxLayout* column : columns) {
        column->addStretch(1);
    }

    scavenging_ = new QComboBox(inners[1]);
    scavenging_->setObjectName(QStringLiteral("ScavengingPreset"));
    scavenging_->addItems({QStringLiteral("Perfect mixing"), QStringLiteral("Perfect displacement"),
                           QStringLiteral("Loop scavenging"), QStringLiteral("Custom")});
    scavenging_->setToolTip(
        QStringLiteral("The two-zone scavenging's shares as a preset gives them; Custom when "
                       "they are edited"));
    // Group 4 is "Scavenging"; further down, 7 is "Crankcase intake" and 9 is "Pipe losses".
    forms[4]->addRow(QStringLiteral("Preset"), scavenging_);
    intake_ = new QComboBox(inners[1]);
    intake_->setObjectName(QStringLiteral("IntakeKind"));
    intake_->addItems({QStringLiteral("Reed valve"), QStringLiteral("Piston port")});
    intake_->setToolTip(
        QStringLiteral("A reed valve opens whenever the crankcase is below the intake; a piston "
                       "port is opened by the skirt, symmetric about top dead centre"));
    forms[7]->addRow(QStringLiteral("Intake"), intake_);
    friction_ = new QCheckBox(QStringLiteral("Wall friction"), inners[1]);
    friction_->setObjectName(QStringLiteral("PipeFriction"));
    friction_->setToolTip(QStringLiteral("Friction of the gas on the pipe's wall"));
    heatTransfer_ = new QCheckBox(QStringLiteral("Heat transfer to the wall"), inners[1]);
    heatTransfer_->setObjectName(QStringLiteral("PipeHeatTransfer"));
    heatTransfer_->setToolTip(
        QStringLiteral("Heat from the gas to the pipe's wall (the Reynolds-Colburn analogy)"));
    forms[9]->addRow(friction_);
    forms[9]->addRow(heatTransfer_);
    // QComboBox sends activated only for a choice made by the user, so an index set by the code
    // does not come back as a change.
    for (QComboBox* combo : {engine_, scavenging_, intake_}) {
        connect(combo, &QComboBox::activated, this, [this] { TakeChoice(); });
    }
    // Unlike activated, toggled is also sent when the code sets the box, so TakeChoice can be
    // entered without a click.
    for (QCheckBox* check : {friction_, heatTransfer_}) {
        connect(check, &QCheckBox::toggled, this, [this] { TakeChoice(); });
    }

    const auto& fields = Fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Field& f = fields[i];
        QWidget* inner = inners[static_cast<std::size_t>(f.group) < kFirstEngineGroup ? 0 : 1];
        auto* box = new NumberSpinBox(inner);
        box->setObjectName(QString::fromUtf8(f.name));
        box->SetSeparator(QString::fromStdString(separator_));
        // QDoubleSpinBox rounds its bounds to these decimals: with 2 of them, a lower bound of
        // 0.004 would become 0. A field's decimals must therefore be enough for its range.
        box->setDecimals(f.decimals);
        box->setRange(f.low, f.high);
        box->setSuffix(QString::fromUtf8(f.suffix));
        // Typing 8500 gives one change once the entry is finished, not one each for 8, 85 and 850,
        // which would each change the inputs and could drop the results.
        box->setKeyboardTracking(false);
        // Qt shows this text instead of the number while the box is at its minimum, so the lowest
        // value of this field reads as the design's own speed.
        if (std::string_view(f.name) == "RunSpeed") {
            box->setSpecialValueText(QStringLiteral("r, the design's"));
        }
        // What the field is for and the range the simulation takes, as its reason says it: the
        // reason a value far below every range gives.
        SimulationInputs probe;
        // The probe is new for each field, so the other inputs keep their defaults and do not
        // carry over an earlier field's bad value. A field for which even this value is not
        // refused gets no range in its tip.
        f.set(probe, -1e9);
        const auto reason = ValidateSimulationInputs(probe);
        QStringList tip;
        // Either part may be missing; the tip is then the other one alone, without an empty line.
        if (*TipOf(f.name) != '\0') {
            tip << QString::fromUtf8(TipOf(f.name));
        }
        if (reason) {
            tip << QString::fromStdString(*reason);
        }
        box->setToolTip(tip.join(QLatin1Char('\n')));
        forms[static_cast<std::size_t>(f.group)]->addRow(QString::fromUtf8(f.label), box);
        // Connected after the range is set, since a start value moved into the range would
        // otherwise be taken as an edit.
        connect(box, &QDoubleSpinBox::valueChanged, this, [this, i] { TakeField(i); });
        // A value from a file beyond the field's range shows clamped; confirming what the field
        // shows takes it.
        connect(box, &QAbstractSpinBox::editingFinished, this, [this, i] { TakeField(i); });
        fields_.push_back(box);
    }
    int width = 0;
    for (std::size_t p = 0; p < inners.size(); ++p) {
        auto* scroll = new QScrollArea(pages);
        scroll->setObjectName(p == 0 ? QStringLiteral("SimulationFields")
                                     : QStringLiteral("SimulationEngineFields"));
        // The page follows the width of the scroll area, so its group boxes fill it.
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        // No horizontal bar is needed, since the fixed width set below has room for the wider
        // page.
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidget(inners[p]);
        // The wider page decides for both, and room for the vertical bar is counted even if it is
        // not showing, so the width stays the same when one appears. Pages of 300 and 340 pixels
        // with a bar of 16 give 356; a frame of 2 on each side and the 8 spare pixels then make
        // the tabs 368 wide.
        width = std::max(
            width, inners[p]->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width());
        pages->addTab(
            scroll, p == 0 ? QStringLiteral("Run and pipe") : QStringLiteral("Engine and losses"));
    }
    // As wide as the fields need beside the scroll bar: nothing is cut at the right.
    pages->setFixedWidth(width + 2 * pages->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8);
    return pages;
}

}  // namespace ostivo
