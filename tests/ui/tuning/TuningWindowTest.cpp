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
#include "TuningExport.h"
#include "TuningPlots.h"
#include "TuningWindow.h"

namespace ostivo {

namespace {

// Speed of sound in m/s for an ideal gas, the square root of 1.4 * 287 * T with T in kelvin. At
// the design's 805.9704 K it gives about 569.07. The tests multiply it by 1000 because pipe
// lengths are in mm, and work out their expected lengths and speeds from it rather than from the
// window's own figures.
double A(double temperature) {
    return std::sqrt(287 * temperature * 1.4);
}

// The data of one plotted curve, as QCustomPlot holds it.
QVector<QPointF> Points(const QCPGraph* graph) {
    // QCPGraph keeps its data sorted by key, so index 0 is the lowest speed on a speed curve and
    // the tests can pick a point by its index.
    QVector<QPointF> points;
    for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it) {
        points.push_back(QPointF(it->key, it->value));
    }
    return points;
}

// Copies the points out in graph order, so a snapshot taken before an action can be compared with
// == afterwards. The comparison covers the number of graphs, their order and the points of each.
QVector<QVector<QPointF>> AllCurves(const QCustomPlot* plot) {
    QVector<QVector<QPointF>> curves;
    for (int i = 0; i < plot->graphCount(); ++i) {
        curves.push_back(Points(plot->graph(i)));
    }
    return curves;
}

// The box a text item covers on screen, from QCustomPlot's own corners of it.
QRectF Box(const QCPItemText* label) {
    // The anchors are in pixels and follow the item's rotation. For a rotated label the bounding
    // rectangle is larger than the text itself, which makes the overlap checks stricter, not
    // looser.
    QPolygonF corners;
    for (const char* corner : {"topLeft", "topRight", "bottomRight", "bottomLeft"}) {
        corners << label->anchor(QLatin1String(corner))->pixelPosition();
    }
    return corners.boundingRect();
}

// What is wrong with the crossing labels of a laid-out plot: one that covers a curve, the pipe's
// line, a mark, the legend or another label, or stands outside its plot, or fewer labels shown
// than `wanted`; empty when none does.
// Every line is walked half a pixel at a time.
QString CrossingLabelFault(QCustomPlot& plot, qsizetype wanted = 0) {
    // Item and legend positions are only current once the plot has been laid out, so the replot
    // has to come before any pixel is read.
    plot.replot(QCustomPlot::rpImmediateRefresh);
    // The axis rect is found by the label of its bottom axis, so a change to that wording makes
    // this helper report that there is no such plot.
    const QCPAxisRect* rect = nullptr;
    for (const QCPAxisRect* each : plot.axisRects()) {
        if (each->axis(QCPAxis::atBottom)->label() == QStringLiteral("Engine speed (rpm)")) {
            rect = each;
        }
    }
    if (rect == nullptr) {
        return QStringLiteral("no plot of speed and temperature");
    }
    std::vector<std::pair<QString, QRectF>> labels;
    for (int i = 0; i < plot.itemCount(); ++i) {
        auto* text = qobject_cast<QCPItemText*>(plot.item(i));
        // Only visible texts clipped to this axis rect count, so texts of the other plots in the
        // same widget are neither checked nor counted towards `wanted`.
        if (text != nullptr && text->visible() && text->clipAxisRect() == rect) {
            labels.emplace_back(text->text(), Box(text));
        }
    }
    // Checked first, because a plot that hid its labels would otherwise pass the overlap checks
    // below with nothing to compare.
    if (static_cast<qsizetype>(labels.size()) < wanted) {
        return QStringLiteral("%1 of %2 crossings labelled").arg(labels.size()).arg(wanted);
    }
    for (std::size_t a = 0; a < labels.size(); ++a) {
        const auto& [name, box] = labels[a];
        if (!QRectF(rect->rect()).contains(box)) {
            return name + QStringLiteral(" leaves the plot");
        }
        // Starting at a + 1 tests each pair once and keeps a label from being compared with
        // itself. Boxes that merely share an edge do not intersect for QRectF.
        for (std::size_t b = a + 1; b < labels.size(); ++b) {
            if (box.intersects(labels[b].second)) {
                return name + QStringLiteral(" covers ") + labels[b].first;
            }
        }
        for (QCPLegend* legend : rect->findChildren<QCPLegend*>()) {
            if (box.intersects(legend->outerRect())) {
                return name + QStringLiteral(" covers the legend");
            }
        }
        // Half a pixel of margin on each side matches the step of the walk below, so a line that
        // grazes the box is caught too.
        const QRectF near = box.adjusted(-0.5, -0.5, 0.5, 0.5);
        for (int g = 0; g < plot.graphCount(); ++g) {
            const QCPGraph* graph = plot.graph(g);
            if (graph->keyAxis()->axisRect() != rect) {
                continue;
            }
            // The curves are compared in pixels, since the label boxes are. The conversion uses
            // the graph's own axes, which is right only after the replot above.
            std::vector<QPointF> points;
            for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it) {
                points.emplace_back(graph->keyAxis()->coordToPixel(it->key),
                                    graph->valueAxis()->coordToPixel(it->value));
            }
            // A graph without a line is taken as marks, each a square reaching half the scatter
            // size from its point: size 8 gives 4 pixels each way. Zero means the graph is checked
            // as a line.
            const double mark =
                graph->lineStyle() == QCPGraph::lsNone ? graph->scatterStyle().size() / 2 : 0;
            for (std::size_t p = 0; p < points.size(); ++p) {
                const QPointF at = points[p];
                if (mark > 0 &&
                    near.intersects(QRectF(at - QPointF(mark, mark), at + QPointF(mark, mark)))) {
                    return name + QStringLiteral(" covers a mark of ") + graph->name();
                }
                // Marks have no segments between them, and the last point of a line has no
                // successor; without the second test points[p + 1] would read past the end.
                if (mark > 0 || p + 1 == points.size()) {
                    continue;
                }
                const QPointF to = points[p + 1];
                // A segment of 10 pixels gets 21 steps of about 0.48 pixel. The leading 1 keeps
                // the divisor above zero when two points fall on the same pixel position.
                const int steps = 1 + static_cast<int>(2 * QLineF(at, to).length());
                for (int k = 0; k <= steps; ++k) {
                    if (near.contains(at + (to - at) * (double(k) / steps))) {
                        return name + QStringLiteral(" covers the line of ") + graph->name();
                    }
                }
            }
        }
    }
    return {};
}

}  // namespace

// Qt Test runs each private slot as a test, with init() before and cleanup() after it, and again
// for each row of a data-driven one. The helpers in the plain private section are not slots and so
// are not run as tests. The slots ending in _data supply the rows for the test of the same name.
class TuningWindowTest : public QObject {
    Q_OBJECT

  private:
    // Declared before the window, so it is destroyed after it. The tests queue its answers and
    // read its messages while the window is alive.
    FakeDesktop desktop;
    std::unique_ptr<TuningWindow> window;
    // One folder serves the whole run and is removed with the test object. Files of earlier tests
    // stay in it until then, so exports need names of their own.
    QTemporaryDir folder;

    // Stops the run with the missing name instead of handing back a null pointer. QVERIFY cannot
    // be used here: it leaves by a bare return, which a function with a result does not allow.
    QLineEdit* Field(const char* name) {
        auto* edit = window->findChild<QLineEdit*>(QLatin1String(name));
        if (edit == nullptr) {
            qFatal("no field %s", name);
        }
        return edit;
    }

    // Replaces a field's text as a person does: select everything, type over it.
    void Type(const char* name, const QString& text) {
        // The characters go in one at a time, so the window sees the unfinished figures as well:
        // "130" passes through "1" and "13". The field must be enabled, as a disabled one ignores
        // keys; L01 to L56 therefore need the typed lengths mode first.
        QLineEdit* edit = Field(name);
        edit->setFocus();
        edit->selectAll();
        // keyClicks with an empty string sends no key and would leave the old text selected but in
        // place, so clearing needs a real Delete.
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
        // Confirms that the whole text arrived before the caller judges the window's reaction. A
        // failure here returns from Paste only; the calling test is marked failed but runs on.
        QCOMPARE(edit->text(), text);
    }

    // Queues the answer to the save dialog, then exports. The path returned is the one answered,
    // not always the one written: a name without a suffix gains one from the filter, as the SVG
    // case shows. Missing folders in `name` are not created.
    QString Export(const QString& name, std::optional<int> filter = std::nullopt) {
        const QString path = folder.filePath(name);
        desktop.saveAnswers.push_back(path);
        desktop.filterAnswer = filter;
        window->Export();
        return path;
    }

  private slots:
    void init() {
        // Clears messages and queued answers left by the previous test. The window is gone by now,
        // as cleanup() has reset it.
        desktop = FakeDesktop{};
        window = std::make_unique<TuningWindow>(desktop, ".");
        window->ShowDesign(Calculated(), true, {});
        window->show();
        // Key clicks and focus need a window that is really on screen, so a test does not start
        // before this holds.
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
        // The curve has 201 points from 0.6 to 1.4 times the design speed, 4500 to 10500 rpm here,
        // so steps of 30 rpm put index 100 at 7500. The length follows from 1000 * 569.07 * 185 /
        // (12 * 7500), about 1169.752 mm.
        const auto design = Points(middle)[100];
        QCOMPARE(design.x(), 7500.0);
        QVERIFY(std::fabs(design.y() - 1169.7519) < 1e-3);
    }

    void ABadFieldIsRefusedAndThePlotsStayAsTheyWere() {
        QSignalSpy changed(window.get(), &TuningWindow::settingsChanged);
        // Taken once before the loop: each case first returns to valid inputs equal to the
        // design's, so the same snapshot holds for all of them.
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
        // Each round mends both fields before spoiling one, so a reason left from the previous
        // case cannot pass for this one. Clearing the gas temperature is valid and means the
        // design's own Tk.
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
        // Guards last() below, which must not be called on an empty list. The settings carry the
        // text as typed, so even a refused figure is reported to listeners.
        QVERIFY(!changed.isEmpty());
        QCOMPARE(changed.last().at(0).value<TuningSettings>().gasTemperature, std::string("1e999"));

        // Mended, the plots follow at once: the transfers now close at 250 degrees.
        Type("GasTemperature", QString());
        Type("TransferDuration", QStringLiteral("140"));
        QVERIFY(window->Reason().isEmpty());
        QVERIFY(!Field("TransferDuration")->property("bad").toBool());
        QCOMPARE(window->Settings().transferDuration, std::string("140"));
        // Distance from the port to the middle of L56: the first five lengths and half the sixth,
        // 1029.45 mm.
        const double xm = 117 + 321.7 + 214.1 + 107.6 + 128.7 + 280.7 / 2;
        // The exhaust opens at 180 - 185 / 2 = 87.5 degrees and the transfers close at 180 + 140 /
        // 2 = 250. A wave that needs those 162.5 degrees to return from xm gives a band starting
        // near 7486 rpm, up from 7255 with the 130 degrees of before.
        const double low = (250 - 87.5) * 1000 * A(805.9704) / (12 * xm);
        QVERIFY(std::fabs(window->Curves()->band.low - low) < 1e-9 * low);
    }

    // The rows cover two kinds of refusal. For 400 and 1e9 no prefix is an acceptable value, so
    // nothing may move; for 20000 the prefixes 2, 20, 200 and 2000 are acceptable and only the
    // last digit is refused.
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
        // Done for each row, though only L12 needs it: the length fields are disabled while the
        // lengths come from the design.
        QTest::mouseClick(window->findChild<QRadioButton*>(QStringLiteral("TypedLengths")),
                          Qt::LeftButton);
        QVERIFY(window->Reason().isEmpty());
        // What a shorter figure that is within its range gives, for the lengths.
        const std::optional<TuningCurves> accepted = window->Curves();
        // The snapshots are taken after the change of mode and before the first key, so a
        // difference later can only come from the typing.
        const auto before = AllCurves(window->Plot());
        const auto figures = window->findChild<QLabel*>(QStringLiteral("Figures"))->text();
        // The temporary byte array lives until the end of this statement, which covers the call. A
        // pointer from constData() kept in a variable would dangle.
        Type(field.toLatin1().constData(), typed);
        QCOMPARE(window->Reason(), reason);
        QCOMPARE(window->BadField(), std::optional<TuningField>(TuningField(bad)));
        QVERIFY(window->Plot()->graphicsEffect()->isEnabled());
        QVERIFY(!window->findChild<QLabel*>(QStringLiteral("Figures"))->isEnabled());
        QVERIFY(!window->findChild<QPushButton*>(QStringLiteral("Export"))->isEnabled());
        if (field == QStringLiteral("L12")) {
            // The lengths on the way (2 to 2000 mm) are lengths: the plots followed them, and
            // keep the last.
            QCOMPARE(window->Curves()->pipe.sections[1].length, 2000.0);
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
        // The lengths are indexed from the port, L01 at 0 to L56 at 5, and are held as text.
        // Changing the mode copies the design's figures into them, and the click is reported
        // exactly once.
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
        // The six typed lengths add up to 1233.7 mm. With the speed of sound at 668.2 K, about
        // 518.15 m/s, the tuned speed is 1000 * 518.15 * 180 / (12 * 1233.7), or 6300 rpm.
        QVERIFY(std::fabs(window->Curves()->tunedSpeed - 6300) < 1);
        QCOMPARE(Field("L56")->text(), QStringLiteral("300"));  // kept through the design change

        // An empty length is an error, unlike an empty gas temperature: in this mode the window
        // does not fall back on the design's figure.
        Type("L34", QString());
        QCOMPARE(window->Reason(), QStringLiteral("L34 is empty."));
        QVERIFY(Field("L34")->property("bad").toBool());
    }

    void SettingsGivenAreShownWithoutBeingReportedBack() {
        // The spy is in place before SetSettings, so a signal sent while the fields are being
        // filled would be counted. The caller already has these values and must not get them back
        // as a change.
        QSignalSpy changed(window.get(), &TuningWindow::settingsChanged);
        TuningSettings settings;
        settings.transferDuration = "120";
        settings.gasTemperature = "700";
        window->SetSettings(settings);
        QCOMPARE(Field("TransferDuration")->text(), QStringLiteral("120"));
        QCOMPARE(Field("GasTemperature")->text(), QStringLiteral("700"));
        // Shows that the settings reached the calculation and not just the fields: the transfers
        // close at 180 + 120 / 2 = 240 degrees.
        QCOMPARE(window->Curves()->timing.TC, 240.0);
        QCOMPARE(changed.size(), 0);
    }

    void ARecalculatedDesignRedrawsAndAFailedOneGreysThePlots() {
        const DesignState faster = Calculated({"24", "167", "9000", "185", "35", "25", "33.4"});
        window->ShowDesign(faster, true, {});
        const QCPAxis* speed = window->Plot()->graph(2)->keyAxis();
        // The speed axis is tied to the design speed, 5400 to 12600 rpm here, and does not keep
        // the range of the earlier design.
        QCOMPARE(speed->range().lower, 0.6 * 9000);
        QCOMPARE(speed->range().upper, 1.4 * 9000);
        const auto middle = Points(window->Plot()->graph(2));
        QCOMPARE(middle.size(), 201);
        // A wave travels the length twice while the crank turns 6 degrees per second for each rpm,
        // hence the 12. Setting that angle equal to the exhaust duration of 185 gives the length
        // for the curve's first speed.
        const double expected = 1000 * A(faster.Tk) * 185 / (12 * middle[0].x());
        QVERIFY(std::fabs(middle[0].y() - expected) < 1e-9 * expected);
        // A new design also resets the chosen speed, here from 7500 to 9000 rpm.
        QCOMPARE(window->ChosenSpeed(), 9000.0);
        QVERIFY(!window->Plot()->graphicsEffect()->isEnabled());

        // Snapshot of the new design's curves. The failed calculation must leave these on show,
        // greyed, and a good one afterwards must lift the grey and clear the reason.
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
        // Also protects the index below: on a mismatch QCOMPARE leaves the test before
        // Warnings()[0] is read.
        QCOMPARE(window->Warnings().size(), 1);
        QVERIFY(
            window->Warnings()[0].contains(QStringLiteral("D1 65.7 mm, D2 48.9 mm, D3 45.3 mm, "
                                                          "D4 43.8 mm")));
        auto* label = window->findChild<QLabel*>(QStringLiteral("Warnings"));
        QVERIFY(label->text().contains(QStringLiteral("D4 43.8 mm")));
        QCOMPARE(window->Curves()->pipe.Lt, slow.Lt);  // the design is tuned as it is
    }

    void TheCrossingLabelsStayOffTheCurves_data() {
        QTest::addColumn<QString>("gas");
        QTest::addColumn<QString>("l56");
        QTest::newRow("the design at its Tk") << QString() << QString();
        QTest::newRow("cooler gas: the crossings move left") << "650" << QString();
        QTest::newRow("hotter gas: the crossings move right") << "1000" << QString();
        // The extreme rows push the crossings towards the ends of the 4500 to 10500 rpm axis,
        // where labels have least room. L56 at 600 mm and 700 K tunes to about 5490 rpm; at 120 mm
        // and 950 K to about 9440 rpm.
        QTest::newRow("a long belly: crossings at slow speeds") << "700"
                                                                << "600";
        QTest::newRow("a short belly: crossings at high speeds") << "950"
                                                                 << "120";
    }

    void TheCrossingLabelsStayOffTheCurves() {
        QFETCH(QString, gas);
        QFETCH(QString, l56);
        // The mode is changed before typing because L56 is disabled until then. Rows without a
        // length stay with the design's pipe.
        if (!l56.isEmpty()) {
            QTest::mouseClick(window->findChild<QRadioButton*>(QStringLiteral("TypedLengths")),
                              Qt::LeftButton);
            Type("L56", l56);
        }
        Type("GasTemperature", gas);
        QVERIFY2(window->Reason().isEmpty(), qPrintable(window->Reason()));
        const auto& curves = window->Curves()->lengthCurves;
        const auto crossings = std::count_if(
            curves.begin(), curves.end(), [](const LengthCurve& c) { return c.crossingInRange; });
        // Without a minimum the label check could pass on a plot that has nothing to label. The
        // count is then the number of labels demanded of the window.
        QVERIFY(crossings >= 3);
        const QString shown = CrossingLabelFault(*window->Plot(), crossings);
        QVERIFY2(shown.isEmpty(), qPrintable(QStringLiteral("window: ") + shown));
        // The same curves at an export's size, every crossing labelled, and in the smallest
        // plot, where the legend leaves room for some of them only.
        for (const QSize size : {QSize(kTuningExportWidth, kTuningExportHeight), QSize(560, 440)}) {
            QCustomPlot plot;
            // This plot is never shown, so its size is given by hand, both to the widget and as
            // the viewport that QCustomPlot lays out in. It must be set before the curves are
            // shown in it.
            plot.resize(size);
            plot.setViewport(QRect(QPoint(0, 0), size));
            TuningPlots plots(plot, ".");
            plots.Show(*window->Curves());
            const QString fault =
                CrossingLabelFault(plot, size.width() == kTuningExportWidth ? crossings : 1);
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("%1 by %2: %3")
                                                     .arg(size.width())
                                                     .arg(size.height())
                                                     .arg(fault)));
        }
    }

    void TheWaveTimingReachesPastEoAndEc_data() {
        QTest::addColumn<QString>("qep");
        QTest::newRow("185 degrees: EC at 272.5") << "185";
        QTest::newRow("200 degrees: EC at 280") << "200";
        QTest::newRow("150 degrees: EC at 255") << "150";
    }

    void TheWaveTimingReachesPastEoAndEc() {
        QFETCH(QString, qep);
        window->ShowDesign(Calculated({"24", "167", "7500", qep.toStdString(), "35", "25", "33.4"}),
                           true, {});
        QVERIFY2(window->Reason().isEmpty(), qPrintable(window->Reason()));
        // Port timing is symmetrical about 180 degrees. For 185 degrees the exhaust opens at 87.5
        // and closes at 272.5; for 150 degrees it is 105 and 255. The transfer duration of 130
        // stays below the exhaust duration in each row, so none is refused.
        const double ec = 180 + qep.toDouble() / 2;
        const double eo = 180 - qep.toDouble() / 2;
        QCPAxisRect* timing = nullptr;
        for (QCPAxisRect* rect : window->Plot()->axisRects()) {
            // Matched by the start of the axis label, as the plot widget holds several axis rects.
            // If none matches, the null check below ends the test.
            if (rect->axis(QCPAxis::atBottom)->label().startsWith(QStringLiteral("Crank angle"))) {
                timing = rect;
            }
        }
        QVERIFY(timing != nullptr);
        const QCPRange strip = timing->axis(QCPAxis::atBottom)->range();
        // Both ends are strict: a strip that ended exactly at EC would put its line on the border.
        QVERIFY2(strip.lower < eo && strip.upper > ec,
                 qPrintable(QStringLiteral("%1 to %2").arg(strip.lower).arg(strip.upper)));
        // The label's corners are in pixels and are up to date only after a layout, so this
        // precedes the calls to Box().
        window->Plot()->replot(QCustomPlot::rpImmediateRefresh);
        // EC's line and its label, whole, stand inside the strip.
        bool named = false;
        for (int i = 0; i < window->Plot()->itemCount(); ++i) {
            auto* text = qobject_cast<QCPItemText*>(window->Plot()->item(i));
            if (text != nullptr && text->text().startsWith(QStringLiteral("EC "))) {
                named = true;
                // arg() writes a double without trailing zeros, so the expected texts are "EC
                // 272.5°", "EC 280°" and "EC 255°".
                QCOMPARE(text->text(), QStringLiteral("EC %1\u00b0").arg(ec));
                QVERIFY(QRectF(timing->rect()).contains(Box(text)));
            }
        }
        // The loop checks nothing if the label is missing; this makes its absence a failure.
        QVERIFY(named);
    }

    void TheChosenSpeedMovesTheWaves() {
        window->SetChosenSpeed(6000);
        const TuningCurves& c = *window->Curves();
        QCOMPARE(c.chosenSpeed, 6000.0);
        const double lt = 1169.7519;
        // The wave leaves at 87.5 degrees and its return takes 185 * 6000 / 7500 = 148 degrees, so
        // plugging ends at 235.5. A slower engine turns less in the same time.
        const double back = 87.5 + 12 * 6000 * lt / (1000 * A(805.9704));
        QVERIFY(std::fabs(c.plugging.to - back) < 1e-9);
    }

    void TheCsvExportReadsBack() {
        const QString path = Export(QStringLiteral("tuning.csv"));
        QVERIFY(desktop.messages.empty());
        // The newline that ends the file leaves an empty last element after the split. It is
        // checked below, and the loop's bound i + 1 < size keeps it out of the rows.
        const QList<QByteArray> lines = Contents(path).split('\n');
        QCOMPARE(lines.first(), QByteArray("plot,series,x,y"));
        QCOMPARE(lines.last(), QByteArray());  // the last line ends too
        int rows = 0;
        bool designPoint = false;
        double pluggingEnd = 0;
        for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
            const QList<QByteArray> fields = lines[i].split(',');
            // Must come before fields[2] and fields[3] are read. It also means that no series name
            // may contain a comma.
            QCOMPARE(fields.size(), 4);
            bool xOk = false;
            bool yOk = false;
            const double x = fields[2].toDouble(&xOk);
            const double y = fields[3].toDouble(&yOk);
            QVERIFY(xOk && yOk);
            // An exact comparison works because the text is parsed to the same double as the
            // literal. It therefore also pins how many decimals the export writes.
            designPoint =
                designPoint || (fields[1] == "design point" && x == 7500 && y == 1169.7519);
            if (fields[1] == "plugging wave") {
                // Overwritten by each row of the series, so what remains is the x of its last row,
                // the end of the wave.
                pluggingEnd = x;
            }
            ++rows;
        }
        // 1167 rows in total. The first term is the five length curves of 201 points each; a
        // change to the number of points or series in the export has to be carried over here.
        QCOMPARE(rows, 5 * 201 + 5 + 1 + 2 + 141 + 2 + 11);
        QVERIFY(designPoint);
        // At the design speed the wave returns after the full 185 degrees: 87.5 + 185 = 272.5, the
        // angle at which the exhaust closes.
        QVERIFY(std::fabs(pluggingEnd - 272.5) < 1e-4);
    }

    void ThePicturesAreWrittenAndReadable() {
        const QImage png(Export(QStringLiteral("tuning.png")));
        QCOMPARE(png.size(), QSize(2246, 1588));
        // A point near the corner shows that the background is painted; a transparent one would
        // not equal opaque white.
        QVERIFY(png.pixelColor(10, 10) == QColor(Qt::white));

        // The suffix in capitals shows that the format is chosen without regard to case.
        const QString pdf = Export(QStringLiteral("tuning.PDF"));
        const ToolRun info = RunTool(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.ok, qPrintable(info.error));
        // pdfinfo pads its values with spaces, hence the " +". The newline after the 1 keeps 10 or
        // more pages from matching.
        QVERIFY(QString::fromUtf8(info.output)
                    .contains(QRegularExpression(QStringLiteral("Pages: +1\n"))));
        QVERIFY(info.output.contains("842 x 595 pts (A4)"));
        // The "-" sends the text to standard output. Finding the words there proves that they are
        // stored as text and not as drawn shapes.
        const ToolRun text = RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY2(text.ok, qPrintable(text.error));
        // The last entry is the speed band of the design: returns after 157.5 and 185 degrees,
        // when transfers and exhaust close, over 1029.45 mm to the middle of L56.
        for (const char* words : {"Speed and temperature", "This pipe against temperature",
                                  "Wave timing at 7500 rpm", "7255 to 8522 rpm"}) {
            QVERIFY2(text.output.contains(words), words);
        }

        // No suffix: the filter chosen gives it.
        const QString svg = Export(QStringLiteral("plots"), 2);
        // The returned path has no suffix, so it is added here to reach the file written under
        // filter 2.
        QVERIFY(QFile::exists(svg + QStringLiteral(".svg")));
        QXmlStreamReader xml(Contents(svg + QStringLiteral(".svg")));
        QStringList texts;
        bool root = false;
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement) {
                root = root || xml.name() == QStringLiteral("svg");
                if (xml.name() == QStringLiteral("text")) {
                    // IncludeChildElements is needed for text elements with markup inside; by
                    // default readElementText raises an error at a child element.
                    texts.push_back(xml.readElementText(QXmlStreamReader::IncludeChildElements));
                }
            }
        }
        // atEnd() is also true after a parse error, so a broken file ends the loop early and is
        // told from a complete one only here.
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QVERIFY(root);
        QVERIFY(texts.join(QLatin1Char(' ')).contains(QStringLiteral("Wave timing at 7500 rpm")));
        QVERIFY(desktop.messages.empty());
    }

    void AnExportThatCannotBeWrittenIsTold() {
        // The folders in this path do not exist, so opening the file fails. The window has to tell
        // the person in exactly one message.
        Export(QStringLiteral("no/such/folder/tuning.csv"));
        QCOMPARE(desktop.messages.size(), std::size_t{1});
        QVERIFY(desktop.messages[0].text.contains(QStringLiteral("could not be saved")));
    }
};

}  // namespace ostivo

// Supplies main() with the application object that widgets need and runs the slots of the class.
// The .moc file included after it is required because a class with Q_OBJECT is defined in this
// source file and not in a header.
QTEST_MAIN(ostivo::TuningWindowTest)
#include "TuningWindowTest.moc"
