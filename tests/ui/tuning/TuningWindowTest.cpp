// The tuning window as a person uses it: fields typed, refused and mended, the design
// recalculated under it, and its exports read back by the readers others use (a CSV parser,
// Qt's image reader, poppler's pdfinfo and pdftotext, an XML reader for the SVG).
#include <qcustomplot.h>

#include <QClipboard>
#include <QGraphicsEffect>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>
#include <cmath>

#include "CalculatedDesign.h"
#include "FakeDesktop.h"
#include "InMemoryFields.h"
#include "TestFiles.h"
#include "TuningWindow.h"

namespace ostivo {

namespace {

double A(double temperature) {
    return std::sqrt(287 * temperature * 1.4);
}

// The data of one plotted curve, as QCustomPlot holds it.
QVector<QPointF> Points(const QCPGraph* graph) {
    QVector<QPointF> points;
    for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it) {
        points.push_back(QPointF(it->key, it->value));
    }
    return points;
}

QVector<QVector<QPointF>> AllCurves(const QCustomPlot* plot) {
    QVector<QVector<QPointF>> curves;
    for (int i = 0; i < plot->graphCount(); ++i) {
        curves.push_back(Points(plot->graph(i)));
    }
    return curves;
}

}  // namespace

class TuningWindowTest : public QObject {
    Q_OBJECT

  private:
    FakeDesktop desktop;
    std::unique_ptr<TuningWindow> window;
    QTemporaryDir folder;

    QLineEdit* Field(const char* name) {
        auto* edit = window->findChild<QLineEdit*>(QLatin1String(name));
        if (edit == nullptr) {
            qFatal("no field %s", name);
        }
        return edit;
    }

    // Replaces a field's text as a person does: select everything, type over it.
    void Type(const char* name, const QString& text) {
        QLineEdit* edit = Field(name);
        edit->setFocus();
        edit->selectAll();
        if (text.isEmpty()) {
            QTest::keyClick(edit, Qt::Key_Delete);
        } else {
            QTest::keyClicks(edit, text);
        }
    }

    // Replaces a field's text in one go, as a person pastes a figure: no keystroke between.
    void Paste(const char* name, const QString& text) {
        QLineEdit* edit = Field(name);
        edit->setFocus();
        edit->selectAll();
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), text);
    }

    QString Export(const QString& name, std::optional<int> filter = std::nullopt) {
        const QString path = folder.filePath(name);
        desktop.saveAnswers.push_back(path);
        desktop.filterAnswer = filter;
        window->Export();
        return path;
    }

  private slots:
    void init() {
        desktop = FakeDesktop{};
        window = std::make_unique<TuningWindow>(desktop, ".");
        window->ShowDesign(Calculated(), true, {});
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup() { window.reset(); }

    void TheWindowIsTitledAndShowsTheDesign() {
        QCOMPARE(window->windowTitle(), QStringLiteral("Tuning"));
        QVERIFY(window->Reason().isEmpty());
        QVERIFY(window->Curves().has_value());
        QCOMPARE(Field("L56")->text(), QStringLiteral("280.7"));
        QVERIFY(!Field("L56")->isEnabled());
        QCOMPARE(Field("TransferDuration")->text(), QStringLiteral("130"));
        // The middle curve passes through the design point: Lt at r.
        const QCPGraph* middle = window->Plot()->graph(2);
        const auto design = Points(middle)[100];
        QCOMPARE(design.x(), 7500.0);
        QVERIFY(std::fabs(design.y() - 1169.7519) < 1e-3);
    }

    void ABadFieldIsRefusedAndThePlotsStayAsTheyWere() {
        QSignalSpy changed(window.get(), &TuningWindow::settingsChanged);
        const auto before = AllCurves(window->Plot());
        const double lowBefore = window->Curves()->band.low;

        const struct {
            const char* field;
            QString text;
            TuningField bad;
            QString reason;
        } cases[] = {
            {"TransferDuration", QStringLiteral("abc"), TuningField::TransferDuration,
             QStringLiteral("Transfer duration Qt is not a number.")},
            {"TransferDuration", QStringLiteral("190"), TuningField::TransferDuration,
             QStringLiteral("Transfer duration Qt must be below the exhaust duration Qep (185 "
                            "degrees) and at least 60 degrees.")},
            {"GasTemperature", QStringLiteral("-20"), TuningField::GasTemperature,
             QStringLiteral("Gas temperature must be from 250 to 1500 K.")},
            {"GasTemperature", QStringLiteral("1e999"), TuningField::GasTemperature,
             QStringLiteral("Gas temperature is beyond the range of numbers (not finite).")},
        };
        for (const auto& c : cases) {
            Type("TransferDuration", QStringLiteral("130"));
            Type("GasTemperature", QString());
            QVERIFY(window->Reason().isEmpty());
            Paste(c.field, c.text);
            QCOMPARE(window->Reason(), c.reason);
            QCOMPARE(window->BadField(), std::optional<TuningField>(c.bad));
            QVERIFY(Field(c.field)->property("bad").toBool());
            QVERIFY(!window->findChild<QPushButton*>(QStringLiteral("Export"))->isEnabled());
            QCOMPARE(AllCurves(window->Plot()), before);
            QCOMPARE(window->Curves()->band.low, lowBefore);
            // Greyed: the plots are of the last inputs the tuning could work from.
            QVERIFY(window->Plot()->graphicsEffect()->isEnabled());
        }
        QVERIFY(!changed.isEmpty());
        QCOMPARE(changed.last().at(0).value<TuningSettings>().gasTemperature, std::string("1e999"));

        // Mended, the plots follow at once: the transfers now close at 250 degrees.
        Type("GasTemperature", QString());
        Type("TransferDuration", QStringLiteral("140"));
        QVERIFY(window->Reason().isEmpty());
        QVERIFY(!Field("TransferDuration")->property("bad").toBool());
        QCOMPARE(window->Settings().transferDuration, std::string("140"));
        const double xm = 117 + 321.7 + 214.1 + 107.6 + 128.7 + 280.7 / 2;
        const double low = (250 - 87.5) * 1000 * A(805.9704) / (12 * xm);
        QVERIFY(std::fabs(window->Curves()->band.low - low) < 1e-9 * low);
    }

    void TheKeystrokesOnTheWayToARefusedValueMoveNothing_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("bad");
        QTest::addColumn<QString>("reason");
        QTest::newRow("400 in Qt: 4 and 40 are no transfer duration either")
            << "TransferDuration"
            << "400" << int(TuningField::TransferDuration)
            << "Transfer duration Qt must be below the exhaust duration Qep (185 degrees) and at "
               "least 60 degrees.";
        QTest::newRow("1e9 K") << "GasTemperature"
                               << "1e9" << int(TuningField::GasTemperature)
                               << "Gas temperature must be from 250 to 1500 K.";
        QTest::newRow("20000 mm: 2 to 2000 are lengths, 20000 is not")
            << "L12"
            << "20000" << int(TuningField::L12) << "L12 must be from 1 to 5000 mm.";
    }

    void TheKeystrokesOnTheWayToARefusedValueMoveNothing() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(int, bad);
        QFETCH(QString, reason);
        QTest::mouseClick(window->findChild<QRadioButton*>(QStringLiteral("TypedLengths")),
                          Qt::LeftButton);
        QVERIFY(window->Reason().isEmpty());
        // What a shorter figure that is within its range gives, for the lengths.
        const std::optional<TuningCurves> accepted = window->Curves();
        const auto before = AllCurves(window->Plot());
        const auto figures = window->findChild<QLabel*>(QStringLiteral("Figures"))->text();
        Type(field.toLatin1().constData(), typed);
        QCOMPARE(window->Reason(), reason);
        QCOMPARE(window->BadField(), std::optional<TuningField>(TuningField(bad)));
        QVERIFY(window->Plot()->graphicsEffect()->isEnabled());
        QVERIFY(!window->findChild<QLabel*>(QStringLiteral("Figures"))->isEnabled());
        QVERIFY(!window->findChild<QPushButton*>(QStringLiteral("Export"))->isEnabled());
        if (field == QStringLiteral("L12")) {
            // The lengths on the way (2 to 2000 mm) are lengths: the plots followed them, and
            // keep the last.
            QCOMPARE(window->Curves()->pipe.lengths[1], 2000.0);
            return;
        }
        // Nothing on the way was within range: the plots and figures are the design's still.
        QCOMPARE(window->Curves()->pipe.Qt, accepted->pipe.Qt);
        QCOMPARE(window->Curves()->pipe.gasTemperature, accepted->pipe.gasTemperature);
        QCOMPARE(AllCurves(window->Plot()), before);
        QCOMPARE(window->findChild<QLabel*>(QStringLiteral("Figures"))->text(), figures);
    }

    void TypedLengthsStartFromTheDesignAndAreReadAsTyped() {
        QSignalSpy changed(window.get(), &TuningWindow::settingsChanged);
        QTest::mouseClick(window->findChild<QRadioButton*>(QStringLiteral("TypedLengths")),
                          Qt::LeftButton);
        QCOMPARE(window->Settings().mode, TuningMode::TypedLengths);
        QCOMPARE(window->Settings().lengths[5], std::string("280.7"));
        QVERIFY(Field("L56")->isEnabled());
        QCOMPARE(changed.size(), 1);
        // A pipe 1233.7 mm to the end of L56 at 668.2 K, on a design with 180 degrees.
        window->ShowDesign(Calculated({"24", "167", "7500", "180", "35", "25", "33.4"}), true, {});
        const char* names[] = {"L01", "L12", "L23", "L34", "L45", "L56"};
        const char* texts[] = {"120", "340", "225.5", "113.2", "135", "300"};
        for (int i = 0; i < 6; ++i) {
            Type(names[i], QString::fromLatin1(texts[i]));
        }
        Type("GasTemperature", QStringLiteral("668.2"));
        QVERIFY2(window->Reason().isEmpty(), qPrintable(window->Reason()));
        QVERIFY(std::fabs(window->Curves()->tunedSpeed - 6300) < 1);
        QCOMPARE(Field("L56")->text(), QStringLiteral("300"));  // kept through the design change

        Type("L34", QString());
        QCOMPARE(window->Reason(), QStringLiteral("L34 is empty."));
        QVERIFY(Field("L34")->property("bad").toBool());
    }

    void SettingsGivenAreShownWithoutBeingReportedBack() {
        QSignalSpy changed(window.get(), &TuningWindow::settingsChanged);
        TuningSettings settings;
        settings.transferDuration = "120";
        settings.gasTemperature = "700";
        window->SetSettings(settings);
        QCOMPARE(Field("TransferDuration")->text(), QStringLiteral("120"));
        QCOMPARE(Field("GasTemperature")->text(), QStringLiteral("700"));
        QCOMPARE(window->Curves()->timing.TC, 240.0);
        QCOMPARE(changed.size(), 0);
    }

    void ARecalculatedDesignRedrawsAndAFailedOneGreysThePlots() {
        const DesignState faster = Calculated({"24", "167", "9000", "185", "35", "25", "33.4"});
        window->ShowDesign(faster, true, {});
        const QCPAxis* speed = window->Plot()->graph(2)->keyAxis();
        QCOMPARE(speed->range().lower, 0.6 * 9000);
        QCOMPARE(speed->range().upper, 1.4 * 9000);
        const auto middle = Points(window->Plot()->graph(2));
        QCOMPARE(middle.size(), 201);
        const double expected = 1000 * A(faster.Tk) * 185 / (12 * middle[0].x());
        QVERIFY(std::fabs(middle[0].y() - expected) < 1e-9 * expected);
        QCOMPARE(window->ChosenSpeed(), 9000.0);
        QVERIFY(!window->Plot()->graphicsEffect()->isEnabled());

        const auto before = AllCurves(window->Plot());
        window->ShowDesign(faster, false, QStringLiteral("BMEP: division by zero."));
        QCOMPARE(window->Reason(), QStringLiteral("BMEP: division by zero."));
        QVERIFY(window->Plot()->graphicsEffect()->isEnabled());
        QCOMPARE(AllCurves(window->Plot()), before);
        window->ShowDesign(faster, true, {});
        QVERIFY(!window->Plot()->graphicsEffect()->isEnabled());
        QVERIFY(window->Reason().isEmpty());
    }

    void AnOddDesignIsWarnedOfWithoutAChange() {
        QVERIFY(window->Warnings().isEmpty());
        const DesignState slow = Calculated({"15", "400", "5000", "170", "35", "25", "40"});
        window->ShowDesign(slow, true, {});
        QCOMPARE(window->Warnings().size(), 1);
        QVERIFY(
            window->Warnings()[0].contains(QStringLiteral("D1 65.7 mm, D2 48.9 mm, D3 45.3 mm, "
                                                          "D4 43.8 mm")));
        auto* label = window->findChild<QLabel*>(QStringLiteral("Warnings"));
        QVERIFY(label->text().contains(QStringLiteral("D4 43.8 mm")));
        QCOMPARE(window->Curves()->pipe.Lt, slow.Lt);  // the design is tuned as it is
    }

    void TheChosenSpeedMovesTheWaves() {
        window->SetChosenSpeed(6000);
        const TuningCurves& c = *window->Curves();
        QCOMPARE(c.chosenSpeed, 6000.0);
        const double lt = 1169.7519;
        const double back = 87.5 + 12 * 6000 * lt / (1000 * A(805.9704));
        QVERIFY(std::fabs(c.plugging.to - back) < 1e-9);
    }

    void TheCsvExportReadsBack() {
        const QString path = Export(QStringLiteral("tuning.csv"));
        QVERIFY(desktop.messages.empty());
        const QList<QByteArray> lines = Contents(path).split('\n');
        QCOMPARE(lines.first(), QByteArray("plot,series,x,y"));
        QCOMPARE(lines.last(), QByteArray());  // the last line ends too
        int rows = 0;
        bool designPoint = false;
        double pluggingEnd = 0;
        for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
            const QList<QByteArray> fields = lines[i].split(',');
            QCOMPARE(fields.size(), 4);
            bool xOk = false;
            bool yOk = false;
            const double x = fields[2].toDouble(&xOk);
            const double y = fields[3].toDouble(&yOk);
            QVERIFY(xOk && yOk);
            designPoint =
                designPoint || (fields[1] == "design point" && x == 7500 && y == 1169.7519);
            if (fields[1] == "plugging wave") {
                pluggingEnd = x;
            }
            ++rows;
        }
        QCOMPARE(rows, 5 * 201 + 5 + 1 + 2 + 141 + 2 + 11);
        QVERIFY(designPoint);
        QVERIFY(std::fabs(pluggingEnd - 272.5) < 1e-4);
    }

    void ThePicturesAreWrittenAndReadable() {
        const QImage png(Export(QStringLiteral("tuning.png")));
        QCOMPARE(png.size(), QSize(2246, 1588));
        QVERIFY(png.pixelColor(10, 10) == QColor(Qt::white));

        const QString pdf = Export(QStringLiteral("tuning.PDF"));
        const ToolRun info = RunTool(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.ok, qPrintable(info.error));
        QVERIFY(QString::fromUtf8(info.output)
                    .contains(QRegularExpression(QStringLiteral("Pages: +1\n"))));
        QVERIFY(info.output.contains("842 x 595 pts (A4)"));
        const ToolRun text = RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY2(text.ok, qPrintable(text.error));
        for (const char* words : {"Speed and temperature", "This pipe against temperature",
                                  "Wave timing at 7500 rpm", "7255 to 8522 rpm"}) {
            QVERIFY2(text.output.contains(words), words);
        }

        // No suffix: the filter chosen gives it.
        const QString svg = Export(QStringLiteral("plots"), 2);
        QVERIFY(QFile::exists(svg + QStringLiteral(".svg")));
        QXmlStreamReader xml(Contents(svg + QStringLiteral(".svg")));
        QStringList texts;
        bool root = false;
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement) {
                root = root || xml.name() == QStringLiteral("svg");
                if (xml.name() == QStringLiteral("text")) {
                    texts.push_back(xml.readElementText(QXmlStreamReader::IncludeChildElements));
                }
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QVERIFY(root);
        QVERIFY(texts.join(QLatin1Char(' ')).contains(QStringLiteral("Wave timing at 7500 rpm")));
        QVERIFY(desktop.messages.empty());
    }

    void AnExportThatCannotBeWrittenIsTold() {
        Export(QStringLiteral("no/such/folder/tuning.csv"));
        QCOMPARE(desktop.messages.size(), std::size_t{1});
        QVERIFY(desktop.messages[0].text.contains(QStringLiteral("could not be saved")));
    }
};

}  // namespace ostivo

QTEST_MAIN(ostivo::TuningWindowTest)
#include "TuningWindowTest.moc"
