/*
 * Holds the current design and records the user's changes as undo steps, each with the whole
 * document before and after it. The setters alter a copy of the document and hand it to Edit,
 * which pushes a step, or to Note, which replaces the document without one. Undo and redo come
 * back through Restore, which tells the windows. Merging is settled between Edit and
 * DocumentStep::mergeWith through openKey_ and stepCancelled_, while the modified flag is simply
 * the undo stack's clean mark, set by Reset and Save.
 */
#include "DesignSession.h"

#include <QFileInfo>
#include <QUndoCommand>
#include <algorithm>

#include "Quantities.h"
#include "SheetFiles.h"

#include "WholeFile.h"

namespace ostivo {

// One user change: the document before and after it. Keystrokes in one field merge into the step
// while its edit is open.
class DesignSession::DocumentStep final : public QUndoCommand {
  public:
    DocumentStep(DesignSession& session, DesignDocument before, DesignDocument after,
                 const QString& what, int key)
        : QUndoCommand(what),
          session_(session),
          before_(std::move(before)),
          after_(std::move(after)),
          key_(key) {}

    // The stack offers a new step for merging only when its id equals that of the step before and
    // is not -1, so steps with the default key stay separate.
    int id() const override { return key_; }
    bool mergeWith(const QUndoCommand* other) override {
        // The cast relies on every command pushed with such a key being a DocumentStep.
        const auto* next = static_cast<const DocumentStep*>(other);
        // The key alone is not enough: after CloseEdit the open key is -1, so typing in the same
        // field again starts a new step.
        if (next->key_ != key_ || session_.openKey_ != key_) {
            return false;
        }
        // The earlier before_ stays, so if "1" is typed on to "12" and then "123" in one edit, a
        // single undo gives back "1".
        after_ = next->after_;
        if (after_ == before_) {
            setObsolete(true);  // the keystrokes cancel out: the step goes, and its edit ends
            session_.stepCancelled_ = true;
        }
        return true;
    }
    void undo() override { session_.Restore(before_); }
    void redo() override {
        // Pushed after the windows already show the change: only the first redo is silent.
        if (pushed_) {
            session_.Restore(after_);
        }
        pushed_ = true;
    }

  private:
    DesignSession& session_;
    DesignDocument before_;
    DesignDocument after_;
    int key_;
    bool pushed_ = false;
};

DesignSession::DesignSession(QObject* parent) : QObject(parent) {
    // Undoing to the saved point, or away from it, changes the modified flag, which the windows
    // learn of through the same signal.
    connect(&undo_, &QUndoStack::cleanChanged, this, &DesignSession::changed);
}

void DesignSession::Edit(const DesignDocument& after, const QString& what, int mergeKey) {
    if (after == document_) {
        return;
    }
    if (restoring_) {
        // A window answering an undo or redo: a push from inside the undo stack's own step
        // would corrupt it, and what follows from a restored document is no step of the user's.
        Note(after);
        return;
    }
    // The document is replaced before the push because the push can emit changed through the clean
    // mark, and listeners must then find the new document. The step's own first redo does not set
    // it.
    DesignDocument before = document_;
    document_ = after;
    // For the first keystroke in field 3 the open key differs and becomes -1, so mergeWith refuses
    // even a top step with key 3. The key is set to 3 after the push, and the next keystroke
    // merges.
    if (mergeKey != openKey_) {
        openKey_ = -1;
    }
    stepCancelled_ = false;
    // The stack owns the step and may delete it during the push, when it has been merged, so no
    // pointer to it is kept.
    undo_.push(new DocumentStep(*this, std::move(before), after, what, mergeKey));
    // A step that cancelled out is gone: the next keystroke must not merge into the one before.
    openKey_ = stepCancelled_ ? -1 : mergeKey;
    emit changed();
}

// Existing steps do not learn of a noted change. As they hold whole documents, undoing or redoing
// one puts back its own version of the noted part.
void DesignSession::Note(const DesignDocument& after) {
    if (after == document_) {
        return;
    }
    document_ = after;
    emit changed();
}

// Field values start at 1, hence the index less one. The value also serves as merge key and must
// stay clear of the other keys in use: 101 to 109 for edited results, 200 to 206 for template
// options and 300 for tuning.
void DesignSession::SetInput(InputField field, const std::string& text) {
    DesignDocument design = document_;
    design.inputs[static_cast<std::size_t>(field) - 1] = text;
    // The result is used without a check, so every InputField needs its entry in kQuantities.
    const auto quantity = std::find_if(kQuantities.begin(), kQuantities.end(),
                                       [&](const QuantityInfo& q) { return q.input == field; });
    Edit(design,
         QString::fromUtf8(quantity->label.data(), static_cast<qsizetype>(quantity->label.size())) +
             QStringLiteral(" change"),
         static_cast<int>(field));
}

void DesignSession::SetPortOption(bool diameter) {
    DesignDocument design = document_;
    design.diameterOption = diameter;
    Edit(design, QStringLiteral("Port option change"));
}

TemplateSettings DesignSession::TemplateSettingsInUse() const {
    return document_.templates.value_or(DefaultTemplateSettings());
}

void DesignSession::UseTemplates() {
    // Only the first use stores the defaults; later calls leave the design's own options alone.
    if (!document_.templates) {
        DesignDocument design = document_;
        design.templates = DefaultTemplateSettings();
        Note(design);
    }
}

void DesignSession::SetTemplateSettings(const TemplateSettings& settings) {
    const TemplateSettings before = TemplateSettingsInUse();
    DesignDocument design = document_;
    design.templates = settings;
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
    for (int i = 0; i < static_cast<int>(std::size(options)); ++i) {
        // The first difference names the step and gives its key, 203 for the lap, but the step
        // carries all the new settings. A caller that changes two options at once gets one step
        // under the first one's name.
        if (options[i].changed) {
            Edit(design, QString::fromLatin1(options[i].what), 200 + i);
            return;
        }
    }
    // No listed option differs, but the design may not have had settings of its own yet; Note then
    // stores them without a step.
    Note(design);
}

void DesignSession::SetTuningSettings(const TuningSettings& settings) {
    // Compared with the settings in use, not with the stored ones: a design without tuning that is
    // handed the defaults stays without, where Edit would see a change.
    if (settings == TuningSettingsInUse()) {
        return;
    }
    DesignDocument design = document_;
    design.tuning = settings;
    Edit(design, QStringLiteral("Tuning change"), 300);
}

void DesignSession::SetSimulationInputs(const SimulationInputs& inputs) {
    TuningSettings settings = TuningSettingsInUse();
    if (settings.simulation == inputs) {
        return;
    }
    // The whole tuning is stored, so a design that had none also takes the defaults of the other
    // tuning inputs.
    settings.simulation = inputs;
    DesignDocument design = document_;
    design.tuning = settings;
    Edit(design, QStringLiteral("Simulation change"));
}

void DesignSession::CloseEdit() {
    openKey_ = -1;
}

QString DesignSession::DisplayName() const {
    return path_.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(path_).fileName();
}

void DesignSession::Reset(const DesignDocument& document, const QString& path) {
    // The old steps hold documents of the previous design, so they go before the new one comes in.
    // The recent files are not touched here.
    openKey_ = -1;
    undo_.clear();
    document_ = document;
    path_ = path;
    undo_.setClean();
    emit changed();
}

bool DesignSession::TooLargeToSave() const {
    return DesignFileBytes(document_).size() > kLargestDesignFile;
}

std::optional<QString> DesignSession::Save(const QString& path) {
    // The size is checked before anything is written, so a document that is too large leaves the
    // file at the path as it was. On either failure the session keeps its path, clean mark and
    // recent files.
    const QByteArray bytes = DesignFileBytes(document_);
    if (bytes.size() > kLargestDesignFile) {
        return QStringLiteral(
            "a field holds so long a text that its file would be larger than "
            "1 MiB");
    }
    if (auto failure = WriteWholeFile(path, bytes)) {
        return failure;
    }
    path_ = path;
    // Typing on after a save starts a new step, so that undo can return to the saved document.
    openKey_ = -1;
    undo_.setClean();
    recent_.Add(path);
    emit changed();
    return std::nullopt;
}

// The document is in place before the signals go out, and restoring_ is set only while they run:
// an Edit made by a window in answer becomes a Note. The open key is dropped so that later typing
// does not merge into an old step.
void DesignSession::Restore(const DesignDocument& document) {
    openKey_ = -1;
    document_ = document;
    restoring_ = true;
    emit restored();
    emit changed();
    restoring_ = false;
}

}  // namespace ostivo
