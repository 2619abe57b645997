#pragma once

#include <functional>

class QAbstractSpinBox;
class QLineEdit;
class QWidget;

namespace ostivo {

class DesignSession;

// Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y typed in a field: the design's (the Edit menu's
// application-wide shortcuts), except while the field holds an edit of its own that the design
// has not taken yet. A text field claims these keys before any shortcut sees them, so the field
// is told to let them through.
//
// `ownEditOpen` says whether the field holds such an edit at the moment the keys are pressed.
void RouteUndoKeys(QWidget* field, std::function<bool()> ownEditOpen);

// A field whose every keystroke is a change of the design: its edit is the session's open step,
// which undo takes back whole (and redo brings back), and which its editingFinished closes.
void RouteUndoKeys(QLineEdit* field, DesignSession& session);

// Every text field and spin box of `window`: line edits change the design at each keystroke,
// as do spin boxes with keyboard tracking; a spin box without it holds its own edit until it is
// confirmed.
void RouteUndoKeysOfWindow(QWidget* window, DesignSession& session);

}  // namespace ostivo
