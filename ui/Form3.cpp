/*
 * Shows the chamber in proportion in a picture box and passes the drawing on as a bitmap, a
 * printed page, an exported file or templates. A caller gets a scale from ScaleFor, hands it to
 * ApplyScale, then calls PaintOutline and last PaintTexts: the outline uses the stored scale and
 * clears the picture, so texts painted earlier would be lost. The bitmap is the picture's own
 * pixels, while printing and export lay out a new sheet from the stored design. Dialogs and
 * failure messages go through the module's desktop.
 */
#include "Form3.h"

#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>

#include "ChamberBitmap.h"
#include "Controls.h"
#include "Desktop.h"
#include "DrawingPainter.h"
#include "Module1.h"
#include "PictureBox.h"
#include "Printing.h"
#include "SheetFiles.h"
#include "Twips.h"
#include "WholeFile.h"

namespace ostivo {

namespace {

const QString kPdfFilter = QStringLiteral("PDF document (*.pdf)");
const QString kSvgFilter = QStringLiteral("SVG drawing (*.svg)");

QString Today() {
    return QDate::currentDate().toString(Qt::ISODate);
}

}  // namespace

// A window without a parent. The module is kept by reference and must outlive it.
Form3::Form3(Module1& module) : QWidget(nullptr), module_(module) {
    SetUpWindow(this, QStringLiteral("Form3"), QStringLiteral("Picture"),
                QSize(Px(4650), Px(4335)));

    auto* command1 = MakeButton(this, QStringLiteral("Command1"), QStringLiteral("Close"),
                                TwipsRect(120, 120, 855, 375), QStringLiteral("Close this window"));
    auto* command2 = MakeButton(
        this, QStringLiteral("Command2"), QStringLiteral("Save"), TwipsRect(1200, 120, 855, 375),
        QStringLiteral("Save the picture to a bitmap. You can then print the file "
                       "from a program such as MS Paint."));
    // The last three buttons are kept as members because PaintOutline enables them later. Save is
    // not among them: it works before a drawing exists and then writes the blank white picture.
    command3_ = MakeButton(this, QStringLiteral("Command3"), QStringLiteral("Print..."),
                           TwipsRect(2280, 120, 855, 375),
                           QStringLiteral("Print the drawing on one page: to scale, with its "
                                          "dimensions and a table of the sections."));
    command4_ = MakeButton(this, QStringLiteral("Command4"), QStringLiteral("Export..."),
                           TwipsRect(3360, 120, 855, 375),
                           QStringLiteral("Save the drawing as a PDF page like the printed one, "
                                          "or as an SVG drawing at full size."));
    command5_ = MakeButton(this, QStringLiteral("Command5"), QStringLiteral("Templates..."),
                           TwipsRect(4440, 120, 855, 375),
                           QStringLiteral("Flat patterns of the sections at full size, to print "
                                          "and cut from sheet metal."));
    connect(command1, &QPushButton::clicked, this, &Form3::Command1_Click);
    connect(command2, &QPushButton::clicked, this, &Form3::Command2_Click);
    connect(command3_, &QPushButton::clicked, this, &Form3::Command3_Click);
    connect(command4_, &QPushButton::clicked, this, &Form3::Command4_Click);
    connect(command5_, &QPushButton::clicked, this, &Form3::Command5_Click);
    // Nothing to print or export until a drawing stands in the picture.
    for (QPushButton* button : {command3_, command4_, command5_}) {
        button->setEnabled(false);
    }

    picture1_ = new PictureBox(this);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    picture1_->setGeometry(
        TwipsRect(kPictureBoxLeft, kPictureBoxTop, kPictureBoxWidth, kPictureBoxHeight));
    picture1_->setToolTip(QStringLiteral(
        "This shows the chamber in real proportions. Note that header begins from piston."));

    setTabOrder(picture1_, command1);
    setTabOrder(command1, command2);
    setTabOrder(command2, command3_);
    setTabOrder(command3_, command4_);
    setTabOrder(command4_, command5_);
    FitCaptions(this);
    Form_Load();
}

void Form3::Form_Load() {
    // The picture box keeps its persistent image from the start: it is cleared to white here,
    // before anything is drawn.
    picture1_->Image().fill(Qt::white);
}

void Form3::ShowForDrawing() {
    show();
    raise();
    activateWindow();
    picture1_->setFocus();  // the first control of the window takes its focus
}

// Changes nothing in the window, so a caller can deal with a problem before anything is resized.
// Pixels are turned into twips here because the scale is worked out in twips.
std::variant<PictureScale, PictureProblem> Form3::ScaleFor(double tunedLength) const {
    const double screenWidth = static_cast<double>(screen()->geometry().width()) * kTwipsPerPixel;
    const double boxHeight = static_cast<double>(picture1_->height()) * kTwipsPerPixel;
    return ScalePicture(tunedLength, screenWidth, boxHeight);
}

void Form3::ApplyScale(const PictureScale& scale) {
    scale_ = scale;
    setFixedWidth(qRound(scale.windowWidth / kTwipsPerPixel));
    picture1_->resize(qRound(scale.boxWidth / kTwipsPerPixel), picture1_->height());
    // Has to follow the resize, since the images take their size from the box.
    picture1_->SyncImageToArea();
    // A caption at the designed window's edge ("Templates...") gets its room once the window
    // is as wide as the drawing makes it.
    FitCaptions(this);
}

void Form3::PaintOutline(const Drawing& drawing, const SheetDesign& design) {
    // Copies are kept, so PaintTexts and the buttons can work later without the caller.
    drawing_ = drawing;
    design_ = design;
    for (QPushButton* button : {command3_, command4_, command5_}) {
        button->setEnabled(true);
    }
    // Each surface gets the same painting, so what is saved matches what is seen.
    for (QImage* surface : picture1_->Surfaces()) {
        surface->fill(Qt::white);  // everything drawn before is gone
        PaintPictureOutline(*surface, drawing_, scale_);
    }
    picture1_->update();
}

// Draws over the outline without clearing, from the drawing and scale stored before.
void Form3::PaintTexts() {
    for (QImage* surface : picture1_->Surfaces()) {
        PaintPictureTexts(*surface, drawing_, scale_);
    }
    picture1_->update();
}

void Form3::Command1_Click() {
    // Set first, so that a close event caused by the discard does not start a second one.
    closing_ = true;
    module_.DiscardPictureWindow();
}

void Form3::Command2_Click() {
    // The box has only an OK button, so the save goes ahead however it is closed.
    module_.desktop().ShowMessage(this,
                                  QStringLiteral("Choose OK to save the graphics from this form "
                                                 "to a bitmap file named CHAMBER.BMP."),
                                  kApplicationTitle);
    // The file goes to the process's current folder, whatever that is at the time.
    const QString path = QDir::current().absoluteFilePath(kBitmapName);
    if (const auto failure = SaveBitmap(picture1_->Image(), path)) {
        TellFailure(path, *failure);
    }
}

void Form3::Command3_Click() {
    if (!design_) {
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Ostivo"));
    printer.setPageSize(QPageSize(DefaultPaper()));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setFullPage(true);  // the sheet keeps its own margins
    if (!module_.desktop().ChoosePrinter(this, printer)) {
        return;
    }
    printer.setPageOrientation(QPageLayout::Landscape);  // one landscape page, whatever the paper
    // Read after the dialog, where the user may have changed the paper. A4 on its side gives 297
    // by 210 mm, and the sheet is laid out for that size.
    const QSizeF page = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    const Sheet sheet = PrintSheet(*design_, Today().toStdString(), page.width(), page.height(),
                                   ApplicationTextWidth());
    PrintPages(printer, {sheet.drawing}, module_.desktop(), this, QStringLiteral("The drawing"));
}

void Form3::Command4_Click() {
    if (!design_) {
        return;
    }
    // The order matters: index 1 is taken as SVG below, and the index stored for next time follows
    // it too.
    exportDialog_.filters = {kPdfFilter, kSvgFilter};
    const auto choice = module_.desktop().ChooseSaveFile(this, exportDialog_);
    if (!choice) {
        return;  // cancelled
    }
    QString path = choice->path;
    bool pdf = choice->selectedFilter != 1;
    // A suffix in the name wins over the filter: "pipe.svg" is written as SVG even with the PDF
    // filter chosen. Without a known suffix the filter decides, so "pipe.v2" becomes
    // "pipe.v2.pdf".
    if (path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        pdf = true;
    } else if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        pdf = false;
    } else {
        path += pdf ? QStringLiteral(".pdf") : QStringLiteral(".svg");
    }
    // Remembered before the write, so the next dialog starts from this name and format even if the
    // write fails.
    exportDialog_.fileName = path;
    exportDialog_.selectedFilter = pdf ? 0 : 1;
    QByteArray bytes;
    if (pdf) {
        const QPageSize::PageSizeId paper = DefaultPaper();
        const QSizeF page = LandscapeSize(paper);
        // The same sheet as the printed one, but on the default paper, as no printer has been
        // chosen. The SVG has no page to fit and is drawn at full size.
        bytes = SheetPdf(PrintSheet(*design_, Today().toStdString(), page.width(), page.height(),
                                    ApplicationTextWidth()),
                         paper);
    } else {
        bytes = DrawingSvg(FullSizeSideView(*design_, ApplicationTextWidth()));
    }
    if (const auto failure = WriteWholeFile(path, bytes)) {
        TellFailure(path, *failure);
    }
}

void Form3::Command5_Click() {
    if (design_) {
        module_.OpenTemplates(design_->state);
    }
}

void Form3::TellFailure(const QString& path, const QString& reason) {
    // Both values are put in by one call, so a path that itself contains "%2" is not mistaken for
    // the place of the reason.
    module_.desktop().ShowMessage(
        this,
        QStringLiteral("%1 could not be saved: %2").arg(QDir::toNativeSeparators(path), reason),
        kApplicationTitle);
}

void Form3::closeEvent(QCloseEvent* event) {
    // Closed by the desktop rather than its Close button: discard it the same way.
    event->accept();
    // The flag is already set when the Close button started this, and the discard must run only
    // once.
    if (!closing_) {
        Command1_Click();
    }
}

}  // namespace ostivo
