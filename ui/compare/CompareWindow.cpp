/*
 * Keeps the list of compared designs in step with the session and gives finished sweeps to the
 * designs they belong to. A session change goes through Follow to Rebuild, which makes the list
 * again from the design on screen, its variants and the added files, in that order, and carries
 * over what still holds. RunSweeps keeps a copy of each job, and Swept finds the design by name
 * and inputs instead of by place, because the list may be rebuilt while the worker runs.
 */
#include "CompareWindow.h"

#include <qcustomplot.h>

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "DesignSession.h"
#include "Module1.h"
#include "OverlayPlots.h"
#include "SideViews.h"

namespace ostivo {

namespace {

// `name`, or with a number after it when a design before has it: the table and the legend tell
// designs apart by their names.
QString Unique(const QString& name, QStringList& used) {
    QString unique = name;
    // A third design called A finds A and A (2) taken and becomes A (3). The number is put after
    // the given name each time, so numbers do not pile up.
    for (int n = 2; used.contains(unique); ++n) {
        unique = QStringLiteral("%1 (%2)").arg(name).arg(n);
    }
    used << unique;
    return unique;
}

// What `design` sweeps: its pipe and engine, its simulation settings and speeds.
CompareSweeps::Job SweepOf(const ComparedDesign& design) {
    // A design without tuning settings is swept with the defaults. The run must hold a value here:
    // SameSweep and RunSweeps test it first, and a design that has a sweep had a run.
    const TuningSettings tuning = design.document.tuning.value_or(TuningSettings{});
    return {*design.run, tuning.simulation.settings, design.speeds};
}

// A sweep of `job` is that of `design`: a change that leaves the run as it was keeps it.
bool SameSweep(const ComparedDesign& design, const CompareSweeps::Job& job) {
    if (!design.run || !design.runProblem.isEmpty()) {
        return false;
    }
    const CompareSweeps::Job own = SweepOf(design);
    return own.run.SameRun(job.run) && own.settings == job.settings && own.speeds == job.speeds;
}

// The design without the variants it holds.
DesignDocument Alone(const DesignDocument& design) {
    return DocumentOf(VariantOf({}, design));
}

}  // namespace

CompareWindow::CompareWindow(Module1& module, Desktop& desktop)
    : QWidget(nullptr), module_(module), desktop_(desktop) {
    setObjectName(QStringLiteral("CompareWindow"));
    setWindowTitle(QStringLiteral("Compare designs"));
    auto* layout = new QVBoxLayout(this);
    // The builders create the widgets that the connections below use as senders, so they come
    // first.
    BuildControls(*layout);
    BuildTabs(*layout);
    resize(1000, 720);

    connect(add_, &QPushButton::clicked, this, &CompareWindow::AddDesign);
    connect(remove_, &QPushButton::clicked, this, &CompareWindow::RemoveSelected);
    connect(run_, &QPushButton::clicked, this, &CompareWindow::RunSweeps);
    connect(cancel_, &QPushButton::clicked, this, &CompareWindow::CancelSweeps);
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row 0 is the design on screen, which stays, and -1 means that no row is current.
        remove_->setEnabled(row > 0 && static_cast<std::size_t>(row) < designs_.size());
    });
    connect(&sweeps_, &CompareSweeps::progressed, this,
            [this](double share) { progress_->setValue(static_cast<int>(share * 1000)); });
    connect(&sweeps_, &CompareSweeps::swept, this, &CompareWindow::Swept);
    connect(&sweeps_, &CompareSweeps::finished, this, &CompareWindow::SweepsEnded);
    connect(&module_.Session(), &DesignSession::changed, this, &CompareWindow::Follow);
    // The signal tells only of later changes, so the first list is made here, while followed_ is
    // still empty.
    Follow();
}

CompareWindow::~CompareWindow() = default;

QString CompareWindow::Note() const {
    return note_->text();
}

void CompareWindow::Tell(const QString& note) {
    // Notes add up, one to a line, until the next RunSweeps clears them.
    notes_ << note;
    note_->setText(notes_.join(QLatin1Char('\n')));
}

void CompareWindow::Follow() {
    const DesignDocument& now = module_.Session().Document();
    if (followed_ && *followed_ == now) {
        ShowLegend();  // a calculation may have run: the design on screen is told as it stands
        return;        // the designs are as they were
    }
    // A copy, so that the next change can be compared with it; set before Rebuild, which reads the
    // design from it.
    followed_ = now;
    Rebuild();
}

void CompareWindow::Rebuild() {
    const DesignDocument& now = *followed_;
    const std::string& separator = module_.DecimalSeparator();
    std::vector<ComparedDesign> old = std::move(designs_);
    designs_.clear();
    // A design unchanged keeps what was made of it, its sweep too.
    QStringList used;
    const auto make = [&](const QString& given, DesignSource source, const DesignDocument& doc) {
        const QString name = Unique(given, used);
        const auto same = std::find_if(old.begin(), old.end(), [&](const ComparedDesign& d) {
            return d.source == source && d.name == name && d.document == doc;
        });
        if (same != old.end()) {
            // Each name is given out once in a rebuild, so no later design needs the entry that
            // this move empties.
            return std::move(*same);
        }
        ComparedDesign made = CompareDesign(name, source, doc, separator);
        // The document differs, yet its sweep may still hold, as when only something outside the
        // run, the settings and the speeds changed. Asking for a sweep that is not empty keeps the
        // note below from designs never swept.
        const auto earlier = std::find_if(old.begin(), old.end(), [&](const ComparedDesign& d) {
            return d.source == source && d.name == name && !d.sweep.empty();
        });
        if (earlier != old.end()) {
            if (SameSweep(made, SweepOf(*earlier))) {
                made.sweep = std::move(earlier->sweep);
            } else {
                Tell(QStringLiteral("The sweep of %1 was of its earlier inputs and is no longer "
                                    "shown: run the sweeps again.")
                         .arg(name));
            }
        }
        return made;
    };
    // The variants are left out, so adding or removing one does not make the design on screen
    // count as changed.
    designs_.push_back(make(QStringLiteral("On screen"), DesignSource::OnScreen, Alone(now)));
    for (const DesignVariant& variant : now.variants) {
        designs_.push_back(
            make(QString::fromStdString(variant.name), DesignSource::Variant, DocumentOf(variant)));
    }
    for (const AddedFile& file : files_) {
        designs_.push_back(
            make(QFileInfo(file.path).fileName(), DesignSource::File, file.document));
        designs_.back().path = file.path;
    }
    // Colours go by place and are given last, as a design carried over may have moved up after a
    // removal.
    for (std::size_t i = 0; i < designs_.size(); ++i) {
        designs_[i].colour = DesignColour(i);
    }
    ShowAll();
}

void CompareWindow::AddDesign() {
    openRequest_.filters = {QStringLiteral("Ostivo design (*.ostivo)")};
    const auto path = desktop_.ChooseOpenFile(this, openRequest_);
    if (!path) {
        return;
    }
    openRequest_.fileName = *path;
    const QString shown = QDir::toNativeSeparators(*path);
    const auto read = ReadDesignFile(*path);
    if (const auto* problem = std::get_if<QString>(&read)) {
        desktop_.ShowMessage(
            this, QStringLiteral("The design could not be added from %1: %2.").arg(shown, *problem),
            kApplicationTitle);
        return;
    }
    const DesignDocument document = Alone(std::get<DesignDocument>(read));
    const ComparedDesign tried = CompareDesign(QFileInfo(*path).fileName(), DesignSource::File,
                                               document, module_.DecimalSeparator());
    // A trial calculation, its result not kept: a file that fails it never joins files_, and
    // Rebuild calculates the others again.
    if (!tried.Calculated()) {
        desktop_.ShowMessage(
            this,
            QStringLiteral("The design %1 could not be calculated: %2").arg(shown, tried.problem),
            kApplicationTitle);
        return;
    }
    // The document itself is kept, so later changes of the file on disk do not reach the
    // comparison.
    files_.push_back({*path, document});
    Rebuild();
}

void CompareWindow::RemoveSelected() {
    const int row = list_->currentRow();
    // The run is tested here as well because choosing another row enables the button even during a
    // run.
    if (row <= 0 || static_cast<std::size_t>(row) >= designs_.size() || sweeps_.Running()) {
        return;
    }
    const ComparedDesign& design = designs_[static_cast<std::size_t>(row)];
    if (design.source == DesignSource::Variant) {
        // A step of the design's history: the session's `changed` rebuilds the comparison.
        module_.Session().RemoveVariant(design.name.toStdString());
        return;
    }
    const auto file = std::find_if(files_.begin(), files_.end(),
                                   [&](const AddedFile& f) { return f.path == design.path; });
    if (file != files_.end()) {
        files_.erase(file);
    }
    Rebuild();
}

void CompareWindow::RunSweeps() {
    if (sweeps_.Running()) {
        return;
    }
    std::vector<CompareSweeps::Job> jobs;
    jobs_.clear();
    notes_.clear();
    for (const ComparedDesign& design : designs_) {
        if (!design.Calculated()) {
            Tell(QStringLiteral("%1 cannot be calculated: %2").arg(design.name, design.problem));
            continue;
        }
        if (!design.runProblem.isEmpty() || !design.run) {
            Tell(QStringLiteral("%1 has no sweep: %2").arg(design.name, design.runProblem));
            continue;
        }
        jobs.push_back(SweepOf(design));
        // The copy stays here when the jobs go to the worker. Both lists grow together, so the
        // index that `swept` carries fits jobs_ even when designs were skipped: with the second of
        // three skipped, job 1 is the third design.
        jobs_.emplace_back(design.name, jobs.back());
    }
    // Tell sets the label only when there is something to say; without this line the notes of the
    // last run would stay.
    note_->setText(notes_.join(QLatin1Char('\n')));
    if (jobs.empty()) {
        return;
    }
    progress_->setValue(0);
    sweeps_.Start(std::move(jobs));
    run_->setEnabled(false);
    cancel_->setEnabled(true);
    remove_->setEnabled(false);
}

void CompareWindow::CancelSweeps() {
    sweeps_.Cancel();
}

void CompareWindow::Swept(int job, const std::vector<simulation::SpeedResult>& results) {
    const QString& name = jobs_[static_cast<std::size_t>(job)].first;
    const CompareSweeps::Job& swept = jobs_[static_cast<std::size_t>(job)].second;
    // A design removed or given other inputs since the start finds no match and its result is
    // dropped with a note; a change that leaves the inputs alone still takes it.
    const auto design = std::find_if(
        designs_.begin(), designs_.end(),
        [&](const ComparedDesign& d) { return d.name == name && SameSweep(d, swept); });
    if (design == designs_.end()) {
        Tell(QStringLiteral("The sweep of %1 was of inputs since changed and is not shown: run the "
                            "sweeps again.")
                 .arg(name));
        return;
    }
    design->sweep = results;
    ShowSweeps();
}

void CompareWindow::SweepsEnded(bool cancelled) {
    run_->setEnabled(true);
    cancel_->setEnabled(false);
    // The selection may have changed during the run, so the state is worked out anew.
    remove_->setEnabled(list_->currentRow() > 0);
    progress_->setValue(cancelled ? 0 : 1000);
    if (cancelled) {
        Tell(QStringLiteral("Cancelled: the designs not swept yet have no curves."));
    }
}

}  // namespace ostivo
