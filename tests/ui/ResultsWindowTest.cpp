// The results window's views, modes and edit-mode reruns, driven with real mouse and key events.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>

#include "CalculateChamber.h"
#include "InMemoryFields.h"
#include "Program.h"
#include "Quantities.h"
#include "Twips.h"

namespace ostivo {

namespace {

// The fields of a reference run of the calculation core on the default data, in dependent edit
// mode with `activeField` set to `text` in its field.
InMemoryFields ReferenceEdit(std::int16_t activeField, const std::string& text) {
    // The first run, on the untouched default data, fills every result text the second run may
    // read. The second run then works from those texts, with one of them replaced.
    DesignState state;
    InMemoryFields fields;
    CalculateChamber(state, fields, ".");
    // The flags, the active field and the typed text are set between the two runs. Set earlier,
    // they would make the first run an edit as well, and that run would write over the typed text.
    fields.editMode = true;
    fields.dependentMode = true;
    state.ActiveField = activeField;
    // The lookup is dereferenced unchecked, so `activeField` must number an editable field: 1 is
    // Text8, for instance. The 0 that stands for no active field does not belong here.
    fields.Result(*EditableField(activeField)) = text;
    CalculateChamber(state, fields, ".");
    return fields;
}

}  // namespace

// Drives the results window through check box clicks, field clicks and typing, then compares its
// controls and the module's state with known figures or with a reference run of the calculation
// core. Each test builds its own Program and has to call Calculate, directly or through
// StartEditMode, before it uses the results window. Check1 opens the advanced data, Check2 turns
// edit mode on and Check3 switches between dependent and independent editing. A mouse click makes
// a field the active one, and only typing in the active field while edit mode is on starts a
// rerun.
class ResultsWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // Each row gives the clicks made after a first Calculate, then the state they must lead to.
    // Check3 starts unchecked and becomes checked when edit mode first comes on. The estimated
    // data is disabled in one row only, where edit mode is on and Check3 is off.
    void Cascades_data() {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<bool>("advanced");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("dependent");
        QTest::addColumn<bool>("editShown");
        QTest::addColumn<bool>("dependentShown");
        QTest::addColumn<bool>("estimatedEnabled");
        const QString c1 = QStringLiteral("Check1"), c2 = QStringLiteral("Check2"),
                      c3 = QStringLiteral("Check3"), calc = QStringLiteral("Calculate");
        //                                               adv    edit   dep    2shown 3shown enabled
        QTest::newRow("summary") << QStringList{} << false << false << false << false << false
                                 << true;
        QTest::newRow("advanced") << QStringList{c1} << true << false << false << true << false
                                  << true;
        QTest::newRow("advanced off")
            << QStringList{c1, c1} << false << false << false << false << false << true;
        QTest::newRow("edit, dependent")
            << QStringList{c1, c2} << true << true << true << true << true << true;
        QTest::newRow("edit off") << QStringList{c1, c2, c2} << true << false << true << true
                                  << false << true;
        QTest::newRow("edit, independent")
            << QStringList{c1, c2, c3} << true << true << false << true << true << false;
        QTest::newRow("dependent again")
            << QStringList{c1, c2, c3, c3} << true << true << true << true << true << true;
        // Leaving edit mode from independent editing checks Check3 again while hiding it. The next
        // row relies on this: one more click on Check2 starts in dependent mode, not where the
        // last edit stopped.
        QTest::newRow("edit off from independent")
            << QStringList{c1, c2, c3, c2} << true << false << true << true << false << true;
        QTest::newRow("edit again starts dependent")
            << QStringList{c1, c2, c3, c2, c2} << true << true << true << true << true << true;
        // Closing the advanced data takes edit mode with it and restores Check3, so one click
        // undoes three. A new Calculate must end in the same state, which is why the next row
        // expects identical values.
        QTest::newRow("advanced off from independent")
            << QStringList{c1, c2, c3, c1} << false << false << true << false << false << true;
        QTest::newRow("Calculate from independent")
            << QStringList{c1, c2, c3, calc} << false << false << true << false << false << true;
    }

    void Cascades() {
        QFETCH(QStringList, clicks);
        QFETCH(bool, advanced);
        QFETCH(bool, edit);
        QFETCH(bool, dependent);
        QFETCH(bool, editShown);
        QFETCH(bool, dependentShown);
        QFETCH(bool, estimatedEnabled);
        Program program;
        program.Calculate();
        Form2& form2 = program.results();
        // Every entry is the object name of a control in the results window, except "Calculate",
        // which stands for the button in the input window.
        for (const QString& click : clicks) {
            if (click == QStringLiteral("Calculate")) {
                program.Calculate();
            } else {
                program.Click(program.In(&form2, qPrintable(click)));
            }
        }
        QCOMPARE(program.Check("Check1")->isChecked(), advanced);
        QCOMPARE(program.Check("Check2")->isChecked(), edit);
        QCOMPARE(program.Check("Check3")->isChecked(), dependent);
        QCOMPARE(program.Check("Check2")->isVisible(), editShown);
        QCOMPARE(program.Check("Check3")->isVisible(), dependentShown);
        QCOMPARE(program.In(&form2, "Frame2")->isVisible(), advanced);
        QCOMPARE(program.In(&form2, "Frame3")->isVisible(), advanced);
        // A widget also counts as disabled when its parent is, so this holds for the frame and for
        // what a person can reach inside it.
        for (const char* name : {"Frame2", "Text8", "Text9", "Text10", "Label13", "Label18"}) {
            QCOMPARE(program.In(&form2, name)->isEnabled(), estimatedEnabled);
        }
        for (const char* always :
             {"Check1", "Frame1", "Frame4", "Frame5", "Command1", "Command2", "Command3"}) {
            QVERIFY2(program.In(&form2, always)->isVisible(), always);
        }
    }

    // TypeOver gives the field focus by code and not by a mouse click, so the active field stays
    // 0. Text8 then shows 9 while Text9 and BMEP keep the figures of the last Calculate.
    void WithoutAClickedFieldTypingStartsNothing() {
        Program program;
        program.StartEditMode();
        program.TypeOver(program.ResultField("Text8"), QStringLiteral("9"));
        QCOMPARE(program.module->State().ActiveField, std::int16_t{0});
        QCOMPARE(program.ResultField("Text9")->text(), QStringLiteral("805.9704"));
        QCOMPARE(program.module->State().BMEP, 8.4618);
    }

    // The click comes before edit mode is switched on, and the choice of field must survive that
    // switch. No second click on Text8 follows, so the reruns below depend on it.
    void AFieldClickedBeforeEditModeRerunsAtEveryKeystroke() {
        Program program;
        program.Calculate();
        program.Click(program.Check("Check1"));
        QLineEdit* text8 = program.ResultField("Text8");
        program.Click(text8);  // edit mode still off: only the field becomes the active one
        QCOMPARE(program.module->State().ActiveField, std::int16_t{1});
        QCOMPARE(program.ResultField("Text9")->text(), QStringLiteral("805.9704"));
        program.Click(program.Check("Check2"));

        program.TypeOver(text8, QStringLiteral("9"));
        const InMemoryFields nine = ReferenceEdit(1, "9");
        QCOMPARE(text8->text(), QStringLiteral("9"));
        QCOMPARE(program.ResultField("Text9")->text(), QStringLiteral("827.2854"));
        QCOMPARE(program.ResultField("Text21")->text(), QStringLiteral("22"));
        // All 21 fields are compared, not just the ones expected to move, so a rerun that writes a
        // wrong field is caught. Text1 is at index 0 of the reference results, hence the minus
        // one.
        for (int field = 1; field <= 21; ++field) {
            const auto name = QStringLiteral("Text%1").arg(field).toLatin1();
            QCOMPARE(program.ResultField(name.constData())->text(),
                     QString::fromStdString(nine.results[static_cast<std::size_t>(field - 1)]));
        }

        // These keys add to the "9" already there, so the text passes through "9." on its way to
        // "9.5". The comparison is with the run made after the last key.
        QTest::keyClick(text8, Qt::Key_Period);
        QTest::keyClick(text8, Qt::Key_5);
        QCOMPARE(program.ResultField("Text9")->text(),
                 QString::fromStdString(ReferenceEdit(1, "9.5").Result(ResultField::Text9)));
        QTest::keyClick(text8, Qt::Key_Backspace);
        QTest::keyClick(text8, Qt::Key_Backspace);
        QTest::keyClick(text8, Qt::Key_Backspace);  // an emptied field reads as 0
        // The rerun leaves the active field's own text alone: it stays empty and no "0" is written
        // into it, which would get in the way of the next key. Text9 shows that the run did take
        // place.
        QCOMPARE(text8->text(), QString());
        QCOMPARE(program.ResultField("Text9")->text(), QStringLiteral("534.67"));
    }

    void ReachingAFieldWithTabDoesNotMakeItActive() {
        Program program;
        Form2& form2 = program.StartEditMode();
        // QApplication reports a focus widget only while one of its windows is active, so the
        // focus check below needs this wait.
        QVERIFY(QTest::qWaitForWindowActive(&form2));
        // Focus is set by code here as well, so neither Text13 nor the field reached from it has
        // been clicked, and the active field is still 0 at the end.
        program.ResultField("Text13")->setFocus();
        QTest::keyClick(program.ResultField("Text13"), Qt::Key_Tab);
        QLineEdit* text12 = program.ResultField("Text12");
        QCOMPARE(QApplication::focusWidget(), text12);
        QTest::keyClicks(text12, QStringLiteral("5"));
        QCOMPARE(text12->text(), QStringLiteral("5"));  // not rewritten by a run
        QCOMPARE(program.ResultField("Text21")->text(), QStringLiteral("22.6"));
        QCOMPARE(program.module->State().ActiveField, std::int16_t{0});
    }

    void IndependentModeGreysTheEstimatedDataAndTakesAllNine() {
        Program program;
        program.Calculate();
        program.Click(program.Check("Check1"));
        // Text9 is clicked while it is still enabled, because independent mode greys it. That
        // leaves 2 as the active field, a value the ignored click on Text8 would visibly change to
        // 1.
        program.Click(program.ResultField("Text9"));  // Tk becomes the active field
        program.Click(program.Check("Check2"));
        program.Click(program.Check("Check3"));
        program.Click(program.ResultField("Text8"));  // greyed: the click does nothing
        QCOMPARE(program.module->State().ActiveField, std::int16_t{2});
        // The active field is still 2, so typing in Text14 changes its text and nothing else.
        // Text20 keeps 75.8 until Text14 has been clicked.
        program.TypeOver(program.ResultField("Text14"), QStringLiteral("2.5"));
        QCOMPARE(program.ResultField("Text20")->text(), QStringLiteral("75.8"));  // no run

        program.Click(program.ResultField("Text14"));
        QCOMPARE(program.module->State().ActiveField, std::int16_t{6});
        // The same text is typed again, this time with Text14 active. The only difference from the
        // attempt above is the click, so the new figures in Text18 to Text20 come from the rerun
        // it allows.
        program.TypeOver(program.ResultField("Text14"), QStringLiteral("2.5"));
        QCOMPARE(program.ResultField("Text20")->text(), QStringLiteral("83.5"));
        QCOMPARE(program.ResultField("Text18")->text(), QStringLiteral("55.3"));
        QCOMPARE(program.ResultField("Text19")->text(), QStringLiteral("72.2"));
        QCOMPARE(program.ResultField("Text14")->text(), QStringLiteral("2.5"));
    }

    // Text8 is edited first so that there is something to undo. Calculate must drop the typed 9
    // and bring back 8.4618, and it must also forget the active field, or later typing would carry
    // on the old edit.
    void CalculateInEditModeReturnsToTheSummaryWithEverythingComputed() {
        Program program;
        Form2& form2 = program.StartEditMode();
        program.Click(program.ResultField("Text8"));
        program.TypeOver(program.ResultField("Text8"), QStringLiteral("9"));
        program.Calculate();
        QVERIFY(!program.Check("Check1")->isChecked());
        QVERIFY(!program.Check("Check2")->isChecked());
        QVERIFY(!program.In(&form2, "Frame2")->isVisible());
        QCOMPARE(program.module->State().ActiveField, std::int16_t{0});
        QCOMPARE(program.ResultField("Text8")->text(), QStringLiteral("8.4618"));
        QCOMPARE(program.ResultField("Text9")->text(), QStringLiteral("805.9704"));
        QCOMPARE(program.ResultField("Text21")->text(), QStringLiteral("22.6"));
    }

    void AFaultWhileTypingIsShownWithoutABoxAndClearedByTheNextRun() {
        Program program;
        Form2& form2 = program.StartEditMode();
        QLineEdit* text16 = program.ResultField("Text16");
        program.Click(text16);
        QVERIFY(QTest::qWaitForWindowActive(&form2));
        program.TypeOver(text16, QStringLiteral("0"));
        // A message box would take the focus from the field at every faulty keystroke. The fault
        // goes to a label in the window instead, and the person can type on.
        QVERIFY(program.desktop.messages.empty());
        auto* faultLine = program.In<QLabel>(&form2, "FaultLine");
        QVERIFY(faultLine->isVisible());
        QCOMPARE(faultLine->text(),
                 QStringLiteral("D2 could not be calculated: division by zero."));
        QCOMPARE(QApplication::focusWidget(), text16);
        QCOMPARE(program.ResultField("Text1")->text(), QStringLiteral("0"));

        // The key is added after the 0, and "01" reads as 1. Text2 follows Text16 in proportion:
        // 321.7 at 1169.7519 is a share of about 0.275, which shows as 0.3 for a Text16 of 1.
        QTest::keyClicks(text16, QStringLiteral("1"));  // "01"
        QVERIFY(!faultLine->isVisible());
        QCOMPARE(program.ResultField("Text2")->text(), QStringLiteral("0.3"));
    }

    void ASeparatorOutsideAsciiReadsBackInEditMode() {
        // Arabic and Persian write U+066B; retyping a field's own text must change nothing.
        const QString separator(QChar(0x066B));
        // toStdString gives UTF-8, where this separator takes two bytes. Code that treats the
        // separator as a single char fails here, though it works for a point or a comma.
        Program program(separator.toStdString());
        program.StartEditMode();
        program.Click(program.Check("Check3"));  // all nine taken from their fields
        QLineEdit* text16 = program.ResultField("Text16");
        QCOMPARE(text16->text(), QStringLiteral("1169") + separator + QStringLiteral("7519"));
        program.Click(text16);
        // text() returns a copy, so the string being typed stays whole while its first key
        // replaces the selected text. Every key starts a rerun on a partial number, and only the
        // last one has the full value again.
        program.TypeOver(text16, text16->text());
        QCOMPARE(program.module->State().Lt, 1169.7519);
        QCOMPARE(program.ResultField("Text17")->text(), QStringLiteral("40") + separator + "7");
        QCOMPARE(program.ResultField("Text2")->text(), QStringLiteral("321") + separator + "7");
        QCOMPARE(program.module->State().Kh, 1.2295f);
    }

    void CloseHidesAndTheWindowComesBackWhereItWas() {
        Program program;
        program.Calculate();
        Form2& form2 = program.results();
        form2.move(form2.pos() + QPoint(40, 30));
        const QPoint place = form2.pos();
        // Opening the advanced data before closing gives the final check something to find: the
        // window must come back at its old place but in the summary view.
        program.Click(program.Check("Check1"));
        program.Click(program.In(&form2, "Command2"));
        QVERIFY(!form2.isVisible());
        program.Calculate();
        QVERIFY(form2.isVisible());
        QCOMPARE(form2.pos(), place);
        QVERIFY(!program.Check("Check1")->isChecked());
        QCOMPARE(&program.results(), &form2);  // the same window, never recreated
    }

    void TheWindowIsFixedAndItsControlsStandAtTheirPlaces() {
        Program program;
        program.Calculate();
        Form2& form2 = program.results();
        QCOMPARE(form2.size(), QSize(Px(8280), Px(5820)));
        // Equal minimum and maximum sizes are what keep a person from resizing the window.
        QCOMPARE(form2.minimumSize(), form2.maximumSize());
        // Places are given in twips, 1440 to the inch, so at 96 dots per inch 15 of them make one
        // pixel. geometry() is relative to the parent widget, so a field inside a frame is
        // measured from that frame's corner.
        const struct {
            const char* name;
            QRect place;
        } cases[] = {
            {"Frame1", TwipsRect(3480, 240, 3375, 2415)},
            {"Text17", TwipsRect(1320, 360, 1215, 285)},
            {"Text21", TwipsRect(1320, 1800, 1215, 285)},
            {"Text7", TwipsRect(1320, 2520, 1215, 285)},
            {"Text8", TwipsRect(1680, 480, 975, 285)},
            {"Text16", TwipsRect(1680, 2400, 975, 285)},
            {"Command2", TwipsRect(6960, 5160, 1095, 495)},
        };
        for (const auto& c : cases) {
            QCOMPARE(program.In(&form2, c.name)->geometry(), c.place);
        }
        QCOMPARE(program.In(&form2, "Label25")->toolTip(),
                 QStringLiteral("Lower port factor makes\nthe exhaust hotter and the pressure "
                                "through the chamber higher. > D1"));
        QCOMPARE(program.ResultField("Text1")->toolTip(),
                 QStringLiteral("The header begins from piston."));
        QVERIFY(program.ResultField("Text2")->toolTip().isEmpty());
    }
};

}  // namespace ostivo

// Makes the application object and runs every private slot as a test, apart from the _data slots,
// which supply rows. The moc file has to be included below because the Q_OBJECT class is defined
// in a .cpp file.
QTEST_MAIN(ostivo::ResultsWindowTest)
#include "ResultsWindowTest.moc"
