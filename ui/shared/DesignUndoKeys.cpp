#include "DesignUndoKeys.h"

#include <QAbstractSpinBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "DesignSession.h"

namespace ostivo {

namespace {

class UndoKeyFilter final : public QObject {
  public:
    UndoKeyFilter(QObject* parent, std::function<bool()> ownEditOpen)
        : QObject(parent), ownEditOpen_(std::move(ownEditOpen)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride) {
            auto* key = static_cast<QKeyEvent*>(event);
            if ((key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) &&
                !ownEditOpen_()) {
                // Left unaccepted, the override lets the application's shortcut take the keys.
                event->ignore();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<bool()> ownEditOpen_;
};

}  // namespace

void RouteUndoKeys(QWidget* field, std::function<bool()> ownEditOpen) {
    field->installEventFilter(new UndoKeyFilter(field, std::move(ownEditOpen)));
}

void RouteUndoKeys(QLineEdit* field, DesignSession& session) {
    // The field's own undo would change its text once more, a keystroke that the design takes
    // as one more change (and redo would be lost); the design's undo takes the field's step
    // back whole.
    RouteUndoKeys(field, [] { return false; });
    // A field loses the focus when its window goes: the session outlives the window.
    QObject::connect(field, &QLineEdit::editingFinished, field,
                     [&session] { session.CloseEdit(); });
}

void RouteUndoKeysOfWindow(QWidget* window, DesignSession& session) {
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        if (qobject_cast<QAbstractSpinBox*>(edit->parentWidget()) == nullptr) {
            RouteUndoKeys(edit, session);
        }
    }
    for (QAbstractSpinBox* box : window->findChildren<QAbstractSpinBox*>()) {
        RouteUndoKeys(box, [box] {
            // Typed but not yet confirmed: the text is not yet the value the box holds.
            const auto* number = qobject_cast<const QDoubleSpinBox*>(box);
            return number != nullptr && !number->keyboardTracking() &&
                   number->text() !=
                       number->prefix() + number->textFromValue(number->value()) + number->suffix();
        });
    }
}

}  // namespace ostivo
