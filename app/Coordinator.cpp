#include "Coordinator.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <memory>

#include "ChamberBitmap.h"
#include "CompareWindow.h"
#include "ConeTemplatesWindow.h"
#include "Controls.h"
#include "DesignFile.h"
#include "DesignFont.h"
#include "DesignUndoKeys.h"
#include "Form1.h"
#include "Form2.h"
#include "Form3.h"
#include "ManualWindow.h"
#include "PipeWindow.h"
#include "RetargetWindow.h"
#include "SaveFlow.h"
#include "StudyWindow.h"
#include "TuningWindow.h"

namespace ostivo {

namespace {

const QString kDesignFilter = QStringLiteral("Ostivo design (*.ostivo)");

QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

}  // namespace

Coordinator::Coordinator(Desktop& desktop, std::string decimalSeparator)
    : desktop_(desktop), module_(session_, std::move(decimalSeparator)) {
    // The default font of every window and dialog; no control sets a font of its own.
    QApplication::setFont(DesignFont());
    session_.Reset(StartDocument(), QString());
    form1_ = std::make_unique<Form1>(module_, desktop_, *this);
    QObject::connect(&module_, &Module1::resultsShown, form1_.get(),
                     [this] { ResultsWindow().ShowResults(); });
}

Coordinator::~Coordinator() {
    delete compare_.data();
    delete pipe_.data();
    delete study_.data();
    delete retarget_.data();
    delete tuning_.data();
    delete templates_.data();
    delete form3_.data();
    // A picture window discarded by its own Close button is deleted once control is back in the
    // event loop; do it now if the loop has ended first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

DesignDocument Coordinator::StartDocument() const {
    DesignDocument design;
    design.inputs = Form1::StartTexts();
    return design;
}

void Coordinator::Start() {
    CenterOnScreen(form1_.get());
    form1_->show();
}

// Calling this creates the window. Code that only wants to know whether there is one tests form2_
// or calls ExistingResultsWindow().
Form2& Coordinator::ResultsWindow() {
    if (!form2_) {
        form2_ = std::make_unique<Form2>(module_, desktop_, *this);
    }
    return *form2_;
}

Form3* Coordinator::PictureWindow() const {
    return form3_.data();
}

ConeTemplatesWindow* Coordinator::TemplatesWindow() const {
    return templates_.data();
}

void Coordinator::RaiseResults() {
    Form2& results = ResultsWindow();
    results.raise();
    results.activateWindow();
}

void Coordinator::DrawChamber() {
    const DesignState& state = module_.State();
    // Checked before a picture window is made, so a length that cannot be drawn opens no window.
    if (const auto problem = TunedLengthProblem(state.Lt)) {
        desktop_.ShowMessage(ExistingResultsWindow(),
                             PictureProblemText(*problem, state.Lt, module_.DecimalSeparator()),
                             kApplicationTitle);
        return;
    }
    if (!form3_) {
        form3_ = new Form3(module_, desktop_, *this);
    }
    // A second guarded pointer to the same window: it turns null if the window is deleted while
    // events run below, whereas form3_ may by then be null or point to a newer window.
    QPointer<Form3> window = form3_;
    window->ShowForDrawing();

    const auto scale = window->ScaleFor(state.Lt);
    std::optional<ChamberGeometry> geometry;
    if (const auto* sizes = std::get_if<PictureScale>(&scale)) {
        geometry = module_.DrawChamber(*sizes);
    }
    // Empty in two cases: the scale was refused, and its own problem is told, or the module gave
    // no geometry for a valid scale, and OutOfRange is told instead.
    if (!geometry) {
        const auto* problem = std::get_if<PictureProblem>(&scale);
        desktop_.ShowMessage(window,
                             PictureProblemText(problem ? *problem : PictureProblem::OutOfRange,
                                                state.Lt, module_.DecimalSeparator()),
                             kApplicationTitle);
        return;
    }
    window->ApplyScale(std::get<PictureScale>(scale));
    window->PaintOutline(PictureDrawing(*geometry), SheetDesign{state, module_.LastDiameterOption(),
                                                                module_.DecimalSeparator()});
    // Pending events run here, a click on Close among them: then the drawing stops.
    QCoreApplication::processEvents();
    // Both tests are needed. DiscardPictureWindow clears form3_ at once but leaves the window
    // alive until its deferred deletion, so a discarded window is not yet null here; painting the
    // texts into it would go on after Close.
    if (window.isNull() || window != form3_) {
        return;
    }
    window->PaintTexts();
    QCoreApplication::processEvents();
}

void Coordinator::OpenTemplates() {
    OpenTemplates(module_.State());
}

void Coordinator::OpenTemplates(const DesignState& design) {
    session_.UseTemplates();  // the options go into design files from now on
    if (!templates_) {
        templates_ = new ConeTemplatesWindow(module_, desktop_);
        templates_->setAttribute(Qt::WA_DeleteOnClose);
        RouteUndoKeysOfWindow(templates_, session_);
        templates_->show();
    }
    templates_->SetDesign(design, module_.DecimalSeparator());
    templates_->show();
    templates_->raise();
    templates_->activateWindow();
}

TuningWindow* Coordinator::TuningView() const {
    return tuning_.data();
}

void Coordinator::ShowRunInTuning(TuningWindow& window) {
    const auto reason = module_.InvalidReason();
    // Stale results are still a design: its plots are drawn, then greyed with the reason, as
    // they stay after a fault.
    const PipeSections pipe = module_.PipeAsBuilt();
    if (module_.Stale() && module_.ResultsShown() && !module_.Fault()) {
        window.ShowDesign(module_.State(), true, QString(), pipe);
    }
    window.ShowDesign(module_.State(), module_.ResultsShown() && !reason,
                      reason.value_or(QString()), pipe);
}

void Coordinator::OpenTuning() {
    if (!tuning_) {
        tuning_ = new TuningWindow(desktop_, module_.DecimalSeparator());
        tuning_->setAttribute(Qt::WA_DeleteOnClose);
        TuningWindow* window = tuning_;
        // It follows the design's own inputs and every run, and greys while the results are
        // not valid; what the user changes in it goes into the design. A change that alters
        // neither (a keystroke in another window that leaves the results as they are) redraws
        // nothing.
        struct Shown {
            unsigned generation;
            std::optional<QString> reason;
            BuiltPipe pipe;
            bool operator==(const Shown&) const = default;
        };
        auto shown = std::make_shared<Shown>(
            Shown{module_.Generation(), module_.InvalidReason(), session_.PipeInUse()});
        QObject::connect(&session_, &DesignSession::changed, window, [this, window, shown] {
            if (window->Settings() != session_.TuningSettingsInUse()) {
                window->SetSettings(session_.TuningSettingsInUse());
            }
            window->SetDesignFile(session_.FilePath());
            const Shown now{module_.Generation(), module_.InvalidReason(), session_.PipeInUse()};
            if (now != *shown) {
                *shown = now;
                ShowRunInTuning(*window);
            }
        });
        QObject::connect(
            window, &TuningWindow::settingsChanged, window,
            [this](const TuningSettings& settings) { session_.SetTuningSettings(settings); });
        QObject::connect(
            window, &TuningWindow::simulationChanged, window,
            [this](const SimulationInputs& inputs) { session_.SetSimulationInputs(inputs); });
        // Its fields' keystrokes are the design's tuning step: undo and redo there are the
        // design's.
        RouteUndoKeysOfWindow(window, session_);
        window->SetSettings(session_.TuningSettingsInUse());
        window->SetDesignFile(session_.FilePath());
        ShowRunInTuning(*window);
    }
    tuning_->show();
    tuning_->raise();
    tuning_->activateWindow();
}

void Coordinator::ShowManual() {
    ostivo::ShowManual(form1_.get());  // a child of the input window, made once and kept with it
}

void Coordinator::DiscardPictureWindow() {
    if (Form3* window = form3_) {
        // Cleared before the window is hidden, so that a DrawChamber waiting in its event loop
        // finds the picture gone.
        form3_ = nullptr;
        window->hide();
        window->deleteLater();  // it may be the caller: delete it once its handler is done
    }
}

void Coordinator::NewDesign() {
    if (!MaybeSaveChanges(true)) {
        return;
    }
    delete templates_.data();
    delete tuning_.data();
    delete pipe_.data();
    delete compare_.data();
    delete study_.data();
    delete retarget_.data();
    DiscardPictureWindow();
    if (form2_) {
        form2_->hide();
    }
    module_.New(StartDocument());  // the results window follows it back to its summary view
    form1_->FocusFirstField();
}

void Coordinator::OpenDesign() {
    if (!MaybeSaveChanges(true)) {
        return;
    }
    designDialog_.filters = {kDesignFilter};
    designDialog_.fileName = session_.FilePath();
    if (const auto path = desktop_.ChooseOpenFile(form1_.get(), designDialog_)) {
        LoadDesignFile(*path);
    }
}

bool Coordinator::OpenDesignFile(const QString& path) {
    // A cancelled question leaves the file unread.
    return MaybeSaveChanges(true) && LoadDesignFile(path);
}

void Coordinator::OpenRecentDesign(const QString& path) {
    // Tested before the question about unsaved changes, so nobody is asked to save for the sake of
    // a file that cannot be opened.
    if (!QFileInfo(path).isFile()) {
        session_.Recent().Remove(path);
        desktop_.ShowMessage(form1_.get(),
                             QStringLiteral("The design %1 is no longer there; it is taken off "
                                            "the recent files.")
                                 .arg(Shown(path)),
                             kApplicationTitle);
        return;
    }
    OpenDesignFile(path);
}

bool Coordinator::LoadDesignFile(const QString& path) {
    const auto read = ReadDesignFile(path);
    if (const auto* problem = std::get_if<QString>(&read)) {
        desktop_.ShowMessage(form1_.get(),
                             QStringLiteral("The design could not be opened from %1: %2.")
                                 .arg(Shown(path), *problem),
                             kApplicationTitle);
        return false;
    }
    // Calculated as Calculate does, then as its edited values were; a fault of the complete run
    // is told as Calculate tells it.
    const DesignDocument& design = std::get<DesignDocument>(read);
    if (const auto fault = module_.Open(design, path)) {
        desktop_.ShowMessage(form1_.get(),
                             QString::fromStdString(FaultMessage(*fault, design.diameterOption)),
                             kApplicationTitle);
    } else {
        RaiseResults();
    }
    session_.Recent().Add(path);
    return true;
}

bool Coordinator::SaveDesign() {
    if (session_.FilePath().isEmpty()) {
        return SaveDesignAs();
    }
    return !TooLargeToSave() && WriteDesign(session_.FilePath());
}

bool Coordinator::SaveDesignAs() {
    // Refused before the dialog: a design too large for its file is not worth a name.
    if (TooLargeToSave()) {
        return false;
    }
    designDialog_.filters = {kDesignFilter};
    designDialog_.selectedFilter = 0;
    // A design with a file is offered its own path; one without, "Untitled.ostivo".
    designDialog_.fileName = session_.TiedToFile()
                                 ? session_.FilePath()
                                 : ProposedName(designDialog_, {}, QStringLiteral(".ostivo"));
    designDialog_.confirmOverwrite = true;
    const auto choice =
        AskSavePath(desktop_, form1_.get(), designDialog_, QStringLiteral(".ostivo"));
    return choice && WriteDesign(choice->path);
}

// Unlike the session's method of the same name, this one also shows the message, so a save calls
// it once.
bool Coordinator::TooLargeToSave() {
    if (!session_.TooLargeToSave()) {
        return false;
    }
    desktop_.ShowMessage(form1_.get(),
                         QStringLiteral("The design is not saved: a field holds so long a text "
                                        "that its file would be larger than 1 MiB."),
                         kApplicationTitle);
    return true;
}

bool Coordinator::WriteDesign(const QString& path) {
    if (const auto failure = session_.Save(path)) {
        TellSaveFailure(desktop_, form1_.get(), path, *failure, QStringLiteral("The design"));
        return false;
    }
    return true;
}

bool Coordinator::MaybeSaveChanges(bool evenUntitled) {
    // A modified design without a file is asked about by NewDesign and OpenDesign, which pass
    // true, but not by Exit, which passes false.
    if (!session_.Modified() || (!evenUntitled && !session_.TiedToFile())) {
        return true;
    }
    switch (desktop_.AskSaveChanges(form1_.get(), session_.DisplayName())) {
        case SaveChangesAnswer::Save:
            return SaveDesign();
        case SaveChangesAnswer::Discard:
            return true;
        case SaveChangesAnswer::Cancel:
            break;
    }
    return false;
}

bool Coordinator::Exit() {
    if (!MaybeSaveChanges(false)) {
        return false;
    }
    delete compare_.data();
    delete pipe_.data();
    delete study_.data();
    delete retarget_.data();
    delete tuning_.data();
    delete templates_.data();
    delete form3_.data();
    // Deleted once control is back in the event loop: Exit may run from a handler of its own.
    if (form2_) {
        form2_.release()->deleteLater();
    }
    form1_->hide();
    desktop_.EndProgram();
    return true;
}

}  // namespace ostivo
