#include "DesignSession.h"

#include <QFileInfo>
#include <QUndoCommand>
#include <algorithm>

#include "Quantities.h"
#include "SheetFiles.h"
#include "WholeFile.h"

namespace ostivo {

// One user change: the document before and after it, each with the design whose results were
// on screen. Keystrokes in one field merge into the step while its edit is open.
class DesignSession::DocumentStep final : public QUndoCommand {
  public:
    DocumentStep(DesignSession& session, Snapshot before, Snapshot after, const QString& what,
                 MergeKey key)
        : QUndoCommand(what),
          session_(session),
          before_(std::move(before)),
          after_(std::move(after)),
          key_(key) {}

    int id() const override { return static_cast<int>(key_); }  // None (-1): never merged
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const DocumentStep*>(other);
        if (next->key_ != key_ || session_.openKey_ != key_) {
            return false;
        }
        after_ = next->after_;
        if (after_.document == before_.document) {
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

    Snapshot& Before() { return before_; }
    Snapshot& After() { return after_; }

  private:
    DesignSession& session_;
    Snapshot before_;
    Snapshot after_;
    MergeKey key_;
    bool pushed_ = false;
};

DesignSession::Batch::Batch(DesignSession& session) : session_(session) {
    ++session_.batches_;
}

DesignSession::Batch::~Batch() {
    if (--session_.batches_ == 0 && session_.pending_) {
        session_.pending_ = false;
        emit session_.changed();
    }
}

DesignSession::DesignSession(QObject* parent) : QObject(parent) {
    // Every push, undo and redo moves the index, after the modified flag is settled (the stack
    // tells cleanChanged later still); saving and resetting tell their own change.
    connect(&undo_, &QUndoStack::indexChanged, this, &DesignSession::IndexChanged);
}

void DesignSession::Changed() {
    if (batches_ > 0) {
        pending_ = true;
    } else {
        emit changed();
    }
}

void DesignSession::IndexChanged() {
    if (!restored_) {
        Changed();
        return;
    }
    // What windows do in answer to an undo or redo is no step of the user's.
    restored_ = false;
    restoring_ = true;
    Changed();
    restoring_ = false;
}

void DesignSession::Edit(const DesignDocument& after, const QString& what, MergeKey key) {
    if (after == document_) {
        return;
    }
    if (restoring_) {
        // A window answering an undo or redo: a push from inside the undo stack's own step
        // would corrupt it, and what follows from a restored document is no step of the user's.
        Note(after);
        return;
    }
    const Batch batch(*this);
    Snapshot before{document_, resultsOf_};
    document_ = after;
    if (key != openKey_) {
        openKey_ = MergeKey::None;
    }
    stepCancelled_ = false;
    undo_.push(new DocumentStep(*this, std::move(before), Snapshot{after, resultsOf_}, what, key));
    // A step that cancelled out is gone: the next keystroke must not merge into the one before.
    openKey_ = stepCancelled_ ? MergeKey::None : key;
}

void DesignSession::Note(const DesignDocument& after) {
    if (after == document_) {
        return;
    }
    document_ = after;
    Changed();
}

DesignSession::DocumentStep* DesignSession::StepBefore() {
    const int index = undo_.index();
    // Every command of the stack is a DocumentStep; the stack hands them out as const only.
    return index > 0
               ? static_cast<DocumentStep*>(const_cast<QUndoCommand*>(undo_.command(index - 1)))
               : nullptr;
}

DesignSession::DocumentStep* DesignSession::StepAfter() {
    const int index = undo_.index();
    return index < undo_.count()
               ? static_cast<DocumentStep*>(const_cast<QUndoCommand*>(undo_.command(index)))
               : nullptr;
}

void DesignSession::SetResultsOf(const std::optional<DesignDocument>& design) {
    // Told even when the design is the same: a new run is a change of what is shown.
    resultsOf_ = design;
    // The present state is the after of the step before it and the before of the step after
    // it; both now hold these results. While a step is being undone or redone the stack's index
    // has not moved yet, and the step itself brought them back.
    if (!restoring_ && !restored_) {
        if (DocumentStep* step = StepBefore()) {
            step->After().resultsOf = design;
        }
        if (DocumentStep* step = StepAfter()) {
            step->Before().resultsOf = design;
        }
    }
    Changed();
}

void DesignSession::SetInput(InputField field, const std::string& text) {
    DesignDocument design = document_;
    design.inputs[static_cast<std::size_t>(field) - 1] = text;
    const auto quantity = std::find_if(kQuantities.begin(), kQuantities.end(),
                                       [&](const QuantityInfo& q) { return q.input == field; });
    Edit(design,
         QString::fromUtf8(quantity->label.data(), static_cast<qsizetype>(quantity->label.size())) +
             QStringLiteral(" change"),
         InputKey(field));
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
        MergeKey key;
    } options[] = {
        {a.thickness != b.thickness, "Thickness change", MergeKey::Thickness},
        {a.basis != b.basis, "Diameter basis change", MergeKey::DiameterBasis},
        {a.segments != b.segments, "Pieces change", MergeKey::Pieces},
        {a.lap != b.lap, "Lap change", MergeKey::Lap},
        {a.guides != b.guides, "Guides change", MergeKey::Guides},
        {before.paper != settings.paper, "Paper change", MergeKey::Paper},
        {before.inches != settings.inches, "Units change", MergeKey::Units},
    };
    for (const auto& option : options) {
        if (option.changed) {
            Edit(design, QString::fromLatin1(option.what), option.key);
            return;
        }
    }
    Note(design);
}

void DesignSession::SetTuningSettings(const TuningSettings& settings) {
    if (settings == TuningSettingsInUse()) {
        return;
    }
    DesignDocument design = document_;
    design.tuning = settings;
    Edit(design, QStringLiteral("Tuning change"), MergeKey::Tuning);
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

void DesignSession::SetPipe(const BuiltPipe& pipe, const QString& what) {
    if (PipeInUse() == pipe) {
        return;  // the calculated pipe set again before any change is none
    }
    DesignDocument design = document_;
    design.pipe = pipe;
    Edit(design, what);
}

std::optional<QString> DesignSession::KeepVariant(const std::string& name,
                                                  const DesignDocument& design) {
    const std::string kept = QString::fromStdString(name).trimmed().toStdString();
    if (kept.empty()) {
        return QStringLiteral("a variant needs a name");
    }
    const auto& variants = document_.variants;
    if (std::any_of(variants.begin(), variants.end(),
                    [&](const DesignVariant& v) { return v.name == kept; })) {
        return QStringLiteral("there is a variant named \"%1\" already")
            .arg(QString::fromStdString(kept));
    }
    DesignDocument after = document_;
    after.variants.push_back(VariantOf(kept, design));
    Edit(after, QStringLiteral("Keep variant"));
    return std::nullopt;
}

std::optional<QString> DesignSession::RemoveVariant(const std::string& name) {
    DesignDocument after = document_;
    const auto gone = std::find_if(after.variants.begin(), after.variants.end(),
                                   [&](const DesignVariant& v) { return v.name == name; });
    if (gone == after.variants.end()) {
        return QStringLiteral("there is no variant named \"%1\"").arg(QString::fromStdString(name));
    }
    after.variants.erase(gone);
    Edit(after, QStringLiteral("Remove variant"));
    return std::nullopt;
}

void DesignSession::CloseEdit() {
    openKey_ = MergeKey::None;
}

QString DesignSession::DisplayName() const {
    return path_.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(path_).fileName();
}

void DesignSession::Reset(const DesignDocument& document, const QString& path) {
    const Batch batch(*this);
    openKey_ = MergeKey::None;
    undo_.clear();
    document_ = document;
    resultsOf_.reset();
    path_ = path;
    undo_.setClean();
    Changed();
}

bool DesignSession::TooLargeToSave() const {
    return DesignFileBytes(document_).size() > kLargestDesignFile;
}

std::optional<QString> DesignSession::Save(const QString& path) {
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
    openKey_ = MergeKey::None;
    undo_.setClean();
    recent_.Add(path);
    Changed();
    return std::nullopt;
}

void DesignSession::Restore(const Snapshot& snapshot) {
    openKey_ = MergeKey::None;
    document_ = snapshot.document;
    resultsOf_ = snapshot.resultsOf;
    restoring_ = true;
    emit restored();
    restoring_ = false;
    // `changed` follows once the stack's index has moved.
    restored_ = true;
}

}  // namespace ostivo
