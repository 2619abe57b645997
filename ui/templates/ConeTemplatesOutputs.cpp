// The cone templates window's ways out: Print..., Save PDF..., Save SVG... and Save DXF... of
// the chosen sections, with what is told and asked before them.
#include "ConeTemplatesWindow.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <algorithm>

#include "Printing.h"
#include "SaveFlow.h"
#include "SheetFiles.h"
#include "TemplateDxf.h"
#include "TemplateSheets.h"
#include "TemplateSvg.h"
#include "WholeFile.h"

namespace ostivo {

SheetHeading ConeTemplatesWindow::Heading(bool dated) const {
    SheetHeading heading;
    heading.design = designName_.toStdString();
    heading.engine = EngineLine(state_, separator_);
    if (dated) {
        heading.date = QDate::currentDate().toString(Qt::ISODate).toStdString();
    }
    return heading;
}

bool ConeTemplatesWindow::Announce(bool drawings) {
    const auto chosen = Chosen();
    const QString large = QString::fromStdString(TooLargeToDraw(chosen));
    if (large.isEmpty()) {
        return true;
    }
    const bool any = std::any_of(chosen.begin(), chosen.end(),
                                 [](const Development& d) { return d.Drawable(); });
    if (drawings && !any) {
        desktop_.ShowMessage(
            this,
            QStringLiteral("Nothing is saved: %1 is too large to draw (a piece over 3 m). Mark it "
                           "out from the point table in the PDF.")
                .arg(large),
            kApplicationTitle);
        return false;
    }
    desktop_.ShowMessage(
        this,
        drawings ? QStringLiteral("%1 is too large to draw (a piece over 3 m) and is left out of "
                                  "the drawing. Mark it out from the point table in the PDF.")
                       .arg(large)
                 : QStringLiteral("%1 is too large to draw (a piece over 3 m): only its point "
                                  "table is given.")
                       .arg(large),
        kApplicationTitle);
    return true;
}

bool ConeTemplatesWindow::AskPages(int pages) {
    if (pages <= kMostPagesUnasked) {
        return true;
    }
    return desktop_.AskYesNo(
        this, QStringLiteral("The templates take %1 pages. Make them all?").arg(pages),
        kApplicationTitle);
}

bool ConeTemplatesWindow::Refuse() {
    if (!Chosen().empty()) {
        return false;
    }
    desktop_.ShowMessage(
        this, QStringLiteral("Choose in the table the sections whose templates you want."),
        kApplicationTitle);
    return true;
}

void ConeTemplatesWindow::Print() {
    if (Refuse()) {
        return;
    }
    const auto chosen = Chosen();
    QPrinter printer(QPrinter::HighResolution);
    SetUpPrinter(printer);
    if (!desktop_.ChoosePrinter(this, printer)) {
        return;
    }
    printer.setPageOrientation(QPageLayout::Portrait);
    const QSizeF page = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    const int count = TemplatePageCount(chosen, Options(), page.width(), page.height());
    if (!AskPages(count) || !Announce(false)) {
        return;
    }
    PrintOn(printer, chosen);
}

void ConeTemplatesWindow::PrintPreview() {
    if (Refuse()) {
        return;
    }
    const auto chosen = Chosen();
    QPrinter printer(QPrinter::HighResolution);
    SetUpPrinter(printer);
    const QSizeF page = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    const int count = TemplatePageCount(chosen, Options(), page.width(), page.height());
    if (!AskPages(count) || !Announce(false)) {
        return;
    }
    // The pages as the preview's paper and orientation lay them out.
    desktop_.ShowPrintPreview(this, printer,
                              [this, &chosen](QPrinter& shown) { PrintOn(shown, chosen); });
}

void ConeTemplatesWindow::SetUpPrinter(QPrinter& printer) const {
    printer.setDocName(QStringLiteral("Ostivo cone templates"));
    printer.setPageSize(QPageSize(PageSizeOf(settings_.paper)));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setFullPage(true);
}

void ConeTemplatesWindow::PrintOn(QPrinter& printer, const std::vector<Development>& chosen) {
    const QSizeF page = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    PrintPages(
        printer,
        TemplatePages(chosen, Options(), page.width(), page.height(), separator_, Heading(true)),
        desktop_, this, QStringLiteral("The templates"));
}

std::optional<QString> ConeTemplatesWindow::AskPath(const QString& filter, const QString& suffix,
                                                    SaveDialogRequest& dialog) {
    if (Refuse()) {
        return std::nullopt;
    }
    dialog.filters = {filter};
    dialog.confirmOverwrite = true;
    const auto choice = AskSavePath(desktop_, this, dialog, suffix);
    return choice ? std::optional<QString>(choice->path) : std::nullopt;
}

void ConeTemplatesWindow::Write(const QString& path, const QByteArray& bytes) {
    WriteAndTell(desktop_, this, path, bytes);
}

void ConeTemplatesWindow::SavePdf() {
    if (const auto path =
            AskPath(QStringLiteral("PDF document (*.pdf)"), QStringLiteral(".pdf"), pdfDialog_)) {
        const PaperSize size = SizeOf(settings_.paper);
        const auto chosen = Chosen();
        const int count = TemplatePageCount(chosen, Options(), size.width, size.height);
        if (!AskPages(count) || !Announce(false)) {
            return;
        }
        Write(*path, PagesPdf(TemplatePages(chosen, Options(), size.width, size.height, separator_,
                                            Heading(true)),
                              PageSizeOf(settings_.paper), QPageLayout::Portrait));
    }
}

void ConeTemplatesWindow::SaveSvg() {
    if (const auto path =
            AskPath(QStringLiteral("SVG drawing (*.svg)"), QStringLiteral(".svg"), svgDialog_)) {
        if (!Announce(true)) {
            return;
        }
        Write(*path, QByteArray::fromStdString(TemplateSvg(TemplateLayout(
                         Chosen(), Options(), Pen::Fine, Heading(false), separator_))));
    }
}

void ConeTemplatesWindow::SaveDxf() {
    if (const auto path =
            AskPath(QStringLiteral("DXF drawing (*.dxf)"), QStringLiteral(".dxf"), dxfDialog_)) {
        if (!Announce(true)) {
            return;
        }
        const auto dxf = TemplateDxf(Chosen(), Options(), settings_.inches, Heading(false));
        if (!dxf) {
            TellSaveFailure(desktop_, this, *path,
                            QStringLiteral("the drawing could not be made in the temporary "
                                           "folder."));
            return;
        }
        Write(*path, QByteArray::fromStdString(*dxf));
    }
}

}  // namespace ostivo
