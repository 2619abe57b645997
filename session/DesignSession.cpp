#include "DesignSession.h"

#include <QFileInfo>
#include <QUndoCommand>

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

    int id() const override { return key_; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const DocumentStep*>(other);
        if (next->key_ != key_ || session_.openKey_ != key_) {
            return false;
        }
        after_ = next->after_;
        setObsolete(after_ == before_);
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
    connect(&undo_, &QUndoStack::cleanChanged, this, &DesignSession::changed);
}

void DesignSession::Edit(const DesignDocument& after, const QString& what, int mergeKey) {
    if (after == document_) {
        return;
    }
    DesignDocument before = document_;
    document_ = after;
    if (mergeKey != openKey_) {
        openKey_ = -1;
    }
    undo_.push(new DocumentStep(*this, std::move(before), after, what, mergeKey));
    openKey_ = mergeKey;
    emit changed();
}

void DesignSession::Note(const DesignDocument& after) {
    if (after == document_) {
        return;
    }
    document_ = after;
    emit changed();
}

void DesignSession::CloseEdit() {
    openKey_ = -1;
}

QString DesignSession::DisplayName() const {
    return path_.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(path_).fileName();
}

void DesignSession::Reset(const DesignDocument& document, const QString& path) {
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
    openKey_ = -1;
    undo_.setClean();
    recent_.Add(path);
    emit changed();
    return std::nullopt;
}

void DesignSession::Restore(const DesignDocument& document) {
    openKey_ = -1;
    document_ = document;
    emit restored();
    emit changed();
}

}  // namespace ostivo
