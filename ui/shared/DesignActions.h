#pragma once

#include <QString>

namespace ostivo {

// What a window asks of the program beyond its own controls: the design files, the other
// windows and the end. The coordinator implements it, so no window needs another window.
class DesignActions {
  public:
    virtual ~DesignActions() = default;

    // The File menu. Open and New ask about unsaved changes first; the saves return false when
    // nothing was written (cancelled, or a failure that was told).
    virtual void NewDesign() = 0;
    virtual void OpenDesign() = 0;
    virtual void OpenRecentDesign(const QString& path) = 0;
    virtual bool SaveDesign() = 0;
    virtual bool SaveDesignAs() = 0;
    // Ends the program; false when the user kept it open at the question about unsaved changes.
    virtual bool Exit() = 0;

    // The results window in front, after Calculate.
    virtual void RaiseResults() = 0;
    // "Show me the pipe": the picture window, drawn afresh.
    virtual void DrawChamber() = 0;
    // The picture window's Close: hidden and discarded.
    virtual void DiscardPictureWindow() = 0;
    // The cone templates of the design, in their window.
    virtual void OpenTemplates() = 0;
    // Where the pipe works, in the tuning window.
    virtual void OpenTuning() = 0;
    // The pipe as the builder builds it, in its window.
    virtual void OpenPipe() = 0;
    // The design beside its variants and other design files, in the comparison window.
    virtual void OpenCompare() = 0;
    // A study of one dimension of the design, in its window.
    virtual void OpenStudy() = 0;
    // The search for the pipe that serves a band of speeds, in its window.
    virtual void OpenRetarget() = 0;
    // Help > Manual: the manual in its window, beside the others.
    virtual void ShowManual() = 0;
};

}  // namespace ostivo
