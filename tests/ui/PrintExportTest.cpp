// The picture window's Print and Export: the page and the full-size drawing as the field's own
// readers see them (poppler's pdfinfo, pdftotext and pdftoppm; an XML reader for the SVG).
#include <QDate>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cmath>
#include <memory>

#include "CalculateChamber.h"
#include "ChamberGeometry.h"
#include "Form3.h"
#include "Program.h"
#include "ScaleBars.h"
#include "TestFiles.h"
#include "Twips.h"

namespace ostivo {

namespace {

// Fine enough for the scale bar check: a pixel is 25.4 / 600, about 0.042 mm, while the tolerance
// on a bar of 19 mm is about 0.095 mm. At 100 dpi a single pixel would already exceed it.
constexpr int kDpi = 600;

}  // namespace

// The tests draw the chamber, queue the answers the file and print dialogs will give, click Export
// or Print, and then read the result from outside the program. PDFs go through the poppler tools,
// as information, text or a rendered page, and the SVG is parsed and compared with the geometry
// from ChamberStations(). All files go to a temporary folder that is new for each test.
class PrintExportTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<QTemporaryDir> folder_;
    QString Path(const QString& name) const { return folder_->filePath(name); }

    // Calculates first, so a test that needs a hand-edited design clicks Command3 itself instead.
    // The returned window belongs to the program and is valid only while that lives.
    static Form3* ShowMeThePipe(Program& program) {
        program.Calculate();
        program.Click(program.In(&program.results(), "Command3"));
        return program.module->PictureWindow();
    }
    // The dialog takes its file name from desktop.saveAnswers, which has to be filled beforehand.
    // With no answer queued it counts as cancelled.
    static void Export(Program& program) {
        program.Click(program.In(program.module->PictureWindow(), "Command4"));
    }
    static QString PaperExpected() {
        // The paper depends on the environment the test runs in, so a run with another default
        // paper names it in this variable.
        return qEnvironmentVariable("OSTIVO_EXPECTED_PAPER", QStringLiteral("A4"));
    }
    static QString Text(const QString& pdf) {
        const ToolRun text = RunTool(QStringLiteral("pdftotext"),
                                     {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // A failed tool run returns its error as the text, so a check for wanted words fails and
        // prints the reason with it.
        return text.ok ? QString::fromUtf8(text.output)
                       : QStringLiteral("pdftotext failed: ") + text.error;
    }
    // With -singlefile and -gray the tool writes exactly stem.pgm, without a page number in the
    // name. A null image is returned when the tool fails or the file cannot be read.
    static QImage Render(const QString& pdf, int dpi, const QString& stem) {
        const ToolRun run =
            RunTool(QStringLiteral("pdftoppm"),
                    {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                     QStringLiteral("-singlefile"), pdf, stem});
        if (!run.ok) {
            return {};
        }
        QImageReader reader(stem + QStringLiteral(".pgm"));
        reader.setAllocationLimit(0);  // a page at 600 dpi is larger than Qt reads by default
        return reader.read();
    }

  private slots:
    void init() {
        // A new, empty folder each time: two tests list its files and would count leftovers.
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
    }

    void TheButtonsStandAfterSave() {
        Program program;
        Form3* form3 = ShowMeThePipe(program);
        auto* print = program.In<QPushButton>(form3, "Command3");
        auto* exportButton = program.In<QPushButton>(form3, "Command4");
        QCOMPARE(print->text(), QStringLiteral("Print..."));
        QCOMPARE(exportButton->text(), QStringLiteral("Export..."));
        QCOMPARE(print->geometry(), TwipsRect(2280, 120, 855, 375));
        QCOMPARE(exportButton->geometry(), TwipsRect(3360, 120, 855, 375));
        QVERIFY(!print->toolTip().isEmpty() && !exportButton->toolTip().isEmpty());
        // The focus chain is the Tab order, so the keyboard reaches the buttons in the order they
        // stand: Save, Print, Export.
        QCOMPARE(program.In(form3, "Command2")->nextInFocusChain(), print);
        QCOMPARE(print->nextInFocusChain(), exportButton);
    }

    void ThePdfIsOneLandscapePageAtItsStatedScale() {
        Program program;
        ShowMeThePipe(program);
        // The name is given without a suffix on purpose, to see the export add the one of the
        // chosen filter.
        program.desktop.saveAnswers = {Path(QStringLiteral("chamber"))};
        Export(program);
        QVERIFY(program.desktop.messages.empty());
        QCOMPARE(program.desktop.saveRequests.back().filters,
                 (QStringList{QStringLiteral("PDF document (*.pdf)"),
                              QStringLiteral("SVG drawing (*.svg)")}));
        const QString pdf = Path(QStringLiteral("chamber.pdf"));  // the filter's suffix added
        QVERIFY(QFile::exists(pdf));

        const ToolRun info = RunTool(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.ok, qPrintable(info.error));
        const QString infoText = QString::fromUtf8(info.output);
        // The line break after the 1 matters: without it 10 pages would match as well.
        QVERIFY(infoText.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
        const auto size =
            QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"))
                .match(infoText);
        QVERIFY(size.hasMatch());
        QVERIFY(size.captured(1).toDouble() > size.captured(2).toDouble());  // landscape
        // pdfinfo gives a paper size it recognises in brackets after the measurements. The opening
        // bracket keeps the name from being found elsewhere in the output.
        QVERIFY2(infoText.contains(QStringLiteral("(") + PaperExpected(), Qt::CaseInsensitive),
                 qPrintable(infoText));

        const QString text = Text(pdf);
        for (const QString& wanted :
             {QStringLiteral("Ostivo"), QDate::currentDate().toString(Qt::ISODate),
              QStringLiteral("Diffusor, L12"), QStringLiteral("Divergent, L56"),
              QStringLiteral("1.10"), QStringLiteral("1.85"), QStringLiteral("2.37"),
              QStringLiteral("5.41"), QStringLiteral("Power 24 hp"),
              QStringLiteral("Exhaust port diameter 33.4 mm")}) {
            QVERIFY2(text.contains(wanted), qPrintable(wanted + QStringLiteral(" in ") + text));
        }
        const auto stated =
            QRegularExpression(QStringLiteral("Scale 1 : ([0-9]+\\.[0-9][0-9])")).match(text);
        QVERIFY(stated.hasMatch());
        const double n = stated.captured(1).toDouble();
        // At 5.24 the 1450.5 mm chamber takes 276.8 mm of A4's 297 mm. The other expected paper
        // gets 5.60, which makes it 259.0 mm long.
        QCOMPARE(n, PaperExpected() == QStringLiteral("A4") ? 5.24 : 5.60);

        const QImage page = Render(pdf, kDpi, Path(QStringLiteral("page")));
        QVERIFY(!page.isNull());
        const auto bars = ScaleBars(page, kDpi);
        // Exactly one bar must be found before front() is used, which is not valid on an empty
        // list.
        QCOMPARE(bars.size(), std::size_t{1});
        const double bar = bars.front();
        // The bar stands for 100 mm of pipe, so at 1 : 5.24 it must measure 19.08 mm on paper,
        // give or take half a percent. This ties the printed number to what is really drawn.
        QVERIFY2(std::fabs(bar - 100 / n) <= 0.005 * (100 / n), qPrintable(QString::number(bar)));
    }

    void TheSvgIsTheChamberAtFullSize() {
        Program program;
        ShowMeThePipe(program);
        program.desktop.saveAnswers = {Path(QStringLiteral("chamber.SVG"))};  // any case
        Export(program);  // the PDF filter offered, but the name says SVG
        QVERIFY(program.desktop.messages.empty());
        QFile file(Path(QStringLiteral("chamber.SVG")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        double width = 0, height = 0;
        QRectF viewBox;
        QString outline;
        QString outlineStroke;
        QString inheritedStroke;
        int texts = 0;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) {
                continue;
            }
            const auto attributes = xml.attributes();
            if (xml.name() == QStringLiteral("svg")) {
                QVERIFY(attributes.value(QStringLiteral("width")).endsWith(QStringLiteral("mm")));
                width = attributes.value(QStringLiteral("width")).chopped(2).toDouble();
                height = attributes.value(QStringLiteral("height")).chopped(2).toDouble();
                const auto box = attributes.value(QStringLiteral("viewBox")).split(u' ');
                viewBox = QRectF(box[0].toDouble(), box[1].toDouble(), box[2].toDouble(),
                                 box[3].toDouble());
            } else if (xml.name() == QStringLiteral("g") &&
                       attributes.hasAttribute(QStringLiteral("stroke-width"))) {
                // A path without a width of its own takes it from the group around it, so the
                // latest group width is remembered and read off when the outline turns up.
                inheritedStroke = attributes.value(QStringLiteral("stroke-width")).toString();
            } else if (xml.name() == QStringLiteral("path") && outline.isEmpty()) {
                // Only the first path is the outline. Once its data is stored, later paths are
                // passed over.
                outline = attributes.value(QStringLiteral("d")).toString();
                outlineStroke = inheritedStroke;
            } else if (xml.name() == QStringLiteral("text")) {
                ++texts;
            }
        }
        // atEnd() is also true after a parse error, so malformed XML ends the loop quietly and has
        // to be caught here.
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        // One user unit to the millimetre.
        QCOMPARE(viewBox.topLeft(), QPointF(0, 0));
        // With the view box as wide as the stated millimetres, coordinates can be read as
        // millimetres in the checks below.
        QVERIFY(std::fabs(viewBox.width() - width) < 0.01);
        QVERIFY(std::fabs(viewBox.height() - height) < 0.01);
        QCOMPARE(outlineStroke, QStringLiteral("0.25"));
        QCOMPARE(texts, 12);  // seven lengths, five diameters

        // The outline: one closed path through the stations' top and bottom points.
        QVERIFY2(outline.startsWith(u'M') && outline.endsWith(QStringLiteral(" Z")),
                 qPrintable(outline));
        std::vector<QPointF> points;
        // Each match is one "x,y" pair, and the path letters between the pairs are skipped.
        for (const auto& match :
             QRegularExpression(QStringLiteral("([-0-9.e+]+),([-0-9.e+]+)")).globalMatch(outline)) {
            points.emplace_back(match.captured(1).toDouble(), match.captured(2).toDouble());
        }
        // Eight stations with a top and a bottom point each.
        QCOMPARE(points.size(), std::size_t{16});
        const auto stations = ChamberStations(program.module->State(), 0);
        // The drawing is shifted by its margin, so the first point fixes the offset between the
        // file's coordinates and those of the stations. The other points are compared after taking
        // it off.
        const QPointF origin = points[0] - QPointF(stations[0].x, stations[0].top);
        double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
        for (int k = 0; k < 8; ++k) {
            const QPointF upper = points[static_cast<std::size_t>(k)] - origin;
            // The path runs along the top from left to right and comes back along the bottom, so
            // point 15 - k lies below point k: 0 pairs with 15, and 7 with 8.
            const QPointF lower = points[static_cast<std::size_t>(15 - k)] - origin;
            QVERIFY(std::fabs(upper.x() - stations[k].x) <= 0.01);
            QVERIFY(std::fabs(upper.y() - stations[k].top) <= 0.01);
            QVERIFY(std::fabs(lower.x() - stations[k].x) <= 0.01);
            QVERIFY(std::fabs(lower.y() - stations[k].bottom()) <= 0.01);
            left = std::min(left, upper.x());
            right = std::max(right, upper.x());
            top = std::min(top, upper.y());
            bottom = std::max(bottom, lower.y());
        }
        // The chamber's true size: 1450.5 mm long, 75.8 mm across the belly.
        QVERIFY(std::fabs(right - left - 1450.5) <= 0.01);
        QVERIFY(std::fabs(bottom - top - 75.8) <= 0.01);
        // At least 10 mm must stay free on the left and on the right, the right side with the same
        // 0.01 mm allowance as the points.
        QVERIFY(points[0].x() >= 10 && points[0].x() + 1450.5 <= width - 10 + 0.01);
    }

    void APrintIsTheExportedPage() {
        Program program;
        ShowMeThePipe(program);
        const QString printed = Path(QStringLiteral("printed.pdf"));
        // Stands in for the user in the print dialog: it turns the printer into a PDF file and
        // returns true for accepted. It refers to `printed`, which has to outlive the click below.
        program.desktop.printerAnswer = [&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printed);
            return true;
        };
        program.Click(program.In(program.module->PictureWindow(), "Command3"));
        QCOMPARE(program.desktop.printDialogs, 1);
        QVERIFY(program.desktop.messages.empty());
        program.desktop.saveAnswers = {Path(QStringLiteral("exported.pdf"))};
        Export(program);

        const ToolRun a = RunTool(QStringLiteral("pdfinfo"), {printed});
        const ToolRun b =
            RunTool(QStringLiteral("pdfinfo"), {Path(QStringLiteral("exported.pdf"))});
        QVERIFY(a.ok && b.ok);
        // Only this line is compared, because other information, such as the creation time, can
        // differ between two files with the same page.
        auto pageSize = [](const QByteArray& info) {
            return QRegularExpression(QStringLiteral("Page size:[^\\n]*"))
                .match(QString::fromUtf8(info))
                .captured(0);
        };
        QCOMPARE(pageSize(a.output), pageSize(b.output));
        QCOMPARE(Text(printed), Text(Path(QStringLiteral("exported.pdf"))));
        const QImage one = Render(printed, 100, Path(QStringLiteral("one")));
        const QImage two =
            Render(Path(QStringLiteral("exported.pdf")), 100, Path(QStringLiteral("two")));
        // The loop below uses the coordinates of one image for both, so the sizes must agree
        // first.
        QCOMPARE(one.size(), two.size());
        int differing = 0;
        for (int y = 0; y < one.height(); ++y) {
            for (int x = 0; x < one.width(); ++x) {
                // The comparison adds 0 or 1. A difference of up to 64 grey levels, a quarter of
                // the range, is let through as edge smoothing.
                differing += std::abs(qGray(one.pixel(x, y)) - qGray(two.pixel(x, y))) > 64;
            }
        }
        // One pixel in a thousand may differ. A landscape A4 page at 100 dpi has about 967,000
        // pixels, which allows some 966.
        QVERIFY2(differing <= one.width() * one.height() / 1000,
                 qPrintable(QString::number(differing)));
    }

    void ACancelledDialogDoesNothing() {
        Program program;
        ShowMeThePipe(program);
        Export(program);  // no answer: cancelled
        // No printerAnswer is set, so the dialog is opened and counted but ends as cancelled.
        program.Click(program.In(program.module->PictureWindow(), "Command3"));
        QCOMPARE(program.desktop.printDialogs, 1);
        QVERIFY(program.desktop.messages.empty());
        QVERIFY(QDir(folder_->path()).entryList(QDir::Files).isEmpty());
    }

    void AFailedExportIsToldAndLeavesNoFile() {
        QVERIFY(QDir(folder_->path()).mkdir(QStringLiteral("folder.svg")));
        // Three times the size limit of the disk-full case, and easy to recognise, so a cut or
        // overwritten file shows up in the comparison at the end.
        const QByteArray old(3000, 'o');
        const QString full = Path(QStringLiteral("full.pdf"));
        QVERIFY(Write(full, old));
        const struct {
            const char* name;
            QString path;
            bool limitSize;
        } cases[] = {
            {"folder without write access", QStringLiteral("/proc/chamber.pdf"), false},
            {"a name that is a folder", Path(QStringLiteral("folder.svg")), false},
            {"disk full part-way", full, true},
        };
        for (const auto& c : cases) {
            // A new program for each case, so the message count starts from zero.
            Program program;
            ShowMeThePipe(program);
            program.desktop.saveAnswers = {c.path};
            {
                // The limit lives only in this inner block and is gone before the checks, so it
                // covers the export and nothing after it.
                std::optional<FileSizeLimit> limit;
                if (c.limitSize) {
                    limit.emplace(1000);
                }
                Export(program);
            }
            QCOMPARE(program.desktop.messages.size(), std::size_t{1});
            QCOMPARE(program.desktop.messages[0].title, QStringLiteral("Ostivo"));
            QVERIFY2(
                program.desktop.messages[0].text.startsWith(
                    QDir::toNativeSeparators(c.path) + QStringLiteral(" could not be saved: ")),
                qPrintable(program.desktop.messages[0].text));
        }
        // The export that ran out of room must leave the earlier file as it was, byte for byte.
        QCOMPARE(Contents(full), old);
        // Hidden files are listed too, so a temporary file left by a failed export would be
        // noticed. folder.svg is a directory and does not appear.
        QCOMPARE(QDir(folder_->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("full.pdf")});
        QVERIFY(QFileInfo(Path(QStringLiteral("folder.svg"))).isDir());
    }

    void WithoutADrawingThereIsNothingToPrint() {
        // A tuned length beyond single precision: the window opens, says it cannot draw, and
        // its picture stays empty; Print and Export stay greyed and do nothing.
        Program program;
        program.StartEditMode();
        program.Click(program.ResultField("Text16"));
        // 1e300 fits a double but is far above the single-precision limit of about 3.4e38, so the
        // length is valid in the state and yet cannot be scaled for the drawing.
        program.TypeOver(program.ResultField("Text16"), QStringLiteral("1e300"));
        program.Click(program.In(&program.results(), "Command3"));
        Form3* form3 = program.module->PictureWindow();
        QVERIFY(form3 && form3->isVisible());
        QCOMPARE(program.desktop.messages.size(), std::size_t{1});
        auto* print = program.In<QPushButton>(form3, "Command3");
        auto* exportButton = program.In<QPushButton>(form3, "Command4");
        QVERIFY(!print->isEnabled() && !exportButton->isEnabled());
        // Called directly because a greyed button takes no clicks: the methods themselves must
        // refuse when there is no picture.
        form3->Command3_Click();
        form3->Command4_Click();
        QCOMPARE(program.desktop.printDialogs, 0);
        QVERIFY(program.desktop.saveRequests.empty());
    }

    void APictureThatNoLongerMatchesIsNeitherPrintedNorExported() {
        Program program;
        Form3* form3 = ShowMeThePipe(program);
        auto* print = program.In<QPushButton>(form3, "Command3");
        auto* exportButton = program.In<QPushButton>(form3, "Command4");
        auto* templates = program.In<QPushButton>(form3, "Command5");
        // Kept from before the change, to see later that the button gets its own tip back.
        const QString printTip = print->toolTip();
        program.TypeOver(program.InputField("Text3"), QStringLiteral("9000"));
        program.Calculate();  // the design changes, the picture does not
        for (QPushButton* button : {print, exportButton, templates}) {
            QVERIFY(!button->isEnabled());
            // While greyed, the tip names the button that brings the picture up to date.
            QVERIFY(button->toolTip().contains(QStringLiteral("\"Show me the pipe\"")));
        }
        // Drawn again, it gives the new design, and the buttons their own tips.
        program.Click(program.In(&program.results(), "Command3"));
        QVERIFY(print->isEnabled() && exportButton->isEnabled() && templates->isEnabled());
        QCOMPARE(print->toolTip(), printTip);
        program.desktop.saveAnswers = {Path(QStringLiteral("picture.pdf"))};
        Export(program);
        // The new speed on the page shows that the export follows the redrawn design and not the
        // first one.
        QVERIFY(Text(Path(QStringLiteral("picture.pdf")))
                    .contains(QStringLiteral("Rotation 9000 rpm")));
    }

    void ACrookedDesignStillPrints() {
        // Edit mode lets a length go negative; the drawing shows it and the page prints it.
        Program program;
        program.StartEditMode();
        program.Click(program.Check("Check3"));
        program.Click(program.ResultField("Text14"));
        program.TypeOver(program.ResultField("Text14"), QStringLiteral("0.5"));  // D4 below D3
        program.Click(program.In(&program.results(), "Command3"));
        // The answers are used in order, one for each Export() below: first the PDF, then the SVG.
        program.desktop.saveAnswers = {Path(QStringLiteral("crooked.pdf")),
                                       Path(QStringLiteral("crooked.svg"))};
        Export(program);
        Export(program);
        QVERIFY(program.desktop.messages.empty());
        QVERIFY(Text(Path(QStringLiteral("crooked.pdf"))).contains(QStringLiteral("Scale 1 : ")));
        // The size shows that the SVG has real content, not just that a file was created.
        QVERIFY(QFileInfo(Path(QStringLiteral("crooked.svg"))).size() > 1000);
    }
};

}  // namespace ostivo

QTEST_MAIN(ostivo::PrintExportTest)
#include "PrintExportTest.moc"
