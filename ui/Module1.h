#pragma once

#include <QPointer>
#include <memory>
#include <optional>
#include <string>

#include "CalculationFault.h"
#include "ConeTemplate.h"
#include "DesignState.h"
#include "Desktop.h"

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
    void SaveDesign();
    void SaveDesignAs();
    const QString& DesignPath() const { return designPath_; }

    // The cone templates of the design that the picture shows, in a window of their own, one at
    // a time; their options last for the session (and go into design files once used).
    void OpenTemplates(const DesignState& design);
    ConeTemplatesWindow* TemplatesWindow() const;
    const TemplateSettings& TemplateSettingsInUse() const { return templateSettings_; }
    void KeepTemplateSettings(const TemplateSettings& settings);

    // Hides and discards the picture window; the next drawing opens a new one.
    void DiscardPictureWindow();

    // Discards the picture and results windows and ends the program.
    void Exit();

  private:
    DesignDocument CurrentDesign() const;
    void ApplyDesign(const DesignDocument& design);
    void WriteDesign(const QString& path, const QByteArray& bytes);
    bool TooLargeToSave(const QByteArray& bytes);

    Desktop& desktop_;
    const std::string decimalSeparator_;
    DesignState state_;
    bool lastDiameterOption_ = true;  // the port option of the last calculation run
    QString designPath_;              // the design file last opened or saved
    TemplateSettings templateSettings_;
    bool templatesUsed_ = false;  // the templates window has been opened
    SaveDialogRequest designDialog_;
    std::unique_ptr<Form1> form1_;
    std::unique_ptr<Form2> form2_;
    QPointer<Form3> form3_;
    QPointer<ConeTemplatesWindow> templates_;
};

}  // namespace ostivo
