/*
 * Lets the user simulate one speed or a sweep of speeds, and shows, invalidates and exports the
 * results. Show and the field boxes change the inputs, and both lead to Refresh, which checks
 * them, drops results that no longer fit and redraws. Start hands copies of the inputs to a worker
 * thread, which posts its reports to the GUI thread, where Progressed and Finished take them in.
 * The panel's state is changed in the GUI thread alone and needs no lock; a worker shares just the
 * cancel flag with it.
 */
#include "SimulationPanel.h"

#include <qcustomplot.h>

#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <atomic>
#include <thread>

#include "NumberConventions.h"
#include "NumberSpinBox.h"
#include "ParallelSweep.h"
#include "SaveFlow.h"
#include "WholeFile.h"

namespace ostivo {

using simulation::RunStatus;
using simulation::SpeedResult;

// One run or sweep on its own thread. It lives on the heap and moves from running_ to retiring_ by
// pointer, so the address of `cancel`, which the worker holds, stays good until the thread is
// joined.
struct SimulationPanel::Job {
    // Ties a posted report to its job: a report whose id is neither running nor retired is
    // dropped.
    int id = 0;
    Kind kind = Kind::Trace;
    // The trace or sweep generation at the start; a result counts only while that number is still
    // the current one.
    unsigned generation = 0;
    std::atomic<bool> cancel{false};
    std::jthread thread;  // declared last: joined before the flag it reads goes
};

// One field of the panel: where it sits, what it is called, its range (wider than the solver
// takes, so that a setting it refuses is told with its reason rather than silently clamped) and
// how it reads and writes the inputs.
struct SimulationPanel::Field {
    // Also the object name of the spin box, and the key by which BuildFields knows the run speed.
    const char* name;
    // An index into kGroups, 0 to 3.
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

// The order matters: Field::group points into this array by number.
const std::array<const char*, 4> kGroups{"Run and sweep", "Cylinder and exhaust port",
                                         "Transfers and crankcase", "Pipe, gas and solver"};

// Whole-number fields: the spin box's range bounds the value before it becomes an int.
int Whole(double value) {
    // The clamp comes before the cast because a double outside int's range has no defined
    // conversion. The cast cuts towards zero: 2.9 becomes 2.
    return static_cast<int>(std::clamp(value, -1e6, 1e6));
}

}  // namespace

// The position in this list is a field's identity: fields_ holds the spin boxes in the same order,
// and TakeField gets the index. The list is built once, at the first call.
const std::vector<SimulationPanel::Field>& SimulationPanel::Fields() {
    using F = Field;
    // Convergence is stored as a share and shown in percent: 0.005 reads 0.5, and 0.5 typed is
    // stored as 0.005.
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

// The order counts here: the plots need plot_, ShowInputs needs the boxes that BuildFields makes,
// and Refresh writes to the buttons and labels, so it comes last.
SimulationPanel::SimulationPanel(Desktop& desktop, std::string decimalSeparator, QWidget* parent)
    : QWidget(parent), desktop_(desktop), separator_(std::move(decimalSeparator)) {
    setObjectName(QStringLiteral("SimulationPanel"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    auto* left = new QVBoxLayout;
    plot_ = new QCustomPlot(this);
    plot_->setObjectName(QStringLiteral("SimulationPlots"));
    plot_->setMinimumSize(560, 440);
    plots_ = std::make_unique<SimulationPlots>(*plot_, separator_);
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
    // A range of 0 to 1 is the idle state. Qt shows 0 to 0 as a busy bar, which Start uses for a
    // single run.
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
    // Keeps room for one line while there is no reason to show, so that the plots do not change
    // height when one appears.
    reason_->setMinimumHeight(reason_->fontMetrics().height() + 4);
    left->addWidget(reason_);
    layout->addLayout(left, 1);
    layout->addWidget(BuildFields());

    ShowInputs();
    Refresh();
}

// A jthread joins when it is destroyed, and the workers watch `cancel`, not the thread's stop
// token: without the flag the window would wait for the whole run. Retired jobs had theirs set in
// Retire. The joins are done here, while the panel the workers post to is still whole.
SimulationPanel::~SimulationPanel() {
    if (running_) {
        running_->cancel = true;
    }
    running_.reset();
    retiring_.clear();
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
        // The panel has a fixed width and no horizontal scroll bar, so a long label puts its box
        // on the next line instead of pushing it out of sight.
        forms[g]->setRowWrapPolicy(QFormLayout::WrapLongRows);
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
        // The decimals come before the range, since Qt rounds the limits to the decimals in force.
        box->setDecimals(f.decimals);
        box->setRange(f.low, f.high);
        box->setSuffix(QString::fromUtf8(f.suffix));
        // The value is reported when the entry is finished, not at each key. Typing 9500 would
        // otherwise take 9, 95 and 950 on the way, and each of them could throw away the results.
        box->setKeyboardTracking(false);
        // Qt shows the special text when a box stands at its minimum, here 0, so a speed of 0
        // reads as the design's own.
        if (std::string_view(f.name) == "RunSpeed") {
            box->setSpecialValueText(QStringLiteral("r, the design's"));
        }
        forms[static_cast<std::size_t>(f.group)]->addRow(QString::fromUtf8(f.label), box);
        // The lambda keeps the index, not the box, so the box must go into fields_ at the same
        // position as its entry in Fields().
        connect(box, &QDoubleSpinBox::valueChanged, this, [this, i] { TakeField(i); });
        fields_.push_back(box);
    }
    scroll->setWidget(inner);
    scroll->setFixedWidth(360);
    return scroll;
}

// setValue emits valueChanged, which leads to TakeField. The flag stops that from writing back
// what the box made of a value: a stored speed of 300000 is shown as 200000, the box's limit, and
// must stay 300000 in the inputs.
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

// Takes the design, whether its results are valid, and the settings in one call, so that Refresh
// judges them together.
void SimulationPanel::Show(const DesignState& design, bool valid, const QString& faultReason,
                           const TuningSettings& settings) {
    design_ = design;
    haveDesign_ = true;
    valid_ = valid;
    faultReason_ = faultReason;
    tuning_ = settings;
    // The boxes are rewritten only when the settings differ, so settings that come back unchanged
    // after inputsChanged leave them alone.
    if (settings.simulation != inputs_) {
        inputs_ = settings.simulation;
        ShowInputs();
    }
    Refresh();
}

QString SimulationPanel::Reason() const {
    return reason_->text();
}

// NumberToText is given no number of decimals, so the value is rounded before it becomes text.
QString SimulationPanel::Figure(double value, int decimals) const {
    return QString::fromStdString(NumberToText(RoundTo(value, decimals), separator_));
}

// Runs after each change of design or inputs. It first works out case_ and problem_, then tests
// the stored trace and sweep against them, and only then redraws, so the screen never shows a
// result beside inputs it was not made with.
void SimulationPanel::Refresh() {
    case_.reset();
    problem_.clear();
    if (!haveDesign_) {
        problem_ = QStringLiteral("No design has been calculated yet.");
    } else if (!valid_) {
        problem_ = faultReason_.isEmpty()
                       ? QStringLiteral("The design has no results: calculate it first.")
                       : faultReason_;
    } else {
        auto read = ReadSimulationCase(design_, tuning_, separator_);
        if (const auto* problem = std::get_if<TuningProblem>(&read)) {
            problem_ = QString::fromStdString(problem->reason);
        } else {
            case_ = std::get<SimulationCase>(read);
        }
    }
    // The inputs' own check comes first, and the solver's runs only when it passes, so one reason
    // is told at a time. case_ stays set when a check fails; that is why callers test problem_ as
    // well.
    if (case_) {
        if (auto reason = ValidateSimulationInputs(inputs_)) {
            problem_ = QString::fromStdString(*reason);
        } else if (auto pipe = simulation::Validate(case_->pipe, case_->engine, inputs_.settings)) {
            problem_ = QString::fromStdString(*pipe);
        }
    }
    const bool usable = case_ && problem_.isEmpty();

    // Results, and a run under way, hold only while their inputs do.
    const bool traceHolds = usable && traceCase_ && traceCase_->SameRun(*case_) &&
                            traceSettings_ == inputs_.settings &&
                            traceSpeed_ == RunSpeed(*case_, inputs_);
    // traceCase_ is set when a run starts, so this covers a run under way as well as a finished
    // trace. The new generation makes a report already on its way count as out of date.
    if (traceCase_ && !traceHolds) {
        ++traceGeneration_;
        traceCase_.reset();
        trace_.reset();
        runMessage_.clear();
        runFault_ = false;
        // A sweep under way is left running: it has its own test below.
        if (running_ && running_->kind == Kind::Trace) {
            Retire();
        }
    }
    // The sweep is tested in the same way, against the full list of speeds, so one changed speed
    // is enough to drop it.
    const bool sweepHolds = usable && sweepCase_ && sweepCase_->SameRun(*case_) &&
                            sweepSettings_ == inputs_.settings &&
                            sweepSpeeds_ == SweepSpeedsFor(*case_, inputs_);
    if (sweepCase_ && !sweepHolds) {
        ++sweepGeneration_;
        sweepCase_.reset();
        sweep_.clear();
        runMessage_.clear();
        runFault_ = false;
        if (running_ && running_->kind == Kind::Sweep) {
            Retire();
        }
    }
    ShowView();
    ShowState();
}

// Expects a job in running_. It is set aside rather than joined, because a join would freeze the
// window until the worker sees the flag. running_ is empty afterwards, so a new run can start at
// once, and Finished later removes the old job. runEnded is emitted here because Finished does not
// emit it for a retired job.
void SimulationPanel::Retire() {
    running_->cancel = true;
    retiring_.push_back(std::move(running_));
    progress_->setRange(0, 1);
    progress_->setValue(0);
    emit runEnded();
}

void SimulationPanel::Run() {
    Start(Kind::Trace);
}

void SimulationPanel::Sweep() {
    Start(Kind::Sweep);
}

// Only asks the worker to stop. The job stays in running_, and Run and Sweep stay grey, until its
// report reaches Finished.
void SimulationPanel::Cancel() {
    if (running_) {
        running_->cancel = true;
        cancel_->setEnabled(false);
    }
}

// Does nothing while a job is running or the inputs have a problem, so there is one current job at
// most; retired ones may still be winding down beside it.
void SimulationPanel::Start(Kind kind) {
    if (running_ || !case_ || !problem_.isEmpty()) {
        return;
    }
    // Copies for the worker: the user may change inputs_ and case_ while it runs, and the thread
    // must not read them.
    const SimulationCase run = *case_;
    const simulation::SimulationSettings settings = inputs_.settings;
    auto job = std::make_unique<Job>();
    job->id = ++nextJob_;
    job->kind = kind;
    runMessage_.clear();
    runFault_ = false;
    const int id = job->id;
    // Points into the heap object, so it stays good when the job's pointer moves into running_
    // below.
    const std::atomic<bool>* cancel = &job->cancel;
    if (kind == Kind::Trace) {
        // Noted at the start, not at the end, so that Refresh can tell when a run under way no
        // longer fits. An earlier trace stays on view until this run reports.
        traceCase_ = run;
        traceSettings_ = settings;
        traceSpeed_ = RunSpeed(run, inputs_);
        job->generation = traceGeneration_;
        const double rpm = traceSpeed_;
        const unsigned generation = job->generation;
        progress_->setRange(0, 0);  // one speed: busy, no steps to count
        // Everything the solver reads is captured by value; `this` serves only as the target of
        // the posted call.
        job->thread = std::jthread([this, run, settings, rpm, id, generation, cancel] {
            SpeedResult result =
                simulation::SimulateSpeed(run.pipe, run.engine, settings, rpm, nullptr, cancel);
            // A queued call runs in the GUI thread, so no widget is touched from the worker.
            QMetaObject::invokeMethod(
                this,
                [this, id, generation, result] {
                    Finished(id, generation, std::vector<SpeedResult>{result});
                },
                Qt::QueuedConnection);
        });
    } else {
        // The same bookkeeping as for a trace, with its own case, settings and generation, so that
        // a run and a sweep are kept and dropped independently.
        sweepCase_ = run;
        sweepSettings_ = settings;
        sweepSpeeds_ = SweepSpeedsFor(run, inputs_);
        job->generation = sweepGeneration_;
        const std::vector<double> speeds = sweepSpeeds_;
        const unsigned generation = job->generation;
        const unsigned threads = threads_;
        // One step for each speed, to match the counts that Progressed gets.
        progress_->setRange(0, static_cast<int>(speeds.size()));
        progress_->setValue(0);
        job->thread = std::jthread([this, run, settings, speeds, threads, id, generation, cancel] {
            std::vector<SpeedResult> results = sweep::RunParallelSweep(
                run.pipe, run.engine, settings, speeds, threads,
                [this, id](int done, int total) {
                    QMetaObject::invokeMethod(
                        this, [this, id, done, total] { Progressed(id, done, total); },
                        Qt::QueuedConnection);
                },
                cancel);
            QMetaObject::invokeMethod(
                this, [this, id, generation, results] { Finished(id, generation, results); },
                Qt::QueuedConnection);
        });
    }
    // The thread may be done already, but its report waits in the event queue and is handled after
    // Start returns, when running_ is set.
    running_ = std::move(job);
    ShowState();
}

// The id test drops steps that a retired sweep had already posted, which would otherwise move the
// bar of the job after it.
void SimulationPanel::Progressed(int id, int done, int total) {
    if (running_ && running_->id == id && running_->kind == Kind::Sweep) {
        progress_->setRange(0, total);
        progress_->setValue(done);
    }
}

// Called once by each job, as its last act. A retired job is only cleaned up; a current one has
// its results stored if their generation still holds, and is then shown.
void SimulationPanel::Finished(int id, unsigned generation, std::vector<SpeedResult> results) {
    const auto retired = std::find_if(retiring_.begin(), retiring_.end(),
                                      [id](const auto& job) { return job->id == id; });
    if (retired != retiring_.end()) {
        retiring_.erase(retired);  // its worker has posted its last: the join is brief
        return;
    }
    if (!running_ || running_->id != id) {
        return;
    }
    // Read before the reset, which destroys the job. The reset joins the thread, a short wait as
    // the report was the worker's last step.
    const Kind kind = running_->kind;
    running_.reset();
    const unsigned current = kind == Kind::Trace ? traceGeneration_ : sweepGeneration_;
    if (generation == current) {
        // Finds a speed that did not finish for whatever reason, a fault included. The search for
        // a fault is separate, so that a fault late in the list is told even when an earlier speed
        // was merely cancelled.
        const auto stopped = std::find_if(results.begin(), results.end(), [](const auto& r) {
            return r.status != RunStatus::Done;
        });
        const auto fault = std::find_if(results.begin(), results.end(),
                                        [](const auto& r) { return r.status == RunStatus::Fault; });
        if (fault != results.end()) {
            runFault_ = true;
            runMessage_ = QStringLiteral("The run at %1 rpm stopped: %2")
                              .arg(Figure(fault->rpm, 0), QString::fromStdString(fault->message));
        } else if (stopped != results.end()) {
            runMessage_ = kind == Kind::Trace ? QStringLiteral("The run was cancelled.")
                                              : QStringLiteral("The sweep was cancelled.");
        }
        // One unfinished speed discards the whole result: with 19 of 20 speeds done, no sweep is
        // kept. The case goes too, so that Refresh has nothing left to compare.
        if (stopped != results.end()) {
            (kind == Kind::Trace ? traceCase_ : sweepCase_).reset();
            if (kind == Kind::Trace) {
                trace_.reset();
            } else {
                sweep_.clear();
            }
        } else if (kind == Kind::Trace) {
            // A trace posts exactly one result, so front() is there.
            trace_ = results.front();
        } else {
            sweep_ = std::move(results);
        }
    }
    // A sweep that left no results takes the bar back to the start; a finished one keeps the last
    // step shown.
    if (kind == Kind::Sweep && progress_->maximum() > 0 && sweep_.empty()) {
        progress_->setValue(0);
    }
    if (kind == Kind::Trace) {
        // Ends the busy display that Start set with a range of 0 to 0.
        progress_->setRange(0, 1);
        progress_->setValue(trace_ ? 1 : 0);
    }
    ShowView();
    ShowState();
    emit runEnded();
}

// The view is built with the case its results came from: the trace's, else the sweep's, else the
// present one, which gives axes without results. Export writes this same view_, so a file holds
// what the plots show.
void SimulationPanel::ShowView() {
    const std::optional<SimulationCase>& run =
        trace_ ? traceCase_ : (!sweep_.empty() ? sweepCase_ : case_);
    view_ = run ? ViewOf(*run, trace_, sweep_) : SimulationView{};
    plots_->Show(view_);
    // A queued replot lets several requests in one turn of the event loop end in a single drawing.
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

// Derives the buttons and both texts from the members alone, so it can be called after any change,
// in any state.
void SimulationPanel::ShowState() {
    const bool usable = case_ && problem_.isEmpty();
    runButton_->setEnabled(usable && !running_);
    sweepButton_->setEnabled(usable && !running_);
    // Grey as soon as the flag is set, though the job still runs until it reports.
    cancel_->setEnabled(running_ != nullptr && !running_->cancel);
    export_->setEnabled(trace_.has_value() || !sweep_.empty());
    // A problem with the inputs outranks the fault of an earlier run, since it is what stops the
    // next one.
    reason_->setText(!problem_.isEmpty() ? problem_ : (runFault_ ? runMessage_ : QString()));

    QStringList lines;
    if (trace_) {
        const SpeedResult& r = *trace_;
        lines << QStringLiteral(
                     "Run at %1 rpm: %2 cycles%3; delivery ratio %4, trapping "
                     "efficiency %5, pipe mean %6 K.")
                     .arg(Figure(r.rpm, 0), QString::number(r.cycles),
                          r.capHit ? QStringLiteral(" (the cap, before it settled)")
                                   : QStringLiteral(""),
                          Figure(r.deliveryRatio, 3), Figure(r.trappingEfficiency, 3),
                          Figure(r.pipeMeanTemperature, 0));
    }
    if (const auto peak = PluggingPeak(sweep_)) {
        int capped = 0;
        for (const SpeedResult& r : sweep_) {
            // Speeds that ended at the cycle cap are counted for the text; 0 leaves the remark
            // out.
            capped += r.capHit ? 1 : 0;
        }
        lines << QStringLiteral(
                     "Sweep: plugging peaks at %1 rpm (%2 bar), the pipe at %3 K "
                     "there, delivery ratio %4%5.")
                     .arg(Figure(peak->rpm, 0), Figure(peak->plugging, 3),
                          Figure(peak->pipeMeanTemperature, 0), Figure(peak->deliveryRatio, 3),
                          capped > 0 ? QStringLiteral("; %1 speeds hit the cycle cap").arg(capped)
                                     : QString());
    }
    if (running_) {
        lines << (running_->kind == Kind::Trace ? QStringLiteral("Running...")
                                                : QStringLiteral("Sweeping..."));
    } else if (!runFault_ && !runMessage_.isEmpty()) {
        lines << runMessage_;
    }
    summary_->setText(lines.join(QLatin1Char('\n')));
}

void SimulationPanel::Export() {
    if (!trace_ && sweep_.empty()) {
        desktop_.ShowMessage(this, QStringLiteral("Nothing to export: run or sweep first."),
                             kApplicationTitle);
        return;
    }
    // The order is shared with kByFilter below, and the numbers 3 and 4 further down mean the two
    // CSV entries.
    exportDialog_.filters = {
        QStringLiteral("PNG image (*.png)"), QStringLiteral("PDF document (*.pdf)"),
        QStringLiteral("SVG drawing (*.svg)"), QStringLiteral("Sweep as CSV (*.csv)"),
        QStringLiteral("Trace as CSV (*.csv)")};
    exportDialog_.confirmOverwrite = true;
    // The name is suggested only the first time; later the dialog opens with the last path.
    if (exportDialog_.fileName.isEmpty()) {
        exportDialog_.fileName = QStringLiteral("simulation.png");
    }
    const auto choice = desktop_.ChooseSaveFile(this, exportDialog_);
    if (!choice) {
        return;
    }
    constexpr std::array<TuningExportFormat, 5> kByFilter{
        TuningExportFormat::Png, TuningExportFormat::Pdf, TuningExportFormat::Svg,
        TuningExportFormat::Csv, TuningExportFormat::Csv};
    // An index outside the list is brought back into it: -1 becomes 0, a PNG.
    const int filter =
        std::clamp(choice->selectedFilter, 0, static_cast<int>(kByFilter.size()) - 1);
    QString path = choice->path;
    // The suffix typed decides before the filter does: a path ending in .pdf gives a PDF under the
    // PNG filter too. A path without a known suffix takes the filter's format and its suffix.
    std::optional<TuningExportFormat> format = TuningExportFormatOf(path);
    if (!format) {
        format = kByFilter[static_cast<std::size_t>(filter)];
        path += QLatin1Char('.') + TuningExportSuffix(*format);
    }
    // Which numbers a CSV holds: the filter's, or what there is.
    SimulationCsvKind csv = SimulationCsvKind::Sweep;
    // A .csv path typed under the PNG filter gives the sweep when there is one, else the trace.
    // The two CSV filters are taken at their word, even when that result is missing, and the next
    // test tells the user.
    if (filter == 4 || (filter != 3 && sweep_.empty())) {
        csv = SimulationCsvKind::Trace;
    }
    if (*format == TuningExportFormat::Csv &&
        (csv == SimulationCsvKind::Trace ? !trace_.has_value() : sweep_.empty())) {
        desktop_.ShowMessage(
            this,
            csv == SimulationCsvKind::Trace
                ? QStringLiteral("There is no trace to export: press Run first.")
                : QStringLiteral("There is no sweep to export: press Sweep first."),
            kApplicationTitle);
        return;
    }
    // The path and the filter are kept before the write, so the next dialog opens with them
    // whatever becomes of it.
    exportDialog_.fileName = path;
    // Both CSV entries have the same format, and a search would stop at 3 for either, so the kind
    // decides between them. PNG, PDF and SVG give 0, 1 and 2.
    exportDialog_.selectedFilter =
        *format == TuningExportFormat::Csv
            ? (csv == SimulationCsvKind::Trace ? 4 : 3)
            : static_cast<int>(std::find(kByFilter.begin(), kByFilter.end(), *format) -
                               kByFilter.begin());
    WriteAndTell(desktop_, this, path, SimulationExportBytes(view_, *format, separator_, csv));
}

}  // namespace ostivo
