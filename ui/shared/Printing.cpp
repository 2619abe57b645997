/*
 * Starts a painter on the printer, hands it to PaintPages with the scale, and reports a failed
 * start through the Desktop.
 */
#include "Printing.h"

#include <QDir>
#include <QPainter>
#include <QPrinter>

#include "Desktop.h"
#include "SheetFiles.h"

namespace ostivo {

void PrintPages(QPrinter& printer, const std::vector<Drawing>& pages, Desktop& desktop,
                QWidget* parent, const QString& what) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        const QString where = printer.outputFileName().isEmpty()
                                  ? printer.printerName()
                                  : QDir::toNativeSeparators(printer.outputFileName());
        desktop.ShowMessage(parent,
                            QStringLiteral("%1 could not be printed on %2.").arg(what, where),
                            kApplicationTitle);
        return;
    }
    // Dots per inch over 25.4 is dots per millimetre: 600 dpi gives about 23.6. PaintPages calls
    // the lambda for a fresh sheet.
    PaintPages(painter, pages, printer.resolution() / 25.4, [&] { return printer.newPage(); });
    painter.end();
}

}  // namespace ostivo
