#pragma once

class QWidget;

namespace ostivo {

class DesignSession;
class Desktop;

// Edit > Keep as variant: asks a name (offering the next free "Variant N") and keeps the design
// on screen under it, as one step; a refused name is told and asked again, until a cancel.
void KeepAsVariant(Desktop& desktop, QWidget* parent, DesignSession& session);

}  // namespace ostivo
