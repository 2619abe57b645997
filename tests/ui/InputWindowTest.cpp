// The input window driven with real mouse and key events on the offscreen platform.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QMenuBar>
#include <QRadioButton>

#include "CalculateChamber.h"
#include "InMemoryFields.h"
#include "Program.h"
#include "Twips.h"

namespace ostivo {

// Drives the input window through clicks, keys and typed text, and reads the outcome from the
// windows' controls and from program.desktop, which holds the messages told to the user and counts
// the requests to end the program. A new Program stands behind each test, and behind each case of
// a test that loops, so texts, messages and windows do not carry over. Calculate is the step that
// moves data from the input fields to the results window; tests about results or about closing
// windows run it first. Tests that depend on focus or shortcuts wait until the window is active
// before they send keys.
class InputWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void StartsWithTheDefaultDataAndTheDiameterOption() {
        Program program;
        Form1& form1 = program.input();
        QCOMPARE(form1.windowTitle(), QStringLiteral("Vantorel"));
        QVERIFY(program.In<QRadioButton>(&form1, "Option1")->isChecked());
        QVERIFY(!program.In<QRadioButton>(&form1, "Option2")->isChecked());
        // These defaults are the base of the figures expected elsewhere in this class: 8.4618,
        // 53.1 and 1169.7519 all come from them, so a changed default breaks those tests as well.
        const std::pair<const char*, const char*> texts[] = {
            {"Text1", "24"}, {"Text2", "167"}, {"Text3", "7500"}, {"Text4", "185"},
            {"Text5", "35"}, {"Text6", "25"},  {"Text7", "33.4"}};
        for (const auto& [name, text] : texts) {
            QCOMPARE(program.InputField(name)->text(), QString::fromLatin1(text));
        }
        // Text5 and Text7 have the same designed rectangle, so the option has to hide one of them
        // for the other to be seen and reached.
        for (const char* hidden : {"Label9", "Label11", "Label12", "Text5", "Text6"}) {
            QVERIFY2(!program.In(&form1, hidden)->isVisible(), hidden);
        }
        for (const char* shown : {"Label14", "Text7", "Label10"}) {
            QVERIFY2(program.In(&form1, shown)->isVisible(), shown);
        }
        // There is no focus widget to ask for until the window is active, so the wait has to come
        // before the check of the focus.
        QVERIFY(QTest::qWaitForWindowActive(&form1));
        QCOMPARE(QApplication::focusWidget(), program.InputField("Text1"));
        // At the start there must be no results window at all, not just a hidden one, hence the
        // check for null.
        QVERIFY(program.module->ExistingResultsWindow() == nullptr);
    }

    // An option changes only what is shown. Going to Option2 and back must leave the texts of all
    // three fields as they were, including those that were hidden for a while.
    void SwitchingOptionsKeepsTheHiddenTexts() {
        Program program;
        Form1& form1 = program.input();
        program.Click(program.In(&form1, "Option2"));
        QVERIFY(program.InputField("Text5")->isVisible());
        QVERIFY(program.InputField("Text6")->isVisible());
        QVERIFY(!program.InputField("Text7")->isVisible());
        // Label10 is shown under both options: the start test finds it beside Text7, and here it
        // stays with Text5 and Text6.
        QVERIFY(program.In(&form1, "Label10")->isVisible());
        program.Click(program.In(&form1, "Option1"));
        QVERIFY(program.InputField("Text7")->isVisible());
        QVERIFY(!program.InputField("Text5")->isVisible());
        QCOMPARE(program.InputField("Text5")->text(), QStringLiteral("35"));
        QCOMPARE(program.InputField("Text6")->text(), QStringLiteral("25"));
        QCOMPARE(program.InputField("Text7")->text(), QStringLiteral("33.4"));
    }

    // Each list begins with the field that gets the focus and ends with the same field, so the
    // last Tab proves that the order wraps round. Nine names for Option1 mean eight Tabs, ten for
    // Option2 mean nine. Only the chosen radio button is in the list, since Tab stops at the
    // checked button of a group and passes over the other.
    void TabVisitsTheShownControlsInOrder() {
        const struct {
            const char* option;
            std::vector<const char*> order;
        } cases[] = {
            {"Option1",
             {"Text1", "Text2", "Text3", "Text4", "Command1", "Option1", "Text7", "Command2",
              "Text1"}},
            {"Option2",
             {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Command1", "Option2",
              "Command2", "Text1"}},
        };
        for (const auto& c : cases) {
            Program program;
            Form1& form1 = program.input();
            program.Click(program.In(&form1, c.option));
            QVERIFY(QTest::qWaitForWindowActive(&form1));
            // Clicking the option can leave the focus on the radio button, so the walk is put back
            // to its first field.
            program.InputField("Text1")->setFocus();
            for (std::size_t i = 1; i < c.order.size(); ++i) {
                // The key goes to whichever widget has the focus now, so each step starts where
                // the one before it ended.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget()->objectName(),
                         QString::fromLatin1(c.order[i]));
            }
        }
    }

    // Places are given in twips and turned into pixels by the same helpers for every case.
    // geometry() counts from the control's parent, not from the window, so giving a control
    // another parent can fail this test even when it looks unmoved on the screen.
    void ControlsStandAtTheirDesignedPlaces() {
        Program program;
        Form1& form1 = program.input();
        QCOMPARE(form1.centralWidget()->size(), QSize(Px(4920), Px(4335)));
        const struct {
            const char* name;
            QRect place;
        } cases[] = {
            {"Frame1", TwipsRect(120, 120, 3255, 4095)},
            {"Command1", TwipsRect(3600, 2760, 1095, 495)},
            {"Text1", TwipsRect(1320, 360, 1215, 285)},
            {"Text5", TwipsRect(1320, 3120, 1215, 285)},
            {"Text7", TwipsRect(1320, 3120, 1215, 285)},
            {"Text6", TwipsRect(1320, 3600, 1215, 285)},
        };
        for (const auto& c : cases) {
            QCOMPARE(program.In(&form1, c.name)->geometry(), c.place);
        }
        // Reading the text as a property spares a cast to the label's own class.
        QCOMPARE(program.In(&form1, "Label8")->property("text").toString(), QString(QChar(0xA4)));
        QCOMPARE(program.InputField("Text6")->toolTip(),
                 QStringLiteral("Make shure to measure with piston installed, in case it's "
                                "covering the exhaust a bit."));
        QCOMPARE(program.In(&form1, "Label1")->toolTip(), program.InputField("Text1")->toolTip());
        // None of the four hints may be set, so the title bar offers no button to close or resize
        // the window. The program is left by Command2 or the menu; a close that comes another way
        // has its own test below.
        const Qt::WindowFlags flags = form1.windowFlags();
        QVERIFY(!(flags & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    }

    // Option1 takes the diameter straight from Text7. Option2 works it out from Text5 and Text6 as
    // the circle with the area of a 35 by 25 rectangle: 35 * 25 = 875, and the square root of 4 *
    // 875 / pi is 33.3779. The small difference reaches Text18 as 53.1 against 53, while the other
    // results compared here are the same for both.
    void CalculateFillsAndShowsTheResultsWithEitherOption() {
        const struct {
            const char* option;
            const char* exd;
            const char* d2;
        } cases[] = {{"Option1", "33.4", "53.1"}, {"Option2", "33.3779", "53"}};
        for (const auto& c : cases) {
            Program program;
            program.Click(program.In(&program.input(), c.option));
            program.Calculate();
            Form2& form2 = program.results();
            QVERIFY(form2.isVisible());
            QCOMPARE(form2.windowTitle(), QStringLiteral("Results"));
            QCOMPARE(program.ResultField("Text8")->text(), QStringLiteral("8.4618"));
            QCOMPARE(program.ResultField("Text11")->text(), QString::fromLatin1(c.exd));
            QCOMPARE(program.ResultField("Text18")->text(), QString::fromLatin1(c.d2));
            QCOMPARE(program.ResultField("Text1")->text(), QStringLiteral("117"));
            QCOMPARE(program.ResultField("Text21")->text(), QStringLiteral("22.6"));
            // The results open in their short view: Check1 is off, and Frame2 and Check2 stay
            // hidden.
            QVERIFY(!program.Check("Check1")->isChecked());
            QVERIFY(!program.In(&form2, "Frame2")->isVisible());
            QVERIFY(!program.Check("Check2")->isVisible());
            QVERIFY(program.desktop.messages.empty());
        }
    }

    void ChangingAnInputStartsNothing() {
        Program program;
        program.Calculate();
        program.TypeOver(program.InputField("Text3"), QStringLiteral("9000"));
        // This is still the result for 7500: typing alone must not recalculate.
        QCOMPARE(program.ResultField("Text16")->text(), QStringLiteral("1169.7519"));
        program.Calculate();
        // The expected value is calculated by the same function without any window, with only
        // Text3 changed from the defaults, so no figure for 9000 has to be kept here.
        DesignState reference;
        InMemoryFields fields;
        fields.Input(InputField::Text3) = "9000";
        // CalculateChamber returns an empty optional on success, so the negation means that no
        // fault was reported.
        QVERIFY(!CalculateChamber(reference, fields, "."));
        QCOMPARE(program.ResultField("Text16")->text(),
                 QString::fromStdString(fields.Result(ResultField::Text16)));
        // Without this check the test would also pass if both calculations ignored the new input.
        QVERIFY(program.ResultField("Text16")->text() != QStringLiteral("1169.7519"));
    }

    // The comma has to work both ways. The typed 33,4 must be read with its fraction, since even
    // 33.3779 would give 53 instead of 53,1, and the results must be written with a comma too.
    void TheUsersDecimalSeparatorIsWrittenAndRead() {
        Program program(",");
        program.TypeOver(program.InputField("Text7"), QStringLiteral("33,4"));
        program.Calculate();
        QCOMPARE(program.ResultField("Text8")->text(), QStringLiteral("8,4618"));
        QCOMPARE(program.ResultField("Text11")->text(), QStringLiteral("33,4"));
        QCOMPARE(program.ResultField("Text18")->text(), QStringLiteral("53,1"));
    }

    void AFaultIsToldAndTheProgramGoesOn() {
        Program program;
        // The emptied field counts as zero and is a divisor, which is how the message comes to
        // speak of a division by zero.
        program.InputField("Text3")->clear();
        program.Calculate();
        QCOMPARE(program.desktop.messages.size(), std::size_t{1});
        QCOMPARE(program.desktop.messages[0].title, QStringLiteral("Ostivo"));
        QCOMPARE(program.desktop.messages[0].text,
                 QStringLiteral("BMEP could not be calculated: division by zero. Check Volume and "
                                "Rotation."));
        // After a fault the results window stays hidden and its fields empty, so no half-finished
        // calculation is shown.
        QVERIFY(!program.results().isVisible());
        QVERIFY(program.ResultField("Text8")->text().isEmpty());

        program.TypeOver(program.InputField("Text3"), QStringLiteral("7500"));
        program.Calculate();
        // Still the one message from before: the second calculation must succeed without adding
        // another.
        QCOMPARE(program.desktop.messages.size(), std::size_t{1});
        QVERIFY(program.results().isVisible());
        QCOMPARE(program.ResultField("Text8")->text(), QStringLiteral("8.4618"));
    }

    // A line edit normally claims Ctrl+X for cutting before a menu shortcut can have it. Here the
    // key has to reach the menu's Exit item even with the focus in a field and its text selected.
    void CtrlXInAFieldEndsTheProgramAndCutsNothing() {
        Program program;
        program.Calculate();
        Form1& form1 = program.input();
        // Calculate has just shown the results window, which may have become the active one, and
        // the shortcut needs the input window active.
        form1.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form1));
        QLineEdit* text2 = program.InputField("Text2");
        text2->setFocus();
        text2->selectAll();
        // A known text on the clipboard shows up a cut: it would be replaced by 167.
        QApplication::clipboard()->setText(QStringLiteral("clipboard before"));
        QTest::keyClick(text2, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(program.desktop.endProgramCalls, 1);
        QCOMPARE(text2->text(), QStringLiteral("167"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("clipboard before"));
        QVERIFY(program.module->ExistingResultsWindow() == nullptr);
    }

    void ExitClosesEveryWindow() {
        Program program;
        program.Calculate();
        // The picture is opened as well, so that the null checks after Exit prove that both
        // windows were closed and not that they never existed.
        program.module->DrawChamber();
        QVERIFY(program.module->PictureWindow() != nullptr);
        program.Click(program.In(&program.input(), "Command2"));
        QCOMPARE(program.desktop.endProgramCalls, 1);
        QVERIFY(program.module->ExistingResultsWindow() == nullptr);
        QVERIFY(program.module->PictureWindow() == nullptr);
        QVERIFY(!program.input().isVisible());
        QVERIFY(program.desktop.messages.empty());
    }

    void ClosingTheWindowAnotherWayEndsTheProgramAsExitDoes() {
        Program program;
        program.Calculate();
        program.input().close();
        // Exactly one: closing the other windows on the way out must not count as a further
        // request to end.
        QCOMPARE(program.desktop.endProgramCalls, 1);
        QVERIFY(program.module->ExistingResultsWindow() == nullptr);
    }

    void TheMenuWorksWithItsAccessKeys() {
        Program program;
        Form1& form1 = program.input();
        QVERIFY(QTest::qWaitForWindowActive(&form1));
        QMenuBar* bar = form1.menuBar();
        // The design's Edit and Tools menus stand between File and Help.
        QCOMPARE(bar->actions().size(), 4);
        QCOMPARE(bar->actions()[0]->text(), QStringLiteral("&File"));
        QCOMPARE(bar->actions()[1]->text(), QStringLiteral("&Edit"));
        QCOMPARE(bar->actions()[2]->text(), QStringLiteral("&Tools"));
        QCOMPARE(bar->actions()[3]->text(), QStringLiteral("&Help"));

        QTest::keyClick(program.InputField("Text1"), Qt::Key_H, Qt::AltModifier);
        QMenu* help = bar->actions()[3]->menu();
        // The menu opens through the event loop, so the check is repeated until it is visible or
        // the time runs out.
        QTRY_VERIFY(help->isVisible());
        QTest::keyClick(help, Qt::Key_A);
        QTRY_COMPARE(program.desktop.messages.size(), std::size_t{1});
        QCOMPARE(program.desktop.messages[0].title, QStringLiteral("Ostivo"));
        QVERIFY(program.desktop.messages[0].text.startsWith(QStringLiteral("Ostivo")));
        // The count must still be zero here, so that the one at the end can only come from the
        // Exit item.
        QCOMPARE(program.desktop.endProgramCalls, 0);

        QTest::keyClick(program.InputField("Text1"), Qt::Key_F, Qt::AltModifier);
        QMenu* file = bar->actions()[0]->menu();
        QTRY_VERIFY(file->isVisible());
        // Exit is the last item, under the design files' items.
        QCOMPARE(file->actions().last()->text(), QStringLiteral("&Exit"));
        QCOMPARE(file->actions().last()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_X));
        QTest::keyClick(file, Qt::Key_E);
        QTRY_COMPARE(program.desktop.endProgramCalls, 1);
    }
};

}  // namespace ostivo

// Supplies main() with a QApplication and runs the private slots. The moc output is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(ostivo::InputWindowTest)
#include "InputWindowTest.moc"
