/*
 * Ties the input, results, picture and template windows to one design and passes it between them,
 * the calculation, the undo session and design files. A change by the user reaches DesignChanged,
 * which takes a snapshot of the windows with CurrentDesign and gives it to the session. The way
 * back is ApplyDesign for a file and ShowRestoredDesign for undo or redo: both fill the windows
 * from a document and rerun the calculation for edited results. applying_ marks that way back, so
 * that fields set by the program are not recorded as edits. Loading and New end by resetting the
 * session to a fresh snapshot, taken once the windows hold their final texts.
 */
#include "Module1.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>

#include "CalculateChamber.h"
#include "ChamberGeometry.h"
#include "ConeTemplatesWindow.h"
#include "Controls.h"
#include "DesignFile.h"
#include "Desktop.h"
#include "Form1.h"
#include "Form2.h"
#include "Form3.h"
#include "NumberConventions.h"
#include "PictureScale.h"
#include "ReportText.h"
#include "WholeFile.h"

namespace ostivo {

namespace {

// The calculation's view of the two windows' fields.
class WindowFields final : public ChamberFields {
  public:
    // Keeps references only, so both windows must outlive the object; Module1::CalculateChamber
    // makes one on its stack for each run.
    WindowFields(Form1& input, Form2& results) : input_(input), results_(results) {}

    std::string InputText(InputField field) const override {
        return input_.Text(field)->text().toStdString();
    }
    bool DiameterOptionSelected() const override { return input_.DiameterOptionSelected(); }
    bool EditMode() const override { return results_.EditMode(); }
    bool DependentMode() const override { return results_.DependentMode(); }
    std::string ResultText(ResultField field) const override {
        return results_.ResultText(field).toStdString();
    }
    void SetResultText(ResultField field, std::string_view text) override {
        // The length goes along explicitly because a string_view need not end in a null character.
        results_.SetResultText(field,
                               QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
    void ShowResults() override { results_.ShowResults(); }

  private:
    Form1& input_;
    Form2& results_;
};

// The windows' layouts are designed for an 8-point sans serif of Arial's metrics; with it every
// caption fits its box at 15 twips a pixel. It is the default font of every window and dialog,
// and no control sets a font of its own.
void UseDesignFont() {
    QFont font(QStringLiteral("Liberation Sans"), 8);
    // Where the named family is not installed, the hint steers Qt's font matching towards another
    // sans serif.
    font.setStyleHint(QFont::SansSerif);
    QApplication::setFont(font);
}

}  // namespace

// Where the system measures in US units, Letter paper and inches; elsewhere A4 and millimetres.
TemplateSettings DefaultTemplateSettings() {
    TemplateSettings settings;
    // QLocale has a separate value for the British imperial system, so such a locale does not
    // match here and keeps the defaults.
    if (QLocale::system().measurementSystem() == QLocale::ImperialUSSystem) {
        settings.paper = Paper::Letter;
        settings.inches = true;
    }
    return settings;
}

Module1::Module1(Desktop& desktop, std::string decimalSeparator)
    : desktop_(desktop),
      decimalSeparator_(std::move(decimalSeparator)),
      templateSettings_(DefaultTemplateSettings()) {
    UseDesignFont();
    // While Form1's constructor runs, form1_ is still null, so nothing that constructor calls may
    // reach InputWindow or CurrentDesign.
    form1_ = std::make_unique<Form1>(*this);
    // The start fields become the session's first document. The signals are connected only
    // afterwards, which is why FollowSession is called by hand at the end to set the first title.
    session_.Reset(CurrentDesign(), QString());
    // Form1 is the context object of both connections, so they end with it; the handlers use
    // form1_, which is destroyed before session_.
    QObject::connect(&session_, &DesignSession::restored, form1_.get(),
                     [this] { ShowRestoredDesign(); });
    QObject::connect(&session_, &DesignSession::changed, form1_.get(), [this] { FollowSession(); });
    FollowSession();
}

// QPointer does not own its target, so these two windows are deleted by hand, before the members
// they may use are gone. A window given up through DiscardPictureWindow is no longer in form3_ and
// is reached only by its posted deletion.
Module1::~Module1() {
    delete templates_.data();
    delete form3_.data();
    // A picture window discarded by its own Close button is deleted once control is back in the
    // event loop; do it now if the loop has ended first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Module1::Start() {
    CenterOnScreen(form1_.get());
    form1_->show();
}

// Code that must not bring a results window into being tests form2_ or calls ExistingResultsWindow
// instead.
Form2& Module1::ResultsWindow() {
    if (!form2_) {
        form2_ = std::make_unique<Form2>(*this);
    }
    return *form2_;
}

// Null before the first drawing and after DiscardPictureWindow; the QPointer also clears itself
// when the window is destroyed.
Form3* Module1::PictureWindow() const {
    return form3_.data();
}

// Runs the shared calculation on state_ through a temporary view of the fields. A fault is
// returned, not shown in the results window: callers such as ApplyDesign pass it on to ShowFault.
std::optional<CalculationFault> Module1::CalculateChamber() {
    Form2& results = ResultsWindow();
    WindowFields fields(*form1_, results);
    // Kept for DrawChamber, so the sheet carries the option that this run used even if the input
    // window's option changes before the drawing.
    lastDiameterOption_ = form1_->DiameterOptionSelected();  // every run reads the port anew
    // The qualification is needed: inside the class the plain name finds this member, not the free
    // function.
    auto fault = ostivo::CalculateChamber(state_, fields, decimalSeparator_);
    if (!fault) {
        results.ClearFault();
    }
    // Every view follows the design: the templates show the new results, or why there are none;
    // the picture, drawn on request, no longer matches.
    if (templates_) {
        if (fault) {
            templates_->ShowInvalid(QString::fromStdString(EditFaultMessage(*fault)));
        } else {
            templates_->SetDesign(state_, decimalSeparator_, false);
        }
    }
    if (fault && form3_) {
        form3_->MarkStale();
    }
    return fault;
}

void Module1::SaveResults() {
    Form2& results = ResultsWindow();
    // A reference to the results window's own request, so the path stored in it below is still
    // there at the next save, even when the write fails.
    SaveDialogRequest& dialog = results.CommonDialog1();
    dialog.filters = {QStringLiteral("All Files (*.*)"), QStringLiteral("Text Files(*.txt)")};
    dialog.selectedFilter = 1;
    const auto choice = desktop_.ChooseSaveFile(&results, dialog);
    if (!choice) {
        return;  // cancelled: nothing to say, nothing touched
    }
    const QString& path = choice->path;
    dialog.fileName = path;
    // The report is built from state_, not from the fields, and converted from UTF-8 to the
    // system's local 8-bit encoding for the file.
    const QByteArray report =
        QString::fromStdString(ReportText(state_, decimalSeparator_)).toLocal8Bit();
    if (const auto failure = WriteWholeFile(path, report)) {
        desktop_.ShowMessage(&results,
                             QStringLiteral("The results could not be saved to %1: %2")
                                 .arg(QDir::toNativeSeparators(path), *failure),
                             kApplicationTitle);
        return;
    }
    desktop_.ShowMessage(&results, dialog.fileName, QStringLiteral("Results Saved"));
}

// Draws in stages, each of which can end it: the tuned length is checked before any window opens,
// then the scale and geometry, then the outline, and last the texts. A picture window that is
// already open is used again.
void Module1::DrawChamber() {
    if (const auto problem = TunedLengthProblem(state_.Lt)) {
        const QString lt = QString::fromStdString(NumberToText(state_.Lt, decimalSeparator_));
        desktop_.ShowMessage(
            ExistingResultsWindow(),
            *problem == PictureProblem::NoTunedLength
                ? QStringLiteral("The chamber cannot be drawn: the tuned length Lt is "
                                 "%1, and a drawing to scale needs more than 0.")
                      .arg(lt)
                : QStringLiteral("The chamber cannot be drawn: the tuned length Lt is "
                                 "%1, too small for a drawing to scale.")
                      .arg(lt),
            kApplicationTitle);
        return;
    }
    if (!form3_) {
        form3_ = new Form3(*this);
    }
    QPointer<Form3> window = form3_;
    window->ShowForDrawing();

    // Asked for only after the window is shown, because the scale depends on the screen the window
    // is on.
    const auto scale = window->ScaleFor(state_.Lt);
    std::optional<ChamberGeometry> geometry;
    if (const auto* sizes = std::get_if<PictureScale>(&scale)) {
        geometry = PlanGeometry(state_, sizes->yc, decimalSeparator_);
    }
    if (!geometry) {
        // Geometry is empty for two reasons. Either the scale itself is a problem, or the scale
        // was fine and PlanGeometry gave nothing; in the second case this pointer is null and the
        // message about too large sizes appears.
        const auto* problem = std::get_if<PictureProblem>(&scale);
        desktop_.ShowMessage(window,
                             problem && *problem == PictureProblem::ScreenTooNarrow
                                 ? QStringLiteral("The chamber cannot be drawn: the "
                                                  "screen is too narrow for the picture.")
                                 : QStringLiteral("The chamber cannot be drawn: its "
                                                  "sizes are too large for a picture."),
                             kApplicationTitle);
        return;
    }
    // std::get cannot throw here, since geometry is filled only when scale holds a PictureScale.
    window->ApplyScale(std::get<PictureScale>(scale));
    window->PaintOutline(PictureDrawing(*geometry),
                         SheetDesign{state_, lastDiameterOption_, decimalSeparator_});
    // Pending events run here, a click on Close among them: then the drawing stops.
    QCoreApplication::processEvents();
    // Both tests are needed. DiscardPictureWindow clears form3_ at once but defers the deletion,
    // so a closed window can still exist and isNull alone would miss it. The second processEvents
    // call can close the window too, so code added after it needs the same check.
    if (window.isNull() || window != form3_) {
        return;
    }
    window->PaintTexts();
    QCoreApplication::processEvents();
}

void Module1::OpenTemplates(const DesignState& design) {
    // Set before NoteDesign, because CurrentDesign includes the template options only once this
    // flag is true.
    templatesUsed_ = true;
    NoteDesign();  // the options go into design files from now on
    if (!templates_) {
        templates_ = new ConeTemplatesWindow(*this, templateSettings_);
        // Closing the window deletes it and so clears templates_; the next call builds a new one
        // from templateSettings_, which outlives the window.
        templates_->setAttribute(Qt::WA_DeleteOnClose);
        templates_->show();
    }
    templates_->SetDesign(design, decimalSeparator_);
    templates_->show();
    templates_->raise();
    templates_->activateWindow();
}

ConeTemplatesWindow* Module1::TemplatesWindow() const {
    return templates_.data();
}

void Module1::KeepTemplateSettings(const TemplateSettings& settings) {
    const TemplateSettings before = templateSettings_;
    // Stored before anything else, because DesignChanged takes its snapshot from this member, and
    // because settings that arrive while a document is applied must be kept without an undo step.
    templateSettings_ = settings;
    if (applying_ || before == settings) {
        return;
    }
    // One step per option, named for it; changes of one option in a row are one step.
    const TemplateOptions& a = before.options;
    const TemplateOptions& b = settings.options;
    const struct {
        bool changed;
        const char* what;
    } options[] = {
        {a.thickness != b.thickness, "Thickness change"},
        {a.basis != b.basis, "Diameter basis change"},
        {a.segments != b.segments, "Pieces change"},
        {a.lap != b.lap, "Lap change"},
        {a.guides != b.guides, "Guides change"},
        {before.paper != settings.paper, "Paper change"},
        {before.inches != settings.inches, "Units change"},
    };
    // The first difference in table order names the step and gives its key: a change of lap is
    // entry 3 and gets key 203, clear of the results fields' keys, which start from 100. If
    // several options differ at once, the single step still covers them all, since the snapshot
    // holds the complete settings.
    for (int i = 0; i < static_cast<int>(std::size(options)); ++i) {
        if (options[i].changed) {
            DesignChanged(QString::fromLatin1(options[i].what), 200 + i);
            return;
        }
    }
    DesignChanged(QStringLiteral("Templates change"));
}

namespace {

const QString kDesignFilter = QStringLiteral("Ostivo design (*.ostivo)");

QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

}  // namespace

// Collects the design from the windows as texts, so what the user typed is kept as it stands. The
// edited values are present only in edit mode, and the template options only once they have been
// used.
DesignDocument Module1::CurrentDesign() const {
    DesignDocument design;
    const auto inputs = form1_->InputTexts();
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        design.inputs[i] = inputs[i].toStdString();
    }
    design.diameterOption = form1_->DiameterOptionSelected();
    // Tests form2_ directly, so that taking a snapshot does not create the results window.
    if (form2_ && form2_->EditMode()) {
        EditedValues edit;
        edit.dependent = form2_->DependentMode();
        edit.activeField = state_.ActiveField;
        const auto texts = form2_->EditedTexts();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            edit.texts[i] = texts[i].toStdString();
        }
        design.edit = edit;
    }
    if (templatesUsed_) {
        design.templates = templateSettings_;
    }
    return design;
}

// The caller sets applying_ around this call. Inputs go in first, then Calculate runs, and edited
// values are laid over its results last.
void Module1::ApplyDesign(const DesignDocument& design) {
    std::array<QString, 7> inputs;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        inputs[i] = QString::fromStdString(design.inputs[i]);
    }
    form1_->SetInputs(inputs, design.diameterOption);
    // A design without template options leaves the present settings, and templatesUsed_, as they
    // are.
    if (design.templates) {
        templatesUsed_ = true;
        templateSettings_ = *design.templates;
        if (templates_) {
            templates_->SetSettings(templateSettings_);
        }
    }
    form1_->Command1_Click();  // Calculate, as its button does
    if (!design.edit) {
        return;
    }
    std::array<QString, 9> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        texts[i] = QString::fromStdString(design.edit->texts[i]);
    }
    Form2& results = ResultsWindow();
    results.ShowEditedValues(design.edit->dependent, texts);
    // Must come after Calculate, which sets the active field to 0, and before the run below, which
    // receives it through state_.
    SetActiveField(design.edit->activeField);
    // The run the last edit made, so the results follow the edited values as they did.
    if (const auto fault = CalculateChamber()) {
        results.ShowFault(QString::fromStdString(EditFaultMessage(*fault)));
    }
}

void Module1::NewDesign() {
    // Asked before anything is touched, so a cancelled question leaves windows, state and session
    // as they were.
    if (!MaybeSaveChanges(true)) {
        return;
    }
    delete templates_.data();
    DiscardPictureWindow();
    applying_ = true;
    if (form2_) {
        form2_->ResetToSummaryView();
        form2_->hide();
    }
    state_ = DesignState{};
    form1_->ResetInputs();
    applying_ = false;
    // Taken after the windows are reset, so the start state is what later changes are compared
    // with.
    session_.Reset(CurrentDesign(), QString());
}

void Module1::OpenDesign() {
    if (!MaybeSaveChanges(true)) {
        return;
    }
    designDialog_.filters = {kDesignFilter};
    designDialog_.fileName = session_.FilePath();
    if (const auto path = desktop_.ChooseOpenFile(form1_.get(), designDialog_)) {
        LoadDesignFile(*path);
    }
}

bool Module1::OpenDesignFile(const QString& path) {
    // The question comes before the file is read; if reading then fails, the current design stays
    // in place.
    return MaybeSaveChanges(true) && LoadDesignFile(path);
}

void Module1::OpenRecentDesign(const QString& path) {
    // Checked ahead of the question about unsaved changes, so a missing file does not raise it. A
    // folder of that name fails the test too.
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

bool Module1::LoadDesignFile(const QString& path) {
    const auto read = ReadDesignFile(path);
    if (const auto* problem = std::get_if<QString>(&read)) {
        desktop_.ShowMessage(form1_.get(),
                             QStringLiteral("The design could not be opened from %1: %2.")
                                 .arg(Shown(path), *problem),
                             kApplicationTitle);
        return false;
    }
    applying_ = true;
    ApplyDesign(std::get<DesignDocument>(read));
    applying_ = false;
    // Reads the windows back instead of passing on the document from the file, so the session
    // starts from exactly what CurrentDesign returns. The two can differ: template options already
    // in use stay in the design even if the file has none.
    session_.Reset(CurrentDesign(), path);
    session_.Recent().Add(path);
    return true;
}

bool Module1::SaveDesign() {
    if (session_.FilePath().isEmpty()) {
        return SaveDesignAs();
    }
    return !TooLargeToSave() && WriteDesign(session_.FilePath());
}

bool Module1::SaveDesignAs() {
    // Refused before the dialog: a design too large for its file is not worth a name.
    if (TooLargeToSave()) {
        return false;
    }
    designDialog_.filters = {kDesignFilter};
    designDialog_.selectedFilter = 0;
    designDialog_.fileName = session_.FilePath();
    designDialog_.confirmOverwrite = true;
    const auto choice = desktop_.ChooseSaveFile(form1_.get(), designDialog_);
    if (!choice) {
        return false;  // cancelled
    }
    QString path = choice->path;
    // Only a name without any suffix is completed: "pipe" becomes "pipe.ostivo", while "pipe.v2"
    // stays as typed.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".ostivo");
    }
    return WriteDesign(path);
}

bool Module1::TooLargeToSave() {
    // Brings the session up to date before its size is judged. The saves depend on this as well:
    // WriteDesign hands the session only a path, so what gets written is the document noted here.
    NoteDesign();
    if (!session_.TooLargeToSave()) {
        return false;
    }
    desktop_.ShowMessage(form1_.get(),
                         QStringLiteral("The design is not saved: a field holds so long a text "
                                        "that its file would be larger than 1 MiB."),
                         kApplicationTitle);
    return true;
}

bool Module1::WriteDesign(const QString& path) {
    if (const auto failure = session_.Save(path)) {
        desktop_.ShowMessage(
            form1_.get(),
            QStringLiteral("The design could not be saved to %1: %2").arg(Shown(path), *failure),
            kApplicationTitle);
        return false;
    }
    return true;
}

bool Module1::MaybeSaveChanges(bool evenUntitled) {
    // With evenUntitled false, as Exit calls it, a modified design that has no file passes without
    // a question.
    if (!session_.Modified() || (!evenUntitled && !session_.TiedToFile())) {
        return true;
    }
    switch (desktop_.AskSaveChanges(form1_.get(), session_.DisplayName())) {
        case SaveChangesAnswer::Save:
            // A save that is cancelled or fails returns false, which stops the caller just as
            // Cancel does, so the unsaved design is not replaced.
            return SaveDesign();
        case SaveChangesAnswer::Discard:
            return true;
        case SaveChangesAnswer::Cancel:
            break;
    }
    return false;
}

void Module1::NoteDesign() {
    if (!applying_) {
        session_.Note(CurrentDesign());
    }
}

void Module1::DesignChanged(const QString& what, int mergeKey) {
    if (applying_) {
        return;
    }
    // The snapshot is of the whole design, so the window must already show the new value when it
    // calls.
    session_.Edit(CurrentDesign(), what, mergeKey);
    if (form3_) {
        form3_->MarkStale();
    }
}

void Module1::FieldEditComplete() {
    // After this, another change of the same field starts an undo step of its own.
    session_.CloseEdit();
}

// Unlike ApplyDesign, this does not press Calculate: only a document with edited values starts a
// run, and otherwise the results window merely leaves edit mode.
void Module1::ShowRestoredDesign() {
    const DesignDocument& design = session_.Document();
    applying_ = true;
    form1_->ShowInputs(design.inputs, design.diameterOption);
    if (design.templates) {
        templatesUsed_ = true;
        templateSettings_ = *design.templates;
        if (templates_) {
            templates_->SetSettings(templateSettings_);
        }
    }
    // A document with edited values can only have been taken while the results window existed, and
    // that window lives until Exit, so it need not be created here.
    if (form2_) {
        if (design.edit) {
            std::array<QString, 9> texts;
            for (std::size_t i = 0; i < texts.size(); ++i) {
                texts[i] = QString::fromStdString(design.edit->texts[i]);
            }
            SetActiveField(0);  // no text set here starts a run
            form2_->ShowEditedValues(design.edit->dependent, texts);
            SetActiveField(design.edit->activeField);
            // The run the edit made, so the results are again what the user had.
            if (const auto fault = CalculateChamber()) {
                form2_->ShowFault(QString::fromStdString(EditFaultMessage(*fault)));
            }
        } else if (form2_->EditMode()) {
            form2_->LeaveEditMode();
        }
    }
    applying_ = false;
    // Done here because DesignChanged, which otherwise marks the picture, returns early while
    // applying_ is set.
    if (form3_) {
        form3_->MarkStale();
    }
}

void Module1::FollowSession() {
    // Qt replaces [*] with its modified mark, so the title "pipe[*] - Vantorel" reads "pipe* -
    // Vantorel" with unsaved changes and "pipe - Vantorel" without.
    form1_->setWindowTitle(session_.TiedToFile()
                               ? session_.DisplayName() + QStringLiteral("[*] - Vantorel")
                               : QStringLiteral("Vantorel"));
    form1_->setWindowModified(session_.Modified());
}

void Module1::DiscardPictureWindow() {
    if (Form3* window = form3_) {
        // Cleared before the window is hidden, so whatever hiding sets off already finds no
        // picture window, and a DrawChamber in progress sees that it must stop.
        form3_ = nullptr;
        window->hide();
        window->deleteLater();  // it may be the caller: delete it once its handler is done
    }
}

bool Module1::Exit() {
    if (!MaybeSaveChanges(false)) {
        return false;
    }
    delete templates_.data();
    delete form3_.data();
    form2_.reset();
    // Only hidden: the session's handlers and CurrentDesign still use the input window, which is
    // destroyed with Module1.
    form1_->hide();
    desktop_.EndProgram();
    return true;
}

}  // namespace ostivo
