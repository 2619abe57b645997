// The windows of the design's tools: each made on first use, deleted when closed, and following
// the session by itself.
#include "CompareWindow.h"
#include "Coordinator.h"
#include "DesignUndoKeys.h"
#include "PipeWindow.h"
#include "RetargetWindow.h"
#include "StudyWindow.h"

namespace ostivo {

namespace {

// Whether a window's fields are steps of the design, whose undo keys are the design's.
enum class Fields { DesignSteps, OwnInputs };

template <typename Window>
void Open(QPointer<Window>& window, Module1& module, Desktop& desktop, DesignSession& session,
          Fields fields) {
    if (!window) {
        window = new Window(module, desktop);
        window->setAttribute(Qt::WA_DeleteOnClose);
        if (fields == Fields::DesignSteps) {
            RouteUndoKeysOfWindow(window, session);
        }
    }
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace

PipeWindow* Coordinator::PipeView() const {
    return pipe_.data();
}

void Coordinator::OpenPipe() {
    // It tells the session each change of the pipe.
    Open(pipe_, module_, desktop_, session_, Fields::DesignSteps);
}

CompareWindow* Coordinator::CompareView() const {
    return compare_.data();
}

void Coordinator::OpenCompare() {
    // Removing a variant there is a step of the design's.
    Open(compare_, module_, desktop_, session_, Fields::DesignSteps);
}

StudyWindow* Coordinator::StudyView() const {
    return study_.data();
}

void Coordinator::OpenStudy() {
    // Its studies change nothing of the design.
    Open(study_, module_, desktop_, session_, Fields::DesignSteps);
}

RetargetWindow* Coordinator::RetargetView() const {
    return retarget_.data();
}

void Coordinator::OpenRetarget() {
    // The design it finds is the user's to keep, as a variant (one step) or a file; its fields,
    // the variant's name among them, are its own.
    Open(retarget_, module_, desktop_, session_, Fields::OwnInputs);
}

}  // namespace ostivo
