// The simulation panel's controls: the plots, the buttons, the summary, the fields of every
// setting, and how the fields go to and from the inputs.
#include "SimulationPanel.h"

#include <qcustomplot.h>

#include <QFormLayout>
#include <QGraphicsOpacityEffect>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "NumberConventions.h"
#include "NumberSpinBox.h"

namespace ostivo {

// One field of the panel: where it sits, what it is called, its range (wider than the solver
// takes, so that a setting it refuses is told with its reason rather than silently clamped) and
// how it reads and writes the inputs.
struct SimulationPanel::Field {
    const char* name;
    int group;
    const char* label;
    double low;
    double high;
    int decimals;
    const char* suffix;
    double (*get)(const SimulationInputs&);
    void (*set)(SimulationInputs&, double);
};

namespace {

const std::array<const char*, 4> kGroups{"Run and sweep", "Cylinder and exhaust port",
                                         "Transfers and crankcase", "Pipe, gas and solver"};

// Whole-number fields: the spin box's range bounds the value before it becomes an int.
int Whole(double value) {
    return static_cast<int>(std::clamp(value, -1e6, 1e6));
}

}  // namespace

const std::vector<SimulationPanel::Field>& SimulationPanel::Fields() {
    using F = Field;
    static const std::vector<F> fields = {
        {"RunSpeed", 0, "Speed of a single run", 0, 200000, 0, " rpm",
         [](const SimulationInputs& i) { return i.rpm; },
         [](SimulationInputs& i, double v) { i.rpm = v; }},
        {"SweepFrom", 0, "Sweep from (share of r)", 0, 20, 2, "",
         [](const SimulationInputs& i) { return i.sweepFrom; },
         [](SimulationInputs& i, double v) { i.sweepFrom = v; }},
        {"SweepTo", 0, "Sweep to (share of r)", 0, 20, 2, "",
         [](const SimulationInputs& i) { return i.sweepTo; },
         [](SimulationInputs& i, double v) { i.sweepTo = v; }},
        {"SweepCount", 0, "Speeds in the sweep", 0, 10000, 0, "",
         [](const SimulationInputs& i) { return static_cast<double>(i.sweepCount); },
         [](SimulationInputs& i, double v) { i.sweepCount = Whole(v); }},
        {"CompressionRatio", 1, "Compression ratio", 0, 100, 2, "",
         [](const SimulationInputs& i) { return i.settings.compressionRatio; },
         [](SimulationInputs& i, double v) { i.settings.compressionRatio = v; }},
        {"ExhaustPressure", 1, "Cylinder pressure at EO", 0, 1000, 3, " bar",
         [](const SimulationInputs& i) { return i.settings.exhaustPressure; },
         [](SimulationInputs& i, double v) { i.settings.exhaustPressure = v; }},
        {"ExhaustTemperature", 1, "Cylinder temperature at EO", 0, 10000, 1, " K",
         [](const SimulationInputs& i) { return i.settings.exhaustTemperature; },
         [](SimulationInputs& i, double v) { i.settings.exhaustTemperature = v; }},
        {"ExhaustDischarge", 1, "Exhaust port discharge coefficient", 0, 2, 3, "",
         [](const SimulationInputs& i) { return i.settings.exhaustDischarge; },
         [](SimulationInputs& i, double v) { i.settings.exhaustDischarge = v; }},
        {"TransferArea", 2, "Transfer area (share of the exhaust port's)", 0, 100, 3, "",
         [](const SimulationInputs& i) { return i.settings.transferAreaFactor; },
         [](SimulationInputs& i, double v) { i.settings.transferAreaFactor = v; }},
        {"TransferDischarge", 2, "Transfer discharge coefficient", 0, 2, 3, "",
         [](const SimulationInputs& i) { return i.settings.transferDischarge; },
         [](SimulationInputs& i, double v) { i.settings.transferDischarge = v; }},
        {"CrankcaseVolume", 2, "Crankcase volume (share of the swept volume)", 0, 1000, 3, "",
         [](const SimulationInputs& i) { return i.settings.crankcaseVolumeFactor; },
         [](SimulationInputs& i, double v) { i.settings.crankcaseVolumeFactor = v; }},
        {"CrankcasePressure", 2, "Crankcase pressure at TO", 0, 1000, 3, " bar",
         [](const SimulationInputs& i) { return i.settings.crankcasePressure; },
         [](SimulationInputs& i, double v) { i.settings.crankcasePressure = v; }},
        {"CrankcaseTemperature", 2, "Crankcase temperature at TO", 0, 10000, 1, " K",
         [](const SimulationInputs& i) { return i.settings.crankcaseTemperature; },
         [](SimulationInputs& i, double v) { i.settings.crankcaseTemperature = v; }},
        {"AmbientPressure", 3, "Ambient pressure", 0, 1000, 3, " bar",
         [](const SimulationInputs& i) { return i.settings.ambientPressure; },
         [](SimulationInputs& i, double v) { i.settings.ambientPressure = v; }},
        {"AmbientTemperature", 3, "Ambient temperature (air drawn in)", 0, 10000, 1, " K",
         [](const SimulationInputs& i) { return i.settings.ambientTemperature; },
         [](SimulationInputs& i, double v) { i.settings.ambientTemperature = v; }},
        {"GasConstant", 3, "Gas constant R", 0, 100000, 1, " J/(kg K)",
         [](const SimulationInputs& i) { return i.settings.gasConstant; },
         [](SimulationInputs& i, double v) { i.settings.gasConstant = v; }},
        {"Gamma", 3, "Ratio of specific heats", 0, 100, 3, "",
         [](const SimulationInputs& i) { return i.settings.gamma; },
         [](SimulationInputs& i, double v) { i.settings.gamma = v; }},
        {"Cells", 3, "Cells along the pipe (50 to 2000)", 0, 100000, 0, "",
         [](const SimulationInputs& i) { return static_cast<double>(i.settings.cells); },
         [](SimulationInputs& i, double v) { i.settings.cells = Whole(v); }},
        {"Cfl", 3, "Courant number", 0, 10, 2, "",
         [](const SimulationInputs& i) { return i.settings.cfl; },
         [](SimulationInputs& i, double v) { i.settings.cfl = v; }},
        {"Convergence", 3, "Settled: cycle to cycle within", 0, 100, 3, " % of the range",
         [](const SimulationInputs& i) { return i.settings.convergence * 100.0; },
         [](SimulationInputs& i, double v) { i.settings.convergence = v / 100.0; }},
        {"ConvergedCycles", 3, "Settled cycles in a row", 0, 100000, 0, "",
         [](const SimulationInputs& i) { return static_cast<double>(i.settings.convergedCycles); },
         [](SimulationInputs& i, double v) { i.settings.convergedCycles = Whole(v); }},
        {"MaxCycles", 3, "Cycle cap", 0, 100000, 0, "",
         [](const SimulationInputs& i) { return static_cast<double>(i.settings.maxCycles); },
         [](SimulationInputs& i, double v) { i.settings.maxCycles = Whole(v); }},
        {"SweepChunk", 3, "Sweep speeds warm-started in a row", 0, 100000, 0, "",
         [](const SimulationInputs& i) { return static_cast<double>(i.settings.sweepChunk); },
         [](SimulationInputs& i, double v) { i.settings.sweepChunk = Whole(v); }},
    };
    return fields;
}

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
    plot_->setMinimumSize(560, 440);
    plots_ = std::make_unique<SimulationPlots>(*plot_, separator_);
    grey_ = new QGraphicsOpacityEffect(plot_);
    grey_->setOpacity(0.35);
    grey_->setEnabled(false);
    plot_->setGraphicsEffect(grey_);
    left->addWidget(plot_, 1);

    auto* buttons = new QHBoxLayout;
    runButton_ = new QPushButton(QStringLiteral("Run"), this);
    runButton_->setObjectName(QStringLiteral("Run"));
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
    reason_->setMinimumHeight(reason_->fontMetrics().height() + 4);
    left->addWidget(reason_);
    layout->addLayout(left, 1);
    layout->addWidget(BuildFields());

    ShowInputs();
    Refresh();
}

QWidget* SimulationPanel::BuildFields() {
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("SimulationFields"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 4, 0);
    std::array<QFormLayout*, kGroups.size()> forms{};
    for (std::size_t g = 0; g < kGroups.size(); ++g) {
        auto* box = new QGroupBox(QString::fromUtf8(kGroups[g]), inner);
        forms[g] = new QFormLayout(box);
        forms[g]->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        forms[g]->setRowWrapPolicy(QFormLayout::DontWrapRows);
        column->addWidget(box);
    }
    auto* note = new QLabel(
        QStringLiteral("The model leaves out friction and heat transfer in the pipe, "
                       "combustion and the crankcase's pumping: the cylinder is refilled at EO "
                       "and the crankcase at TO."),
        inner);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: #505050;"));
    column->addWidget(note);
    column->addStretch(1);

    const auto& fields = Fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Field& f = fields[i];
        auto* box = new NumberSpinBox(inner);
        box->setObjectName(QString::fromUtf8(f.name));
        box->SetSeparator(QString::fromStdString(separator_));
        box->setDecimals(f.decimals);
        box->setRange(f.low, f.high);
        box->setSuffix(QString::fromUtf8(f.suffix));
        box->setKeyboardTracking(false);
        if (std::string_view(f.name) == "RunSpeed") {
            box->setSpecialValueText(QStringLiteral("r, the design's"));
        }
        forms[static_cast<std::size_t>(f.group)]->addRow(QString::fromUtf8(f.label), box);
        connect(box, &QDoubleSpinBox::valueChanged, this, [this, i] { TakeField(i); });
        // A value from a file beyond the field's range shows clamped; confirming what the field
        // shows takes it.
        connect(box, &QAbstractSpinBox::editingFinished, this, [this, i] { TakeField(i); });
        fields_.push_back(box);
    }
    scroll->setWidget(inner);
    // As wide as its fields need beside the scroll bar: nothing is cut at the right.
    scroll->setFixedWidth(inner->sizeHint().width() +
                          scroll->verticalScrollBar()->sizeHint().width());
    return scroll;
}

void SimulationPanel::ShowInputs() {
    updating_ = true;
    const auto& fields = Fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        fields_[i]->setValue(fields[i].get(inputs_));
    }
    updating_ = false;
}

void SimulationPanel::TakeField(std::size_t index) {
    if (updating_) {
        return;
    }
    const Field& f = Fields()[index];
    const double shown = fields_[index]->value();
    // The spin box shows a stored value rounded to its decimals: only a value the user changed
    // is taken, so a setting from a file keeps its digits.
    if (shown == RoundTo(f.get(inputs_), f.decimals)) {
        return;
    }
    f.set(inputs_, shown);
    emit inputsChanged(inputs_);
    Refresh();
}

}  // namespace ostivo
