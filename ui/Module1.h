#pragma once

#include <QPointer>
#include <memory>
#include <optional>
#include <string>

#include "CalculationFault.h"
#include "ConeTemplate.h"
#include "DesignSession.h"
#include "DesignState.h"
#include "Desktop.h"
#include "Fields.h"

namespace ostivo {

struct DesignDocument;
class ConeTemplatesWindow;
class Form1;
class Form2;
class Form3;

// The program's one calculation module: it owns the design state and the three windows, and
// holds the procedures that the windows share (the calculation, the report and the drawing).
// Everything runs on the user-interface thread.
class Module1 {
  public:
    // `decimalSeparator` is the user's, as results fields and the report write it.
    Module1(Desktop& desktop, std::string decimalSeparator);
    ~Module1();
    Module1(const Module1&) = delete;
    Module1& operator=(const Module1&) = delete;

    // Shows the input window, centred, with the default data.
    void Start();

    DesignState& State() { return state_; }
    // The editable results field last clicked (1 to 9), or 0 after Calculate.
    void SetActiveField(std::int16_t index) { state_.ActiveField = index; }
    // The field last clicked goes into the design, as no step of its own.
    void NoteActiveField() { NoteDesign(); }
    Desktop& desktop() { return desktop_; }
    const std::string& DecimalSeparator() const { return decimalSeparator_; }

    Form1& InputWindow() { return *form1_; }
    // The results window, created hidden the first time it is touched.
    Form2& ResultsWindow();
    Form2* ExistingResultsWindow() { return form2_.get(); }
    // The picture window while it is open.
    Form3* PictureWindow() const;

    // One calculation run through the windows' fields. A complete run clears a fault shown in the
    // results window; a run that stops says where and why.
    std::optional<CalculationFault> CalculateChamber();

    // The results window's Save: the report through the Save As dialog.
    void SaveResults();

    // The results window's "Show me the pipe": the picture window, drawn afresh.
    void DrawChamber();

    // Design files. New is the start state and forgets the file; Open reads and checks the whole
    // file before it changes anything; Save writes to the file last opened or saved, or asks
    // like Save As.
    void NewDesign();
    void OpenDesign();
    bool OpenDesignFile(const QString& path);
    // Save and Save As; false when nothing was written (cancelled, or it failed and was told).
    bool SaveDesign();
    bool SaveDesignAs();
    const QString& DesignPath() const { return session_.FilePath(); }
    // A file of the recent list; one that is gone is told and taken off the list.
    void OpenRecentDesign(const QString& path);

    // The design being worked on, which every window follows.
    DesignSession& Session() { return session_; }
    // The user changed the design in a window: one undo step named `what`, merged with the
    // previous one of the same field (`mergeKey`) while its edit is open.
    void DesignChanged(const QString& what, int mergeKey = -1);
    // A field's edit is complete (Return, or the focus left it).
    void FieldEditComplete();
    // While a field's edit is open, Ctrl+Z belongs to the field; then to the design.
    bool FieldEditOpen(int mergeKey) const { return session_.OpenEdit() == mergeKey; }
    // Merge keys of the fields: the input window's by InputField, the results window's by
    // field index.
    static int InputKey(InputField field) { return static_cast<int>(field); }
    static int ResultKey(std::int16_t fieldIndex) { return 100 + fieldIndex; }

    // The cone templates of the design that the picture shows, in a window of their own, one at
    // a time; their options last for the session (and go into design files once used).
    void OpenTemplates(const DesignState& design);
    ConeTemplatesWindow* TemplatesWindow() const;
    const TemplateSettings& TemplateSettingsInUse() const { return templateSettings_; }
    void KeepTemplateSettings(const TemplateSettings& settings);

    // Hides and discards the picture window; the next drawing opens a new one.
    void DiscardPictureWindow();

    // Discards the picture and results windows and ends the program; false when the user
    // cancelled the question about unsaved changes, and nothing happened.
    bool Exit();

  private:
    DesignDocument CurrentDesign() const;
    void ApplyDesign(const DesignDocument& design);
    bool LoadDesignFile(const QString& path);
    bool WriteDesign(const QString& path);
    bool TooLargeToSave();
    // Asks about unsaved changes of a design tied to a file, or of any design when
    // `evenUntitled`; false when the user cancelled (or a save did not happen).
    bool MaybeSaveChanges(bool evenUntitled);
    // Undo or redo brought a document back: the windows show it and the calculation runs as
    // the user had it.
    void ShowRestoredDesign();
    // The title, the picture's and templates' state after any change of the session.
    void FollowSession();
    void NoteDesign();

    Desktop& desktop_;
    const std::string decimalSeparator_;
    DesignState state_;
    bool lastDiameterOption_ = true;  // the port option of the last calculation run
    TemplateSettings templateSettings_;
    bool templatesUsed_ = false;  // the templates window has been opened
    SaveDialogRequest designDialog_;
    DesignSession session_;
    bool applying_ = false;  // the windows are being set from a document: no new undo steps
    std::unique_ptr<Form1> form1_;
    std::unique_ptr<Form2> form2_;
    QPointer<Form3> form3_;
    QPointer<ConeTemplatesWindow> templates_;
};

}  // namespace ostivo
