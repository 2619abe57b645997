// The retarget window's search on a worker thread, and its answer: the figures beside the
// original's, the best design kept as a variant or saved as a design file.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <cmath>

#include "DesignSession.h"
#include "Module1.h"
#include "NumberConventions.h"
#include "RetargetWindow.h"
#include "SaveFlow.h"

namespace ostivo {

namespace {

// Carries text from the standard-string side of the search into the window, read as UTF-8.
QString FromStd(const std::string& text) {
    return QString::fromStdString(text);
}

// Rounds before formatting, so the digits shown agree with the sign that ChangeOf picks from the
// same rounding. A missing value reads "none".
QString Fixed(std::optional<double> value, int decimals) {
    return value ? QString::number(RoundTo(*value, decimals), 'f', decimals)
                 : QStringLiteral("none");
}

// The difference, then its share of the original in percent: 50 against 52 at one decimal gives
// "+2.0 (+4.0 %)". A row that lacks either figure gets an empty text, and an original of zero gets
// the difference alone, as there is nothing to divide by.
QString ChangeOf(const RetargetRow& row) {
    if (!row.original || !row.found) {
        return {};
    }
    const double by = *row.found - *row.original;
    // The plus sign is decided on the rounded difference, so a gain of 0.04 at one decimal reads
    // "0.0" and not "+0.0". A minus sign comes with the formatted number itself.
    QString text =
        (RoundTo(by, row.decimals) > 0 ? QStringLiteral("+") : QString()) + Fixed(by, row.decimals);
    if (*row.original != 0) {
        const double percent = 100 * by / *row.original;
        text +=
            QStringLiteral(" (%1%2 %)")
                .arg(RoundTo(percent, 1) > 0 ? QStringLiteral("+") : QString(), Fixed(percent, 1));
    }
    return text;
}

// A bound as typed: a point, a comma or the user's separator before the decimals.
std::optional<double> TypedNumber(QString text, const QString& separator) {
    text = text.trimmed();
    if (!separator.isEmpty()) {
        text.replace(separator, QStringLiteral("."));
    }
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

}  // namespace

RetargetWindow::~RetargetWindow() = default;

// Stops at the first problem and returns its text, which Run shows through problem_. A ticked row
// must have items in the Dimension, Low and High columns, because the loop reads them directly.
std::variant<RetargetPlan, QString> RetargetWindow::ReadPlan(const DesignCase& design) const {
    RetargetPlan plan;
    plan.bandLow = bandLow_->value();
    plan.bandHigh = bandHigh_->value();
    plan.kind =
        objective_->currentIndex() == 0 ? RetargetKind::MeanPower : RetargetKind::LowestPower;
    plan.budget = budget_->value();
    for (int row = 0; row < dimensions_->rowCount(); ++row) {
        if (dimensions_->item(row, Vary)->checkState() != Qt::Checked) {
            continue;
        }
        const QString name = dimensions_->item(row, Dimension)->text();
        // The name in the table doubles as the key: it is parsed back here against the design's
        // pipe, and ShowAnswer matches rows to bounds by the same text.
        auto key = ParseDimension(name.toStdString(), design.pipe);
        if (const auto* reason = std::get_if<std::string>(&key)) {
            return FromStd(*reason);
        }
        RetargetBound bound{std::get<DimensionKey>(key), 0, 0};
        // Both bounds take the same path: each pair joins a column with the field of `bound` that
        // its number is written to.
        for (const auto& [column, edge] : {std::pair{Low, &bound.low}, {High, &bound.high}}) {
            const auto number =
                TypedNumber(dimensions_->item(row, column)->text(), FromStd(separator_));
            if (!number) {
                return QStringLiteral("The %1 bound of %2 is not a number.")
                    .arg(column == Low ? QStringLiteral("low") : QStringLiteral("high"), name);
            }
            *edge = *number;
        }
        plan.bounds.push_back(std::move(bound));
    }
    // Each bound is a number by now; whether the plan as a whole suits the design is left to
    // CheckRetarget. Its reason is made a sentence with a capital and a full stop, so it has to
    // hold at least one character.
    if (auto reason = CheckRetarget(design, plan)) {
        QString text = FromStd(*reason);
        text[0] = text[0].toUpper();
        return text + QLatin1Char('.');
    }
    return plan;
}

// Takes a snapshot of the design and the controls, then hands it to a worker. The earlier answer
// is dropped only after the plan has been read without a problem, so a mistyped bound leaves it on
// show.
void RetargetWindow::Run() {
    if (jobs_.Running() || module_.InvalidReason() || !module_.ResultsShown()) {
        return;
    }
    const DesignDocument document = module_.Session().Document();
    // This case serves to check the plan; the worker calculates its own from the document.
    const DesignCase shown{document, module_.State(), module_.PipeAsBuilt()};
    auto planned = ReadPlan(shown);
    if (const auto* problem = std::get_if<QString>(&planned)) {
        problem_ = *problem;
        UpdateState();
        return;
    }
    const RetargetPlan plan = std::get<RetargetPlan>(planned);
    problem_.clear();
    // The last answer goes: the next is of the design as it is now.
    answer_.reset();
    answerStale_ = false;
    figures_->setRowCount(0);
    for (int row = 0; row < dimensions_->rowCount(); ++row) {
        dimensions_->item(row, Found)->setText({});
    }
    // The bar's full length is the budget, and Progressed moves it by the count of evaluations.
    progress_->setRange(0, plan.budget);
    progress_->setValue(0);
    best_->setText(QStringLiteral("Sweeping the design's own band..."));
    WorkerJobs::Job* job = jobs_.Start();
    const int id = job->id;
    // The worker reads the flag through this pointer, so the job must stay in place for as long as
    // its thread runs.
    const std::atomic<bool>* cancel = &job->cancel;
    // Wraps a step meant for the window together with the job's id, so that the worker hands its
    // progress to jobs_ and does not touch the widgets itself.
    const auto post = [this, id](auto tell) {
        jobs_.Post(id, [this, tell = std::move(tell)] { tell(this); });
    };
    const std::string separator = separator_;
    // Document, plan and separator are captured by value: the user may go on editing the design
    // while the worker reads its copies.
    job->thread = std::jthread([this, id, post, cancel, document, plan, separator] {
        // Calculated as opening the design does, as ostivo retarget does it.
        auto calculated = CalculateDocument(document, separator);
        // Holds a text until one of the branches below replaces it with the fault or with what the
        // search returns.
        std::variant<RetargetResult, std::string> done = std::string();
        if (auto* fault = std::get_if<std::string>(&calculated)) {
            done = std::move(*fault);
        } else {
            RetargetWatch watch;
            watch.cancel = cancel;
            watch.progress = [post](const SearchProgress& p) {
                post([p](RetargetWindow* window) { window->Progressed(p); });
            };
            done = Retarget(std::get<DesignCase>(calculated), plan, 0, separator, watch);
        }
        // Queued, so Finished runs on the window's thread, where widgets may be changed. The id is
        // checked on arrival: an ending that jobs_ does not accept is dropped.
        QMetaObject::invokeMethod(
            this,
            [this, id, done = std::move(done)] {
                if (jobs_.End(id)) {
                    Finished(done);
                }
            },
            Qt::QueuedConnection);
    });
    // Setting these after the thread has started is sound because the worker uses its own copies,
    // and the queued Finished cannot run before control returns to the event loop. ShowAnswer
    // needs the plan, and the staleness check needs the document.
    answerPlan_ = plan;
    answerFor_ = document;
    UpdateState();
}

// Only asks for the stop and returns at once. The search controls stay disabled until jobs_ no
// longer counts the search as running.
void RetargetWindow::Cancel() {
    if (jobs_.Running()) {
        jobs_.Cancel();
        best_->setText(best_->text() + QStringLiteral(" Cancelling..."));
        UpdateState();
    }
}

void RetargetWindow::Progressed(const SearchProgress& progress) {
    progress_->setValue(progress.evaluations);
    best_->setText(progress.best ? QStringLiteral("Best so far: %1 kW").arg(Fixed(progress.best, 2))
                                 : QStringLiteral("No trial has run to its end yet."));
}

// A text means the search gave no result; answer_ is then still empty, since Run reset it at the
// start.
void RetargetWindow::Finished(const std::variant<RetargetResult, std::string>& done) {
    if (const auto* reason = std::get_if<std::string>(&done)) {
        problem_ = QStringLiteral("The search could not run: %1.").arg(FromStd(*reason));
        best_->clear();
        UpdateState();
        return;
    }
    answer_ = std::get<RetargetResult>(done);
    // The design may have been edited during the search. Such an answer is still shown, but
    // UpdateState does not offer it for keeping or saving.
    answerStale_ = !SameDesign(module_.Session().Document(), answerFor_);
    ShowAnswer();
    UpdateState();
}

// Needs answer_ to be set, and answerPlan_ to be the plan that it was found with.
void RetargetWindow::ShowAnswer() {
    const RetargetResult& answer = *answer_;
    const std::vector<RetargetRow> rows = RetargetRows(answer, answerPlan_);
    figures_->setRowCount(static_cast<int>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const RetargetRow& row = rows[i];
        const int r = static_cast<int>(i);
        // The table owns its items and deletes the one that a new item replaces.
        figures_->setItem(r, 0, new QTableWidgetItem(FromStd(row.name + ", " + row.unit)));
        figures_->setItem(r, 1, new QTableWidgetItem(Fixed(row.original, row.decimals)));
        figures_->setItem(r, 2, new QTableWidgetItem(Fixed(row.found, row.decimals)));
        figures_->setItem(r, 3, new QTableWidgetItem(ChangeOf(row)));
    }
    for (int row = 0; row < dimensions_->rowCount(); ++row) {
        dimensions_->item(row, Found)->setText({});
        // The found values stand in the order of the plan's bounds, not of the table's rows, so
        // each row looks up its bound by name. Rows that were not varied stay blank.
        for (std::size_t i = 0; i < answerPlan_.bounds.size(); ++i) {
            if (FromStd(answerPlan_.bounds[i].key.Text()) ==
                    dimensions_->item(row, Dimension)->text() &&
                i < answer.found.values.size()) {
                dimensions_->item(row, Found)
                    ->setText(
                        FromStd(NumberToText(RoundTo(answer.found.values[i], 3), separator_)));
            }
        }
    }
    best_->setText(
        FromStd(SearchEndText(answer.search, answerPlan_.budget)) +
        (answer.improved ? QStringLiteral(".") : QStringLiteral(". No trial beat the design.")));
    // Proposes a name from the band, such as "Retarget 7000-9000 rpm", replacing whatever the
    // field held before.
    variantName_->setText(QStringLiteral("Retarget %1-%2 rpm")
                              .arg(std::lround(answerPlan_.bandLow))
                              .arg(std::lround(answerPlan_.bandHigh)));
}

void RetargetWindow::KeepAsVariant() {
    if (!answer_ || answerStale_) {
        return;
    }
    // One step of the design's history, as Edit > Keep as variant is; a refused name is told.
    if (const auto refused =
            module_.Session().KeepVariant(variantName_->text().toStdString(), answer_->best)) {
        desktop_.ShowMessage(this, *refused, windowTitle());
        return;
    }
    // Reached only once the session has accepted the variant, so listeners never hear of a refused
    // one.
    emit variantFound(variantName_->text(), answer_->best);
}

void RetargetWindow::SaveAs() {
    if (!answer_ || answerStale_) {
        return;
    }
    // A name is proposed only while the request has none; one already held in saveDialog_ is kept
    // for the next time.
    if (saveDialog_.fileName.isEmpty()) {
        saveDialog_.fileName = ProposedName(saveDialog_, module_.Session().FilePath(),
                                            QStringLiteral(" retarget.ostivo"));
    }
    if (const auto choice = AskSavePath(desktop_, this, saveDialog_, QStringLiteral(".ostivo"))) {
        WriteAndTell(desktop_, this, choice->path, DesignFileBytes(answer_->best),
                     QStringLiteral("The design"));
    }
}

// Derives what is enabled and said from jobs_, module_, answer_, answerStale_ and problem_, so it
// has to be called after a change to any of them.
void RetargetWindow::UpdateState() {
    const bool running = jobs_.Running();
    std::optional<QString> reason = module_.InvalidReason();
    if (!reason && !module_.ResultsShown()) {
        reason = QStringLiteral("No design has been calculated yet.");
    }
    run_->setEnabled(!running && !reason);
    run_->setToolTip(reason.value_or(QStringLiteral("Search within the budget.")));
    cancel_->setEnabled(running && !jobs_.Cancelling());
    for (QWidget* control : {static_cast<QWidget*>(bandLow_), static_cast<QWidget*>(bandHigh_),
                             static_cast<QWidget*>(objective_), static_cast<QWidget*>(dimensions_),
                             static_cast<QWidget*>(budget_)}) {
        control->setEnabled(!running);
    }
    const bool offered = answer_.has_value() && !answerStale_ && !running;
    keep_->setEnabled(offered);
    saveAs_->setEnabled(offered);
    variantName_->setEnabled(offered);
    figures_->setEnabled(answer_.has_value() && !answerStale_);
    // A stale answer's notice comes first, with the reason why Run is disabled added to it.
    // Otherwise that reason replaces problem_ unless a search is under way.
    QString said = problem_;
    if (answer_ && answerStale_) {
        said = QStringLiteral(
            "The design has changed since this search: its answer is of the "
            "design as it was.");
        if (reason) {
            said += QLatin1Char(' ') + *reason;
        }
    } else if (reason && !running) {
        said = *reason;
    }
    status_->setText(said);
    status_->setVisible(!said.isEmpty());
}

}  // namespace ostivo
