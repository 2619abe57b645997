#pragma once

#include <QString>
#include <vector>

#include "Drawing.h"

class QPrinter;
class QWidget;

namespace ostivo {

class Desktop;

// Prints pages in millimetres, one to a sheet of the printer's paper from its top-left corner.
// A printer that cannot start is told in a message box naming it (or its file) and `what`.
void PrintPages(QPrinter& printer, const std::vector<Drawing>& pages, Desktop& desktop,
                QWidget* parent, const QString& what);

}  // namespace ostivo
