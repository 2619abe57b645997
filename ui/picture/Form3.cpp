#include "Form3.h"

#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>

#include "ChamberBitmap.h"
#include "Controls.h"
#include "DesignActions.h"
#include "DesignSession.h"
#include "Desktop.h"
#include "DocumentDate.h"
#include "DrawingPainter.h"
#include "Module1.h"
#include "PictureBox.h"
#include "Printing.h"
#include "SaveFlow.h"
#include "SheetFiles.h"
#include "Twips.h"
#include "WholeFile.h"

namespace ostivo {

namespace {

const QString kPdfFilter = QStringLiteral("PDF document (*.pdf)");
const QString kSvgFilter = QStringLiteral("SVG drawing (*.svg)");

const QString kStaleText = QStringLiteral(
    "The design has changed since this picture was drawn: "
    "press \"Show me the pipe\" again.");

}  // namespace

Form3::Form3(Module1& module, Desktop& desktop, DesignActions& actions)
    : QWidget(nullptr), module_(module), desktop_(desktop), actions_(actions) {
    SetUpWindow(this, QStringLiteral("Form3"), QStringLiteral("Picture"),
                QSize(Px(4650), Px(4335)));

    auto* command1 = MakeButton(this, QStringLiteral("Command1"), QStringLiteral("Close"),
                                TwipsRect(120, 120, 855, 375), QStringLiteral("Close this window"));
    auto* command2 = MakeButton(
        this, QStringLiteral("Command2"), QStringLiteral("Save"), TwipsRect(1200, 120, 855, 375),
        QStringLiteral("Save the picture to a bitmap. You can then print the file "
                       "from a program such as MS Paint."));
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

    // The picture is drawn on request; once the design changes, or its results fault, it no
    // longer matches, and what would print or export it is greyed.
    connect(&module_.Session(), &DesignSession::changed, this, &Form3::FollowDesign);

    // Said beside the picture, not in the persistent image that Save writes.
    staleNote_ = new QLabel(this);
    staleNote_->setObjectName(QStringLiteral("StaleNote"));
    staleNote_->setText(kStaleText);
    staleNote_->setWordWrap(true);
    staleNote_->setAutoFillBackground(true);
    staleNote_->setMargin(2);
    QPalette note = staleNote_->palette();
    note.setColor(QPalette::Window, QColor(0xff, 0xf4, 0xc8));
    note.setColor(QPalette::WindowText, QColor(0xa0, 0, 0));
    staleNote_->setPalette(note);
    staleNote_->hide();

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

std::variant<PictureScale, PictureProblem> Form3::ScaleFor(double tunedLength) const {
    // ScalePicture reckons in twips, so pixels are converted here, and ApplyScale divides by the
    // same factor to get back to pixels.
    const double screenWidth = static_cast<double>(screen()->geometry().width()) * kTwipsPerPixel;
    const double boxHeight = static_cast<double>(picture1_->height()) * kTwipsPerPixel;
    return ScalePicture(tunedLength, screenWidth, boxHeight);
}

void Form3::ApplyScale(const PictureScale& scale) {
    scale_ = scale;
    // Fixed, so that the user cannot drag the window away from the width the scale asks for.
    setFixedWidth(qRound(scale.windowWidth / kTwipsPerPixel));
    picture1_->resize(qRound(scale.boxWidth / kTwipsPerPixel), picture1_->height());
    // Called outright because Qt holds back the resize event of a hidden widget until it is shown,
    // while the painting that follows needs surfaces of the new size now.
    picture1_->SyncImageToArea();
    // A caption at the designed window's edge ("Templates...") gets its room once the window
    // is as wide as the drawing makes it.
    FitCaptions(this);
}

namespace {

// Where a greyed button keeps its own tool tip while it says why it is greyed.
constexpr const char* kOwnTip = "ostivoOwnToolTip";

}  // namespace

void Form3::PaintOutline(const Drawing& drawing, const SheetDesign& design) {
    drawing_ = drawing;
    design_ = design;
    FollowDesign();
    for (QImage* surface : picture1_->Surfaces()) {
        surface->fill(Qt::white);  // everything drawn before is gone
        PaintPictureOutline(*surface, drawing_, scale_);
    }
    picture1_->update();
}

void Form3::ShowMatching(bool matches) {
    // Drawn from results that no longer belong to the inputs, drawing again would not help:
    // the results need Calculate first.
    const QString reason = module_.Stale() ? Module1::StaleReason() : kStaleText;
    for (QPushButton* button : {command3_, command4_, command5_}) {
        button->setEnabled(matches);
        if (matches) {
            if (button->property(kOwnTip).isValid()) {
                button->setToolTip(button->property(kOwnTip).toString());
            }
            continue;
        }
        if (!button->property(kOwnTip).isValid()) {
            button->setProperty(kOwnTip, button->toolTip());
        }
        button->setToolTip(reason);
    }
    if (!matches) {
        staleNote_->setText(reason);
        // In the button row, right of Templates..., which the drawing's width leaves free.
        const int left = command5_->geometry().right() + 10;
        const int room = std::max(width() - left - 8, 160);
        const int text =
            staleNote_->fontMetrics().horizontalAdvance(reason) + 2 * staleNote_->margin() + 2;
        const int noteWidth = std::min(room, text);
        staleNote_->resize(noteWidth, staleNote_->heightForWidth(noteWidth));
        staleNote_->move(left, command5_->geometry().center().y() - staleNote_->height() / 2);
    }
    staleNote_->setVisible(!matches);
}

void Form3::PaintTexts() {
    for (QImage* surface : picture1_->Surfaces()) {
        // Painted over the outline without clearing, so the surfaces must come fresh from
        // PaintOutline.
        PaintPictureTexts(*surface, drawing_, scale_);
    }
    picture1_->update();
}

void Form3::Command1_Click() {
    // Set first, so that a closeEvent caused by the discarding does not call this method again.
    closing_ = true;
    actions_.DiscardPictureWindow();
}

void Form3::Command2_Click() {
    desktop_.ShowMessage(this,
                         QStringLiteral("Choose OK to save the graphics from this form "
                                        "to a bitmap file named CHAMBER.BMP."),
                         kApplicationTitle);
    const QString path = QDir::current().absoluteFilePath(kBitmapName);
    if (const auto failure = SaveBitmap(picture1_->Image(), path)) {
        TellSaveFailure(desktop_, this, path, *failure);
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
    if (!desktop_.ChoosePrinter(this, printer)) {
        return;
    }
    printer.setPageOrientation(QPageLayout::Landscape);  // one landscape page, whatever the paper
    const QSizeF page = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    const Sheet sheet =
        PrintSheet(*design_, SheetDate(), page.width(), page.height(), ApplicationTextWidth());
    PrintPages(printer, {sheet.drawing}, desktop_, this, QStringLiteral("The drawing"));
}

void Form3::Command4_Click() {
    if (!design_) {
        return;
    }
    exportDialog_.filters = {kPdfFilter, kSvgFilter};
    // The design's name, and asked before a file is replaced: the templates' PDF may have it.
    exportDialog_.fileName = ProposedName(
        exportDialog_, module_.Session().FilePath(),
        exportDialog_.selectedFilter == 1 ? QStringLiteral(".svg") : QStringLiteral(".pdf"));
    exportDialog_.confirmOverwrite = true;
    const auto choice = desktop_.ChooseSaveFile(this, exportDialog_);
    if (!choice) {
        return;  // cancelled
    }
    QString path = choice->path;
    bool pdf = choice->selectedFilter != 1;
    if (path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        pdf = true;
    } else if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        pdf = false;
    } else {
        path += pdf ? QStringLiteral(".pdf") : QStringLiteral(".svg");
    }
    exportDialog_.fileName = path;
    exportDialog_.selectedFilter = pdf ? 0 : 1;
    const QByteArray bytes = pdf ? PrintedPagePdf(*design_, SheetDate()) : FullSizeSvg(*design_);
    if (const auto failure = WriteWholeFile(path, bytes)) {
        TellSaveFailure(desktop_, this, path, *failure);
    }
}

void Form3::Command5_Click() {
    if (design_) {
        actions_.OpenTemplates();
    }
}

void Form3::FollowDesign() {
    // The picture matches while the document on screen calculates to the design it shows:
    // after an undo back to it as well.
    if (design_) {
        ShowMatching(module_.CalculatesTo(design_->state, design_->diameterOption));
    }
}

void Form3::closeEvent(QCloseEvent* event) {
    // Closed by the desktop rather than its Close button: discard it the same way.
    event->accept();
    if (!closing_) {
        Command1_Click();
    }
}

}  // namespace ostivo
