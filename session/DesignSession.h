#pragma once

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <optional>

#include "DesignFile.h"
#include "Fields.h"
#include "MergeKey.h"
#include "RecentFiles.h"

namespace ostivo {

// The design being worked on, the one every window follows: the document as the user edits it
// (the inputs as typed, the port option, edit mode and its texts, the templates' options), the
// design whose calculation the windows show, the file it belongs to, whether it has changed
// since, its undo stack and the recent files. It shows no dialog: what goes wrong comes back in
// words, for the window to tell.
class DesignSession final : public QObject {
    Q_OBJECT

  public:
    explicit DesignSession(QObject* parent = nullptr);

    const DesignDocument& Document() const { return document_; }

    // Changes made inside a batch are told once, by one `changed` when the outermost batch ends:
    // a user's change and the calculation it runs reach every view once.
    class Batch {
      public:
        explicit Batch(DesignSession& session);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        DesignSession& session_;
    };

    // A change the user made, as one undo step named `what` ("Power change"). Changes with the
    // same merge key (a field) go into one step until CloseEdit(). A change that leaves the
    // document as it was is no step.
    void Edit(const DesignDocument& after, const QString& what, MergeKey key = MergeKey::None);
    // A change that is no step of its own (the field last clicked, the templates' options once
    // first used): kept and saved, but neither undone alone nor a modification.
    void Note(const DesignDocument& after);
    // The input window's parts of the document, as the user changes them.
    void SetInput(InputField field, const std::string& text);
    void SetPortOption(bool diameter);

    // The design whose calculation the windows show (as the calculation module ran it), or none
    // before any. Each step of the history keeps it, so that undo and redo bring back the results
    // the user saw with that document. Setting it tells a change: the results are new.
    const std::optional<DesignDocument>& ResultsOf() const { return resultsOf_; }
    void SetResultsOf(const std::optional<DesignDocument>& design);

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

    // The pipe as built: the design's own once changed, the calculated pipe (no change, no bend)
    // before. Each change is one step of its own, named `what` ("Length change", "Split").
    BuiltPipe PipeInUse() const { return document_.pipe.value_or(BuiltPipe{}); }
    void SetPipe(const BuiltPipe& pipe, const QString& what);

    // Keeps `design` (without the variants it holds) as a variant of the document named `name`
    // (its spaces at either end left off), as one step; the reason it is refused (no name, or
    // one a variant has) in words.
    std::optional<QString> KeepVariant(const std::string& name, const DesignDocument& design);
    // Takes the variant named `name` out of the document, as one step; the reason when there is
    // none of that name.
    std::optional<QString> RemoveVariant(const std::string& name);

    // The field's edit is complete: the next change starts a step of its own.
    void CloseEdit();
    // The merge key of the step still open for more keystrokes, or None.
    MergeKey OpenEdit() const { return openKey_; }

    // Undo and redo go through the stack (the Edit menu's actions are its own); each is told
    // as one change, once the stack's index and modified flag are settled.
    QUndoStack& UndoStack() { return undo_; }

    const QString& FilePath() const { return path_; }
    bool TiedToFile() const { return !path_.isEmpty(); }
    bool Modified() const { return !undo_.isClean(); }
    // The file's name as a title shows it, or "Untitled".
    QString DisplayName() const;

    // New and Open: this document, with no history, unchanged, tied to `path` (none for New),
    // with no results shown.
    void Reset(const DesignDocument& document, const QString& path);
    // Writes the document to `path` whole; from then it is tied to that file and unchanged.
    // The reason in words when it could not be written, or when it is too large for a file.
    std::optional<QString> Save(const QString& path);
    // The file's bytes would exceed the largest design file.
    bool TooLargeToSave() const;

    RecentFiles& Recent() { return recent_; }

  signals:
    // Anything of the session changed: the document, the results shown, the file, the modified
    // flag. Once per change.
    void changed();
    // Undo or redo brought an earlier document back, with the design its results were
    // calculated from (ResultsOf); the calculation module reruns it before `changed`.
    void restored();

  private:
    class DocumentStep;
    struct Snapshot {
        DesignDocument document;
        std::optional<DesignDocument> resultsOf;
    };
    void Restore(const Snapshot& snapshot);
    // The stack's index moved: by a push, or by undo or redo once their document is back.
    void IndexChanged();
    // `changed`, now or once the batch ends.
    void Changed();
    // The steps on either side of the present state, which hold it as their after and before.
    DocumentStep* StepBefore();
    DocumentStep* StepAfter();

    DesignDocument document_;
    std::optional<DesignDocument> resultsOf_;
    QUndoStack undo_;
    QString path_;
    MergeKey openKey_ = MergeKey::None;
    bool stepCancelled_ = false;  // the last push merged into a step that then cancelled out
    bool restoring_ = false;      // undo or redo is putting a document back
    bool restored_ = false;       // ... and the stack's index is still to follow
    int batches_ = 0;
    bool pending_ = false;  // a change inside a batch, to be told when it ends
    RecentFiles recent_;
};

}  // namespace ostivo
