// The cone templates window's ways out: Print..., Save PDF..., Save SVG... and Save DXF... of
// the chosen sections, with what is told and asked before them.
#include "ConeTemplatesWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <algorithm>

#include "DesignSession.h"
#include "DocumentDate.h"
#include "Module1.h"
#include "Printing.h"
#include "SaveFlow.h"
#include "SheetFiles.h"
#include "TemplateFiles.h"
#include "TemplateSheets.h"
#include "WholeFile.h"

namespace ostivo {

// Takes the chosen sections to a printer, a preview or a PDF, SVG or DXF file. Each way passes
// checks that can end it early: Refuse for an empty choice, AskPages for a long print or PDF, and
// Announce for sections too large to draw. Printing and preview then meet in PrintOn, while the
// file formats share AskPath, SaveAs and Write. The sheet thickness comes through Options() or
// Developed(), so the page counts and the pages made rest on the same limited value.
SheetHeading ConeTemplatesWindow::Heading() const {
    return TemplateHeading(designName_, state_, separator_, SheetDate());
}

// The settings with the thickness limited to what the pipe allows. With 5 mm set and 3 mm the most
// allowed, the copy holds 3 while settings_ keeps 5, so the user's value comes back when the pipe
// allows it.
TemplateSettings ConeTemplatesWindow::Developed() const {
    TemplateSettings developed = settings_;
    developed.options = Options();
    return developed;
}

void ConeTemplatesWindow::SaveAs(TemplateFormat format, const QString& path) {
    // Holds either the whole file's bytes or the reason there are none, so a failure to make the
    // file is told before anything is written to the path.
    const auto made = TemplateFileBytes(format, Chosen(), Developed(), Heading(), separator_);
    if (const auto* bytes = std::get_if<QByteArray>(&made)) {
        Write(path, *bytes);
        return;
    }
    TellSaveFailure(desktop_, this, path, std::get<QString>(made) + QLatin1Char('.'));
}

// Tells which chosen sections are too large to draw and returns whether to go on. Only a drawing
// with nothing drawable stops: one oversized section alone ends an SVG save, but with a drawable
// one beside it the save goes on without it. Prints and PDFs go on in either case, as they still
// give the point tables.
bool ConeTemplatesWindow::Announce(bool drawings) {
    const auto chosen = Chosen();
    const TooLargeSections large = TooLargeToDrawIn(chosen);
    if (large.count == 0) {
        return true;
    }
    const bool several = large.count > 1;
    const bool any = std::any_of(chosen.begin(), chosen.end(),
                                 [](const Development& d) { return d.Drawable(); });
    QString text;
    if (drawings && !any) {
        text = several ? QStringLiteral(
                             "Nothing is saved: %1 are too large to draw (pieces over "
                             "3 m). Mark them out from the point tables in the PDF.")
                       : QStringLiteral(
                             "Nothing is saved: %1 is too large to draw (a piece over "
                             "3 m). Mark it out from the point table in the PDF.");
    } else if (drawings) {
        text = several ? QStringLiteral(
                             "%1 are too large to draw (pieces over 3 m) and are left "
                             "out of the drawing. Mark them out from the point tables "
                             "in the PDF.")
                       : QStringLiteral(
                             "%1 is too large to draw (a piece over 3 m) and is left "
                             "out of the drawing. Mark it out from the point table in "
                             "the PDF.");
    } else {
        text = several ? QStringLiteral(
                             "%1 are too large to draw (pieces over 3 m): only their "
                             "point tables are given.")
                       : QStringLiteral(
                             "%1 is too large to draw (a piece over 3 m): only its "
                             "point table is given.");
    }
    // Each wording above has exactly one %1, which takes the names here; a new wording needs it
    // too.
    desktop_.ShowMessage(this, text.arg(large.names), kApplicationTitle);
    return !drawings || any;
}

bool ConeTemplatesWindow::AskPages(int pages) {
    // The limit itself still passes unasked; the question starts one page above it.
    if (pages <= kMostPagesUnasked) {
        return true;
    }
    return desktop_.AskYesNo(
        this, QStringLiteral("The templates take %1 pages. Make them all?").arg(pages),
        kApplicationTitle);
}

// True means stop, and the user has been told why. Chosen() leaves out unusable rows, so a
// selection of nothing but those counts as empty too.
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
    // Taken once, so that the page count and the printed pages come from the same sections
    // whatever happens while the dialogs are open.
    const auto chosen = Chosen();
    QPrinter printer(QPrinter::HighResolution);
    SetUpPrinter(printer);
    if (!desktop_.ChoosePrinter(this, printer)) {
        return;
    }
    // The dialog had the printer and may have turned the page, so portrait is set again. The page
    // is measured only after that, so that the count follows the paper chosen there.
    printer.setPageOrientation(QPageLayout::Portrait);
    const QSizeF page = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    const int count = TemplatePageCount(chosen, Options(), page.width(), page.height());
    // The page question comes first: who declines it is not told about oversized sections as well.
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
    // Counted for the paper in the settings. Another paper picked in the preview is laid out by
    // PrintOn without a new question.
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
    // Full page puts the origin at the paper's edge, in keeping with the fullRect sizes by which
    // the pages are counted and laid out.
    printer.setFullPage(true);
}

// Measures the page on the printer it is given, so the same code serves the real printer and the
// preview's, whose paper can change between calls.
void ConeTemplatesWindow::PrintOn(QPrinter& printer, const std::vector<Development>& chosen) {
    const QSizeF page = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    PrintPages(
        printer,
        TemplatePages(chosen, Options(), page.width(), page.height(), separator_, Heading(),
                      settings_.stock),
        desktop_, this, QStringLiteral("The templates"));
}

// Gives no path both when nothing is chosen in the table and when the file dialog yields no
// choice; callers simply stop. The dialog request belongs to the caller, one for each format, and
// is changed in place.
std::optional<QString> ConeTemplatesWindow::AskPath(const QString& filter, const QString& suffix,
                                                    SaveDialogRequest& dialog) {
    if (Refuse()) {
        return std::nullopt;
    }
    dialog.filters = {filter};
    // ProposedName reads the request as it stands before its file name is replaced.
    dialog.fileName = ProposedName(dialog, module_.Session().FilePath(), suffix);
    dialog.confirmOverwrite = true;
    const auto choice = AskSavePath(desktop_, this, dialog, suffix);
    return choice ? std::optional<QString>(choice->path) : std::nullopt;
}

void ConeTemplatesWindow::Write(const QString& path, const QByteArray& bytes) {
    WriteAndTell(desktop_, this, path, bytes);
}

// Refuse runs again inside AskPath, but stays silent there as long as the choice is not empty.
void ConeTemplatesWindow::SavePdf() {
    // Asked before the file dialog: who does not want them all has no file to choose.
    if (Refuse() || !AskPages(TemplatePdfPageCount(Chosen(), Developed()))) {
        return;
    }
    if (const auto path =
            AskPath(QStringLiteral("PDF document (*.pdf)"), QStringLiteral(".pdf"), pdfDialog_)) {
        if (!Announce(false)) {
            return;
        }
        SaveAs(TemplateFormat::Pdf, *path);
    }
}

void ConeTemplatesWindow::SaveSvg() {
    if (const auto path =
            AskPath(QStringLiteral("SVG drawing (*.svg)"), QStringLiteral(".svg"), svgDialog_)) {
        // Asked with true, since a drawing has no point tables to fall back on: when no chosen
        // section can be drawn, the save ends here and the chosen path is left unwritten.
        if (!Announce(true)) {
            return;
        }
        SaveAs(TemplateFormat::Svg, *path);
    }
}

void ConeTemplatesWindow::SaveDxf() {
    if (const auto path =
            AskPath(QStringLiteral("DXF drawing (*.dxf)"), QStringLiteral(".dxf"), dxfDialog_)) {
        // The same rule as for SVG; the unit of the drawing travels in the settings that SaveAs
        // passes on.
        if (!Announce(true)) {
            return;
        }
        SaveAs(TemplateFormat::Dxf, *path);
    }
}

}  // namespace ostivo
