#pragma once

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <optional>

#include "DesignFile.h"
#include "Fields.h"
#include "RecentFiles.h"

namespace ostivo {

// The design being worked on, the one every window follows: the document as the user edits it
// (the inputs as typed, the port option, edit mode and its texts, the templates' options), the
// file it belongs to, whether it has changed since, its undo stack and the recent files. It
// shows no dialog: what goes wrong comes back in words, for the window to tell.
class DesignSession final : public QObject {
    Q_OBJECT

  public:
    explicit DesignSession(QObject* parent = nullptr);

    const DesignDocument& Document() const { return document_; }

    // A change the user made, as one undo step named `what` ("Power change"). Changes with the
    // same merge key (a field) go into one step until CloseEdit(); -1 never merges. A change
    // that leaves the document as it was is no step.
    void Edit(const DesignDocument& after, const QString& what, int mergeKey = -1);
    // A change that is no step of its own (the field last clicked, the templates' options once
    // first used): kept and saved, but neither undone alone nor a modification.
    void Note(const DesignDocument& after);
    // The input window's parts of the document, as the user changes them.
    void SetInput(InputField field, const std::string& text);
    void SetPortOption(bool diameter);

    // The cone templates' options: the design's own once the templates have been used, the
    // locale's defaults before. Each option's change is one step, named for it.
    TemplateSettings TemplateSettingsInUse() const;
    void SetTemplateSettings(const TemplateSettings& settings);
    // The templates have been opened: from now on design files keep their options.
    void UseTemplates();

    // The tuning window's inputs: the design's own once changed, the defaults before. A change
    // is one step; changes in a row merge.
    TuningSettings TuningSettingsInUse() const {
        return document_.tuning.value_or(TuningSettings{});
    }
    void SetTuningSettings(const TuningSettings& settings);
    // The simulation tab's inputs, kept with the tuning's: each change is one step of its own.
    void SetSimulationInputs(const SimulationInputs& inputs);

    // The field's edit is complete: the next change starts a step of its own.
    void CloseEdit();
    // The merge key of the step still open for more keystrokes, or -1.
    int OpenEdit() const { return openKey_; }

    QUndoStack& UndoStack() { return undo_; }

    const QString& FilePath() const { return path_; }
    bool TiedToFile() const { return !path_.isEmpty(); }
    bool Modified() const { return !undo_.isClean(); }
    // The file's name as a title shows it, or "Untitled".
    QString DisplayName() const;

    // New and Open: this document, with no history, unchanged, tied to `path` (none for New).
    void Reset(const DesignDocument& document, const QString& path);
    // Writes the document to `path` whole; from then it is tied to that file and unchanged.
    // The reason in words when it could not be written, or when it is too large for a file.
    std::optional<QString> Save(const QString& path);
    // The file's bytes would exceed the largest design file.
    bool TooLargeToSave() const;

    RecentFiles& Recent() { return recent_; }

  signals:
    // Anything of the session changed: the document, the file, the modified flag.
    void changed();
    // Undo or redo brought an earlier document back; the windows show it and rerun the
    // calculation as it was.
    void restored();

  private:
    class DocumentStep;
    void Restore(const DesignDocument& document);

    DesignDocument document_;
    QUndoStack undo_;
    QString path_;
    int openKey_ = -1;
    bool stepCancelled_ = false;
    bool restoring_ = false;  // undo or redo is putting a document back  // the last push merged
                              // into a step that then cancelled out
    RecentFiles recent_;
};

}  // namespace ostivo
