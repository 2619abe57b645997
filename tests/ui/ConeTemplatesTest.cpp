// The cone templates window, and its files as their readers see them: the PDF with poppler, the
// DXF with ezdxf, the SVG with an XML reader.
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QImageReader>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cmath>
#include <memory>

#include "BentPipe.h"
#include "ConeTemplatesWindow.h"
#include "Form3.h"
#include "NumberConventions.h"
#include "Program.h"
#include "ScaleBars.h"
#include "SectionTableModel.h"
#include "SheetFiles.h"
#include "TemplateDxf.h"
#include "TemplateEngines.h"
#include "TemplateSheets.h"
#include "TemplateSvg.h"
#include "TestFiles.h"
#include "Twips.h"

namespace ostivo {

// Most tests open the window as a user does, press its buttons and read the written files with
// outside tools, so a mistake shared by the writer and a reader of our own could not hide. Dialogs
// are answered through the test desktop, which also records the messages and questions.
class ConeTemplatesTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<QTemporaryDir> folder_;
    QString Path(const QString& name) const { return folder_->filePath(name); }

    // The way in leads through the picture window, and the results must hold a design by then.
    // Tests that change the state themselves call the module's OpenTemplates instead.
    static ConeTemplatesWindow* OpenTemplates(Program& program) {
        program.Click(program.In(&program.results(), "Command3"));
        program.Click(program.In(program.module->PictureWindow(), "Command5"));
        return program.module->TemplatesWindow();
    }
    static ConeTemplatesWindow* Templates(Program& program) {
        program.Calculate();
        return OpenTemplates(program);
    }
    static void Press(Program& program, ConeTemplatesWindow* window, const char* name) {
        program.Click(program.In<QPushButton>(window, name));
    }
    // Reads the text from the table's model, as the view displays it, so the comparisons include
    // the rounding and the decimal separator.
    static QString Cell(ConeTemplatesWindow* window, int row, int column) {
        auto* table = window->findChild<QTableView*>(QStringLiteral("Sections"));
        return table->model()->index(row, column).data().toString();
    }

  private slots:
    void init() {
        // A new folder before each test, so a check that a file was not written cannot meet one
        // left by an earlier test.
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
    }

    void OneWindowThatFollowsThePicture() {
        Program program;
        program.Calculate();
        program.Click(program.In(&program.results(), "Command3"));
        Form3* form3 = program.module->PictureWindow();
        auto* button = program.In<QPushButton>(form3, "Command5");
        QCOMPARE(button->text(), QStringLiteral("Templates..."));
        // At its place, as wide as designed or as its caption needs.
        const QRect designed = TwipsRect(4440, 120, 855, 375);
        // Place and height are exact, while the width may grow: the caption can need more room
        // than the designed width, depending on the font.
        QCOMPARE(button->pos(), designed.topLeft());
        QCOMPARE(button->height(), designed.height());
        QVERIFY(button->width() >= designed.width());
        // The tab order follows the layout, with this button coming straight after Command4.
        QCOMPARE(program.In(form3, "Command4")->nextInFocusChain(), button);
        program.Click(button);
        ConeTemplatesWindow* window = program.module->TemplatesWindow();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Cone templates"));
        QVERIFY(!(window->windowFlags() & Qt::CustomizeWindowHint));  // the usual title bar
        program.Click(button);
        QCOMPARE(program.module->TemplatesWindow(), window);  // raised, not a second one

        // Every usable row is chosen, and the table shows the default engine's first diffusor.
        QCOMPARE(window->Chosen().size(), std::size_t{7});
        // The figures hang together: 1403.81 - 1082.05 = 321.76 is the cone's slant, a little more
        // than its 321.7 along the axis. A sweep of 6.937 degrees on the inner radius gives 6.937
        // / 360 * 1082.05 = 20.85 mm, the radius of the small end as rolled.
        QCOMPARE(Cell(window, 1, SectionTableModel::Inner), QStringLiteral("1082.05"));
        QCOMPARE(Cell(window, 1, SectionTableModel::Outer), QStringLiteral("1403.81"));
        QCOMPARE(Cell(window, 1, SectionTableModel::Sweep), QStringLiteral("6.937"));
        QCOMPARE(Cell(window, 6, SectionTableModel::D1), QStringLiteral("22.6"));

        // A recalculation brings the new design at once.
        program.TypeOver(program.InputField("Text3"), QStringLiteral("9000"));
        program.Calculate();
        // The cell has to agree with the results window. The next check makes sure that the new
        // speed really changed the length, since two stale texts would agree as well.
        QCOMPARE(Cell(window, 1, SectionTableModel::Length), program.ResultField("Text2")->text());
        QVERIFY(Cell(window, 1, SectionTableModel::Length) != QStringLiteral("321.7"));
    }

    void ABentPipeListsItsSegmentsWithTheirJoinsAndTheirMaterial() {
        Program program;
        ConeTemplatesWindow* window = Templates(program);
        auto* table = window->findChild<QTableView*>(QStringLiteral("Sections"));
        QCOMPARE(table->model()->rowCount(), 7);
        // Four bends of four cuts, none on a joint: each cut makes one more segment.
        const PipeSections sections = SectionsOf(program.module->State());
        program.module->Session().SetPipe(BuiltPipe{{}, FourBends(sections)},
                                          QStringLiteral("Pipe change"));
        QCOMPARE(table->model()->rowCount(), 7 + 16);
        QCOMPARE(Cell(window, 0, SectionTableModel::Name), QStringLiteral("L01"));
        // One of the bends lies on L12, and its four cuts leave five segments there. They take
        // rows 1 to 5, and L23 starts at row 6.
        for (int k = 1; k <= 5; ++k) {
            QCOMPARE(Cell(window, k, SectionTableModel::Name), QStringLiteral("L12-%1").arg(k));
        }
        QCOMPARE(Cell(window, 6, SectionTableModel::Name), QStringLiteral("L23-1"));
        QCOMPARE(Cell(window, 2, SectionTableModel::Note),
                 QStringLiteral("L12 segment 2 of 5: mark 0 to mark 0 of segment 1, turned 180\u00b0"));
        // A segment is no sector: no radii or sweep of one.
        QCOMPARE(Cell(window, 2, SectionTableModel::Inner), QString());
        // The choice follows the rows: 7 + 16 = 23 segments, again with every one chosen, though
        // the choice was made when there were seven.
        QCOMPARE(window->Chosen().size(), std::size_t{23});

        // A stock sheet gives the sheets the chosen pieces take and their weight.
        auto* material = window->findChild<QLabel*>(QStringLiteral("Material"));
        QVERIFY(material->text().startsWith(QStringLiteral("Material: ")));
        // Without a stock size there is no sheet to count, so the line gives the material alone.
        QVERIFY(!material->text().contains(QStringLiteral("sheets of")));
        // Typed like a user, not set by setValue, so that the box's own checking and the commit by
        // Return are tested too.
        auto type = [&](const char* name, const QString& text) {
            auto* box = program.In<QDoubleSpinBox>(window, name);
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, text);
            QTest::keyClick(box, Qt::Key_Return);
        };
        type("StockWidth", QStringLiteral("1000"));
        type("StockHeight", QStringLiteral("500"));
        // Both sides have to arrive in the settings before the number of sheets can be worked out.
        QCOMPARE(window->Settings().stock, (StockSheet{1000, 500}));
        QVERIFY2(material->text().contains(QStringLiteral(" of 1000 \u00d7 500 mm, ")),
                 qPrintable(material->text()));

        // Taking the bends back gives the sections again.
        program.module->Session().SetPipe(BuiltPipe{}, QStringLiteral("Pipe change"));
        QCOMPARE(table->model()->rowCount(), 7);
        QCOMPARE(Cell(window, 1, SectionTableModel::Name), QStringLiteral("L12"));
    }

    void TheFieldsRefuseWhatCannotBeMade() {
        Program program;
        ConeTemplatesWindow* window = Templates(program);
        auto* thickness = program.In<QDoubleSpinBox>(window, "Thickness");
        auto* segments = program.In<QSpinBox>(window, "Segments");
        auto* lap = program.In<QDoubleSpinBox>(window, "Lap");
        // Takes the common base class, since the fields here are both whole-number and decimal
        // spin boxes.
        auto type = [&](QAbstractSpinBox* box, const QString& text) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, text);
            QTest::keyClick(box, Qt::Key_Return);
        };
        type(thickness, QStringLiteral("-1"));
        QCOMPARE(window->Settings().options.thickness, 1.0);
        type(thickness, QStringLiteral("30"));  // as thick as the stinger's 22.6 mm
        // A bound is checked and not a value: what is left in the box after a refused entry
        // depends on which of the keystrokes it let in. The segments and the lap below are checked
        // in the same way.
        QVERIFY(window->Settings().options.thickness < 22.6);
        type(segments, QStringLiteral("7"));
        QVERIFY(window->Settings().options.segments <= 6);
        type(lap, QStringLiteral("60"));
        QVERIFY(window->Settings().options.lap <= 50);
        type(segments, QStringLiteral("3"));
        // After the refusals, a value within the range has to go through to the settings and to
        // the table's own column.
        QCOMPARE(window->Settings().options.segments, 3);
        QCOMPARE(Cell(window, 1, SectionTableModel::Segments), QStringLiteral("3"));
        // The options last for the session: a new window takes them up.
        window->close();
        // Closing deletes the window through the event loop, so the pointer becomes null a little
        // later. Opening again before that could bring back the old window, and the check would
        // not show that the options outlive it.
        QTRY_VERIFY(program.module->TemplatesWindow() == nullptr);
        window = OpenTemplates(program);
        QCOMPARE(program.In<QSpinBox>(window, "Segments")->value(), 3);
    }

    void ASectionThatCannotBeDevelopedSaysWhyAndTheRestWorks() {
        Program program;
        program.Calculate();
        DesignState state = program.module->State();
        // D3 is the large end of L23 and the small end of L34, so this one zero spoils two rows, 2
        // and 3, and leaves five of the seven to choose.
        state.D3 = 0;  // as edit mode can make it
        program.module->OpenTemplates(state);
        ConeTemplatesWindow* window = program.module->TemplatesWindow();
        QVERIFY(Cell(window, 2, SectionTableModel::Note).contains(QStringLiteral("diameter")));
        QVERIFY(Cell(window, 3, SectionTableModel::Note).contains(QStringLiteral("diameter")));
        QCOMPARE(window->Chosen().size(), std::size_t{5});
        program.desktop.saveAnswers = {Path(QStringLiteral("five.svg"))};
        Press(program, window, "SaveSvg");
        // The two spoilt sections are not among the chosen, so saving has nothing to report.
        QVERIFY(program.desktop.messages.empty());
        // The angle brackets make the match a whole text element of the SVG, so the name inside
        // some longer label does not count.
        QVERIFY(Contents(Path(QStringLiteral("five.svg"))).contains(">L45<"));
        QVERIFY(!Contents(Path(QStringLiteral("five.svg"))).contains(">L23<"));

        DesignState none = state;
        // With D3 zero already, these four leave no section with two usable ends: the window gives
        // one message and nothing can be saved.
        none.D1 = none.D2 = none.D4 = 0;
        none.D5 = 0;
        program.module->OpenTemplates(none);
        QCOMPARE(program.desktop.messages.size(), std::size_t{1});
        QVERIFY(!program.In<QPushButton>(window, "SavePdf")->isEnabled());
    }

    void ThePdfTilesEveryPieceAtFullSize() {
        Program program;
        ConeTemplatesWindow* window = Templates(program);
        program.In<QSpinBox>(window, "Segments")->setValue(2);
        program.In<QComboBox>(window, "Paper")->setCurrentIndex(0);  // A4
        int pages = 0;
        // The sum of the pages as if the sections were printed one by one. It is an upper limit
        // for the file, in which small pieces share pages.
        for (int row = 0; row < 7; ++row) {
            pages += Cell(window, row, SectionTableModel::Pages).toInt();
        }
        // Given without an ending: the tools below look for the file with .pdf added, so the
        // window has to have added it.
        const QString pdf = Path(QStringLiteral("templates"));
        program.desktop.saveAnswers = {pdf};
        Press(program, window, "SavePdf");
        QVERIFY(program.desktop.messages.empty());
        const ToolRun info = RunTool(QStringLiteral("pdfinfo"), {pdf + QStringLiteral(".pdf")});
        QVERIFY2(info.ok, qPrintable(info.error));
        const auto count = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                               .match(QString::fromUtf8(info.output));
        // As many as the window counts for the question, no more than the sections printed
        // one by one, as the table gives them.
        QCOMPARE(count.captured(1).toInt(),
                 TemplatePageCount(window->Chosen(), window->Settings().options, 210, 297));
        QVERIFY(count.captured(1).toInt() <= pages);
        QVERIFY(QString::fromUtf8(info.output).contains(QStringLiteral("(A4)")));

        // A tile page of the first diffusor: both bars measure what they say to 0.5 %.
        const ToolRun text =
            RunTool(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), pdf + QStringLiteral(".pdf"), QStringLiteral("-")});
        // pdftotext ends a page with a form feed, so the position in this list is the page number
        // counted from zero. pdftoppm counts from one, hence the page + 1 below.
        const QStringList sheets = QString::fromUtf8(text.output).split(QChar(0x0c));
        int page = 0;
        // Looks for the page by its label, as its number depends on how the pieces before it were
        // laid out.
        while (page < sheets.size() &&
               !sheets[page].contains(QStringLiteral("L12, piece 1 of 2, sheet 1 of"))) {
            ++page;
        }
        QVERIFY(page < sheets.size());
        QVERIFY(sheets[page].contains(QStringLiteral("Print at 100 % (actual size)")));
        const ToolRun render =
            RunTool(QStringLiteral("pdftoppm"),
                    {QStringLiteral("-r"), QStringLiteral("600"), QStringLiteral("-gray"),
                     QStringLiteral("-f"), QString::number(page + 1), QStringLiteral("-l"),
                     QString::number(page + 1), QStringLiteral("-singlefile"),
                     pdf + QStringLiteral(".pdf"), Path(QStringLiteral("tile"))});
        QVERIFY2(render.ok, qPrintable(render.error));
        QImageReader reader(Path(QStringLiteral("tile.pgm")));
        // Zero lifts Qt's limit on the memory of an image, so the size of a page at 600 dpi cannot
        // make the reading fail.
        reader.setAllocationLimit(0);
        const auto bars = ScaleBars(reader.read(), 600);
        QCOMPARE(bars.size(), std::size_t{2});
        // At 600 dpi a pixel is 25.4 / 600 = 0.042 mm, so the half millimetre allowed is about 12
        // pixels, well above the error of finding a bar's ends. The second bar is four inches, 4 *
        // 25.4 = 101.6 mm, and 0.508 is its half per cent.
        QVERIFY2(std::fabs(bars[0] - 100) <= 0.5, qPrintable(QString::number(bars[0])));
        QVERIFY2(std::fabs(bars[1] - 101.6) <= 0.508, qPrintable(QString::number(bars[1])));
    }

    // Every engine of the table through the printed pages, as poppler reads and renders them:
    // each page labelled with the design and the scale note, each tile page with a piece's
    // lines above its footer.
    void EveryEngineOfTheTablePrintsLabelledPagesWithoutABlankTile() {
        TemplateOptions options;
        options.segments = 2;
        options.lap = 6;
        for (const TemplateEngine& engine : TemplateEngines()) {
            const auto all = DevelopSections(engine.state, options);
            const std::vector<Development> sections(all.begin(), all.end());
            // A fixed date and a plain name, as this test lays out the pages itself without a
            // window or a saved design.
            const SheetHeading heading{"engine.ostivo", EngineLine(engine.state, "."),
                                       "2026-01-01"};
            const auto pages = TemplatePages(sections, options, 210, 297, ".", heading);
            const QString pdf = Path(QStringLiteral("engine.pdf"));
            QVERIFY(Write(pdf, PagesPdf(pages, QPageSize::A4, QPageLayout::Portrait)));
            const ToolRun text = RunTool(QStringLiteral("pdftotext"),
                                         {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
            QVERIFY2(text.ok, qPrintable(text.error));
            QStringList sheets = QString::fromUtf8(text.output).split(QChar(0x0c));
            // The form feed after the last page leaves an empty string at the end of the list. A
            // page without any text would be dropped too, and the comparison of the counts then
            // gives it away.
            sheets.removeAll(QString());
            QCOMPARE(sheets.size(), static_cast<qsizetype>(pages.size()));
            // The ink count needs no detail, and at 30 dpi the pages of all the engines render
            // quickly.
            const ToolRun render =
                RunTool(QStringLiteral("pdftoppm"),
                        {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-gray"), pdf,
                         Path(QStringLiteral("engine"))});
            QVERIFY2(render.ok, qPrintable(render.error));
            for (qsizetype i = 0; i < sheets.size(); ++i) {
                const QString& sheet = sheets[i];
                const QString where = QString::fromLatin1(engine.name) + u' ' + QString::number(i);
                QVERIFY2(sheet.contains(QStringLiteral("engine.ostivo")), qPrintable(where));
                QVERIFY2(sheet.contains(QStringLiteral("Print at 100 % (actual size)")),
                         qPrintable(where));
                if (!sheet.contains(QStringLiteral(", sheet "))) {
                    continue;  // a page of figures, or of whole pieces
                }
                // Ink above the footer (10 mm margin, 22 mm footer), away from the printable
                // area's corners where registration crosses stand: the piece is on the page.
                const QString name =
                    QStringLiteral("engine-%1.pgm")
                        .arg(i + 1, QString::number(pages.size()).size(), 10, QLatin1Char('0'));
                const QImage page(Path(name));
                QVERIFY2(!page.isNull(), qPrintable(name));
                // The page is 210 mm wide, so this gives the pixels in a millimetre, about 1.18 at
                // 30 dpi.
                const double perMm = page.width() / 210.0;
                // The crosses stand at the corners of the printable area: 10 and 200 mm across, 10
                // and 297 - 32 = 265 mm down. Ink within 8 mm of one of them in both directions
                // does not count, or a page with nothing but crosses would pass as printed.
                const auto nearCorner = [&](int x, int y) {
                    for (const double cx : {10.0, 200.0}) {
                        for (const double cy : {10.0, 297.0 - 32}) {
                            if (std::abs(x / perMm - cx) < 8 && std::abs(y / perMm - cy) < 8) {
                                return true;
                            }
                        }
                    }
                    return false;
                };
                long ink = 0;
                for (int y = 0; y < static_cast<int>((297.0 - 32) * perMm); ++y) {
                    for (int x = 0; x < page.width(); ++x) {
                        // A thin line drawn at this resolution comes out grey rather than black,
                        // so the limit of 160 out of 255 lets fairly light pixels count.
                        ink += qGray(page.pixel(x, y)) < 160 && !nearCorner(x, y) ? 1 : 0;
                    }
                }
                // Twenty pixels are some 17 mm of a line one pixel wide: more than stray marks,
                // yet little enough for a tile that catches just the edge of a piece.
                QVERIFY2(ink > 20, qPrintable(where + QStringLiteral(": a blank tile")));
            }
        }
    }

    // Every engine of the table through the DXF, read back with ezdxf (no audit error, the
    // layers, the same bytes twice, every cone's arcs true up to a radius of 100 m, beyond
    // which the cut is drawn in lines), and through the SVG.
    void EveryEngineOfTheTableGivesADxfAndAnSvgThatReadBack() {
        const TemplateOptions options;
        for (const TemplateEngine& engine : TemplateEngines()) {
            const auto all = DevelopSections(engine.state, options);
            const std::vector<Development> sections(all.begin(), all.end());
            const SheetHeading heading{"engine.ostivo", EngineLine(engine.state, "."), ""};
            const auto dxf = TemplateDxf(sections, options, false, heading);
            QVERIFY(dxf.has_value());
            // Written twice and compared, so anything that changes from run to run, such as a time
            // or a random handle, would show.
            QCOMPARE(*TemplateDxf(sections, options, false, heading), *dxf);
            const QString path = Path(QStringLiteral("engine.dxf"));
            QVERIFY(Write(path, QByteArray::fromStdString(*dxf)));
            QStringList arcs;
            for (const Development& d : sections) {
                // A cone gives two expected arcs, written as radius:sweep for the checking script.
                // In the near-cylindrical diffusor the radius grows by 0.005 mm over 321.7 mm,
                // which puts its outer arc at about 1.3 km, so it gives none.
                if (!d.tube && d.outer <= 100000) {
                    arcs << QStringLiteral("%1:%2").arg(d.inner, 0, 'f', 6).arg(d.sweep, 0, 'f', 6)
                         << QStringLiteral("%1:%2").arg(d.outer, 0, 'f', 6).arg(d.sweep, 0, 'f', 6);
                }
            }
            // The script gets the file, its unit and the expected arcs. It reports by its exit
            // code, which RunTool turns into ok, and what it printed goes into the failure
            // message.
            const ToolRun check = RunTool(
                QStringLiteral("/usr/bin/python3"),
                QStringList{QStringLiteral(OSTIVO_CHECK_DXF), path, QStringLiteral("mm")} + arcs);
            QVERIFY2(check.ok, qPrintable(QString::fromLatin1(engine.name) + u' ' +
                                          QString::fromUtf8(check.output) + check.error));

            // And through the SVG, with a lap: well formed, every section named, the fold's
            // dashes in millimetres.
            TemplateOptions lapped = options;
            lapped.lap = 6;
            const auto lappedSections = DevelopSections(engine.state, lapped);
            QXmlStreamReader xml(QByteArray::fromStdString(TemplateSvg(TemplateLayout(
                std::vector<Development>(lappedSections.begin(), lappedSections.end()), lapped,
                Pen::Fine, heading))));
            QSet<QString> texts;
            QSet<QString> foldDashes;
            while (!xml.atEnd()) {
                if (xml.readNext() != QXmlStreamReader::StartElement) {
                    continue;
                }
                if (xml.attributes().value(QStringLiteral("class")) == QStringLiteral("fold")) {
                    // A set keeps the distinct patterns. Comparing it with a set of one proves two
                    // things at once: that there are folds, and that none is dashed differently.
                    foldDashes
                        << xml.attributes().value(QStringLiteral("stroke-dasharray")).toString();
                }
                if (xml.name() == QStringLiteral("text")) {
                    // Reads on to the end of the element, so the loop goes on behind the text and
                    // does not meet its content again.
                    texts << xml.readElementText();
                }
            }
            QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
            for (const char* name : {"L01", "L12", "L23", "L34", "L45", "L56", "L67"}) {
                QVERIFY2(texts.contains(QLatin1String(name)), name);
            }
            QCOMPARE(foldDashes, QSet<QString>{QStringLiteral("3,1.5")});
        }
    }

    void TheDxfHasTrueArcsInEitherUnit() {
        Program program;
        ConeTemplatesWindow* window = Templates(program);
        // The lap adds lines outside the pieces, and the arcs still have to be found with their
        // true radii.
        program.In<QDoubleSpinBox>(window, "Lap")->setValue(6);
        QStringList arcs;
        for (int row = 0; row < 7; ++row) {
            // A tube has no radii in the table, so its empty cell leaves it out. Of the seven
            // sections L01, L45 and L67 are tubes, and the other four give an inner and an outer
            // arc.
            if (!Cell(window, row, SectionTableModel::Inner).isEmpty()) {
                const QString sweep = Cell(window, row, SectionTableModel::Sweep);
                arcs << Cell(window, row, SectionTableModel::Inner) + u':' + sweep
                     << Cell(window, row, SectionTableModel::Outer) + u':' + sweep;
            }
        }
        QCOMPARE(arcs.size(), 8);  // the four cones
        for (const QString& unit : {QStringLiteral("mm"), QStringLiteral("in")}) {
            // The expected arcs stay in the table's millimetres for both files. The script is told
            // the unit, so a file in inches has to give the same sizes.
            program.In<QComboBox>(window, "DxfUnits")->setCurrentIndex(unit == "in" ? 1 : 0);
            const QString path = Path(QStringLiteral("templates-") + unit + ".dxf");
            program.desktop.saveAnswers = {path};
            Press(program, window, "SaveDxf");
            QVERIFY(program.desktop.messages.empty());
            const ToolRun check =
                RunTool(QStringLiteral("/usr/bin/python3"),
                        QStringList{QStringLiteral(OSTIVO_CHECK_DXF), path, unit} + arcs);
            QVERIFY2(check.ok, qPrintable(QString::fromUtf8(check.output) + check.error));
        }
    }

    void TheSvgHasItsArcsWithinAHundredthOfAMillimetre() {
        Program program;
        ConeTemplatesWindow* window = Templates(program);
        // Taken from the table, so the file is compared with what the window tells the user.
        std::vector<double> inner;  // the true radii, from the table
        for (int row = 0; row < 7; ++row) {
            if (!Cell(window, row, SectionTableModel::Inner).isEmpty()) {
                inner.push_back(Cell(window, row, SectionTableModel::Inner).toDouble());
            }
        }
        program.desktop.saveAnswers = {Path(QStringLiteral("templates.svg"))};
        Press(program, window, "SaveSvg");
        QFile file(Path(QStringLiteral("templates.svg")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        double width = 0;
        QRectF viewBox;
        QString stroke;
        QString strokeWidth;
        int cuts = 0;
        double worst = 0;
        // The reader goes through the file once and remembers the stroke of the last group it met.
        // A path has no stroke of its own and is judged by that group, so this relies on the paths
        // standing directly in the group that colours them.
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) {
                continue;
            }
            const auto a = xml.attributes();
            if (xml.name() == QStringLiteral("svg")) {
                // Takes off the two letters of the unit; that they are "mm" is checked below.
                width = a.value(QStringLiteral("width")).chopped(2).toDouble();
                const auto box = a.value(QStringLiteral("viewBox")).split(u' ');
                viewBox = QRectF(0, 0, box[2].toDouble(), box[3].toDouble());
                QVERIFY(a.value(QStringLiteral("width")).endsWith(QStringLiteral("mm")));
            } else if (xml.name() == QStringLiteral("g") &&
                       a.hasAttribute(QStringLiteral("stroke"))) {
                stroke = a.value(QStringLiteral("stroke")).toString();
                strokeWidth = a.value(QStringLiteral("stroke-width")).toString();
            } else if (xml.name() == QStringLiteral("path") &&
                       stroke == QStringLiteral("#d00000")) {
                // Counted before the tubes are passed over, so the final count takes in every
                // section's outline and not just the cones'.
                ++cuts;
                QCOMPARE(strokeWidth, QStringLiteral("0.1"));
                const QString d = a.value(QStringLiteral("d")).toString();
                // The Z closes the outline. A cut left open would not free the piece from the
                // sheet.
                QVERIFY(d.endsWith(QStringLiteral(" Z")));
                std::vector<QPointF> points;
                // Picks out the pairs x,y and passes over the command letters, which works because
                // the outline is made of short straight lines whose points are given in full.
                for (const auto& m : QRegularExpression(QStringLiteral("([-0-9.e+]+),([-0-9.e+]+)"))
                                         .globalMatch(d)) {
                    points.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
                }
                // A cone's cut starts along its inner arc: the circle through its first three
                // points is the arc's, as far as the points stay on it. Its radius is the
                // section's Ri, and every vertex and every chord's middle lies within 0.05 mm
                // of the true arc.
                if (points.size() < 8) {
                    continue;  // a tube's rectangle
                }
                // The circle through three points: its centre.
                auto centre = [](QPointF p, QPointF q, QPointF t) {
                    // Four times the signed area of the triangle of the three points. It is zero
                    // when they lie on one line, so the points have to come from a real arc.
                    const double den = 2 * (p.x() * (q.y() - t.y()) + q.x() * (t.y() - p.y()) +
                                            t.x() * (p.y() - q.y()));
                    const double p2 = p.x() * p.x() + p.y() * p.y();
                    const double q2 = q.x() * q.x() + q.y() * q.y();
                    const double t2 = t.x() * t.x() + t.y() * t.y();
                    return QPointF(
                        (p2 * (q.y() - t.y()) + q2 * (t.y() - p.y()) + t2 * (p.y() - q.y())) / den,
                        (p2 * (t.x() - q.x()) + q2 * (p.x() - t.x()) + t2 * (q.x() - p.x())) / den);
                };
                auto distance = [](QPointF p, QPointF q) {
                    return std::hypot(p.x() - q.x(), p.y() - q.y());
                };
                // Roughly from the first three points, to find how far the arc runs; then
                // exactly, from its ends and its middle.
                QPointF c = centre(points[0], points[1], points[2]);
                // Three neighbouring points of a flat arc are almost on a line, so the rounding of
                // their coordinates moves this centre a good deal. It serves just to tell the arc
                // from the side that follows: the walk stops at the first point more than 1 mm off
                // the rough radius.
                const double rough = distance(points[0], c);
                std::size_t end = 1;
                while (end < points.size() && std::fabs(distance(points[end], c) - rough) < 1) {
                    ++end;
                }
                // With the points as far apart as the arc allows, the same rounding hardly moves
                // the centre. The end is one past the arc, so its last point is end - 1.
                c = centre(points[0], points[end / 2], points[end - 1]);
                const double fitted = distance(points[0], c);
                double radius = 0;
                // Finds which cone this outline belongs to, since the paths carry no name here.
                // The radius stays zero when no section fits, and the check below then fails with
                // the radius that was measured.
                for (const double r : inner) {
                    if (std::fabs(fitted - r) < 0.05) {
                        radius = r;
                    }
                }
                QVERIFY2(radius > 0, qPrintable(QString::number(fitted)));
                const double ux = c.x(), uy = c.y();
                QVERIFY(end >= 3);
                for (std::size_t i = 0; i + 1 < end; ++i) {
                    // The middle of a chord is where a straight line strays most from the arc, by
                    // about c * c / (8 * R). At a radius of 1082.05 mm a chord of 20.8 mm is off
                    // by 0.05 mm, the limit used below, so the vertices alone would not show
                    // chords that are too long.
                    const QPointF m = (points[i] + points[i + 1]) / 2;
                    worst = std::max(
                        worst,
                        std::fabs(std::hypot(points[i].x() - ux, points[i].y() - uy) - radius));
                    worst = std::max(worst, std::fabs(std::hypot(m.x() - ux, m.y() - uy) - radius));
                }
            }
        }
        QVERIFY(!xml.hasError());
        // One outline for each section, as the pieces are not divided by default.
        QCOMPARE(cuts, 7);
        // The drawing is as many units wide as it is millimetres wide, so a unit is a millimetre.
        // Without this the radii measured above would not be sizes on the sheet.
        QVERIFY(std::fabs(viewBox.width() - width) < 0.01);
        QVERIFY2(worst <= 0.05, qPrintable(QString::number(worst)));
    }

    void TabLeavesTheTableAndKeepsTheChoice() {
        Program program;
        ConeTemplatesWindow* window = Templates(program);
        auto* table = window->findChild<QTableView*>(QStringLiteral("Sections"));
        QCOMPARE(window->Chosen().size(), std::size_t{7});
        // A widget gets the keyboard focus just in an active window, so the test waits for that
        // before it looks at the focus.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        // Tabbing into the table selects nothing of its own; the next Tab leaves it.
        table->setFocus(Qt::TabFocusReason);
        QVERIFY(table->hasFocus());
        QCOMPARE(window->Chosen().size(), std::size_t{7});
        // By default a Qt table keeps Tab for moving from cell to cell, which would trap a
        // keyboard user among the rows. The focus has to leave the table here, with the choice
        // untouched.
        QTest::keyClick(table, Qt::Key_Tab);
        QVERIFY(!table->hasFocus());
        QCOMPARE(window->Chosen().size(), std::size_t{7});
    }

    // The table has a row for every section of the pipe: a pipe of nine sections gives nine rows
    // by their names, and going back to seven gives seven; the same number keeps the rows.
    void TheTableHasARowForEverySectionOfThePipe() {
        const DesignState design = TemplateEngines().front().state;
        PipeSections nine = SectionsOf(design);
        QCOMPARE(nine.size(), std::size_t{7});
        // A false result means that the split was made. It also moves the later sections on by
        // one, so index 3 in the next line is L23 and not L34, as the names below show.
        QVERIFY(!Split(nine, 0, nine[0].length / 2));
        QVERIFY(!Split(nine, 3, nine[3].length * 0.6));
        QCOMPARE(nine.size(), std::size_t{9});
        SectionTableModel model;
        // The model is used without a window, and the spy counts how often it tells its views to
        // start anew.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        const TemplateOptions options;
        model.SetSections(DevelopSections(nine, options), options, QSizeF(210, 297), ".");
        QCOMPARE(model.rowCount(), 9);
        const QStringList names = {"L01a", "L01b", "L12", "L23a", "L23b",
                                   "L34",  "L45",  "L56", "L67"};
        for (int row = 0; row < model.rowCount(); ++row) {
            QCOMPARE(model.index(row, SectionTableModel::Name).data().toString(), names[row]);
            QCOMPARE(model.index(row, SectionTableModel::Length).data().toString(),
                     QString::fromStdString(
                         NumberToText(nine[static_cast<std::size_t>(row)].length, ".")));
        }
        // A reset makes a view forget its selection, so the model may send one when the number of
        // rows changes and not when just the figures do. The same nine sections again therefore
        // leave the count at 1, and going back to seven raises it to 2.
        QCOMPARE(resets.size(), 1);
        model.SetSections(DevelopSections(nine, options), options, QSizeF(210, 297), ".");
        QCOMPARE(resets.size(), 1);
        model.SetSections(DevelopSections(design, options), options, QSizeF(210, 297), ".");
        QCOMPARE(model.rowCount(), 7);
        QCOMPARE(resets.size(), 2);
        QCOMPARE(model.index(6, SectionTableModel::Name).data().toString(), QStringLiteral("L67"));
    }

    void WhatCannotBeDrawnIsNamedAndNoEmptyFileIsWritten() {
        Program program;
        program.Calculate();
        DesignState state = program.module->State();
        state.L23 = 1e7;  // a piece of 10 km, as edit mode can make it
        program.module->OpenTemplates(state);
        ConeTemplatesWindow* window = program.module->TemplatesWindow();
        QVERIFY(Cell(window, 2, SectionTableModel::Note).contains(QStringLiteral("3 m")));
        auto* table = window->findChild<QTableView*>(QStringLiteral("Sections"));
        // The flag Rows widens the one index to its whole row, and after the clearing the
        // undrawable section is the single one chosen.
        table->clearSelection();
        table->selectionModel()->select(table->model()->index(2, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        for (const char* button : {"SaveSvg", "SaveDxf"}) {
            program.desktop.messages.clear();
            // Neither button's path has an ending, so the checks below look for the file both as
            // given and with either ending added.
            const QString path = Path(QString::fromLatin1(button));
            program.desktop.saveAnswers = {path};
            Press(program, window, button);
            QCOMPARE(program.desktop.messages.size(), std::size_t{1});
            QVERIFY(program.desktop.messages[0].text.contains(QStringLiteral("L23")));
            QVERIFY(!QFileInfo::exists(path) && !QFileInfo::exists(path + ".svg") &&
                    !QFileInfo::exists(path + ".dxf"));
        }
        // With a drawable section beside it, the message comes and the rest is written.
        table->selectionModel()->select(table->model()->index(1, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        program.desktop.messages.clear();
        program.desktop.saveAnswers = {Path(QStringLiteral("two.svg"))};
        Press(program, window, "SaveSvg");
        QCOMPARE(program.desktop.messages.size(), std::size_t{1});
        // The message still names the section that was left out, so a file with one piece fewer is
        // not taken for the whole pipe.
        QVERIFY(program.desktop.messages[0].text.contains(QStringLiteral("L23")));
        QVERIFY(Contents(Path(QStringLiteral("two.svg"))).contains(">L12<"));
    }

    void MoreThanTwoHundredPagesAskFirst() {
        Program program;
        program.Calculate();
        DesignState state = program.module->State();
        state.D4 = 900;  // a belly of 2.8 m round and 2.9 m long: some 200 A4 pages
        state.L45 = 2900;
        program.module->OpenTemplates(state);
        ConeTemplatesWindow* window = program.module->TemplatesWindow();
        // Makes sure that the enlarged belly can be drawn. If it were refused, it would have no
        // pages and the limit would not be reached.
        const int pages = Cell(window, 4, SectionTableModel::Pages).toInt();
        QVERIFY(pages > 0);
        auto* table = window->findChild<QTableView*>(QStringLiteral("Sections"));
        int total = 0;
        for (int row = 0; row < 7; ++row) {
            total += Cell(window, row, SectionTableModel::Pages).toInt();
        }
        QVERIFY2(total > 200, qPrintable(QString::number(total)));
        // Printed together, whole pieces share pages: the question gives the count of them all.
        total = TemplatePageCount(window->Chosen(), window->Settings().options, 210, 297);
        QVERIFY2(total > 200, qPrintable(QString::number(total)));
        const QString pdf = Path(QStringLiteral("many.pdf"));
        program.desktop.saveAnswers = {pdf};
        // No answer has been set, and the test desktop then takes the question as refused.
        Press(program, window, "SavePdf");  // answered No
        QCOMPARE(program.desktop.questions.size(), std::size_t{1});
        QVERIFY(program.desktop.questions[0].text.contains(QString::number(total)));
        QVERIFY(!QFileInfo::exists(pdf));
        QVERIFY(program.desktop.saveRequests.empty());  // asked before the file dialog
        // The default design's own sections take fewer: no question.
        table->clearSelection();
        table->selectionModel()->select(table->model()->index(1, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Set anew, so that the file dialog is answered in this round whatever became of the path
        // set before.
        program.desktop.saveAnswers = {pdf};
        Press(program, window, "SavePdf");
        // Still the one question from before: a single section stays below the limit and goes
        // straight to the dialog.
        QCOMPARE(program.desktop.questions.size(), std::size_t{1});
        QVERIFY(QFileInfo::exists(pdf));
        // Answered Yes: then the file dialog, cancelled here.
        table->selectAll();
        program.desktop.yesNoAnswers = {true};
        // Noted beforehand, because the save in between has already asked for a file once.
        const std::size_t dialogs = program.desktop.saveRequests.size();
        Press(program, window, "SavePdf");
        QCOMPARE(program.desktop.questions.size(), std::size_t{2});
        QCOMPARE(program.desktop.saveRequests.size(), dialogs + 1);
    }

    void SheetsSayWhatTheyAreAndLineKindsDiffer() {
        Program program;
        ConeTemplatesWindow* window = Templates(program);
        // The sheets take the design's file name.
        program.desktop.saveAnswers = {Path(QStringLiteral("racer.ostivo"))};
        program.module->SaveDesignAs();
        program.In<QDoubleSpinBox>(window, "Lap")->setValue(6);
        program.In<QSpinBox>(window, "Segments")->setValue(2);
        const QString svg = Path(QStringLiteral("kinds.svg"));
        program.desktop.saveAnswers = {svg};
        Press(program, window, "SaveSvg");
        QFile file(svg);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QSet<QString> classes;
        QString foldDashes;
        QStringList texts;
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement) {
                const auto a = xml.attributes();
                // The kind of a line is the class of its group, and the dashes stand on the group
                // too, so the paths need not be read.
                if (xml.name() == QStringLiteral("g")) {
                    classes << a.value(QStringLiteral("class")).toString();
                    if (a.value(QStringLiteral("class")) == QStringLiteral("fold")) {
                        foldDashes = a.value(QStringLiteral("stroke-dasharray")).toString();
                    }
                } else if (xml.name() == QStringLiteral("text")) {
                    texts << xml.readElementText();
                }
            }
        }
        QVERIFY(!xml.hasError());
        for (const char* kind : {"cut", "guide", "mark", "fold"}) {
            QVERIFY2(classes.contains(QLatin1String(kind)), kind);
        }
        QCOMPARE(foldDashes, QStringLiteral("3,1.5"));  // millimetres, as on paper
        for (const char* name : {"L01", "L12", "L23", "L34", "L45", "L56", "L67"}) {
            QVERIFY2(texts.contains(QLatin1String(name)), name);
        }
        // The file name and the power stand within a longer heading, so the texts are joined and
        // searched. The section names above have to be a text by themselves.
        QVERIFY(texts.join(u'|').contains(QStringLiteral("racer.ostivo")));
        QVERIFY(texts.join(u'|').contains(QStringLiteral("24 hp")));
        QVERIFY(texts.contains(QStringLiteral("small end")));
        QVERIFY(texts.contains(QStringLiteral("large end")));
        QVERIFY(texts.contains(QStringLiteral("piece 2 of 2")));
        // The same bytes twice: no clock time in a file.
        const QByteArray once = Contents(svg);
        program.desktop.saveAnswers = {svg};
        Press(program, window, "SaveSvg");
        QCOMPARE(Contents(svg), once);

        const QString pdf = Path(QStringLiteral("labelled.pdf"));
        program.desktop.saveAnswers = {pdf};
        Press(program, window, "SavePdf");
        const ToolRun text = RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY2(text.ok, qPrintable(text.error));
        const QString all = QString::fromUtf8(text.output);
        // "figures" begins with fi, which many fonts draw as one joined character. It would come
        // out of the file as that character, and a search for the word in the PDF would fail.
        QVERIFY(all.contains(QStringLiteral("figures and point table")));  // no ligature
        QVERIFY(all.contains(QStringLiteral("racer.ostivo")));
        QVERIFY(all.contains(QStringLiteral("scale 1:1")));
        QVERIFY(all.contains(QStringLiteral("Check: chord large end")));
        // The printed pages carry the day in ISO form, which tells an old print from a new one.
        QVERIFY(all.contains(QDate::currentDate().toString(Qt::ISODate)));
        // Every tile page shows its piece: a page of the piece has a line of it to show.
        const QStringList sheets = all.split(QChar(0x0c), Qt::SkipEmptyParts);
        // The name has to be on the pages one by one, because they are separated once they are
        // printed and a loose sheet must still tell which design it belongs to.
        for (const QString& sheet : sheets) {
            QVERIFY(sheet.contains(QStringLiteral("racer.ostivo")));
        }
    }

    void TheSpinBoxesWriteNumbersAsEveryOtherField() {
        // Persian writes its own digits; the program writes Latin ones with the user's
        // separator, in the table, in the other windows, and so in the spin boxes.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::Persian, QLocale::Iran));
        {
            // The Arabic decimal separator, U+066B, given to the program as the user's own.
            const QString separator(QChar(0x066b));
            Program program(separator.toStdString());
            ConeTemplatesWindow* window = Templates(program);
            auto* thickness = program.In<QDoubleSpinBox>(window, "Thickness");
            auto* lap = program.In<QDoubleSpinBox>(window, "Lap");
            auto* segments = program.In<QSpinBox>(window, "Segments");
            // The two fields differ in their decimals, two for the thickness and one for the lap,
            // and both have to use the separator while their digits stay Latin.
            QCOMPARE(thickness->text(), QStringLiteral("1") + separator + QStringLiteral("00 mm"));
            QCOMPARE(lap->text(), QStringLiteral("0") + separator + QStringLiteral("0 mm"));
            QCOMPARE(segments->text(), QStringLiteral("1"));
            QCOMPARE(Cell(window, 6, SectionTableModel::D1),
                     QStringLiteral("22") + separator + QStringLiteral("6"));
            // Typed with the separator, as an input method sends it, or with a point.
            auto type = [](QAbstractSpinBox* box, const QString& text) {
                box->setFocus();
                box->selectAll();
                for (const QChar c : text) {
                    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
                    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier,
                                      QString(c));
                    QApplication::sendEvent(box, &press);
                    QApplication::sendEvent(box, &release);
                }
                QTest::keyClick(box, Qt::Key_Return);
            };
            type(thickness, QStringLiteral("2") + separator + QStringLiteral("5"));
            QCOMPARE(window->Settings().options.thickness, 2.5);
            QCOMPARE(thickness->text(), QStringLiteral("2") + separator + QStringLiteral("50 mm"));
            // A point is understood too, but the field then shows the user's separator.
            type(lap, QStringLiteral("3.5"));
            QCOMPARE(window->Settings().options.lap, 3.5);
            QCOMPARE(lap->text(), QStringLiteral("3") + separator + QStringLiteral("5 mm"));
            // Digits of another script are not the program's: refused, the value kept.
            type(lap, QString(QChar(0x06f7)));
            QCOMPARE(window->Settings().options.lap, 3.5);
        }
        QLocale::setDefault(before);
    }

    void ACancelAndAFailure() {
        Program program;
        ConeTemplatesWindow* window = Templates(program);
        // No file name has been set, so the dialog counts as cancelled. That is the user's choice
        // and brings no message.
        Press(program, window, "SaveDxf");  // cancelled
        QVERIFY(program.desktop.messages.empty());
        // The kernel's own file system takes no new files, not even from root, so the save fails
        // wherever the test runs.
        program.desktop.saveAnswers = {QStringLiteral("/proc/templates.pdf")};
        Press(program, window, "SavePdf");
        QCOMPARE(program.desktop.messages.size(), std::size_t{1});
        QVERIFY(program.desktop.messages[0].text.startsWith(
            QStringLiteral("/proc/templates.pdf could not be saved: ")));
        // Called in place of the print dialog. It turns the printer into a PDF file in the test's
        // folder, so no real printer is needed, and returning true accepts the dialog.
        program.desktop.printerAnswer = [&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(Path(QStringLiteral("printed.pdf")));
            return true;
        };
        Press(program, window, "Print");
        // An empty or broken-off file would be smaller than this, so the size shows that pages
        // were really drawn through the printer.
        QVERIFY(QFileInfo(Path(QStringLiteral("printed.pdf"))).size() > 1000);
    }
};

}  // namespace ostivo

QTEST_MAIN(ostivo::ConeTemplatesTest)
#include "ConeTemplatesTest.moc"
