#pragma once

#include <QPointer>
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "CalculationFault.h"
#include "ConeTemplate.h"
#include "DesignActions.h"
#include "DesignSession.h"
#include "DesignState.h"
#include "Desktop.h"
#include "Module1.h"

namespace ostivo {

class CompareWindow;
class ConeTemplatesWindow;
class Form1;
class Form2;
class Form3;
class PipeWindow;
class StudyWindow;
class RetargetWindow;
class TuningWindow;

// The program's windows and how they work together: it owns the design session, the
// calculation module and the windows, opens and discards them, runs the file flows with their
// questions, draws the picture on request and ends the program. Every window follows the
// session by itself; this only starts and ends them.
class Coordinator final : public DesignActions {
  public:
    // `decimalSeparator` is the user's, as results fields and the report write it.
    Coordinator(Desktop& desktop, std::string decimalSeparator);
    ~Coordinator() override;
    Coordinator(const Coordinator&) = delete;
    Coordinator& operator=(const Coordinator&) = delete;

    // Shows the input window, centred, with the default data.
    void Start();

    DesignSession& Session() { return session_; }
    DesignState& State() { return module_.State(); }
    const std::string& DecimalSeparator() const { return module_.DecimalSeparator(); }
    const QString& DesignPath() const { return session_.FilePath(); }
    TemplateSettings TemplateSettingsInUse() const { return session_.TemplateSettingsInUse(); }

    Form1& InputWindow() { return *form1_; }
    // The results window, created hidden the first time it is touched.
    Form2& ResultsWindow();
    Form2* ExistingResultsWindow() { return form2_.get(); }
    // The picture and the templates windows while they are open.
    Form3* PictureWindow() const;
    ConeTemplatesWindow* TemplatesWindow() const;

    // Opens a design file, asking first about unsaved changes; false when nothing was opened.
    bool OpenDesignFile(const QString& path);
    // The templates of `design` (the picture's, or one made up by a test), in their window.
    void OpenTemplates(const DesignState& design);

    // DesignActions.
    void NewDesign() override;
    void OpenDesign() override;
    void OpenRecentDesign(const QString& path) override;
    bool SaveDesign() override;
    bool SaveDesignAs() override;
    bool Exit() override;
    void RaiseResults() override;
    void DrawChamber() override;
    void DiscardPictureWindow() override;
    void OpenTemplates() override;
    void OpenTuning() override;
    void OpenPipe() override;
    void ShowManual() override;
    void OpenCompare() override;
    // The comparison window while it is open.
    CompareWindow* CompareView() const;
    void OpenRetarget() override;
    // The retarget window while it is open.
    RetargetWindow* RetargetView() const;
    TuningWindow* TuningView() const;
    // The pipe window while it is open.
    PipeWindow* PipeView() const;
    void OpenStudy() override;
    // The study window while it is open.
    StudyWindow* StudyView() const;

  private:
    bool LoadDesignFile(const QString& path);
    bool WriteDesign(const QString& path);
    bool TooLargeToSave();
    // Asks about unsaved changes of a design tied to a file, or of any design when
    // `evenUntitled`; false when the user cancelled (or the save did not happen).
    bool MaybeSaveChanges(bool evenUntitled);
    // The tuning window shows the last run, or greys it with the reason it is not valid.
    void ShowRunInTuning(TuningWindow& window);
    DesignDocument StartDocument() const;

    Desktop& desktop_;
    DesignSession session_;
    Module1 module_;
    SaveDialogRequest designDialog_;
    std::unique_ptr<Form1> form1_;
    std::unique_ptr<Form2> form2_;
    QPointer<Form3> form3_;
    QPointer<ConeTemplatesWindow> templates_;
    QPointer<TuningWindow> tuning_;
    QPointer<PipeWindow> pipe_;
    QPointer<CompareWindow> compare_;
    QPointer<StudyWindow> study_;
    QPointer<RetargetWindow> retarget_;
};

}  // namespace ostivo
