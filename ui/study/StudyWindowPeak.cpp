// "Move the peak": the design swept as it is for its current speed, the header move predicted,
// and the study of five header lengths that confirms it.
#include <QComboBox>
#include <QLabel>
#include <QLocale>

#include "DesignSession.h"
#include "Module1.h"
#include "NumberSpinBox.h"
#include "StudyRunner.h"
#include "StudyWindow.h"

namespace ostivo {

// Runs two studies in turn and turns their results into text. Predict sweeps the pipe as built
// with its first section at its present length, and ShowPrediction works out from the speed found
// a header move, kept in move_. Confirm sweeps the lengths around that move, and ShowLanding sets
// the speeds found against the wanted one. Predict clears move_ and only a successful prediction
// fills it, so Confirm and ShowLanding do nothing without one. Both result methods read peakOf_,
// where index 0 means the collapse of the plugging and any other the power peak.
void StudyWindow::Predict() {
    const PipeSections pipe = module_.PipeAsBuilt();
    // NameOf and front() below need a first section, so an empty pipe starts no study.
    if (pipe.empty()) {
        return;
    }
    // The design as it is: one step at the header's own length.
    const auto key = ParseDimension(NameOf(pipe, 0), pipe);
    // The old move goes before the new sweep starts, so that Confirm cannot act on an earlier
    // prediction while this one runs or after it fails.
    move_.reset();
    prediction_->setText(QStringLiteral("Sweeping the design as it is..."));
    landing_->clear();
    StartStudy(std::get<DimensionKey>(key), {pipe.front().length}, Purpose::Current);
}

void StudyWindow::ShowPrediction(const StudyResult& current) {
    const bool collapse = peakOf_->currentIndex() == 0;
    const QString what =
        collapse ? QStringLiteral("The plugging collapses") : QStringLiteral("The power peaks");
    // Stays empty when there is no step, when the step is not Done, or when a finished sweep lacks
    // the chosen speed.
    std::optional<double> now;
    if (!current.steps.empty() && current.steps.front().status == StepStatus::Done) {
        const StepFigures& f = current.steps.front().figures;
        now = collapse ? (f.collapse ? std::optional<double>(f.collapse->rpm) : std::nullopt)
                       : f.peakRpm;
    }
    if (!now) {
        // The step's own problem text goes before the general sentence, which is used only when
        // that text is empty.
        const std::string problem =
            current.steps.empty() ? std::string() : current.steps.front().problem;
        prediction_->setText(
            problem.empty()
                ? (collapse ? QStringLiteral("The plugging does not collapse within the sweep: "
                                             "there is no speed to move.")
                            : QStringLiteral("The sweep gives no power: there is no peak to move."))
                : QString::fromStdString(problem));
        return;
    }
    const double wanted = wanted_->value();
    auto move = PredictHeaderMove(module_.PipeAsBuilt(), *now, wanted);
    // A string in the result is the reason why no move is possible. It is set in as a sentence of
    // its own, hence the capital here and the full stop in the pattern.
    if (const auto* said = std::get_if<std::string>(&move)) {
        QString text = QString::fromStdString(*said);
        text[0] = text[0].toUpper();
        prediction_->setText(QStringLiteral("%1 at %2 now. %3.").arg(what, Speed(*now), text));
        return;
    }
    move_ = std::get<HeaderMove>(move);
    moved_ = running_;
    // One arg() call with all nine texts fills the places in a single pass, so a percent sign
    // inside an inserted text is not taken for a place.
    prediction_->setText(
        QStringLiteral("%1 at %2 now; for %3 the port to the middle of the baffle cone goes from "
                       "%4 to %5 mm, the header %6 from %7 to %8 mm. %9")
            .arg(what, Speed(*now), Speed(wanted), Figure(move_->distance, 1),
                 Figure(move_->wantedDistance, 1), QString::fromStdString(move_->header),
                 Figure(move_->headerLength, 1), Figure(move_->newHeaderLength, 1),
                 QString::fromStdString(CutStepsSentence(move_->change, separator_))));
}

void StudyWindow::Confirm() {
    if (!move_) {
        return;
    }
    const PipeSections pipe = module_.PipeAsBuilt();
    // The header's name is looked up in the pipe as it is now, which may differ from the one
    // predicted for; a name that no longer parses starts nothing.
    const auto key = ParseDimension(move_->header, pipe);
    if (!std::holds_alternative<DimensionKey>(key)) {
        return;
    }
    const std::vector<double> values = ConfirmingValues(*move_);
    // The range row shows what runs.
    const int index = dimension_->findData(QString::fromStdString(move_->header));
    {
        // The selection changes without its signal. The inner scope ends the blocking before the
        // range fields are set.
        const QSignalBlocker quiet(dimension_);
        dimension_->setCurrentIndex(index);
    }
    from_->setValue(values.front());
    to_->setValue(values.back());
    step_->setValue(ConfirmingStep(*move_));
    landing_->setText(QStringLiteral("Confirming by a study of five header lengths..."));
    StartStudy(std::get<DimensionKey>(key), values, Purpose::Confirm);
}

void StudyWindow::ShowLanding(const StudyResult& confirming) {
    if (!move_) {
        return;
    }
    const bool collapse = peakOf_->currentIndex() == 0;
    std::vector<std::pair<double, double>> speeds;
    std::optional<double> atPredicted;
    for (std::size_t s = 0; s < confirming.steps.size(); ++s) {
        const StepFigures& f = confirming.steps[s].figures;
        const std::optional<double> rpm =
            collapse ? (f.collapse ? std::optional<double>(f.collapse->rpm) : std::nullopt)
                     : f.peakRpm;
        // A step without the chosen speed adds no pair, but s still counts it. If the first of
        // five steps has none, speeds holds four pairs and s == 2 is still the middle length.
        if (!rpm) {
            continue;
        }
        speeds.emplace_back(confirming.steps[s].value, *rpm);
        // With five steps 5 / 2 is 2, the same place that ConfirmingValues(*move_)[2] names in the
        // text below.
        if (s == confirming.steps.size() / 2) {
            atPredicted = rpm;
        }
    }
    const QString what =
        collapse ? QStringLiteral("the plugging collapses") : QStringLiteral("the power peaks");
    QString text = atPredicted
                       ? QStringLiteral("Confirmed: at %1 mm %2 at %3 (wanted %4).")
                             .arg(Figure(ConfirmingValues(*move_)[2], 1), what, Speed(*atPredicted),
                                  Speed(move_->wantedRpm))
                       : QStringLiteral("At the predicted %1 mm the study finds no such speed.")
                             .arg(Figure(move_->newHeaderLength, 1));
    // Worked out from all the pairs, so the wanted speed may still be placed when the middle step
    // gave none.
    if (const auto at = ValueForSpeed(speeds, move_->wantedRpm)) {
        text += QStringLiteral(" The study puts %1 at %2 rpm with the header at %3 mm.")
                    .arg(what, Figure(move_->wantedRpm, 0), Figure(*at, 1));
    } else {
        text += QStringLiteral(" The wanted speed lies outside the five steps.");
    }
    landing_->setText(text);
}

}  // namespace ostivo
